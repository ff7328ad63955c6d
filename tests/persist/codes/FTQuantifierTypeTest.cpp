/*
 * Exercises the 4ft quantifier kinds of tsQuantifierType: the defaults they write into a setting,
 * the text and used parameters they derive from it, and the refresh of stored UsedParams during a
 * load. The setting tests take kinds from LoadedKinds and pass them a FakeSetting, whose fields
 * the tests read and change directly. The choice between two bounds by compare type is also tested
 * by itself. The load tests work on an SQLite file instead: the fixture creates the table, a test
 * alters its rows with SQL, reloads, and compares the stored values and the log of updates.
 */
#include "persist/codes/DBFTQuantifierType.h"

#include "base/AutoGuards.h"
#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/CodeTableSet.h"
#include "persist/codes/CompareTypeRangeValue.h"
#include "persist/codes/FTQuantifierSetting.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include "tests/persist/codes/LoadedCodeTables.h"

#include "tests/persist/StoreStatements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A metabase whose code tables hold their built-in rows, and its 4ft quantifier kinds.
struct LoadedKinds : LoadedMetabase {
    // The kind belongs to the loaded table, so the reference must not outlive this metabase, and
    // nID must be the ID of a built-in row.
    CDBFTQuantifierType& Kind(long nID) const {
        auto* pRow = FindDBFTQuantifierTypeInDatabase(nID, &database);
        EXPECT_NE(pRow, nullptr) << nID;
        return *pRow;
    }
};

// A setting as a task holds it; the relative flag switches the value type as the persisted setting does. It
// starts with stale values so that a default that is not written shows.
class FakeSetting : public FTQuantifierSetting {
public:
    // Members are initialised in declaration order, so m_pRelative must stay declared before
    // m_pValueType, which copies it. The row pointers are borrowed from the metabase, which has to
    // outlive the setting.
    explicit FakeSetting(const LoadedMetabase& metabase)
        : m_pCompareType(metabase.Row("tsCompareType", CompareType::GreaterOrEqual)),
          m_pAbsolute(metabase.Row("tsFTQuantifierValueType", 4)),
          m_pRelative(metabase.Row("tsFTQuantifierValueType", 2)), m_pValueType(m_pRelative) {}

    double GetValuePar() const override { return m_dValuePar; }
    void SetValuePar(double dValue) override { m_dValuePar = dValue; }
    double GetParamP() const override { return m_dParamP; }
    void SetParamP(double dValue) override { m_dParamP = dValue; }
    double GetParamAlfa() const override { return m_dParamAlfa; }
    void SetParamAlfa(double dValue) override { m_dParamAlfa = dValue; }
    double GetParamBeta() const override { return m_dParamBeta; }
    void SetParamBeta(double dValue) override { m_dParamBeta = dValue; }
    double GetParamDelta() const override { return m_dParamDelta; }
    void SetParamDelta(double dValue) override { m_dParamDelta = dValue; }
    bool GetParamRelativ() const override { return m_bParamRelativ; }
    // Keeps the flag and the value type in step. A test that assigns m_bParamRelativ directly
    // changes the flag alone and leaves the value type as it was.
    void SetParamRelativ(bool bRelativ) override {
        m_bParamRelativ = bRelativ;
        m_pValueType = bRelativ ? m_pRelative : m_pAbsolute;
    }
    bool GetPrimaryIMNormalize() const override { return m_bNormalize; }
    double GetPrimaryIMNormalizeMin() const override { return m_dNormalizeMin; }
    double GetPrimaryIMNormalizeMax() const override { return m_dNormalizeMax; }
    const CDBCodeTableRow* GetCompareType() const override { return m_pCompareType; }
    const CDBCodeTableRow* GetValueType() const override { return m_pValueType; }
    long GetTaskRecordCount() const override { return m_nRecordCount; }

    // No default in the test below is 7, so a parameter that a kind fails to write cannot pass by
    // chance.
    double m_dValuePar = 7;
    double m_dParamP = 7;
    double m_dParamAlfa = 7;
    double m_dParamBeta = 7;
    double m_dParamDelta = 7;
    bool m_bParamRelativ = true;
    bool m_bNormalize = false;
    // The smaller bound, the larger bound and their mean are 0.2, 0.7 and 0.45, all different, so
    // a text shows which of them was chosen.
    double m_dNormalizeMin = 0.2;
    double m_dNormalizeMax = 0.7;
    // The same number is expected as the default Alfa of kind 19, so the two have to be changed
    // together.
    long m_nRecordCount = 250;
    const CDBCodeTableRow* m_pCompareType;
    const CDBCodeTableRow* m_pAbsolute;
    const CDBCodeTableRow* m_pRelative;
    const CDBCodeTableRow* m_pValueType;
};

