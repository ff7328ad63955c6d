/*
 * These parameterised tests take CF and SDCF tasks through creation, storing, reloading, copying
 * and deletion, and check the values their quantifiers compute. Settings are changed through model
 * objects, written with Insert or Update, and read back after Reload, so a comparison covers both
 * the saving and the loading. Describe flattens a task to text, which lets a new task, a reloaded
 * one and its clone be compared with one expected string. Reload rebuilds the model, so tasks and
 * attributes are looked up again by name afterwards. The two value tests need no stored
 * histograms: they fill small ones by hand and pass them straight to GetValue.
 */
#include "model/tasks/OVTaskCF.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/CFCetnost.h"
#include "kernel/DCCetnost.h"
#include "model/tasks/TaskCreationNesting.h"
#include "persist/tasks/DBCFSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The CF and SDCF tasks as the model makes, stores, loads and copies them, with their settings. Loans has the
// attributes Age (five categories) and Sex.
class OVTaskCFTest : public HypothesisStoreTest {
protected:
    // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
    // checked here before the metabase is used. The attributes are stored as rows first and become
    // model objects with the reload at the end.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        // Set before the reload, which has to run with it; the tests' own later reloads rely on it
        // too.
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // The cedent settings, the CF partial cedents with their literals and the quantifiers.
    static std::string Describe(COVTaskCF& task) {
        // The order of the parts is fixed: cedents, CF partial cedents each followed by its
        // literals, CF quantifiers, then SD quantifiers. Expected strings depend on it, so a new
        // field or part here changes all of them.
        std::string text = DescribeCedents(task);
        const CSortOVSettingsOrderArray& cedents = task.GetCFCedents();
        for (int i = 0; i < cedents.GetSize(); ++i) {
            const auto& cedent = static_cast<const COVCFCedentSettings&>(*cedents.GetAt(i));
            const CDBCFCedentSettings& record = *cedent.GetRecord();
            text += "cf " + std::to_string(record.m_pCedentType->GetID()) + " " + record.m_strName + " " +
                    std::to_string(record.m_nOrd) + " " + std::to_string(record.m_nMinLen) + "-" +
                    std::to_string(record.m_nMaxLen) + "\n";
            for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
                text += "literal " + Param(*cedent.GetLiteralAt(j), "Name") + "\n";
            }
        }
        // The fields are the IDs of the quantifier, compare and value types, the value with up to
        // two decimals, the IDs of the histogram and step count types, and the order.
        for (int i = 0; i < task.GetCFQuantifiers().GetSize(); ++i) {
            const CDBCFQuantifierSettings& q = *task.GetCFQuantifiers().GetQuantifierAt(i)->GetRecord();
            text += "quantifier " + std::to_string(q.m_pQuantifierType->GetID()) + " " +
                    std::to_string(q.m_pCompareType->GetID()) + " " + std::to_string(q.m_pValueType->GetID()) + " " +
                    FormatDoubleTrim(q.m_dValuePar, 2) + " histogram " +
                    std::to_string(q.m_pHistogramValueType->GetID()) + " count " +
                    std::to_string(q.m_pStepCountType->GetID()) + " " + std::to_string(q.m_nOrd) + "\n";
        }
        // An SDCF task is also a COVTaskCF, so it goes through the loops above as well; a plain CF
        // task fails this cast and adds nothing.
        if (auto* pSD = dynamic_cast<COVTaskDC*>(&task)) {
            for (int i = 0; i < pSD->GetDCQuantifiers().GetSize(); ++i) {
                const COVDCQuantifierSettings& q = *pSD->GetDCQuantifiers().GetQuantifierAt(i);
                text += "sd quantifier " + std::to_string(q.GetTypeID()) + " " +
                        std::to_string(q.GetSourceTypeID()) + " " + q.GetQuantifierRangeText() + "\n";
            }
        }
        return text;
    }
    // Looks in the current model on each call. After a reload this gives the new object, so a
    // pointer kept from before must not be compared with it.
    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static std::string AttributeNames(const CSortOVAttributeNameArray& attributes) {
        std::string names;
        for (int i = 0; i < attributes.GetSize(); ++i) {
            names += (names.empty() ? "" : " ") + attributes.GetAt(i)->GetName();
        }
        return names;
    }
    // Limits the count to one task, so that an original and its clone can be checked separately in
    // the same table.
    long Rows(const char* pszTable, const COVTask& task) {
        return Count(GetMainMetabase(), pszTable, "TaskID = " + std::to_string(task.GetID()));
    }
};

