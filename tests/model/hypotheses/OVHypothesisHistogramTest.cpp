/*
 * Checks how CF and SDCF hypotheses with stored histograms load, print, export and delete, and how
 * a CF histogram is weighed against background rules. SetUp writes attributes, tasks, hypotheses
 * and cells into a test metabase, reloads it into the model, then adds quantifiers and row cards
 * to the loaded objects. The cases reach tasks and hypotheses through lookups by name and ID, so a
 * case can reload in the middle without holding pointers from before. Expected values follow from
 * the small histograms, mainly 2, 6, 2 with the sum 10.
 */
#include "model/hypotheses/OVHypothesisHistogram.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/KartaVlastnosti.h"
#include "model/background/OVBKFTAARule.h"
#include "model/background/OVBKLiteral.h"
#include "model/background/OVMutualDep.h"
#include "model/hypotheses/OVHypothesisCF.h"
#include "model/hypotheses/OVHypothesisDC.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/tasks/DBCFSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/support/JsonSyntax.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Loans with the attributes Income {low, mid, high}, whose categories hold 10, 20 and 10 of 40 rows, Sex {m, f} and
// Age {young, old}. The CF task Histograms counts Income under the condition C (Sex); the SDCF task Compare counts
// Income on the first set F (Age) and the second set G (Sex). The hypotheses as a pooler stores them:
//   Histograms 1  Income: 2, 6, 2 / Sex(m)
//   Histograms 2  Income without columns
//   Compare    3  Income: first 10, 0, 5 and second 5, 5, 5, first set Age(young), second set Sex(f)
//   Compare    4  Income: first 1, 2, 3 and no second-set cells
class OVHypothesisHistogramTest : public HypothesisStoreTest {
protected:
    // Works in two passes: attributes and empty tasks first, then, once a Reload has brought them
    // into the model, the cedents, literals and hypotheses that refer to them. The second Reload
    // loads the hypotheses. Quantifiers and cards come last because they are put on the loaded
    // objects.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the store is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        // Only the IDs are kept; the attribute objects are looked up anew after the Reload below.
        const long nIncome = StoreAttribute("Income", "Income", pLoans, {"low", "mid", "high"})->GetID();
        const long nSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"})->GetID();
        const long nAge = StoreAttribute("Age", "Age", pLoans, {"young", "old"})->GetID();
        StoreTask("Histograms", 7);
        StoreTask("Compare", 10);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadCFResults = true;
        g_LoadOptions.LoadDCResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        const auto* pAttributes = GetMainMetabase().GetTable<CSortDBAttributeArray>();
        CDBAttribute* pIncome = pAttributes->FindByID(nIncome);
        CDBAttribute* pSex = pAttributes->FindByID(nSex);
        CDBAttribute* pAge = pAttributes->FindByID(nAge);

