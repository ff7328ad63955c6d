/*
 * Sets, in one start-up call, the root folder, the owning thread and the current metabase that the
 * accessors here and the record classes read later.
 */
#include "persist/DBModule.h"

#include "base/ApplicationFolder.h"
#include "base/FilePaths.h"
#include "base/Texts.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"

#include <cstdlib>
#include <ctime>
#include <thread>

namespace {
std::string g_strRootFolder;
// Until InitDBModule runs, this default value matches no running thread, so with g_bAnyThread
// cleared every caller would be refused.
std::thread::id g_mainThread;
} // namespace

void InitDBModule() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string& application = GetApplicationFolder();
    g_strRootFolder = CompareNoCase(ExtractLastComponent(application), "Tools") == 0
                          ? AddTrailingBackslash(ExtractParentFolder(application))
                          : AddTrailingBackslash(application);
    g_mainThread = std::this_thread::get_id();
    g_pMainMetabase = &GetMainMetabase();
    g_pCurrentMetabase = g_pMainMetabase;
}

const std::string& GetProgramRootFolder() {
    return g_strRootFolder;
}

bool IsMainThread() {
    return g_bAnyThread || std::this_thread::get_id() == g_mainThread;
}
