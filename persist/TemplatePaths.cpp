/*
 * Builds the paths by plain concatenation, so GetProgramRootFolder has to end in a separator
 * itself: AddTrailingBackslash is applied only to the folder names added here.
 */
#include "persist/TemplatePaths.h"

#include "base/FilePaths.h"
#include "persist/DBModule.h"

namespace {

std::string TemplateFolder() {
    return GetProgramRootFolder() + AddTrailingBackslash("DBCon");
}

} // namespace

std::string GetDBEmptyMDBPath() {
    return TemplateFolder() + "DBEmpty.mdb";
}

std::string GetOVEmptyMDBPath() {
    return TemplateFolder() + "OVEmpty.mdb";
}

std::string GetImExFolder() {
    return GetProgramRootFolder() + AddTrailingBackslash("ImEx");
}

std::string GetExportFolder() {
    return GetImExFolder() + AddTrailingBackslash("Export");
}
