#include "persist/DBModule.h"

#include "base/ApplicationFolder.h"
#include "base/FilePaths.h"
#include "base/Texts.h"

#include <cstdlib>
#include <ctime>

namespace {
std::string g_strRootFolder;
}

void InitDBModule() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string& application = GetApplicationFolder();
    g_strRootFolder = CompareNoCase(ExtractLastComponent(application), "Tools") == 0
                          ? AddTrailingBackslash(ExtractParentFolder(application))
                          : AddTrailingBackslash(application);
}

const std::string& GetProgramRootFolder() { return g_strRootFolder; }
