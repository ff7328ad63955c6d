/*
 * Runs CDBMetabase through loading, upgrading, unloading, schema scripts and change stamps, and
 * checks the result in its group flags, its arrays, the captured reports and the stored rows. The
 * load tests first write a schema version through one metabase, end it with DBDone, and then open
 * another that has to read that version back. Which groups get loaded is steered by the global
 * g_LoadOptions, set before DBLoadData. The table order test alone opens no metabase.
 */
#include "persist/DBMetabase.h"

#include "base/ClockSource.h"
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "persist/MetabaseSchemaOrder.h"
#include "persist/MetabaseTables.h"
#include "persist/SortDBObjectArray.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/data/RecordTableRegistry.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "tests/persist/MetabaseStore.h"

#include <algorithm>
#include <string>

namespace {

// Counts the calls of the upgrade hooks and lets them succeed.
class CUpgradingMetabase : public CDBMetabase {
public:
    // Neither hook calls the base class, so the stored version stays as it was; the older-version
    // test relies on this to find 156 again on its second load.
    bool UpdateNovaVerzeBeforeLoad() override {
        ++m_nBefore;
        return true;
    }
    bool UpdateNovaVerzeAfterLoad() override {
        ++m_nAfter;
        return true;
    }
    int m_nBefore = 0;
    int m_nAfter = 0;
};

class MetabaseLoadTest : public MetabaseStoreTest {
protected:
    // A metabase file whose stored schema version is the one given.
    void StoreVersion(long nVersion) {
        CDBMetabase metabase;
        Open(metabase);
        // The parameters are loaded before the version is set, and a later metabase on the same
        // store sees the new number.
        ASSERT_TRUE(metabase.GetParams().DBLoadTable());
        metabase.GetParams().SetVersionDB(nVersion);
        metabase.DBDone();
    }
};

TEST_P(MetabaseLoadTest, TheCurrentVersionLoadsTheBaseDataAndTheChosenGroups) {
    StoreVersion(157);
    g_LoadOptions.LoadMain = true;
    CUpgradingMetabase metabase;
    Open(metabase);
    ASSERT_TRUE(metabase.DBLoadData()) << m_reports.Log();
    // Both counters only go up, so a sum of 0 shows that neither hook ran.
    EXPECT_EQ(metabase.m_nBefore + metabase.m_nAfter, 0);
    EXPECT_TRUE(metabase.IsGroupLoaded(MetabaseGroup::BaseData));
    EXPECT_TRUE(metabase.IsGroupLoaded(MetabaseGroup::Main));
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::Source));
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::Interpretation));
    for (const CodeTableDef* pTable : CodeTableBaseDataLoadOrder()) {
        SCOPED_TRACE(pTable->tableName);
        // The rows are counted in the store and compared with the catalog, so a code table that is
        // only partly filled is caught by name.
        EXPECT_EQ(Count(metabase, pTable->tableName), static_cast<long>(pTable->rows.size()));
    }
    // The reference is kept across UnloadData on purpose: the same array has to be emptied in
    // place, and its size is read again afterwards.
    const CSortDBCodeTableArray& bracketTypes =
        *metabase.GetCodeTableSet().Find(FindCodeTable("tsBracketType")->typeCode);
    EXPECT_GT(bracketTypes.GetSize(), 0);

    metabase.UnloadData();
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::BaseData));
    EXPECT_EQ(bracketTypes.GetSize(), 0);
    EXPECT_EQ(metabase.GetParams().GetSize(), 0);
    EXPECT_EQ(metabase.GetParams().GetVersionDBParam(), nullptr);
    // A second unload finds nothing left to free and has to pass quietly.
    metabase.UnloadData();
    metabase.DBDone();
}

// An older metabase is upgraded and then loads every group whatever the options; the program's own upgrade brings it
// to the current version.
TEST_P(MetabaseLoadTest, AnOlderVersionIsUpgradedAndLoadsEveryGroup) {
    StoreVersion(156);
    {
        // The inner block ends this metabase before the plain one opens the same store, which is
        // still at version 156 because the counting hooks changed nothing.
        CUpgradingMetabase metabase;
        Open(metabase);
        ASSERT_TRUE(metabase.DBLoadData()) << m_reports.Log();
        EXPECT_EQ(metabase.m_nBefore, 1);
        EXPECT_EQ(metabase.m_nAfter, 1);
        for (const MetabaseGroupDef& def : MetabaseGroups()) {
            EXPECT_TRUE(metabase.IsGroupLoaded(def.group)) << static_cast<int>(def.group);
        }
        metabase.UnloadData();
        metabase.DBDone();
    }
    CDBMetabase plain;
    Open(plain);
    m_reports.Clear();
    ASSERT_TRUE(plain.DBLoadData()) << m_reports.Log();
    // The whole log is compared, so any further message during the upgrade fails the test.
    EXPECT_EQ(m_reports.Log(),
              "CDBMetabase::DBLoadData - the metabase schema is upgraded from version 156 to version 157\n");
    EXPECT_TRUE(plain.IsGroupLoaded(MetabaseGroup::BaseData));
    // This looks at the stored row rather than the loaded parameters: the new version must have
    // reached the table, or the next load would upgrade again.
    EXPECT_EQ(Count(plain, "tpParamsDB", "Name = 'VersionDB' AND longValue = 157"), 1);
    plain.UnloadData();
    plain.DBDone();
}

