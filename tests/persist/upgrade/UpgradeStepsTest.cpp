#include "persist/upgrade/UpgradeRows.h"

#include "base/StringArrays.h"
#include "persist/DBParams.h"
#include "persist/MetabaseTables.h"
#include "persist/upgrade/SchemaUpgrade.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/persist/upgrade/OlderMetabase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kAQuantifierGone = "All occurences of the A-quantifier were deleted!";

class UpgradeStepsTest : public MetabaseStoreTest {
protected:
    void TearDown() override {
        Close();
        if (m_pChain != nullptr)
            m_pChain->DBDone();
        MetabaseStoreTest::TearDown();
    }

    // A metabase of the version, with its rows; the schema that the rows must bring it to is kept. On SQLite,
    // where taking columns away costs most, the metabases are taken back one from the other, newest first, and
    // each is a copy of its stage; on PostgreSQL each is made anew.
    void MakeOlderMetabase(long nVersion) {
        Close();
        if (IsPostgreSql() || m_pChain == nullptr || nVersion > m_nChainVersion)
            MakeReachedMetabase();
        ASSERT_TRUE(TakeBackRowsFrom(*m_pChain, nVersion)) << m_reports.Log();
        m_nChainVersion = nVersion;
        if (IsPostgreSql()) {
            m_pMetabase = std::move(m_pChain);
        } else {
            const std::string path = m_folder.Path("older" + std::to_string(nVersion) + ".db");
            Run(*m_pChain, "VACUUM INTO '" + path + "'");
            m_olderConnect = *SqliteConnectionString(path, SqliteOpen::MustExist, 2000);
            m_pMetabase = OpenOlder();
            ASSERT_TRUE(m_pMetabase->GetParams().DBLoadTable());
        }
        FillOlderRows(*m_pMetabase, nVersion);
        m_reports.Clear();
    }

    // The tables of a new metabase, then with what upgraded metabases keep besides.
    void MakeReachedMetabase() {
        if (m_pChain != nullptr)
            m_pChain->DBDone();
        m_pChain = std::make_unique<CDBMetabase>();
        Open(*m_pChain);
        CExtStringArray tables;
        ASSERT_TRUE(m_pChain->LoadTablesArray(tables));
        for (int i = 0; i < tables.GetSize(); ++i)
            ASSERT_TRUE(m_pChain->DropTable(tables.GetAt(i))) << m_reports.Log();
        {
            CurrentMetabaseScope current(m_pChain.get());
            ASSERT_TRUE(CreateMetabaseTables(*m_pChain)) << m_reports.Log();
        }
        ASSERT_TRUE(m_pChain->GetParams().DBLoadTable());
        ASSERT_TRUE(m_pChain->GetParams().SetVersionDB(kMetabaseSchemaVersion));
        m_template = ReadSchema(*m_pChain);
        ASSERT_TRUE(MakeReachedSchema(*m_pChain)) << m_reports.Log();
        m_reached = ReadSchema(*m_pChain);
    }

    std::unique_ptr<CDBMetabase> OpenOlder() {
        auto pMetabase = std::make_unique<CDBMetabase>();
        if (IsPostgreSql()) {
            Open(*pMetabase);
        } else {
            pMetabase->SetUseConnectionString(true);
            pMetabase->SetConnectionString(m_olderConnect);
            EXPECT_TRUE(pMetabase->DBInit()) << m_reports.Log();
        }
        return pMetabase;
    }

    void Close() {
        if (m_pMetabase != nullptr)
            m_pMetabase->DBDone();
        m_pMetabase.reset();
    }

    long StoredVersion() {
        long nVersion = -1;
        m_pMetabase->SelectValue(&nVersion, kDBKindInteger, "longValue", "tpParamsDB", "Name = 'VersionDB'", "");
        return nVersion;
    }

    void ExpectRowsKept(long nVersion) {
        for (const KeptRows& check : KeptRowsOf(nVersion))
            EXPECT_EQ(Count(*m_pMetabase, check.table, check.condition), check.count)
                << check.table << " " << check.condition;
    }

