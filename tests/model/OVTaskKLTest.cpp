/*
 * Checks the KL and SDKL tasks from two sides: as stored objects that must survive a reload, a
 * clone and a deletion, and as calculators whose quantifiers are evaluated on small hand-made
 * tables. The storage tests build a task through the model, store it, reload the model, find the
 * task again by name and compare a text description with the expected text. The calculation tests
 * build quantifiers on a task without inserting them and compare their values with numbers or with
 * the table's own statistics. Objects obtained before a reload are not used after it, so names are
 * kept as strings and attributes are looked up again.
 */
#include "model/tasks/OVTaskKL.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/DKCetnost.h"
#include "kernel/KLCetnost.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/tasks/DBKLSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The KL and SDKL tasks as the model makes, stores, loads and copies them, with their settings. Loans has the
// attributes Age (five categories) and Sex.
class OVTaskKLTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be tested here before the metabase is touched.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The attributes are attached to the table with ID 1, while the helpers below look them up
        // under the name Loans, so both must mean the same table.
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        g_LoadOptions.LoadTaskDescription = true;
        // The attributes were stored as metabase rows. The reload brings them into g_OVMetabase,
        // where Attribute() searches, and runs with the load option set just above.
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // Writes one "kl" line per cedent with type ID, name, order and length range, followed by a
    // line for each of its literals, as in "kl 10 Row attributes 0 1-1". Both lists are walked in
    // their own order, so a comparison of the text also checks the order.
    static std::string DescribeKLCedents(const CSortOVSettingsOrderArray& cedents) {
        std::string text;
        for (int i = 0; i < cedents.GetSize(); ++i) {
            // The list is typed for general cedent settings and the cast is unchecked, so only the
            // row and column lists of a KL task may be passed in.
            const auto& cedent = static_cast<const COVKLCedentSettings&>(*cedents.GetAt(i));
            const CDBKLCedentSettings& record = *cedent.GetRecord();
            text += "kl " + std::to_string(record.m_pCedentType->GetID()) + " " + record.m_strName + " " +
                    std::to_string(record.m_nOrd) + " " + std::to_string(record.m_nMinLen) + "-" +
                    std::to_string(record.m_nMaxLen) + "\n";
            for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
                text += "literal " + Param(*cedent.GetLiteralAt(j), "Name") + "\n";
            }
        }
        return text;
    }
    // The cedent settings, the KL partial cedents of the rows and of the columns with their literals, and the
    // quantifiers of either procedure.
    static std::string Describe(COVTaskKL& task) {
        // Rows come before columns. The first test relies on this when it splices literals into
        // the expected text in front of "kl 11".
        std::string text =
            DescribeCedents(task) + DescribeKLCedents(task.GetKLRowCedents()) + DescribeKLCedents(task.GetKLColCedents());
        for (int i = 0; i < task.GetKLQuantifiers().GetSize(); ++i) {
            const COVKLQuantifierSettings& q = *task.GetKLQuantifiers().GetQuantifierAt(i);
            const CDBKLQuantifierSettings& record = *q.GetRecord();
            // The fields are type, compare type, value type, value, table value type, range and
            // order. "quantifier 1 5 4 20 table 1 all 0" thus reads as type 1, compare type 5,
            // value type 4, value 20, table value type 1, the whole table, order 0.
            text += "quantifier " + std::to_string(q.GetTypeID()) + " " +
                    std::to_string(record.m_pCompareType->GetID()) + " " +
                    std::to_string(record.m_pValueType->GetID()) + " " + FormatDoubleTrim(record.m_dValuePar, 2) +
                    " table " + std::to_string(record.m_pKLTableValueType->GetID()) + " " + q.GetRangeText() + " " +
                    std::to_string(record.m_nOrd) + "\n";
        }
        // An SDKL task is also a COVTaskKL, so one function serves both. For a plain KL task the
        // cast gives null and no "sd quantifier" lines are added.
        if (auto* pSD = dynamic_cast<COVTaskDK*>(&task)) {
            for (int i = 0; i < pSD->GetDKQuantifiers().GetSize(); ++i) {
                const COVDKQuantifierSettings& q = *pSD->GetDKQuantifiers().GetQuantifierAt(i);
                // Unlike the KL line, this one has the source type as its second number and
                // carries neither a table value type nor an order.
                text += "sd quantifier " + std::to_string(q.GetTypeID()) + " " +
                        std::to_string(q.GetSourceTypeID()) + " " +
                        std::to_string(q.GetRecord()->m_pCompareType->GetID()) + " " +
                        std::to_string(q.GetRecord()->m_pValueType->GetID()) + " " +
                        FormatDoubleTrim(q.GetRecord()->m_dValuePar, 2) + " " + q.GetRangeText() + "\n";
            }
        }
        return text;
    }
    // Searches the current model at each call, so a call made after Reload() gives the attribute
    // of the newly loaded model. This is what makes the pointer comparisons after a reload
    // meaningful.
    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static std::string AttributeNames(const CSortOVAttributeNameArray& attributes) {
        std::string names;
        for (int i = 0; i < attributes.GetSize(); ++i) {
            // The separator goes in front of every name but the first, so an empty array gives an
            // empty text and there is no trailing space.
            names += (names.empty() ? "" : " ") + attributes.GetAt(i)->GetName();
        }
        return names;
    }
    // Builds a table from cells listed row by row. The list should have exactly nRows times nCols
    // values, since a longer one would run into rows that do not exist, and nCols must not be 0
    // because it is the divisor.
    static CKLCetnost Table(int nRows, int nCols, std::initializer_list<double> cells) {
        CKLCetnost table(nRows, nCols);
        int nIndex = 0;
        for (double dCell : cells) {
            // With four columns, index 5 goes to row 1, column 1, and index 11 to row 2, column 3.
            table.SetAt(nIndex / nCols, nIndex % nCols, dCell);
            ++nIndex;
        }
        return table;
    }
};