TEST_P(MetabaseLoadTest, ANewerVersionIsRefusedBeforeTheBaseData) {
    StoreVersion(158);
    CUpgradingMetabase metabase;
    Open(metabase);
    m_reports.Clear();
    EXPECT_FALSE(metabase.DBLoadData());
    const std::string text = "The Orveda module you are using is obsolete. Please download a new version!";
    EXPECT_EQ(m_reports.Log(), text + "\n");
    ASSERT_EQ(m_reports.Boxes().size(), 1u);
    EXPECT_EQ(m_reports.Boxes()[0], text);
    EXPECT_EQ(metabase.m_nBefore, 0);
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::BaseData));
    // The first code table being empty shows that the refusal came before any of its rows were
    // read.
    EXPECT_EQ(metabase.GetCodeTableSet().GetAt(0).GetSize(), 0);
    metabase.UnloadData();
    metabase.DBDone();
}

TEST_P(MetabaseLoadTest, ResultsAreFreedOnlyWithTheInterpretationGroup) {
    StoreVersion(157);
    g_LoadOptions.LoadInterpretation = true;
    g_LoadOptions.LoadKLResults = true;
    CDBMetabase metabase;
    Open(metabase);
    ASSERT_TRUE(metabase.DBLoadData());
    EXPECT_TRUE(metabase.IsGroupLoaded(MetabaseGroup::KLResults));
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::FTResults));
    // With true, the interpretation group goes together with the results; both flags have to drop.
    metabase.UnloadDataResults(true);
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::KLResults));
    EXPECT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::Interpretation));
    // LoadFTResults was not asked for and the group was absent after the normal load, so only the
    // argument true can bring it in here.
    ASSERT_TRUE(metabase.DBLoadDataResults(true));
    EXPECT_TRUE(metabase.IsGroupLoaded(MetabaseGroup::FTResults)) << "forced";
    metabase.UnloadData();
    metabase.DBDone();
}

// A record stored into the table of a group that was never loaded goes with the rest: left behind, it would name the
// freed records of the other groups when that group is loaded later.
TEST_P(MetabaseLoadTest, FreeingEverythingAlsoFreesTheTablesOfGroupsNotLoaded) {
    StoreVersion(157);
    g_LoadOptions.LoadMain = true;
    CDBMetabase metabase;
    Open(metabase);
    ASSERT_TRUE(metabase.DBLoadData());
    ASSERT_FALSE(metabase.IsGroupLoaded(MetabaseGroup::TaskDescription));
    // The array can be found and filled although its group was not loaded, which is how a record
    // gets there without the group's flag being set.
    CSortDBObjectArray& quantifiers = *metabase.FindTableArray("tdFTQuantifier");
    quantifiers.Add(new CDBFTQuantifierSettings());
    metabase.UnloadData();
    EXPECT_EQ(quantifiers.GetSize(), 0);
    metabase.DBDone();
}

// The tables come in schema order, as far as this program holds them: the users first, the code tables, the
// parameters, then the record tables of the registry.
TEST(MetabaseTablesTest, TheTableArraysComeInSchemaOrder) {
    CDBMetabase metabase;
    CDBObjectArrayArray tables;
    metabase.GetTableArrays(tables);
    // The list only borrows the arrays from the metabase and must not free them when it goes out
    // of scope.
    EXPECT_FALSE(tables.IsOwning());
    const auto nRecordTables = std::ranges::count_if(RecordTableRegistry(), [](const RecordTableDef& table) {
        return IsHeldBy(RecordTableHolder::Metabase, table.holder);
    });
    // The registry's share is counted at run time, so a newly registered table held by the
    // metabase adjusts the expected size by itself, while the 64 is fixed here.
    ASSERT_EQ(tables.GetSize(), 64 + static_cast<int>(nRecordTables));
    // Starting at -1 lets a table at position 0 pass. The strict comparison also rejects a table
    // listed twice, and a name missing from the schema order gets the position past its end, so
    // whatever follows it fails.
    std::ptrdiff_t nLast = -1;
    for (int i = 0; i < tables.GetSize(); ++i) {
        const std::string& name = tables.GetArrayAt(i)->GetTableName();
        const auto order = MetabaseSchemaOrder();
        const std::ptrdiff_t nAt = std::find(order.begin(), order.end(), name) - order.begin();
        EXPECT_LT(nLast, nAt) << name;
        nLast = nAt;
    }
    EXPECT_EQ(tables.GetArrayAt(0)->GetTableName(), "tpUser");
    EXPECT_EQ(tables.GetArrayAt(2)->GetTableName(), "tsACQuantifierSourceType");
    EXPECT_EQ(tables.GetArrayAt(65)->GetTableName(), "tpParamsDB");
}