        // The task is chosen before the store calls because StoreCFLiteral and StoreDetail take it
        // from m_pTask and m_strTask, not from an argument.
        SetTask(Histograms().GetRecord());
        const long nCFIncome = StoreCFLiteral(pIncome);
        // Cedent type 4 is the condition; the StoreLiteral call below repeats the 4 so that Sex(m)
        // falls under the same cedent as its settings.
        const long nSexSettings = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pSex, 1);
        StoreHypothesis(1, true, {0, 0, 0, 0});
        // In a CF cell the leading 0 is a filler that StoreDetail leaves out: {0, 1, 6} puts the
        // frequency 6 into column 1, the category mid.
        StoreDetail("CF", 1, 3, nCFIncome, {{0, 0, 2}, {0, 1, 6}, {0, 2, 2}});
        StoreLiteral(1, 4, nSexSettings, false, {CategoryID("m")});
        StoreHypothesis(2, true, {0, 0, 0, 0});
        // No columns, no cells and no condition literal: the empty case for texts, arrays and rule
        // checks.
        StoreDetail("CF", 2, 0, nCFIncome, {});

        SetTask(Compare().GetRecord());
        const long nDCIncome = StoreCFLiteral(pIncome);
        // The first set has cedent type 5 and the second 6. The cells below carry the same numbers
        // to say whose histogram they fill: {5, 0, 10} is column 0 of the first set.
        const long nFirst = StoreLiteralSettings(StoreCedent("F", 5, 1, 1), pAge, 1);
        const long nSecond = StoreLiteralSettings(StoreCedent("G", 6, 1, 1), pSex, 1);
        StoreHypothesis(3, true, {0, 0, 0, 0});
        StoreDetail("DC", 3, 3, nDCIncome, {{5, 0, 10}, {5, 1, 0}, {5, 2, 5}, {6, 0, 5}, {6, 1, 5}, {6, 2, 5}});
        StoreLiteral(3, 5, nFirst, false, {CategoryID("young")});
        StoreLiteral(3, 6, nSecond, false, {CategoryID("f")});
        StoreHypothesis(4, true, {0, 0, 0, 0});
        // Three columns are declared though only type 5 has cells, so the second histogram must
        // load as three zeros and not as an empty one.
        StoreDetail("DC", 4, 3, nDCIncome, {{5, 0, 1}, {5, 1, 2}, {5, 2, 3}});
        ASSERT_TRUE(Reload()) << m_reports.Log();

        // The task's quantifiers: the sum, and the largest column in percent of the sum.
        for (const auto& [nType, nValueType] : {std::pair{1L, 4L}, std::pair{3L, 1L}}) {
            // On the histogram 2, 6, 2 the first gives 2 + 6 + 2 = 10 and the second 6 of 10, that
            // is 60. Their order here is the index by which InterestMeasure#0 and #1 find them.
            auto* pQuantifier = new COVCFQuantifierSettings(&Histograms(), FindDBCFQuantifierType(nType),
                                                            FindDBCompareType(5), FindDBCFQuantifierValueType(nValueType),
                                                            0, -1);
            ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        }
        auto* pDC = new COVDCQuantifierSettings(&Compare(), FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                FindDBCompareType(5), FindDBDCQuantifierValueType(4), 0, -1);
        ASSERT_TRUE(pDC->Insert()) << m_reports.Log();
        GiveIncomeItsRows();
    }

    // Stores the cedent before the literal that refers to it and returns the literal's ID, which
    // StoreDetail writes as CFLiteralDID. The checks are EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    long StoreCFLiteral(CDBAttribute* pAttribute) {
        auto* pCedent = new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), m_pTask, FindDBCedentType(9),
                                                "Attributes", 1);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        auto* pLiteral = new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pCedent, pAttribute, 1);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    // The detail row and its cells (cedent type, column, frequency; the cedent type only for SDCF).
    void StoreDetail(const std::string& strKind, long nHypothesis, int nCols, long nLiteral,
                     const std::vector<std::vector<int>>& cells) {
        // The hypothesis ID doubles as the ID of the detail row, so a hypothesis can have one
        // detail of a kind.
        const std::string strID = std::to_string(nHypothesis);
        // Table and column names are put together from the kind, so "CF" gives tiHypothesisCF with
        // HypothesisCFID. QuantityUpdateVer is stored as 0, which the report case relies on when
        // it raises the attribute's version.
        Run(GetMainMetabase(), "INSERT INTO tiHypothesis" + strKind + " (Hypothesis" + strKind +
                                   "ID, HypothesisID, Cols, CFLiteralDID, QuantityUpdateVer, TaskID) VALUES (" + strID +
                                   ", " + strID + ", " + std::to_string(nCols) + ", " + std::to_string(nLiteral) +
                                   ", 0, " + m_strTask + ")");
        for (const std::vector<int>& cell : cells) {
            const bool bDC = strKind == "DC";
            Run(GetMainMetabase(), "INSERT INTO ti" + strKind + "FrequencyI (" + strKind + "FrequencyIID, Hypothesis" +
                                       strKind + "ID, " + (bDC ? "CedentTypeID, " : "") + "Col, Frequency, TaskID) VALUES (" +
                                       std::to_string(++m_nCells) + ", " + strID + ", " +
                                       (bDC ? std::to_string(cell[0]) + ", " : "") + std::to_string(cell[1]) + ", " +
                                       std::to_string(cell[2]) + ", " + m_strTask + ")");
        }
    }
    // The cards of 10, 20 and 10 rows of 40, as if they had been built from the data.
    static void GiveIncomeItsRows() {
        // Rows are handed out in one run: low gets 0 to 9, mid 10 to 29 and high 30 to 39. nRow
        // carries on from category to category, so no row falls into two of them.
        COVAttribute& income = *Income();
        const int counts[] = {10, 20, 10};
        int nRow = 0;
        for (int i = 0; i < 3; ++i) {
            COVCategory& category = *income.GetCategories().GetAt(i);
            category.SetKarta(CKartaVlastnosti::Create(40, false));
            for (int j = 0; j < counts[i]; ++j) {
                category.AddRowToKarta(nRow++);
            }
        }
        // Set last, when the three cards are filled.
        income.SetPrepared(true);
    }

    static COVAttribute* Income() { return g_OVMetabase.GetAttributes().FindAttribute("Income", DataTable("Loans")); }
    // The task is looked up on each call, so the result is right after a Reload too. The cast is
    // unchecked and relies on the type number SetUp gave to the task of this name.
    static COVTaskCF& Histograms() { return static_cast<COVTaskCF&>(*FindTask("Histograms")); }
    static COVTaskDC& Compare() { return static_cast<COVTaskDC&>(*FindTask("Compare")); }
    static COVHypothesisCF& CF(long nID) { return Find<COVHypothesisCF>(Histograms(), nID); }
    static COVHypothesisDC& DC(long nID) { return Find<COVHypothesisDC>(Compare(), nID); }
    // Joins the frequencies with single blanks so that a histogram can be compared as one text; an
    // empty histogram gives an empty text.
    static std::string Histogram(const CCFCetnost& histogram) {
        std::string text;
        for (int i = 0; i < histogram.GetSize(); ++i) {
            text += (i == 0 ? "" : " ") + FormatDoubleTrim(histogram.GetAt(i), 3);
        }
        return text;
    }

    // Last cell ID given out. It runs on across both frequency tables, so IDs do not repeat within
    // a test.
    long m_nCells = 0;
};