// Each family of kinds gets its defaults, all of the rest cleared and the value type made absolute, and shows
// them in its text.
TEST(FTQuantifierTypeTest, DefaultParamsAndTheirTextForEachFamily) {
    struct Case {
        long id;
        double p, alfa, beta, delta, valuePar;
        const char* text;
    };
    // The label in a text need not name the field it shows. Kinds 15, 16, 31 and 32 print Delta as
    // p, kind 18 prints its Alfa of 30 as "p= 30 Abs.", and kind 40 prints its Delta of 100 while
    // its P is 20. Kind 14 sets Beta to 0.01, yet its text shows only Delta.
    const Case cases[] = {
        {1, 0.9, 0, 0, 0, 0, "p= 0.900"},       {2, 0.9, 0.05, 0, 0, 0, "p= 0.900, Alpha= 0.050"},
        {4, 0.9, 0, 0, 0, 0, "p= 0.900"},       {6, 0.9, 0.05, 0, 0, 0, "p= 0.900, Alpha= 0.050"},
        {7, 0, 0, 0, 0, 0, "p= 0.000"},         {9, 0.9, 0.05, 0, 0, 0, "p= 0.900, Alpha= 0.050"},
        {10, 0, 0, 0, 0, 0, "Delta= 0.000"},    {12, 0, 0, 0, 0, 0, "Alpha= 0.000"},
        {14, 0, 0, 0.01, 0, 0, "Delta= 0.000"}, {15, 0, 0, 0, 0.5, 0, "p= 0.500"},
        {16, 0, 0, 0, 0.1, 0, "p= 0.100"},      {31, 0, 0, 0, 0.1, 0, "p= 0.100"},
        {32, 0, 0, 0, 0.1, 0, "p= 0.100"},      {17, 0.05, 0, 0, 0, 0, "p= 0.050"},
        {18, 0, 30, 5, 0, 0, "p= 30 Abs."},     {19, 0, 250, 50, 0, 0, "p= 250 Abs."},
        {20, 0, 0, 0, 0, 1, ">= 1.00 Abs"},     {30, 0, 0, 0, 0, 1, ">= 1.00 Abs"},
        {33, 0, 0, 0, 0, 1, ">= 1.00 Abs"},     {39, 0, 0, 0, 0, 1, ">= 1.00 Abs"},
        {41, 0, 0, 0, 0, 0, ">= 0.00 Abs"},     {42, 0, 0, 0, 0, 0, ">= 0.00 Abs"},
        {40, 20, 0, 0, 100, 0, "p= 100.00"},
    };
    LoadedKinds metabase;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new setting for each case brings the stale values back, so one kind's defaults cannot
        // hide what the next one leaves unwritten.
        FakeSetting setting(metabase);
        const CDBFTQuantifierType& kind = metabase.Kind(c.id);
        kind.SetDefaultParams(setting);
        EXPECT_DOUBLE_EQ(setting.m_dParamP, c.p);
        EXPECT_DOUBLE_EQ(setting.m_dParamAlfa, c.alfa);
        EXPECT_DOUBLE_EQ(setting.m_dParamBeta, c.beta);
        EXPECT_DOUBLE_EQ(setting.m_dParamDelta, c.delta);
        EXPECT_DOUBLE_EQ(setting.m_dValuePar, c.valuePar);
        EXPECT_FALSE(setting.m_bParamRelativ);
        // In this setting only SetParamRelativ switches the value type, so the check shows that
        // the kind went through that setter.
        EXPECT_EQ(setting.m_pValueType, setting.m_pAbsolute);
        EXPECT_EQ(kind.GetSettingsText(setting), c.text);
    }
}