// A schema script runs whole or not at all, and a failing statement is the one reported, whether the store takes the
// script at once or statement by statement.
TEST_P(MetabaseLoadTest, AFailingSchemaScriptKeepsNothingAndNamesTheFailingStatement) {
    CDBMetabase metabase;
    Open(metabase);
    CExtStringArray lines;
    lines.Add("/* made by the test */");
    lines.Add("CREATE TABLE ovScriptFirst (ID INTEGER NOT NULL);");
    lines.Add("INSERT INTO ovScriptFirst (ID) VALUES (1);");
    // This table is never created, so the script fails after two statements that would succeed on
    // their own.
    lines.Add("INSERT INTO ovScriptMissing (ID) VALUES (2);");
    lines.Add("CREATE TABLE ovScriptLast (ID INTEGER NOT NULL);");
    m_reports.Clear();
    EXPECT_FALSE(ExecuteScriptLines(metabase, lines));
    const std::string log = m_reports.Log();
    // Only the start of the log is compared, since the driver's text after it may differ between
    // stores. The statement is reported without its semicolon.
    EXPECT_EQ(log.rfind("Error running the schema script!\n\tINSERT INTO ovScriptMissing (ID) VALUES (2)\n", 0), 0u)
        << log;
    CExtStringArray tables;
    ASSERT_TRUE(metabase.LoadTablesArray(tables));
    for (int i = 0; i < tables.GetSize(); ++i) {
        // Lower case makes the check independent of how the store spells table names.
        EXPECT_NE(ToLowerAscii(tables.GetAt(i)).rfind("ovscript", 0), 0u) << tables.GetAt(i);
    }

    // Index 3 is the failing insert, as the comment line is index 0. That ovScriptFirst can now be
    // created again also shows that the first run left nothing behind.
    lines.RemoveAt(3);
    m_reports.Clear();
    EXPECT_TRUE(ExecuteScriptLines(metabase, lines)) << m_reports.Log();
    EXPECT_EQ(Count(metabase, "ovScriptFirst"), 1);
    EXPECT_EQ(Count(metabase, "ovScriptLast"), 0);
    metabase.DBDone();
}

// A change stamp is set to now on the current metabase and stored; without a loaded metabase nothing is written.
TEST_P(MetabaseLoadTest, ChangeStampsGoToTheCurrentMetabase) {
    EXPECT_FALSE(SetLastMetaChangeNow());
    SDateTime now;
    now.Set(2026, 3, 4, 5, 6, 7);
    SetClockSource([&now] { return SClockReading{now, 0}; });
    CDBMetabase metabase;
    Open(metabase);
    CurrentMetabaseScope current(&metabase);
    // The metabase is current and open but has no loaded parameters yet, so the stamp is still
    // refused.
    EXPECT_FALSE(SetLastMetaTaskChangeNow()) << "not loaded";
    ASSERT_TRUE(metabase.DBLoadData());
    EXPECT_TRUE(SetLastMetaTaskChangeNow());
    SDateTime stored;
    // The value is read from the table itself, which proves that the stamp was stored and not just
    // set in memory.
    ASSERT_TRUE(
        metabase.SelectValue(&stored, kDBKindDateTime, "dateValue", "tpParamsDB", "Name = 'LastMetaTaskChange'", ""));
    EXPECT_EQ(stored.Format(), now.Format());
    // The clock lambda holds a reference to the local now, so it has to be replaced before the
    // test returns.
    SetClockSource({});
    metabase.UnloadData();
    metabase.DBDone();
}

// Tests written with TEST_P run only for the parameters instantiated for their fixture;
// MetabaseTablesTest is a plain TEST and does not depend on this line.
OV_METABASE_STORES(MetabaseLoadTest);

} // namespace