// Follows the stored rows into the model, writes one changed hypothesis back and reads it again,
// and ends by deleting the results of both tasks.
TEST_P(OVHypothesisHistogramTest, StoredHypothesesLoadWithTheirHistograms) {
    EXPECT_EQ(Histograms().GetHypotheses().GetSize(), 2);
    EXPECT_EQ(Histogram(CF(1).GetHistogram()), "2 6 2");
    EXPECT_EQ(CF(2).GetHistogram().GetSize(), 0);
    EXPECT_EQ(Histogram(DC(3).GetPair().GetFirst()), "10 0 5");
    EXPECT_EQ(Histogram(DC(3).GetPair().GetSecond()), "5 5 5");
    EXPECT_EQ(Histogram(DC(4).GetPair().GetSecond()), "0 0 0") << "no second-set cells";
    EXPECT_EQ(CF(1).GetHistogramAttribute(), Income());
    EXPECT_EQ(CF(1).GetLiteralCount(), 3);
    EXPECT_EQ(DC(3).GetLiteralCount(), 4);
    // One histogram has three columns and the other none, yet the two compare as equal.
    EXPECT_EQ(CF(1).CompareDetail(CF(2)), 0);

    // A hypothesis stored by the model writes its cells; the task's results go with them.
    CF(2).GetHistogram().SetSize(2);
    // Column 0 keeps the 0 it got when the histogram was sized. The fraction in column 1 is there
    // to show the rounding on the way to the database.
    CF(2).GetHistogram().SetAt(1, 7.5);
    CDBHypothesisCF* pDetail = CF(2).GetDetail();
    ASSERT_TRUE(pDetail->DBDelete()) << m_reports.Log();
    delete pDetail;
    // The old detail and hypothesis rows have to go before Insert writes the hypothesis anew;
    // after the Reload it is found under ID 2 again.
    Run(GetMainMetabase(), "DELETE FROM tiHypothesis WHERE HypothesisID = 2");
    ASSERT_TRUE(CF(2).Insert()) << m_reports.Log();
    // The zero column is stored as well, hence two rows. The ID is asked of the new detail, since
    // the old one was deleted above.
    EXPECT_EQ(Count(GetMainMetabase(), "tiCFFrequencyI", "HypothesisCFID = " + std::to_string(CF(2).GetDetail()->GetID())),
              2);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Histogram(CF(2).GetHistogram()), "0 8") << "stored rounded half away from zero";
    // The two tasks share tiHypothesis, so it is empty only after both have deleted their results.
    ASSERT_TRUE(Histograms().DeleteResults()) << m_reports.Log();
    ASSERT_TRUE(Compare().DeleteResults()) << m_reports.Log();
    for (const char* pszTable : {"tiCFFrequencyI", "tiHypothesisCF", "tiDCFrequencyI", "tiHypothesisDC", "tiHypothesis"}) {
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0) << pszTable;
    }
}

