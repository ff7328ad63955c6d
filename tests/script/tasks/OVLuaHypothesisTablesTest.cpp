// The hypotheses of CF and KL tasks as scripts meet them: tests/scripts/results_tables.lua run by ovexec on the
// loans with a CF task over Amount and Region and a KL task of Amount by Paid, each under no condition or one
// region. The pooler finds them; every frequency the script reads must equal a plain count over the loans, and
// the CF quantifiers the histogram's sum, largest cell and largest share of a category's loans; the share of the
// steps in a range of one category has no value, which no comparison takes.
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The category of a loan in the attribute of that name, or none (a loan without region).
std::optional<int> CategoryOf(const std::string& strAttribute, int nLoan) {
    if (strAttribute == "Amount")
        return AmountOf(nLoan);
    if (strAttribute == "Paid")
        return PaidOf(nLoan);
    // Names other than Amount and Paid fall through to the region. Region is the attribute that
    // can yield none, which is why the result is optional and callers test it before using it as
    // an index.
    return RegionOf(nLoan);
}

// The number of cells a histogram of the attribute has. Values from CategoryOf index vectors of
// this size, so the two functions must agree: a category added to an attribute needs its count
// raised here, or the tallies below write past the end.
int CategoryCount(const std::string& strAttribute) {
    return strAttribute == "Amount" ? 4 : strAttribute == "Region" ? 3 : 2;
}

// The condition of a hypothesis text: " / Region(Region<k>)" or nothing.
bool InCondition(const std::string& strRegion, int nLoan) {
    // An unmatched region group of the regular expressions arrives as an empty string and lets
    // every loan through. Otherwise the digit is compared with the loan's optional region, so a
    // loan without region meets no region condition.
    return strRegion.empty() || RegionOf(nLoan) == std::stoi(strRegion);
}

// Reads blank-separated numbers up to the end or the first word that is no number; empty text
// gives an empty vector. Text cut short therefore shows up as a vector of the wrong length when it
// is compared.
std::vector<double> Numbers(const std::string& text) {
    std::istringstream stream(text);
    std::vector<double> numbers;
    for (double dValue = 0; stream >> dValue;)
        numbers.push_back(dValue);
    return numbers;
}

// Stores three tasks for one script run: histograms (CF), tables (KL) and histogram pairs. The
// names given in StoreTask are the ones the test later counts hypotheses by, so they must change
// together.
class OVLuaHypothesisTablesTest : public LoanTaskScriptTest {
protected:
    void StoreTask() override {
        CDBTask* pHistograms = StoreTaskRow("Histograms", 7);
        Store(new CDBTaskCF(CDBTaskCF::NewID(), pHistograms));
        // True lets the condition stay empty, so hypotheses come both without a condition and with
        // one region; InCondition handles both forms.
        StoreOneCategory(pHistograms, kCondition, "Region", true);
        auto* pAttributes = Store(
            new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pHistograms, FindDBCedentType(9), "Attributes", 1));
        // Two attributes in the one cedent give histograms of Amount and of Region, the two names
        // that the test's expressions accept.
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pAttributes, AttributeRecord("Amount"), 1));
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pAttributes, AttributeRecord("Region"), 2));
        // Some category of at least 3 loans.
        auto* pMax =
            new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), pHistograms, FindDBCFQuantifierType(3),
                                        FindDBCompareType(5), FindDBCFQuantifierValueType(4), 1);
        // The threshold is set before Store so that it is part of what is stored; the two
        // quantifiers below keep the same order.
        pMax->m_dValuePar = 3;
        Store(pMax);
        EXPECT_TRUE(pHistograms->SetValid(1));
        // Of the three tasks, the fixture's task ID names this one.
        m_nTaskID = pHistograms->GetID();

        CDBTask* pTables = StoreTaskRow("Tables", 6);
        Store(new CDBTaskKL(CDBTaskKL::NewID(), pTables));
        StoreOneCategory(pTables, kCondition, "Region", true);
        // Amount makes the rows and Paid the columns, which fixes the 4 by 2 shape and the cell
        // order the test expects of a table line.
        auto* pRows =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTables, FindDBCedentType(10), "Rows", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pRows, AttributeRecord("Amount"), 1));
        auto* pCols =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTables, FindDBCedentType(11), "Cols", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCols, AttributeRecord("Paid"), 1));
        auto* pCell = new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), pTables, FindDBKLQuantifierType(3),
                                                  FindDBCompareType(5), FindDBKLQuantifierValueType(4), 1);
        pCell->m_dValuePar = 2;
        Store(pCell);
        EXPECT_TRUE(pTables->SetValid(1));

        // The amounts of one region's loans against another's.
        CDBTask* pPairs = StoreTaskRow("Histogram pairs", 10);
        Store(new CDBTaskDC(CDBTaskDC::NewID(), pPairs));
        // Cedent types 5 and 6 are the two sets compared. Neither may be empty, and this task
        // stores no condition.
        StoreOneCategory(pPairs, 5, "Region", false);
        StoreOneCategory(pPairs, 6, "Region", false);
        auto* pPairAttributes =
            Store(new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pPairs, FindDBCedentType(9), "Attributes", 1));
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pPairAttributes, AttributeRecord("Amount"), 1));
        auto* pDiff = new CDBDCQuantifierSettings(CDBDCQuantifierSettings::NewID(), pPairs, FindDBDCQuantifierType(1),
                                                  FindDBSDQuantifierSourceType(3), FindDBCompareType(5),
                                                  FindDBDCQuantifierValueType(4), 1);
        pDiff->m_dValuePar = 1;
        Store(pDiff);
        EXPECT_TRUE(pPairs->SetValid(1));
    }

    // The cedent type of the condition, shared by the histogram and table tasks.
    static constexpr long kCondition = 4;
};