// What Insert gives a new CF task without further settings. The last line, for instance, reads:
// quantifier type 3, compare type 5, value type 1, value 90, histogram type 1, step count type 2,
// order 0. Both quantifiers have order 0.
constexpr const char* kCFDefaults = "bag 4 0-5\n"
                                    "cedent 4 Default Partial Cedent 0 0-5\n"
                                    "cf 9 Attributes 0 1-1\n"
                                    "quantifier 1 5 4 20 histogram 1 count 1 0\n"
                                    "quantifier 3 5 1 90 histogram 1 count 2 0\n";

TEST_P(OVTaskCFTest, ACFTaskIsMadeStoredReloadedAndCloned) {
    auto* pTask = new COVTaskCF("Histograms", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*pTask), kCFDefaults);
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(pTask->GetID())), 1);
    // The nesting counter is global, so a creation that left it raised would carry over into the
    // next one.
    EXPECT_EQ(g_nTaskCreationNesting, 0);
    EXPECT_EQ(pTask->GetHistogramValueCaption(), "frequencies");
    auto& attributes = static_cast<COVCFCedentSettings&>(*pTask->GetCFCedents().GetAt(0));
    // The order -1 asks for the next free one. Literals start at 1, while the default CF partial
    // cedent has order 0.
    auto* pLiteral = new COVCFLiteralSettings(&attributes, Attribute("Age"), -1);
    ASSERT_TRUE(pLiteral->Insert()) << m_reports.Log();
    EXPECT_EQ(pLiteral->GetOrder(), 1);
    EXPECT_EQ(pTask->GetLiteralOccurrence(pLiteral), 0) << "the only literal on its attribute";
    EXPECT_EQ(AttributeNames(pTask->GetAttributesUsed()), "Age");
    auto* pCedent = new COVCFCedentSettings(pTask, FindDBCedentType(4), 0, "Later", -1);
    EXPECT_EQ(pCedent->GetOrder(), 1) << "after the last CF partial cedent, whatever its cedent type";
    // This cedent was never inserted, so the test disposes of it itself: first its record, through
    // the object, then the object.
    pCedent->ReleaseDBObject();
    delete pCedent;
    // No aggregate attribute has been set, so the caption shows a question mark where its name
    // would stand.
    pTask->GetProcedureRecord()->m_pAggregateType = FindCodeRow("tsAggregateType", 2, g_pCurrentMetabase);
    EXPECT_EQ(pTask->GetHistogramValueCaption(), "SUM of ?");
    // Writes the aggregate type to the metabase; without it the reloaded original would not have
    // the SUM checked below.
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    // Copied as a string because the clone's pointer is not used past the reload; both tasks are
    // then found by name.
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // The literal's line goes before the first "quantifier", which is directly after the "cf"
    // line, where Describe puts the literals of that cedent.
    const std::string strLoaded = std::string(kCFDefaults).insert(std::string(kCFDefaults).find("quantifier"),
                                                                   "literal Age( 5 categories)\n");
    for (const std::string& strName : {std::string("Histograms"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskCF*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FALSE(pLoaded->IsSD());
        EXPECT_EQ(Describe(*pLoaded), strLoaded);
        EXPECT_EQ(Param(*pLoaded, "AggregateType.KeyName"), "SUM") << "through the row it refers to";
        EXPECT_EQ(Rows("taTaskCF", *pLoaded), 1);
        // GetArray hands out the task's own array, not a copy, hence the comparison of addresses.
        CExtObArray* pArray = nullptr;
        ASSERT_TRUE(pLoaded->GetArray(pArray, "CFAntecedentD"));
        EXPECT_EQ(pArray, &pLoaded->GetCFCedents());
        ASSERT_TRUE(pLoaded->GetArray(pArray, "Quantifier"));
        EXPECT_EQ(pArray, &pLoaded->GetCFQuantifiers());
    }

    // Deleting the task takes its settings and its parameter row.
    COVTask* pLoaded = FindTask("Histograms");
    // Delete removes the task from the metabase but leaves the C++ object to the caller, who frees
    // it afterwards.
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskCF"), 1) << "the clone's";
    // The clone keeps its own two default quantifiers and, below, its one literal on Age. Higher
    // counts would mean rows left behind by the deleted task.
    EXPECT_EQ(Count(GetMainMetabase(), "tdCFQuantifier"), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tdCFLiteralD"), 1);
}

// An SDCF task comes into the model by loading or copying only.
TEST_P(OVTaskCFTest, AnSDCFTaskIsLoadedAndCloned) {
    // The stored task row brings no cedents or quantifiers with it, so the description expected
    // below holds just what this test adds.
    StoreTask("Compare", 10);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto* pTask = dynamic_cast<COVTaskDC*>(FindTask("Compare"));
    ASSERT_NE(pTask, nullptr);
    EXPECT_TRUE(pTask->IsSD());
    EXPECT_FALSE(pTask->IsJoinedSetConstruction());
    auto* pCedent = new COVCFCedentSettings(pTask, FindDBCedentType(9), 0, "Attributes", 0);
    ASSERT_TRUE(pCedent->Insert()) << m_reports.Log();
    ASSERT_TRUE((new COVCFLiteralSettings(pCedent, Attribute("Sex"), -1))->Insert()) << m_reports.Log();
    auto* pQuantifier = new COVDCQuantifierSettings(pTask, FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                    FindDBCompareType(5), FindDBDCQuantifierValueType(4), 0, -1);
    ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
    // The procedure record refers to the attribute's database record, not to the model object;
    // after the reload GetAggregateAttribute has to lead back to the model's Age.
    pTask->GetDCProcedureRecord()->m_pAggregateAttribute = Attribute("Age")->GetRecord();
    // Construction type 2 is what turns IsJoinedSetConstruction from false to true, and
    // StrictDisjunction reads "Yes" with it.
    pTask->GetDCProcedureRecord()->SetSDConstructionType(FindDBSDConstructionType(2));
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Compare"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskDC*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        // The quantifier was given no range, and an unset range reads "all". The lengths 1-1 are
        // likewise the cedent's defaults.
        EXPECT_EQ(Describe(*pLoaded), "cf 9 Attributes 0 1-1\nliteral Sex( 2 categories)\nsd quantifier 1 3 all\n");
        EXPECT_TRUE(pLoaded->IsJoinedSetConstruction());
        EXPECT_EQ(pLoaded->GetAggregateAttribute(), Attribute("Age"));
        EXPECT_EQ(AttributeNames(pLoaded->GetAttributesUsed()), "Sex") << "the aggregate attribute is not counted";
        CExtObArray* pArray = nullptr;
        // The same name, "Quantifier", leads to the DC quantifiers here and to the CF quantifiers
        // in a CF task, while "CFAntecedentD" is refused for an SDCF task.
        ASSERT_TRUE(pLoaded->GetArray(pArray, "Quantifier"));
        EXPECT_EQ(pArray, &pLoaded->GetDCQuantifiers());
        EXPECT_FALSE(pLoaded->GetArray(pArray, "CFAntecedentD"));
        EXPECT_EQ(Param(*pLoaded, "StrictDisjunction"), "Yes");
    }
}

TEST_P(OVTaskCFTest, ALiteralIsMovedToAnotherDataTableOnlyWhenItsAttributeIsThere) {
    auto* pTask = new COVTaskCF("Histograms", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    auto& cedent = static_cast<COVCFCedentSettings&>(*pTask->GetCFCedents().GetAt(0));
    auto* pLiteral = new COVCFLiteralSettings(&cedent, Attribute("Age"), -1);
    ASSERT_TRUE(pLiteral->Insert()) << m_reports.Log();
    COutputASCII output(200);
    EXPECT_FALSE(pLiteral->MoveToDataTable(DataTable("Deposits"), output));
    // Checked before the task's own move, which is given the same output and may add to it.
    ASSERT_EQ(output.GetLines().GetSize(), 1);
    EXPECT_EQ(output.GetLines().GetAt(0), "\t\tAttribute 'Age' not found in matrix 'Deposits'!");
    EXPECT_EQ(pLiteral->GetAttribute(), Attribute("Age")) << "unchanged";
    // The whole task is refused too while it holds this literal, and it stays on its old data
    // table.
    EXPECT_FALSE(pTask->SetDataTable(DataTable("Deposits"), output));
    EXPECT_EQ(pTask->GetDataTable(), DataTable("Loans"));
}

// The values of quantifiers on hand-made histograms; Loans has no rows, so a base of all rows is 1.
TEST_P(OVTaskCFTest, QuantifierValues) {
    auto* pTask = new COVTaskCF("Histograms", DataTable("Loans"), DefaultGroup());
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    CCFCetnost histogram(5);
    const double frequencies[] = {3, 5, 5, 2, 8};
    for (int i = 0; i < 5; ++i) {
        histogram.SetAt(i, frequencies[i]);
    }
    // Bounds from zero up are category indexes counted from 0, so 1 to 3 means the second to the
    // fourth category. Negative bounds are percentages of the categories: 0 to -100 is the whole
    // range.
    struct Case {
        const char* pszWhat;
        long nType, nValueType, nFrom, nTo, nStepCountType, nStepSizeType;
        double dStepSize;
        bool bConsecutive;
        long nHistogramValueType;
        double dExpected;
    };
    // The frequencies 3, 5, 5, 2, 8 add up to 23, so the average is 23/5 = 4.6. Running totals are
    // 3, 8, 13, and half of 23 is first reached in the third category, hence the median index 3,
    // counted from 1. The relative median is 2/5 = 0.4.
    const Case cases[] = {
        {"sum", 1, 4, 0, -100, 1, 1, 1, true, 1, 23},
        {"sum in percent of the sum", 1, 1, 0, -100, 1, 1, 1, true, 1, 100},
        {"percent histogram in percent of its sum", 1, 1, 0, -100, 1, 1, 1, true, 2, 100},
        {"max of 2..4", 3, 4, 1, 3, 1, 1, 1, true, 1, 5},
        {"max in percent of the largest", 3, 3, 0, -100, 1, 1, 1, true, 1, 100},
        {"min of 20..60 %", 2, 4, -20, -60, 1, 1, 1, true, 1, 2},
        {"average", 4, 4, 0, -100, 1, 1, 1, true, 1, 4.6},
        {"average of an empty range divides by 1", 4, 4, 3, 2, 1, 1, 1, true, 1, 0},
        {"steps up", 17, 4, 0, -100, 1, 1, 1, false, 1, 2},
        {"longest run up", 17, 4, 0, -100, 1, 1, 1, true, 1, 1},
        {"steps up in percent of the range", 17, 4, 0, -100, 2, 1, 1, false, 1, 50},
        {"no share of the steps of a range of one category", 17, 4, 2, 2, 2, 1, 1, false, 1, kUndefinedDouble},
        {"nor of its longest run down", 18, 4, -40, -40, 2, 1, 1, true, 1, kUndefinedDouble},
        {"steps down in percent of the categories", 18, 4, 0, -100, 3, 1, 1, false, 1, 25},
        {"relative steps of 50 %", 17, 4, 0, -100, 1, 2, 50, false, 1, 2},
        {"steps of 50 % of the largest", 17, 4, 0, -100, 1, 5, 50, false, 1, 1},
        {"median index", 19, 4, 0, -100, 1, 1, 1, true, 1, 3},
        {"relative median", 20, 4, 0, -100, 1, 1, 1, true, 1, 0.4},
        {"nominal variation", 9, 4, 0, -100, 1, 1, 1, true, 1, (1 - (9 + 25 + 25 + 4 + 64) / 529.0) * 5 / 4},
        {"difference from a pattern of zeros", 21, 4, 0, -100, 1, 1, 1, true, 1, 23},
        {"some", 5, 4, 0, -100, 1, 1, 1, true, 1, 0},
        {"unknown", 24, 4, 0, -100, 1, 1, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COVCFQuantifierSettings quantifier(pTask, FindDBCFQuantifierType(c.nType), FindDBCompareType(5),
                                           FindDBCFQuantifierValueType(c.nValueType), 0, -1);
        quantifier.SetFromCol(c.nFrom);
        quantifier.SetToCol(c.nTo);
        // Of the four neighbouring pairs, 3-5 and 2-8 rise and 5-2 falls. Step count type 1 gives
        // the bare number, 2; types 2 and 3 give percentages, 2/4 = 50 up and 1/4 = 25 down. One
        // category has no pairs, so its share is undefined rather than zero.
        quantifier.SetStepCountType(FindDBCFQuantifierStepCountType(c.nStepCountType));
        // Size type 2 measures a step against the cell it starts from: 3 to 5 is a rise of 67 %, 2
        // to 8 of 300 %, so both pass 50 %. Type 5 measures against the largest cell: 50 % of 8 is
        // 4, which the rise of 2 misses and the rise of 6 passes.
        quantifier.SetStepSizeType(FindDBCFQuantifierStepSizeType(c.nStepSizeType));
        quantifier.SetStepSize(c.dStepSize);
        // When true, the longest unbroken run counts instead of all steps. The two rises are
        // separated by an equal pair and a fall, so the run is 1 and the total 2.
        quantifier.SetStepsConsecutive(c.bConsecutive);
        quantifier.SetHistogramValueType(FindDBCFQuantifierHistogramValueType(c.nHistogramValueType));
        const double dValue = quantifier.GetValue(histogram, nullptr);
        // NaN differs from every number, itself included, so EXPECT_NEAR cannot check an undefined
        // value.
        if (std::isnan(c.dExpected)) {
            EXPECT_TRUE(std::isnan(dValue)) << dValue;
        } else {
            EXPECT_NEAR(dValue, c.dExpected, 1e-12);
        }
        // The quantifier is a local that is never inserted, so its record is released by hand in
        // each round, before the object goes out of scope.
        quantifier.ReleaseDBObject();
    }
    COVCFQuantifierSettings cardinal(pTask, FindDBCFQuantifierType(11), FindDBCompareType(5),
                                     FindDBCFQuantifierValueType(4), 0, -1);
    EXPECT_TRUE(std::isnan(cardinal.GetValue(histogram, Attribute("Age")))) << "no numeric categories";
    EXPECT_EQ(Param(cardinal, "CFQuantifierStep"), "N");
    // A quantifier that does not count steps names its scale after the value type; the step
    // quantifier below names it after its step count type, which is 1 when unset.
    EXPECT_EQ(cardinal.GetValueScaleName(), FindDBCFQuantifierValueType(4)->m_strName);
    COVCFQuantifierSettings steps(pTask, FindDBCFQuantifierType(17), FindDBCompareType(5),
                                  FindDBCFQuantifierValueType(4), 0, -1);
    EXPECT_EQ(Param(steps, "CFQuantifierStep"), "A");
    EXPECT_EQ(steps.GetValueScaleName(), FindDBCFQuantifierStepCountType(1)->m_strName);
    struct Range {
        long nFrom, nTo;
        const char* pszText;
    };
    // The text counts categories from 1, so the indexes 2 to 4 read "3..5"; percentages lose their
    // minus sign and are not shifted.
    for (const Range& r : {Range{0, -100, "all"}, Range{-20, -50, "20..50 %"}, Range{2, 4, "3..5"}}) {
        steps.SetFromCol(r.nFrom);
        steps.SetToCol(r.nTo);
        EXPECT_EQ(steps.GetQuantifierRangeText(), r.pszText);
    }
    cardinal.ReleaseDBObject();
    steps.ReleaseDBObject();
}

TEST_P(OVTaskCFTest, SDCFQuantifierValues) {
    StoreTask("Compare", 10);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto* pTask = dynamic_cast<COVTaskDC*>(FindTask("Compare"));
    ASSERT_NE(pTask, nullptr);
    CDCCetnost pair;
    pair.SetSize(5);
    const double first[] = {1, 2, 3, 4, 4};
    const double second[] = {5, 4, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        pair.GetFirst().SetAt(i, first[i]);
        pair.GetSecond().SetAt(i, second[i]);
    }
    struct Case {
        const char* pszWhat;
        long nType, nSource, nStepCountType;
        double dExpected;
    };
    // The cell differences are 4, 2, 0, 1, 1, together 8. Source 1 takes the first set, where
    // 1-2-3-4 rises three times in four pairs (75 %); source 2 takes the second, where 5-4-3 falls
    // twice (50 %); source 3 takes their differences. An unsupported type yields 0, not NaN.
    const Case cases[] = {
        {"the default: the sum of absolute differences", 1, 3, 1, 4 + 2 + 0 + 1 + 1},
        {"3 steps up over 4 neighbours", 17, 1, 2, 75},
        {"2 steps down over 4 neighbours of 5 categories", 18, 2, 3, 50},
        {"the largest cell of the second set", 3, 2, 1, 5},
        {"a type the procedure does not have", 19, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COVDCQuantifierSettings quantifier(pTask, FindDBDCQuantifierType(c.nType),
                                           FindDBSDQuantifierSourceType(c.nSource), FindDBCompareType(5),
                                           FindDBDCQuantifierValueType(4), 0, -1);
        quantifier.SetStepCountType(FindDBDCQuantifierStepCountType(c.nStepCountType));
        quantifier.SetStepsConsecutive(false);
        EXPECT_NEAR(quantifier.GetValue(pair, Attribute("Age")), c.dExpected, 1e-12);
        quantifier.ReleaseDBObject();
    }
}

// The tests are value-parameterised, so they run only through this instantiation; it has to stay
// with the fixture.
OV_METABASE_STORES(OVTaskCFTest);

} // namespace