// Without a condition, the text drops the part after the slash and the JSON drops the Condition
// key.
TEST_P(OVHypothesisHistogramTest, TextsAndValuesByName) {
    EXPECT_EQ(CF(1).GetText(), "Income: frequencies / Sex(m)");
    EXPECT_EQ(CF(2).GetText(), "Income: frequencies");
    EXPECT_EQ(CF(1).GetJSONText(), "{\"Attribute\":\"Income\",\"Condition\":" +
                                       CF(1).GetPartList(HypothesisRole::Condition).GetJSONText() + "}");
    EXPECT_TRUE(JsonSyntax::IsValid(CF(1).GetJSONText()));
    // A hypothesis file of the task must stay readable whatever the attribute's name.
    Income()->GetRecord()->m_strShortName = "In\"come\n";
    EXPECT_TRUE(JsonSyntax::IsValid(CF(1).GetJSONText())) << CF(1).GetJSONText();
    EXPECT_EQ(CF(2).GetJSONText(), "{\"Attribute\":\"In\\\"come\\n\"}");
    // The short name is put back because the texts below expect it. Income() still finds the
    // attribute while the name is changed, so that lookup does not go by the short name.
    Income()->GetRecord()->m_strShortName = "Income";
    EXPECT_EQ(DC(3).GetText(), "Income : Age(young) × Sex(f)");
    EXPECT_NE(DC(3).GetHTMLText().find("<b>Income</b>"), std::string::npos);

    // A case holds a name, whether it is known, and the resulting text. The number after # counts
    // from 0 while Column prints from 1, so Column#0 reads 1. The variation ratio is 1 - 6/10 =
    // 0.4, here with ten decimals. For an unknown field the text is a message that repeats the
    // name as it was asked.
    const SParamCase cases[] = {
        {"InterestMeasure.Value#0", true, "10"},
        {"InterestMeasure.Value#1", true, "60"},
        {"InterestMeasure.ShortName#1", true, FindDBCFQuantifierType(3)->m_strShortName},
        {"InterestMeasure.DBCFQuantifierHistogramValueType#0", true, FindDBCFQuantifierHistogramValueType(1)->m_strShortName},
        {"InterestMeasure.Colour#0", false, "Unknown param name - InterestMeasure.Colour#0"},
        {"QuantifierValue.Name#3", true, "v"},
        {"QuantifierValue.Notice#3", true, "Variation ratio = 1-f(modal)"},
        {"QuantifierValue.Value#3", true, "0.4000000000"},
        {"QuantifierValue.Colour#3", false, "Unknown param name - QuantifierValue.Colour#3"},
        {"CFFrequencyI.Column#0", true, "1"},
        {"CFFrequencyI.Frequency#1", true, "6"},
        {"CFFrequencyI.Category#2", true, "high"},
        {"cffrequencyi.colour#2", false, "Unknown param name - cffrequencyi.colour#2"},
        {"Cols", true, "3"},
        {"FTCondition", true, "Sex(m)"},
    };
    ExpectParams(CF(1), cases);
    std::string strText;
    // An index past the end throws, where an unknown field only returns false: with two
    // quantifiers #2 is out of range, with three columns #3.
    EXPECT_THROW(CF(1).GetParam(strText, "InterestMeasure.Value#2"), std::invalid_argument);
    EXPECT_THROW(CF(1).GetParam(strText, "CFFrequencyI.Category#3"), std::invalid_argument);
    CExtObArray* pArray = nullptr;
    EXPECT_EQ(CF(1).GetArrayCount(pArray, "CFFrequencyI"), 3);
    EXPECT_EQ(CF(2).GetArrayCount(pArray, "CFFrequencyI"), 0);
    EXPECT_EQ(CF(1).GetArrayCount(pArray, "InterestMeasure"), 2);
    EXPECT_TRUE(CF(1).GetArray(pArray, "QuantifierValue"));
}