// The description of a KL task just after Insert(), before a test changes anything: one row
// cedent, one column cedent and two quantifiers, none of which the test adds itself. The
// comparison is exact, so a changed default or a changed format in Describe() has to be followed
// here.
constexpr const char* kKLDefaults = "bag 4 0-5\n"
                                    "cedent 4 Default Partial Cedent 0 0-5\n"
                                    "kl 10 Row attributes 0 1-1\n"
                                    "kl 11 Column attributes 0 1-1\n"
                                    "quantifier 1 5 4 20 table 1 all 0\n"
                                    "quantifier 16 5 4 0.9 table 1 all 0\n";

TEST_P(OVTaskKLTest, AKLTaskIsMadeStoredReloadedAndCloned) {
    auto* pTask = new COVTaskKL("Tables", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*pTask), kKLDefaults);
    // Read from the stored row rather than from the object, so it shows what Insert() left in the
    // metabase.
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(pTask->GetID())), 1);
    EXPECT_EQ(g_nTaskCreationNesting, 0);
    EXPECT_EQ(pTask->GetTableValueCaption(), "frequencies");
    // Index 0 exists because Insert() has made the default row and column cedents, as the
    // comparison with kKLDefaults has just shown.
    auto& rows = static_cast<COVKLCedentSettings&>(*pTask->GetKLRowCedents().GetAt(0));
    auto& cols = static_cast<COVKLCedentSettings&>(*pTask->GetKLColCedents().GetAt(0));
    auto* pRowLiteral = new COVKLLiteralSettings(&rows, Attribute("Age"), -1);
    ASSERT_TRUE(pRowLiteral->Insert()) << m_reports.Log();
    // The first literal of a cedent gets order 1, whereas the default cedents above have order 0.
    EXPECT_EQ(pRowLiteral->GetOrder(), 1);
    ASSERT_TRUE((new COVKLLiteralSettings(&cols, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    // Age follows Sex here on purpose: the literals must keep this order through the reload, while
    // the list of used attributes comes out as "Age Sex".
    ASSERT_TRUE((new COVKLLiteralSettings(&cols, Attribute("Age"), -1))->Insert()) << m_reports.Log();
    // Two literals of the task use Age, one in the rows and one in the columns. The count of 1
    // shows that the literal passed in is not counted itself.
    EXPECT_EQ(pTask->GetLiteralOccurrence(pRowLiteral), 1) << "Age is also a column attribute";
    // Age is used twice but named once.
    EXPECT_EQ(AttributeNames(pTask->GetAttributesUsed()), "Age Sex");
    // A trial cedent of type 4, which is neither the row type 10 nor the column type 11, to see
    // which list takes it and which order it gets after the default cedent's 0.
    auto* pCondition = new COVKLCedentSettings(pTask, FindDBCedentType(4), 0, "Odd", -1);
    EXPECT_EQ(pCondition->GetOwnerList(), &pTask->GetKLRowCedents()) << "any type but the columns' is a row";
    EXPECT_EQ(pCondition->GetOrder(), 1);
    // The trial cedent was never inserted, so it is released and destroyed without Delete(). The
    // description expected after the reload has no line for it.
    pCondition->ReleaseDBObject();
    delete pCondition;
    pTask->GetProcedureRecord()->m_pAggregateType = FindCodeRow("tsAggregateType", 2, g_pCurrentMetabase);
    // The question mark stands where the aggregated attribute would be named; this test sets an
    // aggregate type but no attribute.
    EXPECT_EQ(pTask->GetTableValueCaption(), "SUM of ?");
    // The aggregate type was written straight into the record in memory. It has to be stored
    // before the reload, or the later check for SUM would read the old value.
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    // The name is copied before the reload, because afterwards the clone has to be found again in
    // the new model.
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    std::string strLoaded = kKLDefaults;
    // The expected text grows out of the defaults: the row literal goes in front of the column
    // cedent, which is the end of the row cedent, and the column literals go in front of the first
    // quantifier, which is the end of the column cedent.
    strLoaded.insert(strLoaded.find("kl 11"), "literal Age( 5 categories)\n");
    strLoaded.insert(strLoaded.find("quantifier"), "literal Sex( 2 categories)\nliteral Age( 5 categories)\n");
    // The original and the clone must give the same description. The explicit std::string lets the
    // braced list have a single element type.
    for (const std::string& strName : {std::string("Tables"), strClone}) {
        SCOPED_TRACE(strName);
        // The cast also checks that the loader made the right class from the stored row.
        auto* pLoaded = dynamic_cast<COVTaskKL*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FALSE(pLoaded->IsSD());
        EXPECT_EQ(Describe(*pLoaded), strLoaded);
        EXPECT_EQ(Param(*pLoaded, "AggregateType.KeyName"), "SUM") << "through the row it refers to";
        CExtObArray* pArray = nullptr;
        ASSERT_TRUE(pLoaded->GetArray(pArray, "Quantifier"));
        // Compares addresses: the caller gets the task's own list, not a copy of it.
        EXPECT_EQ(pArray, &pLoaded->GetKLQuantifiers());
        EXPECT_FALSE(pLoaded->GetArray(pArray, "")) << "the cedent lists are not exported";
    }

    // The task is looked up again in the reloaded model. Delete() removes the stored rows, and the
    // object itself is then destroyed separately.
    COVTask* pLoaded = FindTask("Tables");
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskKL"), 1) << "the clone's";
    // Before the deletion each table held these rows twice. What remains is one task with two
    // quantifiers, two cedents and three literals (Age in the rows, Sex and Age in the columns),
    // so the deletion took all of the original's rows and none of the clone's.
    EXPECT_EQ(Count(GetMainMetabase(), "tdKLQuantifier"), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tdKLCedentD"), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tdKLLiteralD"), 3);
}

TEST_P(OVTaskKLTest, AnSDKLTaskIsLoadedAndCloned) {
    // This task is written as a row and then loaded, not made by a constructor and Insert(). It
    // therefore lacks the default cedents and quantifiers, and the description further down holds
    // only what this test adds.
    StoreTask("Compare", 8);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto* pTask = dynamic_cast<COVTaskDK*>(FindTask("Compare"));
    ASSERT_NE(pTask, nullptr);
    EXPECT_TRUE(pTask->IsSD());
    // The counterpart of the check after the reload, where construction type 2 has been set and
    // the answer turns to true.
    EXPECT_FALSE(pTask->IsJoinedSetConstruction());
    auto* pRows = new COVKLCedentSettings(pTask, FindDBCedentType(10), 0, "Rows", -1);
    auto* pCols = new COVKLCedentSettings(pTask, FindDBCedentType(11), 0, "Cols", -1);
    ASSERT_TRUE(pRows->Insert() && pCols->Insert()) << m_reports.Log();
    ASSERT_TRUE((new COVKLLiteralSettings(pRows, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    ASSERT_TRUE((new COVKLLiteralSettings(pCols, Attribute("Age"), -1))->Insert()) << m_reports.Log();
    // The four IDs reappear in this order in "sd quantifier 1 3 5 4 5 all". The last 5 and the
    // range "all" are set by no line of this test; they are what a new quantifier has.
    auto* pQuantifier = new COVDKQuantifierSettings(pTask, FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                    FindDBCompareType(5), FindDBDKQuantifierValueType(4), 0, -1);
    ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
    // The procedure record refers to the attribute's record, not to the model object, hence
    // GetRecord(). After loading, GetAggregateAttribute() must lead back to the model object.
    pTask->GetDKProcedureRecord()->m_pAggregateAttribute = Attribute("Age")->GetRecord();
    pTask->GetDKProcedureRecord()->SetSDConstructionType(FindDBSDConstructionType(2));
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Compare"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskDK*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(Describe(*pLoaded), "kl 10 Rows 1 1-1\nliteral Sex( 2 categories)\n"
                                      "kl 11 Cols 1 1-1\nliteral Age( 5 categories)\n"
                                      "sd quantifier 1 3 5 4 5 all\n");
        EXPECT_TRUE(pLoaded->IsJoinedSetConstruction());
        // Both sides are pointers into the reloaded model, so the task must refer to the model's
        // own attribute and not to a second object of the same name.
        EXPECT_EQ(pLoaded->GetAggregateAttribute(), Attribute("Age"));
        EXPECT_EQ(AttributeNames(pLoaded->GetAttributesUsed()), "Age Sex");
        CExtObArray* pArray = nullptr;
        ASSERT_TRUE(pLoaded->GetArray(pArray, "Quantifier"));
        // The same name gives the KL quantifiers for a KL task and the SDKL quantifiers for this
        // one.
        EXPECT_EQ(pArray, &pLoaded->GetDKQuantifiers());
        EXPECT_EQ(Param(*pLoaded, "StrictDisjunction"), "Yes");
    }
}

TEST_P(OVTaskKLTest, ALiteralIsMovedToAnotherDataTableOnlyWhenItsAttributeIsThere) {
    auto* pTask = new COVTaskKL("Tables", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    auto& cols = static_cast<COVKLCedentSettings&>(*pTask->GetKLColCedents().GetAt(0));
    ASSERT_TRUE((new COVKLLiteralSettings(&cols, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    COutputASCII output(200);
    // SetUp stores Sex for Loans only, so Deposits cannot supply it. The move is refused and the
    // reason goes into the output passed in.
    EXPECT_FALSE(pTask->SetDataTable(DataTable("Deposits"), output));
    // Fatal on purpose: the next line reads element 0, which must exist.
    ASSERT_EQ(output.GetLines().GetSize(), 1);
    EXPECT_EQ(output.GetLines().GetAt(0), "\t\tAttribute 'Sex' not found in matrix 'Deposits'!");
    EXPECT_EQ(cols.GetLiteralAt(0)->GetAttribute(), Attribute("Sex")) << "unchanged";
}

// The values of KL quantifiers on hand-made tables; Loans has no rows, so a base of all rows is 1.
TEST_P(OVTaskKLTest, KLQuantifierValuesAndRanges) {
    auto* pTask = new COVTaskKL("Tables", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    // Total 24; the upper-left 2 x 3 rectangle sums to 12.
    const CKLCetnost table = Table(3, 4, {1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 0, 12});
    const SKLRect whole = table.GetWhole();
    // The bounds are inclusive and zero-based. A negative bound is a percentage of the table's
    // size, so 0, 0, -100, -100 means the whole table.
    struct Case {
        const char* pszWhat;
        long nType, nValueType, nTableValueType;
        int nFromRow, nFromCol, nToRow, nToCol;
        bool bAbsoluteTau;
        double dExpected;
    };
    // The average of the 2 x 3 cells is 12 / 6 = 2, and in percent of the total 2 / 24 * 100,
    // written 2.0 / 0.24. Table value types 2, 3 and 4 first turn cells into percentages of the
    // table, row or column sum, so a full row or column adds up to 100. Where the expected value
    // comes from the table's own method, the case checks that the type selects that statistic, not
    // the formula.
    const Case cases[] = {
        {"sum", 1, 4, 1, 0, 0, -100, -100, true, 24},
        {"average of 2 x 3 cells", 4, 4, 1, 0, 0, 1, 2, true, 2.0},
        {"average in percent of the sum", 4, 1, 1, 0, 0, 1, 2, true, 2.0 / 0.24},
        {"largest cell in percent of the largest", 3, 3, 1, 0, 0, -100, -100, true, 100},
        {"smallest of the upper-left half", 2, 4, 1, 0, 0, -50, -50, true, 1},
        {"sum of a table in percent of its sum", 1, 4, 2, 0, 0, -100, -100, true, 100},
        {"sum of the first row in percent of its row", 1, 4, 3, 0, 0, 0, 3, true, 100},
        {"sum of a column in percent of its column", 1, 4, 4, 0, 3, 2, 3, true, 100},
        {"chi-square", 7, 4, 1, 0, 0, -100, -100, true, table.GetChiSquare(whole)},
        {"functional dependence", 8, 4, 1, 0, 0, -100, -100, true, table.GetFncS(whole)},
        {"conditional entropy", 10, 4, 1, 0, 0, -100, -100, true, table.GetConditionalEntropy(whole)},
        {"information dependence", 11, 4, 1, 0, 0, -100, -100, true, table.GetInformationDependence(whole)},
        {"mutual information", 13, 4, 1, 0, 0, -100, -100, true, table.GetMutualInformation(whole)},
        {"Kendall", 14, 4, 1, 0, 0, -100, -100, true, table.GetKendallTauB(whole, true)},
        {"asymmetric information", 15, 4, 1, 0, 0, -100, -100, true, table.GetAIC(whole)},
        {"Cramer's V", 16, 4, 1, 0, 0, -100, -100, true, table.GetCramerV(whole)},
        {"pattern difference from zeros", 19, 4, 1, 0, 0, -100, -100, true, 12},
        {"some", 5, 4, 1, 0, 0, -100, -100, true, 0},
        {"variation", 6, 4, 1, 0, 0, -100, -100, true, 0},
        {"FncR", 9, 4, 1, 0, 0, -100, -100, true, 0},
        {"user", 12, 4, 1, 0, 0, -100, -100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COVKLQuantifierSettings quantifier(pTask, FindDBKLQuantifierType(c.nType), FindDBCompareType(5),
                                           FindDBKLQuantifierValueType(c.nValueType), 0, -1);
        // The table value type is no constructor argument, so it is set on the record before the
        // value is computed.
        quantifier.GetRecord()->m_pKLTableValueType = FindDBKLQuantifierKLTableValueType(c.nTableValueType);
        quantifier.SetFromRow(c.nFromRow);
        quantifier.SetFromCol(c.nFromCol);
        quantifier.SetToRow(c.nToRow);
        quantifier.SetToCol(c.nToCol);
        quantifier.SetKendalAbsValueTauB(c.bAbsoluteTau);
        // The check is not fatal, so a wrong value still reaches the release below and the
        // remaining cases run.
        EXPECT_NEAR(quantifier.GetValue(table, nullptr, nullptr), c.dExpected, 1e-12);
        quantifier.ReleaseDBObject();
    }
    // Kendall's tau-b of a discordant table keeps its sign unless the quantifier asks for the absolute value.
    const CKLCetnost discordant = Table(2, 2, {0, 5, 5, 0});
    COVKLQuantifierSettings kendall(pTask, FindDBKLQuantifierType(14), FindDBCompareType(5),
                                    FindDBKLQuantifierValueType(4), 0, -1);
    // The option has not been touched yet, so this shows that a new quantifier takes the absolute
    // value.
    EXPECT_NEAR(kendall.GetValue(discordant, nullptr, nullptr), 1.0, 1e-12);
    kendall.SetKendalAbsValueTauB(false);
    EXPECT_NEAR(kendall.GetValue(discordant, nullptr, nullptr), -1.0, 1e-12);
    kendall.ReleaseDBObject();

    // An empty table in percent of its sum has no cells to measure: no quantifier of it has a value.
    for (const long nType : {1, 2, 3, 4, 7, 8, 17, 18, 19}) {
        SCOPED_TRACE(nType);
        COVKLQuantifierSettings share(pTask, FindDBKLQuantifierType(nType), FindDBCompareType(3),
                                      FindDBKLQuantifierValueType(4), 0, -1);
        share.GetRecord()->m_pKLTableValueType = FindDBKLQuantifierKLTableValueType(2);
        // NaN equals nothing, not even itself, so an equality check could not be used here.
        EXPECT_TRUE(std::isnan(share.GetValue(CKLCetnost(2, 2), nullptr, nullptr)));
        share.ReleaseDBObject();
    }

    // Here the percentage is applied to the result and not to the cells. For an empty table this
    // gives 0, in contrast to the NaN above.
    COVKLQuantifierSettings empty(pTask, FindDBKLQuantifierType(1), FindDBCompareType(5),
                                  FindDBKLQuantifierValueType(1), 0, -1);
    EXPECT_EQ(empty.GetValue(CKLCetnost(2, 2), nullptr, nullptr), 0.0) << "no division by an empty table's sum";
    struct Range {
        int nFromRow, nFromCol, nToRow, nToCol;
        const char* pszText;
    };
    // Absolute bounds are shown counted from 1, so row 4 and column 9 read 5:10. Percentages are
    // shown without their sign and without the shift, with one percent mark at the end.
    for (const Range& r : {Range{0, 0, -100, -100, "all"}, Range{0, 0, 4, 9, "1:1..5:10"},
                           Range{0, -10, -50, -100, "0:10..50:100 %"}, Range{0, 0, -50, 3, "1:1..-49:4"}}) {
        empty.SetFromRow(r.nFromRow);
        empty.SetFromCol(r.nFromCol);
        empty.SetToRow(r.nToRow);
        empty.SetToCol(r.nToCol);
        EXPECT_EQ(empty.GetRangeText(), r.pszText);
    }
    empty.ReleaseDBObject();
}

TEST_P(OVTaskKLTest, GenerationRangesMergeByPosition) {
    auto* pTask = new COVTaskKL("Tables", DataTable("Loans"), DefaultGroup());
    auto* pOther = new COVTaskKL("Other", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert() && pOther->Insert()) << m_reports.Log();
    // Both tasks have the same default quantifiers, so index 0 is the same kind in each. The
    // references reach the records directly, and only the other task's gets a range.
    CDBKLQuantifierSettings& mine = *pTask->GetKLQuantifiers().GetQuantifierAt(0)->GetRecord();
    CDBKLQuantifierSettings& theirs = *pOther->GetKLQuantifiers().GetQuantifierAt(0)->GetRecord();
    theirs.m_bGenerationInfoFlag = true;
    theirs.m_dGenerationInfoValueMin = 3;
    theirs.m_dGenerationInfoValueMax = 7;
    pTask->MergeGenerationInfo(*pOther);
    EXPECT_TRUE(mine.m_bGenerationInfoFlag) << "a quantifier without a range takes the other's";
    EXPECT_EQ(mine.m_dGenerationInfoValueMin, 3);
    EXPECT_EQ(mine.m_dGenerationInfoValueMax, 7);
    // Now both have a range and the lower minimum wins: 3 against 1 gives 1.
    theirs.m_dGenerationInfoValueMin = 1;
    pTask->MergeGenerationInfo(*pOther);
    EXPECT_EQ(mine.m_dGenerationInfoValueMin, 1);
    // A deleted settings object leaves its list; its owner destroys it.
    std::unique_ptr<COVKLQuantifierSettings> pSecond(pOther->GetKLQuantifiers().GetQuantifierAt(1));
    ASSERT_TRUE(pSecond->Delete()) << m_reports.Log();
    // The first task still has two quantifiers and the other only one, so they cannot be paired by
    // position and the merge throws.
    EXPECT_THROW(pTask->MergeGenerationInfo(*pOther), std::invalid_argument);
}

// The SDKL values on the pair first 10, 0 / 0, 10 and second 5, 5 / 5, 5.
TEST_P(OVTaskKLTest, SDKLQuantifierValues) {
    StoreTask("Compare", 8);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto* pTask = dynamic_cast<COVTaskDK*>(FindTask("Compare"));
    ASSERT_NE(pTask, nullptr);
    CDKCetnost pair;
    pair.SetSize(2, 2);
    pair.GetFirst() = Table(2, 2, {10, 0, 0, 10});
    pair.GetSecond() = Table(2, 2, {5, 5, 5, 5});
    // The corners are inclusive, so this covers all four cells of the 2 x 2 tables.
    const SKLRect whole{0, 0, 1, 1};
    struct Case {
        const char* pszWhat;
        long nType, nSource, nValueType;
        double dExpected;
    };
    // Each cell differs by 5, so the absolute differences add up to 20. In the second set the
    // average 5 is 25 percent of its sum 20, and the largest cell is 100 percent of itself.
    // Sources 1 and 2 pick one set; source 3 compares the cells and source 5 the two statistics.
    const Case cases[] = {
        {"the default: the sum of absolute differences", 1, 3, 4, 20},
        {"smallest cell of the first set", 4, 1, 4, 0},
        {"largest cell of the second set in percent of its largest", 5, 2, 3, 100},
        {"average of the second set in percent of its sum", 6, 2, 1, 25},
        {"difference of Cramer's V", 16, 5, 4, pair.GetCramerV(5, whole)},
        {"chi-square of the first set", 8, 1, 4, pair.GetChiSquare(1, whole)},
        {"user", 2, 1, 4, 0},
        {"variation", 3, 1, 4, 0},
        {"a type beyond the table", 17, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COVDKQuantifierSettings quantifier(pTask, FindDBDKQuantifierType(c.nType),
                                           FindDBSDQuantifierSourceType(c.nSource), FindDBCompareType(5),
                                           FindDBDKQuantifierValueType(c.nValueType), 0, -1);
        EXPECT_NEAR(quantifier.GetValue(pair), c.dExpected, 1e-12);
        quantifier.ReleaseDBObject();
    }
    // Keeps the Cramer's V case from passing merely because both sides are 0: the first table is
    // fully dependent and the second independent, so their difference must be positive.
    EXPECT_GT(pair.GetCramerV(5, whole), 0.0);
}

OV_METABASE_STORES(OVTaskKLTest);

} // namespace