// The texts that depend on the setting rather than the kind alone: the percentage of BASE and CEIL, normalised
// thresholds, missing compare and value types, and a list kind that uses no parameter.
TEST(FTQuantifierTypeTest, SettingsTextFollowsRelativeAndNormalisedSettings) {
    LoadedKinds metabase;
    FakeSetting setting(metabase);
    setting.m_dParamAlfa = 30;
    setting.m_dParamBeta = 5;
    // The setting still starts as relative, so kind 19 shows Beta, 5, as a percentage. Once the
    // flag is off, kind 18 shows Alfa, 30, as an absolute count.
    EXPECT_EQ(metabase.Kind(19).GetSettingsText(setting), "p= 5.0 %");
    // Only the flag changes here. The value type stays on the relative row, which is why kind 21
    // prints "%All" further down.
    setting.m_bParamRelativ = false;
    EXPECT_EQ(metabase.Kind(18).GetSettingsText(setting), "p= 30 Abs.");

    // From here on the normalised bounds replace the stored p of 0.9 and Delta of 3 in the text,
    // and an asterisk marks each replaced number.
    setting.m_bNormalize = true;
    setting.m_dParamP = 0.9;
    setting.m_dParamAlfa = 0.05;
    setting.m_dParamDelta = 3;
    // p and Delta show the larger bound whatever the compare type; Alpha stays as it is.
    setting.m_pCompareType = metabase.Row("tsCompareType", CompareType::Less);
    EXPECT_EQ(metabase.Kind(2).GetSettingsText(setting), "p= *0.700, Alpha= 0.050");
    EXPECT_EQ(metabase.Kind(10).GetSettingsText(setting), "Delta= *0.700");
    // A frequency's threshold takes the bound its compare type meets.
    EXPECT_EQ(metabase.Kind(21).GetSettingsText(setting), "< *0.20 %All");
    setting.m_pCompareType = metabase.Row("tsCompareType", CompareType::Equal);
    // Equal favours neither bound, so the mean is shown: (0.2 + 0.7) / 2 = 0.45.
    EXPECT_EQ(metabase.Kind(21).GetSettingsText(setting), "= *0.45 %All");
    setting.m_pCompareType = nullptr;
    setting.m_pValueType = nullptr;
    setting.m_bNormalize = false;
    setting.m_dValuePar = 5;
    // With both rows null their texts are empty, but the spaces around the number remain.
    EXPECT_EQ(metabase.Kind(21).GetSettingsText(setting), " 5.00 ");

    CDBFTQuantifierType unused;
    unused.SetID(5);
    EXPECT_EQ(unused.GetSettingsText(setting), "");
}