// Runs the script once, then checks its log in two steps: hypothesis lines are parsed and
// recounted from the loans, and the replies to wrong calls are matched as text.
TEST_P(OVLuaHypothesisTablesTest, HistogramsAndTablesReadAsAPlainCountOfTheLoans) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/results_tables.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // These counts come from the metabase, not from the script, so they can be held against the
    // number of lines read.
    const long nHistograms = StoredHypothesisCount("Histograms");
    const long nTables = StoredHypothesisCount("Tables");
    // Without hypotheses the loop below would compare nothing and the final counts would agree at
    // zero.
    ASSERT_GT(nHistograms, 0);
    ASSERT_GT(nTables, 0);
    EXPECT_TRUE(run.LoggedMatching(" *histograms: " + std::to_string(nHistograms) + " HypothesisCF \\(ID= [0-9]+\\)"));
    EXPECT_TRUE(run.LoggedMatching(" *tables: " + std::to_string(nTables) + " HypothesisKL \\(ID= [0-9]+\\)"));
    // The set-difference histograms have a class of their own with the members of every hypothesis only.
    EXPECT_TRUE(run.LoggedMatching(" *pairs: true HypothesisDC \\(ID= [0-9]+\\) true nil"));

    // For example "histogram: Amount: frequencies / Region(Region1) | 4 3 0 2 1 | 6 3 | Amount
    // true" gives the attribute Amount, region 1, 4 categories, the cells 3 0 2 1, the sum 6, the
    // largest cell 3 and the attribute of the settings.
    const std::regex histogram(" *histogram: (Amount|Region): frequencies(?: / Region\\(Region([0-2])\\))? \\| "
                               "([0-9]+) ([0-9 ]*) \\| ([0-9.]+) ([0-9.]+) \\| (Amount|Region) true");
    const std::regex share(" *share: (Amount|Region): frequencies(?: / Region\\(Region([0-2])\\))? \\| (.*)");
    const std::regex table(" *table: Amount × Paid: frequencies(?: / Region\\(Region([0-2])\\))? \\| 4 2 ([0-9 ]*) \\| "
                           "Amount Paid");
    long nHistogramsRead = 0, nSharesRead = 0, nTablesRead = 0;
    for (const std::string& line : run.logTexts) {
        std::smatch match;
        // The whole line has to match. A line of another form is passed over here and is missed in
        // the counts after the loop.
        if (std::regex_match(line, match, histogram)) {
            SCOPED_TRACE(line);
            ++nHistogramsRead;
            const std::string strAttribute = match[1];
            std::vector<double> expected(CategoryCount(strAttribute), 0.0);
            // Loans are numbered from 1. One without region adds to no cell of a Region histogram,
            // even when there is no condition.
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
                if (const std::optional<int> category = CategoryOf(strAttribute, nLoan);
                    category && InCondition(match[2], nLoan))
                    ++expected[*category];
            // The histogram is of the attribute its settings name.
            EXPECT_EQ(match[7].str(), match[1].str());
            EXPECT_EQ(std::stoi(match[3]), static_cast<int>(expected.size()));
            EXPECT_EQ(Numbers(match[4]), expected);
            EXPECT_EQ(std::stod(match[5]), std::accumulate(expected.begin(), expected.end(), 0.0));
            EXPECT_EQ(std::stod(match[6]), *std::max_element(expected.begin(), expected.end()));
        } else if (std::regex_match(line, match, share)) {
            SCOPED_TRACE(line);
            ++nSharesRead;
            const std::string strAttribute = match[1];
            std::vector<double> kept(CategoryCount(strAttribute), 0.0);
            // The denominators: loans of a category whatever their region, while kept holds those
            // that also meet the condition.
            std::vector<double> all(kept.size(), 0.0);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
                if (const std::optional<int> category = CategoryOf(strAttribute, nLoan)) {
                    ++all[*category];
                    kept[*category] += InCondition(match[2], nLoan) ? 1 : 0;
                }
            // The largest percentage over the categories. With kept 3 0 2 1 and all 12 5 4 10 the
            // shares are 25, 0, 50 and 10, so 50 is expected. A category without loans counts as
            // 0, which avoids dividing by zero.
            double dLargest = 0;
            for (std::size_t c = 0; c < kept.size(); ++c)
                dLargest = std::max(dLargest, all[c] == 0 ? 0 : kept[c] * 100 / all[c]);
            // A share is a quotient that has passed through text, hence the tolerance; the
            // frequencies above are whole numbers and compare exactly.
            EXPECT_NEAR(std::stod(match[3]), dLargest, 1e-9);
        } else if (std::regex_match(line, match, table)) {
            SCOPED_TRACE(line);
            ++nTablesRead;
            // The cells row by row, two columns to a row: amount 3 with paid 1 lands at 3 * 2 + 1
            // = 7, the last cell.
            std::vector<double> expected(4 * 2, 0.0);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
                if (InCondition(match[1], nLoan))
                    ++expected[AmountOf(nLoan) * 2 + PaidOf(nLoan)];
            EXPECT_EQ(Numbers(match[2]), expected);
        }
    }
    // A line that was not logged, or whose form no expression accepts, shows here as a count too
    // low. A histogram hypothesis owes two lines, its frequencies and its share.
    EXPECT_EQ(nHistogramsRead, nHistograms);
    EXPECT_EQ(nSharesRead, nHistograms);
    EXPECT_TRUE(run.LoggedMatching(" *steps of one category: true false false false"));
    EXPECT_EQ(nTablesRead, nTables);

    const std::string histogramText = "HypothesisCF \\(ID= [0-9]+\\)";
    const std::string tableText = "HypothesisKL \\(ID= [0-9]+\\)";
    const std::string error = ": error \\*\\*\\* Error: ";
    // Wrong calls must end in a logged message and not stop the script, whose exit code was
    // required to be 0 above. The texts are regular expressions, so brackets of the message itself
    // are escaped. Paid has two categories, so column 2 is the first one outside 0 to 1.
    for (const std::string& expected : {
             " *no quantifier" + error + "COVLuaHypothesisCF::GetCFQuantifierValue - no CFQuantifierSetting specified",
             " *quantifier of another class" + error +
                 "COVLuaHypothesisCF::GetCFQuantifierValue - no CFQuantifierSetting specified",
             " *category past the last" + error +
                 "COVLuaHypothesisCF::GetFrequency - nCategory of ([0-9]) is outside "
                 "0 to [0-9] - " +
                 histogramText,
             " *category below the first" + error +
                 "COVLuaHypothesisCF::GetFrequency - nCategory of -1 is outside 0 to [0-9] - " + histogramText,
             " *frequency not a table" + error +
                 "COVLuaHypothesisCF::GetFrequency - parameters must be passed as a table - " + histogramText,
             " *column missing" + error +
                 "OVLuaTable::findKeyLong - value of key 'nCol' not found or has an invalid "
                 "type.*",
             " *column past the last" + error + "COVLuaHypothesisKL::GetFrequency - nCol of 2 is outside 0 to 1 - " +
                 tableText,
             " *after reload" + error + "HypothesisKL \\(ID= -1\\) no longer valid.*",
         })
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
}

OV_METABASE_STORES(OVLuaHypothesisTablesTest);

} // namespace
