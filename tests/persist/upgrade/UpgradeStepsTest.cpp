#include "persist/upgrade/UpgradeRows.h"

#include "base/StringArrays.h"
#include "persist/DBParams.h"
#include "persist/MetabaseTables.h"
#include "persist/upgrade/SchemaUpgrade.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/persist/upgrade/OlderMetabase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kAQuantifierGone = "All occurences of the A-quantifier were deleted!";

class UpgradeStepsTest : public MetabaseStoreTest {
protected:
    void TearDown() override {
        Close();
        MetabaseStoreTest::TearDown();
    }

    // A metabase of the version, with its rows, in place of the tables of the one before; the schema that the
    // rows must bring it to is kept.
    void MakeOlderMetabase(long nVersion) {
        Close();
        m_pMetabase = std::make_unique<CDBMetabase>();
        Open(*m_pMetabase);
        CExtStringArray tables;
        ASSERT_TRUE(m_pMetabase->LoadTablesArray(tables));
        for (int i = 0; i < tables.GetSize(); ++i)
            ASSERT_TRUE(m_pMetabase->DropTable(tables.GetAt(i))) << m_reports.Log();
        {
            CurrentMetabaseScope current(m_pMetabase.get());
            ASSERT_TRUE(CreateMetabaseTables(*m_pMetabase)) << m_reports.Log();
        }
        ASSERT_TRUE(m_pMetabase->GetParams().DBLoadTable());
        ASSERT_TRUE(m_pMetabase->GetParams().SetVersionDB(kMetabaseSchemaVersion));
        m_template = ReadSchema(*m_pMetabase);
        ASSERT_TRUE(MakeReachedSchema(*m_pMetabase)) << m_reports.Log();
        m_reached = ReadSchema(*m_pMetabase);
        ASSERT_TRUE(TakeBackRowsFrom(*m_pMetabase, nVersion)) << m_reports.Log();
        FillOlderRows(*m_pMetabase, nVersion);
        m_reports.Clear();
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
        m_pMetabase = std::make_unique<CDBMetabase>();
        Open(*m_pMetabase);
        CurrentMetabaseScope current(m_pMetabase.get());
        ASSERT_TRUE(m_pMetabase->DBLoadData()) << m_reports.Log();
    }

    std::unique_ptr<CDBMetabase> m_pMetabase;
    SchemaColumns m_template;
    SchemaColumns m_reached;
};

} // namespace

TEST_P(UpgradeStepsTest, OlderMetabasesOpenAtTheCurrentVersionWithTheirRows) {
    for (long nVersion : UpgradedVersions()) {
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
