#include "persist/upgrade/BaseFolderMoves.h"

#include "persist/DBParams.h"
#include "persist/upgrade/SchemaUpgrade.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/support/ScopedRootFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BaseFolderMovesTest : public MetabaseStoreTest {
protected:
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(m_root.Path(relative)).parent_path());
        std::ofstream(m_root.Path(relative)) << text;
    }
    std::string Read(const std::string& relative) {
        std::string text;
        std::getline(std::ifstream(m_root.Path(relative)), text);
        return text;
    }
    bool Exists(const std::string& relative) { return fs::exists(m_root.Path(relative)); }

    // The rows of the program that take files of earlier versions out of the base folder, from version 80 on.
    void RunMovingRows() {
        std::vector<UpgradeRow> rows;
        for (const UpgradeRow& row : GetUpgradeProgram().rows)
            if (row.guard == 81 || row.guard == 112 || row.guard == 114 || row.guard == 129)
                rows.push_back(row);
        ASSERT_EQ(rows.size(), 4u);
        CDBMetabase metabase;
        Open(metabase);
        ASSERT_TRUE(metabase.GetParams().DBLoadTable());
        ASSERT_TRUE(metabase.GetParams().SetVersionDB(80));
        m_reports.Clear();
        EXPECT_TRUE(RunSchemaUpgrade(metabase, UpgradeProgram{rows, {}, 0}));
        metabase.DBDone();
    }

    ScopedRootFolder m_root;
};

} // namespace

// What the steps name leaves the base folder for its folder of removed files, where a name already taken gets a
// number; copies elsewhere stay, and what is missing is passed over without a word.
TEST_P(BaseFolderMovesTest, FilesOfEarlierVersionsAreMovedNotDeleted) {
    Write("OVEmpty.mdb", "old template");
    Write("KBEmpty.mdb", "old knowledge base");
    Write("DBCon/OVEmpty.mdb", "current template");
    Write("Removed/OVEmpty.mdb", "moved before");
    Write("OldVidaZur", "program");
    Write("NewVidaZur", "program");
    Write("VidaZur/Help/index.html", "help");
    Write("OVRireVizodi", "program");
    RunMovingRows();
    EXPECT_EQ(m_reports.Log(), "");
    for (const char* gone : {"OVEmpty.mdb", "KBEmpty.mdb", "OldVidaZur", "NewVidaZur", "VidaZur", "OVRireVizodi"})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_EQ(Read("Removed/OVEmpty.mdb"), "moved before");
    EXPECT_EQ(Read("Removed/OVEmpty.mdb.1"), "old template");
    EXPECT_EQ(Read("Removed/KBEmpty.mdb"), "old knowledge base");
    EXPECT_EQ(Read("Removed/OldVidaZur"), "program");
    EXPECT_EQ(Read("Removed/NewVidaZur"), "program");
    EXPECT_EQ(Read("Removed/VidaZur/Help/index.html"), "help");
    EXPECT_EQ(Read("Removed/OVRireVizodi"), "program");
    EXPECT_EQ(Read("DBCon/OVEmpty.mdb"), "current template");
}

// A file that cannot be moved stays where it is, and the log says so; the upgrade goes on.
TEST_P(BaseFolderMovesTest, AFileThatCannotBeMovedIsReported) {
    Write("OVBase.dsn", "data source");
    Write("Removed", "a file in the way of the folder");
    RunMovingRows();
    EXPECT_EQ(Read("OVBase.dsn"), "data source");
    EXPECT_NE(m_reports.Log().find("OVBase.dsn' of an earlier version could not be moved out of the program folder"),
              std::string::npos)
        << m_reports.Log();
}

OV_METABASE_STORES(BaseFolderMovesTest);