    // Opens the metabase again, as the program does: the upgrade, the load of every group and the data fixes.
    void OpenUpgraded() {
        Close();
        m_pMetabase = OpenOlder();
        CurrentMetabaseScope current(m_pMetabase.get());
        ASSERT_TRUE(m_pMetabase->DBLoadData()) << m_reports.Log();
    }

    std::unique_ptr<CDBMetabase> m_pChain;
    long m_nChainVersion = 0;
    std::string m_olderConnect;
    std::unique_ptr<CDBMetabase> m_pMetabase;
    SchemaColumns m_template;
    SchemaColumns m_reached;
};

} // namespace

TEST_P(UpgradeStepsTest, OlderMetabasesOpenAtTheCurrentVersionWithTheirRows) {
    std::vector<long> versions = UpgradedVersions();
    std::sort(versions.begin(), versions.end(), std::greater<>());
    for (long nVersion : versions) {
        SCOPED_TRACE("stored version " + std::to_string(nVersion));
        MakeOlderMetabase(nVersion);
        ASSERT_FALSE(SchemaDifferences(ReadSchema(*m_pMetabase), m_reached).empty())
            << "the older metabase lacks what its later rows add";
        // What a new metabase lacks and an upgraded one keeps (or has of another type).
        EXPECT_EQ(DifferingColumns(SchemaDifferences(m_reached, m_template)), KeptColumnNames());
        OpenUpgraded();
        EXPECT_EQ(SchemaDifferences(ReadSchema(*m_pMetabase), m_reached), std::vector<std::string>{});
        ExpectRowsKept(nVersion);
        EXPECT_EQ(StoredVersion(), kMetabaseSchemaVersion);
        // Only a metabase whose 4ft tasks still had A-quantifiers hears of their end.
        const bool bHadAQuantifier = nVersion >= 21 && nVersion <= 27;
        EXPECT_EQ(m_reports.Boxes(),
                  bHadAQuantifier ? std::vector<std::string>{kAQuantifierGone} : std::vector<std::string>{});
    }
}

TEST_P(UpgradeStepsTest, AnUpgradeThatFailsHalfwayRerunsToTheEnd) {
    // The copy of the 4ft tasks reads a setting that this damaged metabase lacks, so the upgrade stops there,
    // after the attribute groups, the KL and CF procedures and the derived columns are done.
    MakeOlderMetabase(12);
    Run(*m_pMetabase, "ALTER TABLE taTask DROP COLUMN ParamDelta");
    EXPECT_FALSE(RunSchemaUpgrade(*m_pMetabase, GetUpgradeProgram()));
    ASSERT_FALSE(m_reports.Boxes().empty());
    EXPECT_EQ(m_reports.Boxes().front(), "Error updating database to new version 13!");
    EXPECT_EQ(StoredVersion(), 12);
    EXPECT_FALSE(m_pMetabase->TableExists("taTaskFT")) << "the failing row is undone";
    EXPECT_EQ(Count(*m_pMetabase, "tmAttribute", "AttributeID = 2 AND AttributeSubTypeID = 2"), 1);

    Run(*m_pMetabase, "ALTER TABLE taTask ADD COLUMN ParamDelta " + m_pMetabase->GetSQLFloatName());
    Run(*m_pMetabase, "UPDATE taTask SET ParamDelta = 0");
    m_reports.Clear();
    ASSERT_TRUE(RunSchemaUpgrade(*m_pMetabase, GetUpgradeProgram())) << m_reports.Log();
    EXPECT_EQ(SchemaDifferences(ReadSchema(*m_pMetabase), m_reached), std::vector<std::string>{});
    EXPECT_EQ(StoredVersion(), 26) << "the data fixes after the load write the later numbers";
    OpenUpgraded();
    ExpectRowsKept(12);
    EXPECT_TRUE(m_reports.Boxes().empty());
}

OV_METABASE_STORES(UpgradeStepsTest);
