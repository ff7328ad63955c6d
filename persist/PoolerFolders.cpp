/*
 * Builds the folder path of each pooler from the program's root folder and a fixed subfolder name.
 */
#include "persist/PoolerFolders.h"

#include "base/FilePaths.h"
#include "persist/DBModule.h"

namespace {

std::string PoolerFolder(const char* name) {
    // "Pooler" is appended directly, so the root folder must already end with a separator.
    return AddTrailingBackslash(AddTrailingBackslash(GetProgramRootFolder() + "Pooler") + name);
}

} // namespace

std::string GetRireVizodiFolder() {
    return PoolerFolder("RireVizodi");
}

std::string GetDoreVovazuFolder() {
    return PoolerFolder("DoreVovazu");
}

std::string GetSamePoolerFolder() {
    return PoolerFolder("SamePooler");
}

std::string GetRaveDorivaFolder() {
    return PoolerFolder("RaveDoriva");
}
