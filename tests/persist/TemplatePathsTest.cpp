#include "persist/TemplatePaths.h"
#include "persist/SortDBParamsMBArray.h"

#include "base/ApplicationFolder.h"
#include "persist/DBModule.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Installed, the program runs from <root>/Tools, and the paths lie under <root>.
TEST(TemplatePathsTest, PathsLieUnderTheRootFolder) {
    TempFolder folder;
    const std::string saved = GetApplicationFolder();
    std::filesystem::create_directories(folder.Path("Tools"));
    SetApplicationFolder(folder.Path("Tools"));
    InitApplicationFolder();
    InitDBModule();
    const std::string root = folder.Path() + "/";
    EXPECT_EQ(GetDBEmptyMDBPath(), root + "DBCon/DBEmpty.mdb");
    EXPECT_EQ(GetOVEmptyMDBPath(), root + "DBCon/OVEmpty.mdb");
    EXPECT_EQ(GetImExFolder(), root + "ImEx/");
    EXPECT_EQ(GetExportFolder(), root + "ImEx/Export/");
    EXPECT_EQ(GetGeodataMapsBasePath(), root + "Maps/");
    SetApplicationFolder(saved);
    InitApplicationFolder();
    InitDBModule();
}

} // namespace
