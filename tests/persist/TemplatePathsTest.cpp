/*
 * The functions that give the paths of template databases and working folders are checked against
 * a temporary root folder.
 */
#include "persist/TemplatePaths.h"
#include "persist/PoolerFolders.h"
#include "persist/SortDBParamsMBArray.h"

#include "tests/support/ScopedRootFolder.h"

#include <gtest/gtest.h>

namespace {

// Installed, the program runs from <root>/Tools, and the paths lie under <root>.
TEST(TemplatePathsTest, PathsLieUnderTheRootFolder) {
    const ScopedRootFolder folder;
    // The root's own path has no slash at its end, so one is added. The folder paths below do end
    // in a slash, unlike the two file paths.
    const std::string root = folder.Path() + "/";
    EXPECT_EQ(GetDBEmptyMDBPath(), root + "DBCon/DBEmpty.mdb");
    EXPECT_EQ(GetOVEmptyMDBPath(), root + "DBCon/OVEmpty.mdb");
    EXPECT_EQ(GetImExFolder(), root + "ImEx/");
    EXPECT_EQ(GetExportFolder(), root + "ImEx/Export/");
    EXPECT_EQ(GetGeodataMapsBasePath(), root + "Maps/");
    EXPECT_EQ(GetRireVizodiFolder(), root + "Pooler/RireVizodi/");
    EXPECT_EQ(GetDoreVovazuFolder(), root + "Pooler/DoreVovazu/");
    EXPECT_EQ(GetSamePoolerFolder(), root + "Pooler/SamePooler/");
    EXPECT_EQ(GetRaveDorivaFolder(), root + "Pooler/RaveDoriva/");
}

} // namespace