// A line of a hypothesis file: the order, the text, the histogram's frequencies as one text, the values of the
// task's quantifiers and of the value row; the two sets' values of an SDCF hypothesis under names of their own.
TEST_P(OVHypothesisHistogramTest, TheColumnsOfAHypothesisFile) {
    const SHypothesisCSVColumns cf = GetHypothesisCSVColumns(CF(1));
    // The 5 stands for the three leading columns and the two quantifiers of the task; the values
    // of the value row follow.
    ASSERT_EQ(cf.names.size(), 5u + CCFCetnost::kValueCount + CCFCetnost::kCardinalValueCount);
    ASSERT_EQ(cf.values.size(), cf.names.size());
    EXPECT_EQ(std::vector<std::string>(cf.names.begin(), cf.names.begin() + 3),
              (std::vector<std::string>{"Ord", "Hypothesis", "Frequencies"}));
    // Only the start of the name is compared, so the column name may go on after the quantifier's
    // short name.
    EXPECT_EQ(cf.names[3].substr(0, FindDBCFQuantifierType(1)->m_strShortName.size()),
              FindDBCFQuantifierType(1)->m_strShortName);
    EXPECT_EQ(std::vector<std::string>(cf.values.begin() + 1, cf.values.begin() + 5),
              (std::vector<std::string>{"Income: frequencies / Sex(m)", "2 6 2", "10", "60"}));
    EXPECT_EQ(ColumnValue(cf, "v"), "0.4");

    const SHypothesisCSVColumns dc = GetHypothesisCSVColumns(DC(3));
    // The bar parts the two sets. The sums and maxima below are taken within one set: 10 + 0 + 5 =
    // 15 for the first, 5 for the second.
    EXPECT_EQ(ColumnValue(dc, "Frequencies"), "10 0 5 | 5 5 5");
    EXPECT_EQ(ColumnValue(dc, "FirstSet.Sum"), "15");
    EXPECT_EQ(ColumnValue(dc, "SecondSet.Max"), "5");
    EXPECT_EQ(ColumnValue(GetHypothesisCSVColumns(DC(4)), "Frequencies"), "1 2 3 | 0 0 0");
}