TEST(FTQuantifierTypeTest, UsedParamsComeFromTheColumnAndForBaseAndCeilFromTheSetting) {
    LoadedKinds metabase;
    FakeSetting setting(metabase);
    struct Case {
        long id;
        const char* usedParams; // null: the built-in value
        const FTQuantifierSetting* pSetting;
        bool relativ;
        bool expected[5];
    };
    // The expected flags follow the five semicolon-separated parts of UsedParams. Kind 18 holds
    // ";;count;p;", so parts 3 and 4 are used when no setting is given. A relative setting leaves
    // only part 4, the percentage, and an absolute one leaves only part 3, the count, as kind 19
    // shows. Kind 2 ignores the setting. In ";x;;;;Delta" the x counts because any non-empty part
    // does, and Delta is the sixth part.
    const Case cases[] = {
        {18, nullptr, nullptr, false, {false, false, true, true, false}},
        {18, nullptr, &setting, true, {false, false, false, true, false}},
        {19, nullptr, &setting, false, {false, false, true, false, false}},
        {2, nullptr, &setting, true, {true, false, true, false, false}},
        {40, nullptr, nullptr, false, {false, false, false, false, true}},
        {20, nullptr, nullptr, false, {false, false, false, false, false}},
        // Missing parts are empty, parts beyond the fifth are ignored.
        {3, "p", nullptr, false, {true, false, false, false, false}},
        {3, ";x;;;;Delta", nullptr, false, {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A separate kind object carries the case's UsedParams, so the rows of the loaded table
        // stay unchanged for later cases.
        CDBFTQuantifierType kind;
        kind.SetID(c.id);
        kind.m_strUsedParams = c.usedParams != nullptr ? c.usedParams : metabase.Kind(c.id).m_strUsedParams;
        // The cases that pass a setting all point to this one object, so the flag must be set
        // before each call.
        setting.m_bParamRelativ = c.relativ;
        // All flags start as true, so one that GetUsedParams leaves unwritten shows up wherever
        // false is expected.
        bool flags[5] = {true, true, true, true, true};
        kind.GetUsedParams(flags[0], flags[1], flags[2], flags[3], flags[4], c.pSetting);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(flags[i], c.expected[i]) << "part " << i + 1;
        }
    }
}

TEST(FTQuantifierTypeTest, OnlyTheImplicationalKindsSayTheyAre) {
    LoadedKinds metabase;
    const CSortDBCodeTableArray& kinds = *metabase.tables.Find(CodeTable("tsQuantifierType").typeCode);
    // The fixed count keeps the loop from passing on an empty or partly loaded table.
    ASSERT_EQ(kinds.GetSize(), 41);
    for (int i = 0; i < kinds.GetSize(); ++i) {
        const auto* pKind = dynamic_cast<const CDBFTQuantifierType*>(kinds.GetRowAt(i));
        ASSERT_NE(pKind, nullptr);
        const long id = pKind->GetID();
        SCOPED_TRACE(id);
        // Kind 19 is absent although it shares the setting-dependent parameters of kind 18.
        EXPECT_EQ(pKind->IsImplicational(), id == 1 || id == 2 || id == 3 || id == 17 || id == 18 || id == 20);
    }
}

TEST(CompareTypeRangeValueTest, LessTakesTheSmallerGreaterTheLargerOtherwiseTheMean) {
    const struct {
        long compareType;
        double expected;
    } cases[] = {{0, 5}, {1, 5}, {2, 2}, {3, 2}, {4, 8}, {5, 8}, {6, 5}, {7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compareType);
        EXPECT_DOUBLE_EQ(CompareTypeRangeValue(8, 2, c.compareType), c.expected);
        // Swapping the arguments must not change the result: the bounds are ranked by value, not
        // by position.
        EXPECT_DOUBLE_EQ(CompareTypeRangeValue(2, 8, c.compareType), c.expected);
    }
    // The cast selects the overload that takes a row. A null row is treated like a compare type
    // that favours no side, giving (2 + 8) / 2 = 5.
    EXPECT_DOUBLE_EQ(CompareTypeRangeValue(2, 8, static_cast<const CDBCodeTableRow*>(nullptr)), 5);
}

// tsQuantifierType alone on an SQLite file, with an UPDATE counter.
class FTQuantifierTypeLoadTest : public ::testing::Test {
protected:
    // Opens a new database in the temporary folder and builds the one table by hand. The
    // connection has to be set and DBInit has to succeed before the table, its columns and the
    // trigger can be created.
    void SetUp() override {
        m_tables.Init(&m_database);
        m_database.SetUseConnectionString(true);
        m_database.SetConnectionString(
            *SqliteConnectionString(m_folder.Path("meta.db"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(m_database.DBInit()) << m_reports.Log();
        m_pKinds = m_tables.FindAs<CSortDBFTQuantifierTypeArray>(CodeTable("tsQuantifierType").typeCode);
        ASSERT_NE(m_pKinds, nullptr);
        ASSERT_TRUE(m_pKinds->CreateTable(true));
        // A throwaway row supplies the column definitions, so the table follows the row class when
        // columns are added to it.
        const std::unique_ptr<CDBObject> pRow(m_pKinds->NewObject());
        CDBColumnArray columns(nullptr);
        pRow->DefineColumns(columns);
        for (int c = 0; c < columns.GetSize(); ++c) {
            const CDBColumn* pColumn = columns.GetColumn(c);
            // The ID column is not added again: the trigger below can refer to QuantifierTypeID
            // because CreateTable has already made it.
            if (!pColumn->IsIDColumn()) {
                ASSERT_TRUE(m_pKinds->AddColumn(pColumn->GetName(),
                                                pColumn->GetKind() == kDBKindInteger ? "INTEGER" : "TEXT", "", false));
            }
        }
        Run("CREATE TABLE UpdateLog (ID INTEGER)");
        // Each updated row leaves one log entry holding its ID, while inserts leave none. That
        // lets the tests tell a rewritten row from one that was merely read.
        Run("CREATE TRIGGER LogUpdate AFTER UPDATE ON tsQuantifierType BEGIN INSERT INTO UpdateLog VALUES "
            "(NEW.QuantifierTypeID); END");
    }
    void Run(const std::string& sql) { RunStatement(m_database, sql); }
    // An empty condition counts the whole table.
    long Count(const std::string& table, const std::string& condition = {}) {
        return CountRows(m_database, table, condition);
    }
    // Loads the table afresh, as a new metabase object would.
    bool Reload() {
        // Drops only the rows in memory. Those in the file stay, so the next load meets whatever
        // the test changed there.
        m_pKinds->DeleteAll();
        // The test's own UPDATE statements fire the trigger too. Emptying the log just before the
        // load leaves only the updates made by the load itself.
        Run("DELETE FROM UpdateLog");
        return m_pKinds->DBLoadTable();
    }

    // Members are destroyed in reverse order, so the tables go first, then the database they were
    // initialised with, and the folder holding its file last.
    TempFolder m_folder;
    ReportCapture m_reports;
    CDBObjectDatabase m_database;
    CCodeTableSet m_tables{CodeTableSetKind::Metabase};
    // Points into m_tables, which owns the array.
    CSortDBFTQuantifierTypeArray* m_pKinds = nullptr;
};

// New rows are inserted and then given their UsedParams; later loads rewrite only values that differ other than
// in letter case.
TEST_F(FTQuantifierTypeLoadTest, UsedParamsAreRefreshedOnlyWhereTheyDiffer) {
    ASSERT_TRUE(m_pKinds->DBLoadTable()) << m_reports.Log();
    EXPECT_EQ(Count("tsQuantifierType"), 41);
    // The table was empty before this load, so the single entry is the UPDATE that followed the
    // insert of row 18.
    EXPECT_EQ(Count("UpdateLog", "ID = 18"), 1);
    EXPECT_EQ(Count("tsQuantifierType", "QuantifierTypeID = 18 AND UsedParams = ';;count;p;'"), 1);

    // Three kinds of difference: row 2 differs from the built-in value only in letter case and
    // must be left alone, row 3 has a wrong first part, and row 17 is empty. Hence exactly two
    // updates are expected, for 3 and 17.
    Run("UPDATE tsQuantifierType SET UsedParams = 'P;;ALPHA' WHERE QuantifierTypeID = 2");
    Run("UPDATE tsQuantifierType SET UsedParams = 'q;;Alpha' WHERE QuantifierTypeID = 3");
    Run("UPDATE tsQuantifierType SET UsedParams = '' WHERE QuantifierTypeID = 17");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Count("UpdateLog"), 2);
    EXPECT_EQ(Count("UpdateLog", "ID IN (3, 17)"), 2);
    ASSERT_NE(FindDBFTQuantifierTypeInDatabase(2, &m_database), nullptr);
    // The row in memory keeps the spelling found in the store, not the built-in one.
    EXPECT_EQ(FindDBFTQuantifierTypeInDatabase(2, &m_database)->m_strUsedParams, "P;;ALPHA");
    EXPECT_EQ(Count("tsQuantifierType", "QuantifierTypeID = 3 AND UsedParams = 'p;;Alpha'"), 1);
    EXPECT_EQ(Count("tsQuantifierType", "QuantifierTypeID = 17 AND UsedParams = 'p;;;;'"), 1);
    EXPECT_EQ(m_reports.Log(), "");
}

// A UsedParams the store refuses to rewrite fails the load, after the other rows were brought up to date.
TEST_F(FTQuantifierTypeLoadTest, AFailedUsedParamsUpdateFailsTheLoad) {
    ASSERT_TRUE(m_pKinds->DBLoadTable()) << m_reports.Log();
    Run("UPDATE tsQuantifierType SET UsedParams = 'x' WHERE QuantifierTypeID IN (2, 5)");
    // The trigger is created after the statement above, which it would otherwise refuse as well.
    // RAISE(ABORT) cancels only the statement that fired it, so updates of other rows stand.
    Run("CREATE TRIGGER Refuse BEFORE UPDATE ON tsQuantifierType WHEN NEW.QuantifierTypeID = 2 BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(Reload());
    EXPECT_NE(m_reports.Log(), "");
    EXPECT_EQ(Count("tsQuantifierType", "QuantifierTypeID = 2 AND UsedParams = 'x'"), 1);
    // Row 5 was spoiled together with row 2 and is restored all the same, so one refused row
    // neither stops the refresh nor undoes the rest of it.
    EXPECT_EQ(Count("tsQuantifierType", "QuantifierTypeID = 5 AND UsedParams = 'p;;Alpha'"), 1);
}

} // namespace