// Reports are compared whole with expected texts, value rows by their start and their number of
// tabs. The redefinition changes the attribute both tasks share, so the checks on the unchanged
// attribute have to come first.
TEST_P(OVHypothesisHistogramTest, TheReportsOfBothKinds) {
    COutputASCII cf(1024);
    CF(1).WriteReport(cf);
    EXPECT_EQ(Lines(cf), ExpectedReport("cf_report.txt"));
    COutputASCII sd(1024);
    DC(3).WriteReport(sd);
    EXPECT_EQ(Lines(sd), ExpectedReport("sdcf_report.txt"));

    COutputASCII rows(4096);
    CF(1).WriteValueRow(rows);
    DC(3).WriteValueRow(rows);
    ASSERT_EQ(rows.GetLines().GetSize(), 2);
    const std::string strCF = rows.GetLines().GetAt(0);
    // The search starts at 2 to pass over "1" and its tab, so it stops at the tab that ends the
    // hypothesis text.
    EXPECT_EQ(strCF.substr(0, strCF.find("\t", 2) + 1), "1\tIncome: frequencies / Sex(m)\t");
    // Two tabs end the number and the text; the others belong to the values, so a value added or
    // lost shows up here.
    EXPECT_EQ(std::count(strCF.begin(), strCF.end(), '\t'), 2 + 18);
    const std::string strDC = rows.GetLines().GetAt(1);
    EXPECT_EQ(std::count(strDC.begin(), strDC.end(), '\t'), 2 + 33);

    // Once the attribute is redefined its categories may no longer be the histogram's.
    Income()->GetRecord()->m_nUpdateVer += 1;
    COutputASCII changed(1024);
    CF(1).WriteReport(changed);
    const std::string strChanged = Lines(changed);
    EXPECT_NE(strChanged.find("Values from underlying data:\nAttribute definition changed, could not compute values\n"),
              std::string::npos);
    EXPECT_EQ(strChanged.find("Frequency table"), std::string::npos);
    COutputASCII row(4096);
    CF(1).WriteValueRow(row);
    // The row now has six tabs fewer than the 18 before: the values that depend on the categories
    // are left out, not written as empty cells.
    EXPECT_EQ(std::count(row.GetLines().GetAt(0).begin(), row.GetLines().GetAt(0).end(), '\t'), 2 + 12);
    COutputASCII sdChanged(1024);
    DC(3).WriteReport(sdChanged);
    EXPECT_EQ(Lines(sdChanged).find("Contingency table"), std::string::npos);
    EXPECT_NE(Lines(sdChanged).find("Second Set Summary\n\n\n"), std::string::npos);
}

// A rule Sex(m) >÷< Income(...) of a dependency of Income on Sex, against Income: 2, 6, 2 / Sex(m).
TEST_P(OVHypothesisHistogramTest, BackgroundRulesAgainstAHistogram) {
    COVAttribute& sex = *g_OVMetabase.GetAttributes().FindAttribute("Sex", DataTable("Loans"));
    struct Case {
        // Indexes into the categories of Income: 0 is low, 1 mid, 2 high.
        std::vector<int> succedent;
        bool bResult;
        int nCode;
    };
    // 60 % of the histogram: confirmed; 40 %: mixed.
    const Case cases[] = {{{1}, true, 2}, {{0, 2}, true, 4}};
    for (const Case& c : cases) {
        // A dependency of its own for each case, named D2 or D4 after the expected code, keeps the
        // rule of one case out of the check of the other.
        auto* pDependency = new COVMutualDep(&sex, Income(), nullptr, "D" + std::to_string(c.nCode));
        ASSERT_TRUE(pDependency->Insert()) << m_reports.Log();
        auto* pRule = new COVBKFTAARule(pDependency);
        ASSERT_TRUE(pRule->Insert()) << m_reports.Log();
        // Category 0 of Sex is m, the same as the condition of CF(1), so the rule applies to that
        // hypothesis.
        ASSERT_TRUE(pRule->GetSingleLiteral(COVBKFTAARule::Antecedent)->AddCategory(sex.GetCategories().GetAt(0)));
        for (int nCategory : c.succedent) {
            ASSERT_TRUE(pRule->GetSingleLiteral(COVBKFTAARule::Succedent)
                            ->AddCategory(Income()->GetCategories().GetAt(nCategory)));
        }
        int nCode = 0;
        EXPECT_EQ(CF(1).CheckCFMutualInfluence(pDependency, nCode), c.bResult);
        EXPECT_EQ(nCode, c.nCode);
        // nCode still holds the code of the check above, so the 1 expected next must be written by
        // this call even though it returns false.
        EXPECT_FALSE(CF(2).CheckCFMutualInfluence(pDependency, nCode)) << "no condition: no relevant rule";
        EXPECT_EQ(nCode, 1);
    }
}

OV_METABASE_STORES(OVHypothesisHistogramTest);

} // namespace
