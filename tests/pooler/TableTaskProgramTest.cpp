#include "model/hypotheses/OVHypothesisCF.h"
#include "model/hypotheses/OVHypothesisDC.h"
#include "model/hypotheses/OVHypothesisDK.h"
#include "model/hypotheses/OVHypothesisKL.h"
#include "model/OVAttribute.h"
#include "model/background/OVStoredPattern.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/support/JsonSyntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The loans' attributes as a plain loop reads them: the category of a loan, or none.
struct LoanAttribute {
    const char* pszName;
    int nCategories;
    std::function<std::optional<int>(int nLoan)> category;
};
const LoanAttribute kAmount{"Amount", 4, [](int nLoan) { return std::optional<int>(AmountOf(nLoan)); }};
const LoanAttribute kRegion{"Region", 3, RegionOf};
const LoanAttribute kPaid{"Paid", 2, [](int nLoan) { return std::optional<int>(PaidOf(nLoan)); }};

// The conditions the tasks allow: none, or the loans of one region.
struct LoanCondition {
    std::string text;
    std::optional<int> region;
    bool Holds(int nLoan) const { return !region || RegionOf(nLoan) == region; }
};
std::vector<LoanCondition> Conditions() {
    std::vector<LoanCondition> conditions{{"", std::nullopt}};
    for (int nRegion = 0; nRegion < 3; ++nRegion) {
        conditions.push_back({"Region(" + std::to_string(nRegion) + ")", nRegion});
    }
    return conditions;
}

std::vector<long> HistogramCells(const CCFCetnost& histogram) {
    std::vector<long> cells;
    for (int c = 0; c < histogram.GetSize(); ++c) {
        cells.push_back(static_cast<long>(histogram.GetAt(c)));
    }
    return cells;
}

std::vector<long> TableCells(const CKLCetnost& table) {
    std::vector<long> cells;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColCount(); ++c) {
            cells.push_back(static_cast<long>(table.GetAt(r, c)));
        }
    }
    return cells;
}

// A loaded table's attributes as "Row x Col".
template <class Hypothesis> std::string TableAttributes(const Hypothesis& hypothesis) {
    return hypothesis.GetRowAttribute()->GetName() + " x " + hypothesis.GetColAttribute()->GetName();
}

// The part of an expected text after its literals: "<attributes> :<cells>".
std::multiset<std::string> WithoutLiterals(const std::multiset<std::string>& texts) {
    std::multiset<std::string> rest;
    for (const std::string& text : texts) {
        rest.insert(text.substr(text.find(" : ") + 3));
    }
    return rest;
}

std::string CellsText(const std::vector<long>& cells) {
    std::string text;
    for (long nCell : cells) {
        text += " " + std::to_string(nCell);
    }
    return text;
}

// A CF task "Histograms" of Amount, Region and Paid and a KL task "Tables" of Amount by Paid and by Region, both
// under no condition or one region's loans; a CF hypothesis has a category of at least 6 loans, a KL hypothesis a
// cell of at least 4. The CF quantifier reports the range of its values.
class TableTaskProgramTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pHistograms = StoreHistogramTask("Histograms", {"Amount", "Region", "Paid"});
        auto* pMax = new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), pHistograms,
                                                 FindDBCFQuantifierType(3), FindDBCompareType(5),
                                                 FindDBCFQuantifierValueType(4), 1);
        pMax->m_dValuePar = 6;
        pMax->m_bGenerationInfoFlag = true;
        Store(pMax);
        EXPECT_TRUE(pHistograms->SetValid(1));
        m_nHistogramTaskID = pHistograms->GetID();

        CDBTask* pTables = StoreTableTask("Tables", {"Paid", "Region"});
        auto* pCell = new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), pTables, FindDBKLQuantifierType(3),
                                                  FindDBCompareType(5), FindDBKLQuantifierValueType(4), 1);
        pCell->m_dValuePar = 4;
        Store(pCell);
        EXPECT_TRUE(pTables->SetValid(1));
        m_nTableTaskID = pTables->GetID();

        CDBTask* pHistogramPairs = StoreTaskRow("Histogram pairs", 10);
        Store(new CDBTaskDC(CDBTaskDC::NewID(), pHistogramPairs));
        StoreRegionSets(pHistogramPairs);
        auto* pPairAttributes = Store(new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pHistogramPairs,
                                                              FindDBCedentType(9), "Attributes", 1));
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pPairAttributes, AttributeRecord("Amount"), 1));
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pPairAttributes, AttributeRecord("Paid"), 2));
        auto* pHistogramDiff = new CDBDCQuantifierSettings(
            CDBDCQuantifierSettings::NewID(), pHistogramPairs, FindDBDCQuantifierType(1),
            FindDBSDQuantifierSourceType(3), FindDBCompareType(5), FindDBDCQuantifierValueType(4), 1);
        pHistogramDiff->m_dValuePar = kLeastHistogramDiff;
        Store(pHistogramDiff);
        EXPECT_TRUE(pHistogramPairs->SetValid(1));
        m_nHistogramPairTaskID = pHistogramPairs->GetID();

        CDBTask* pTablePairs = StoreTaskRow("Table pairs", 8);
        Store(new CDBTaskDK(CDBTaskDK::NewID(), pTablePairs));
        StoreRegionSets(pTablePairs);
        auto* pPairRows = Store(
            new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTablePairs, FindDBCedentType(10), "Rows", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pPairRows, AttributeRecord("Amount"), 1));
        auto* pPairCols = Store(
            new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTablePairs, FindDBCedentType(11), "Cols", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pPairCols, AttributeRecord("Paid"), 1));
        auto* pTableDiff = new CDBDKQuantifierSettings(CDBDKQuantifierSettings::NewID(), pTablePairs,
                                                       FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                       FindDBCompareType(5), FindDBDKQuantifierValueType(4), 1);
        pTableDiff->m_dValuePar = kLeastTableDiff;
        Store(pTableDiff);
        EXPECT_TRUE(pTablePairs->SetValid(1));
        m_nTablePairTaskID = pTablePairs->GetID();
    }
    void StoreCondition(CDBTask* pTask) { StoreOneCategory(pTask, kConditionType, "Region", true); }
    // A CF task of the attributes' histograms under the condition, without quantifiers.
    CDBTask* StoreHistogramTask(const std::string& strName, const std::vector<std::string>& attributes) {
        CDBTask* pTask = StoreTaskRow(strName, 7);
        Store(new CDBTaskCF(CDBTaskCF::NewID(), pTask));
        StoreCondition(pTask);
        auto* pAttributes =
            Store(new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pTask, FindDBCedentType(9), "Attributes", 1));
        long nOrd = 0;
        for (const std::string& strAttribute : attributes) {
            Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pAttributes, AttributeRecord(strAttribute),
                                           ++nOrd));
        }
        return pTask;
    }
    // A KL task of Amount by each column attribute under the condition, without quantifiers.
    CDBTask* StoreTableTask(const std::string& strName, const std::vector<std::string>& cols) {
        CDBTask* pTask = StoreTaskRow(strName, 6);
        Store(new CDBTaskKL(CDBTaskKL::NewID(), pTask));
        StoreCondition(pTask);
        auto* pRows =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTask, FindDBCedentType(10), "Rows", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pRows, AttributeRecord("Amount"), 1));
        auto* pCols =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTask, FindDBCedentType(11), "Cols", 1));
        long nOrd = 0;
        for (const std::string& strCol : cols) {
            Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCols, AttributeRecord(strCol), ++nOrd));
        }
        return pTask;
    }
    // The loans of one region against those of another, under no condition or one repayment outcome.
    void StoreRegionSets(CDBTask* pTask) {
        StoreOneCategory(pTask, kConditionType, "Paid", true);
        StoreOneCategory(pTask, 5, "Region", false);
        StoreOneCategory(pTask, 6, "Region", false);
    }

    // Each stored hypothesis of the task as "<condition> : <attributes> :<cells>", the cells row by row; of a
    // set-difference task "<condition> / <first set> / <second set> : <attributes> :<first cells> |<second cells>".
    // The detail is "CF", "KL", "DC" or "DK", its literals those of the CF or the KL settings.
    std::multiset<std::string> StoredTables(const std::string& strDetail) {
        const bool bKL = strDetail == "KL" || strDetail == "DK";
        const bool bSets = strDetail == "DC" || strDetail == "DK";
        const std::string strLiterals = bKL ? "KLLiteralD" : "CFLiteralD";
        const std::map<std::string, std::string> literalText = StoredLiteralTexts();
        std::multiset<std::string> texts;
        const std::string strTask = std::to_string(m_nTaskID);
        for (const auto& hypothesis : Rows("SELECT HypothesisID FROM tiHypothesis WHERE TaskID = " + strTask)) {
            std::string text;
            for (const char* pszCedentType : {"4", "5", "6"}) {
                if (!bSets && pszCedentType != std::string("4")) {
                    continue;
                }
                text += pszCedentType == std::string("4") ? "" : " / ";
                for (const auto& literal : Rows("SELECT LiteralIID FROM tiLiteralI WHERE CedentTypeID = " +
                                                std::string(pszCedentType) + " AND HypothesisID = " + hypothesis[0] +
                                                " ORDER BY LiteralIID")) {
                    text += literalText.at(literal[0]);
                }
            }
            const auto details =
                Rows("SELECT Hypothesis" + strDetail + "ID, " +
                     (bKL ? "KLLiteralDRowID, KLLiteralDColID" : "CFLiteralDID") + " FROM tiHypothesis" + strDetail +
                     " WHERE HypothesisID = " + hypothesis[0]);
            EXPECT_EQ(details.size(), 1u);
            if (details.size() != 1) {
                continue;
            }
            text += " :";
            for (std::size_t c = 1; c < details[0].size(); ++c) {
                text += (c > 1 ? " x " : " ") + Rows("SELECT q.Name FROM tmQuantity q, td" + strLiterals +
                                                     " l WHERE q.QuantityID = l.QuantityID AND l." + strLiterals +
                                                     "ID = " + details[0][c])[0][0];
            }
            text += " :";
            for (const char* pszSet : bSets ? std::vector<const char*>{" AND CedentTypeID = 5", " AND CedentTypeID = 6"}
                                            : std::vector<const char*>{""}) {
                std::vector<long> cells;
                for (const auto& cell : Rows("SELECT Frequency FROM ti" + strDetail + "FrequencyI WHERE Hypothesis" +
                                             strDetail + "ID = " + details[0][0] + " AND TaskID = " + strTask +
                                             pszSet + " ORDER BY " + (bKL ? "Row, Col" : "Col"))) {
                    cells.push_back(std::stol(cell[0]));
                }
                text += (pszSet == std::string(" AND CedentTypeID = 6") ? " |" : "") + CellsText(cells);
            }
            texts.insert(text);
        }
        return texts;
    }

    static constexpr long kConditionType = 4;
    static constexpr int kLeastHistogramDiff = 5;
    static constexpr int kLeastTableDiff = 8;
    long m_nHistogramTaskID = -1;
    long m_nTableTaskID = -1;
    long m_nHistogramPairTaskID = -1;
    long m_nTablePairTaskID = -1;
};

// A cell from the loans that fall in it: their count, or an aggregate of their regions.
using LoanCell = std::function<long(const std::vector<int>& loans)>;
long LoanCount(const std::vector<int>& loans) {
    return static_cast<long>(loans.size());
}
// The sum (or the average, rounded half away from zero) of the loans' regions, those without one passed over; 0
// when none has one.
long RegionAggregate(const std::vector<int>& loans, bool bAverage) {
    long nSum = 0;
    long nValues = 0;
    for (int nLoan : loans) {
        if (const auto region = RegionOf(nLoan)) {
            nSum += *region;
            ++nValues;
        }
    }
    return nValues == 0 || !bAverage ? nSum : std::lround(static_cast<double>(nSum) / static_cast<double>(nValues));
}

// Every histogram under every condition by a plain loop over the loans, kept when a category's cell reaches 6; an
// attribute is not both in the condition and the histogram's. Also the range of the greatest cell over all.
std::multiset<std::string> ExpectedHistograms(std::pair<double, double>* pRange = nullptr,
                                              const LoanCell& cellOf = LoanCount) {
    std::multiset<std::string> expected;
    for (const LoanCondition& condition : Conditions()) {
        for (const LoanAttribute* pAttribute : {&kAmount, &kRegion, &kPaid}) {
            if (condition.region && pAttribute == &kRegion) {
                continue;
            }
            std::vector<std::vector<int>> loans(pAttribute->nCategories);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                if (const auto category = pAttribute->category(nLoan); condition.Holds(nLoan) && category) {
                    loans[*category].push_back(nLoan);
                }
            }
            std::vector<long> cells;
            std::transform(loans.begin(), loans.end(), std::back_inserter(cells), cellOf);
            const long nMax = *std::max_element(cells.begin(), cells.end());
            if (pRange != nullptr) {
                pRange->first = std::min<double>(pRange->first, nMax);
                pRange->second = std::max<double>(pRange->second, nMax);
            }
            if (nMax >= 6) {
                expected.insert(condition.text + " : " + pAttribute->pszName + " :" + CellsText(cells));
            }
        }
    }
    return expected;
}

// Kept when a cell reaches nLeast.
std::multiset<std::string> ExpectedTables(long nLeast = 4, const LoanCell& cellOf = LoanCount) {
    std::multiset<std::string> expected;
    for (const LoanCondition& condition : Conditions()) {
        for (const LoanAttribute* pCol : {&kPaid, &kRegion}) {
            if (condition.region && pCol == &kRegion) {
                continue;
            }
            std::vector<std::vector<int>> loans(kAmount.nCategories * pCol->nCategories);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                if (const auto col = pCol->category(nLoan); condition.Holds(nLoan) && col) {
                    loans[*kAmount.category(nLoan) * pCol->nCategories + *col].push_back(nLoan);
                }
            }
            std::vector<long> cells;
            std::transform(loans.begin(), loans.end(), std::back_inserter(cells), cellOf);
            if (*std::max_element(cells.begin(), cells.end()) >= nLeast) {
                expected.insert(condition.text + " : Amount x " + pCol->pszName + " :" + CellsText(cells));
            }
        }
    }
    return expected;
}

TEST_P(TableTaskProgramTest, StoresEveryHistogramAPlainCountKeeps) {
    m_nTaskID = m_nHistogramTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    std::pair<double, double> range{1e9, -1e9};
    const std::multiset<std::string> expected = ExpectedHistograms(&range);
    ASSERT_GE(expected.size(), 4u) << "the fixture should give some hypotheses";
    ASSERT_LT(expected.size(), 11u) << "the quantifier should refuse some histograms";
    EXPECT_EQ(StoredTables("CF"), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    const auto stored = Rows("SELECT GenerationInfoValueMin, GenerationInfoValueMax FROM tdCFQuantifier");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(stored[0][0]), range.first);
    EXPECT_DOUBLE_EQ(std::stod(stored[0][1]), range.second);

    // The histograms load as the task's results, each the one stored.
    const auto loaded = LoadedHypotheses<COVHypothesisCF>([](const COVHypothesisCF& hypothesis) {
        return hypothesis.GetHistogramAttributeName() + " :" + CellsText(HistogramCells(hypothesis.GetHistogram()));
    });
    EXPECT_EQ(loaded, WithoutLiterals(expected));
}

TEST_P(TableTaskProgramTest, StoresEveryContingencyTableAPlainCountKeeps) {
    m_nTaskID = m_nTableTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedTables();
    ASSERT_GE(expected.size(), 2u) << "the fixture should give some hypotheses";
    ASSERT_LT(expected.size(), 5u) << "the quantifier should refuse some tables";
    EXPECT_EQ(StoredTables("KL"), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    const auto loaded = LoadedHypotheses<COVHypothesisKL>([](const COVHypothesisKL& hypothesis) {
        return TableAttributes(hypothesis) + " :" + CellsText(TableCells(hypothesis.GetTable()));
    });
    EXPECT_EQ(loaded, WithoutLiterals(expected));

    // A second run under a limit replaces the results with the first ones it found, and says it stopped.
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 1 WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0);
    const std::multiset<std::string> limited = StoredTables("KL");
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(expected.count(*limited.begin()), 1u);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiKLFrequencyI"), 8);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 4);
}

// The loans of one region against another's under no condition or one repayment outcome, the histogram of each
// attribute (or the table of Amount by Paid) on each by a plain loop; kept when the cells differ by at least the
// least difference in sum. Regions are disjoint, so the pairs of one region with itself are left out as
// overlapping.
std::multiset<std::string> ExpectedPairs(const std::vector<std::pair<const LoanAttribute*, const LoanAttribute*>>& tables,
                                         long nLeastDiff) {
    std::multiset<std::string> expected;
    for (const std::optional<int> paid : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1)}) {
        const std::string condition = paid ? "Paid(" + std::to_string(*paid) + ")" : "";
        for (int nFirst = 0; nFirst < 3; ++nFirst) {
            for (int nSecond = 0; nSecond < 3; ++nSecond) {
                for (const auto& [pRow, pCol] : tables) {
                    if (nFirst == nSecond || (paid && (pRow == &kPaid || pCol == &kPaid))) {
                        continue;
                    }
                    const int nCols = pCol != nullptr ? pCol->nCategories : 1;
                    std::vector<long> cells[2];
                    for (int nSet = 0; nSet < 2; ++nSet) {
                        cells[nSet].assign(pRow->nCategories * nCols, 0);
                        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                            if ((!paid || PaidOf(nLoan) == *paid) && RegionOf(nLoan) == (nSet == 0 ? nFirst : nSecond)) {
                                ++cells[nSet][*pRow->category(nLoan) * nCols + (pCol != nullptr ? *pCol->category(nLoan) : 0)];
                            }
                        }
                    }
                    long nDiff = 0;
                    for (std::size_t i = 0; i < cells[0].size(); ++i) {
                        nDiff += std::abs(cells[0][i] - cells[1][i]);
                    }
                    if (nDiff >= nLeastDiff) {
                        expected.insert(condition + " / Region(" + std::to_string(nFirst) + ") / Region(" +
                                        std::to_string(nSecond) + ") : " + pRow->pszName +
                                        (pCol != nullptr ? std::string(" x ") + pCol->pszName : "") + " :" +
                                        CellsText(cells[0]) + " |" + CellsText(cells[1]));
                    }
                }
            }
        }
    }
    return expected;
}

TEST_P(TableTaskProgramTest, StoresEveryHistogramPairAPlainCountKeeps) {
    m_nTaskID = m_nHistogramPairTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedPairs({{&kAmount, nullptr}, {&kPaid, nullptr}}, kLeastHistogramDiff);
    ASSERT_GE(expected.size(), 4u) << "the fixture should give some hypotheses";
    ASSERT_LT(expected.size(), 18u) << "the quantifier should refuse some pairs";
    EXPECT_EQ(StoredTables("DC"), expected);

    const auto loaded = LoadedHypotheses<COVHypothesisDC>([](const COVHypothesisDC& hypothesis) {
        return hypothesis.GetHistogramAttributeName() + " :" +
               CellsText(HistogramCells(hypothesis.GetPair().GetFirst())) + " |" +
               CellsText(HistogramCells(hypothesis.GetPair().GetSecond()));
    });
    EXPECT_EQ(loaded, WithoutLiterals(expected));
}

TEST_P(TableTaskProgramTest, StoresEveryContingencyTablePairAPlainCountKeeps) {
    m_nTaskID = m_nTablePairTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedPairs({{&kAmount, &kPaid}}, kLeastTableDiff);
    ASSERT_GE(expected.size(), 2u) << "the fixture should give some hypotheses";
    ASSERT_LT(expected.size(), 6u) << "the quantifier should refuse some pairs";
    EXPECT_EQ(StoredTables("DK"), expected);
    const auto loaded = LoadedHypotheses<COVHypothesisDK>([](const COVHypothesisDK& hypothesis) {
        return TableAttributes(hypothesis) + " :" + CellsText(TableCells(hypothesis.GetPair().GetFirst())) + " |" +
               CellsText(TableCells(hypothesis.GetPair().GetSecond()));
    });
    EXPECT_EQ(loaded, WithoutLiterals(expected));
}

// A CF task whose cells are the sum of the loans' regions, and a KL task whose cells are their average, store
// the cells of a plain loop over the loans, which passes over the loans without a region; their quantifiers judge
// the aggregates (not normalised).
TEST_P(TableTaskProgramTest, StoresTheAggregatesOfAnAttributeInTheCells) {
    const std::string strRegion = "(SELECT QuantityID FROM tmQuantity WHERE Name = 'Region')";
    Run(GetMainMetabase(), "UPDATE taTaskCF SET AggregateTypeID = 2, AggregateIndexNormalizeFlag = 0, AggregateQuantityID = " + strRegion +
                               " WHERE TaskID = " + std::to_string(m_nHistogramTaskID));
    Run(GetMainMetabase(), "UPDATE taTaskKL SET AggregateTypeID = 5, AggregateIndexNormalizeFlag = 0, AggregateQuantityID = " + strRegion +
                               " WHERE TaskID = " + std::to_string(m_nTableTaskID));
    Run(GetMainMetabase(), "UPDATE tdKLQuantifier SET ValuePar = 1 WHERE TaskID = " + std::to_string(m_nTableTaskID));

    m_nTaskID = m_nHistogramTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> histograms =
        ExpectedHistograms(nullptr, [](const std::vector<int>& loans) { return RegionAggregate(loans, false); });
    ASSERT_GE(histograms.size(), 3u) << "the fixture should give some hypotheses";
    EXPECT_NE(histograms, ExpectedHistograms()) << "the sums should keep other histograms than the counts";
    EXPECT_EQ(StoredTables("CF"), histograms);
    const auto loaded = LoadedHypotheses<COVHypothesisCF>([](const COVHypothesisCF& hypothesis) {
        return hypothesis.GetHistogramAttributeName() + " :" + CellsText(HistogramCells(hypothesis.GetHistogram()));
    });
    EXPECT_EQ(loaded, WithoutLiterals(histograms));

    m_nTaskID = m_nTableTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> tables =
        ExpectedTables(1, [](const std::vector<int>& loans) { return RegionAggregate(loans, true); });
    ASSERT_GE(tables.size(), 2u) << "the fixture should give some hypotheses";
    EXPECT_EQ(StoredTables("KL"), tables);
}

// The share of the steps in a range of one category, which has no neighbours to step between, is undefined, and
// an undefined value holds for no threshold: "<=" 100 takes no histogram.
TEST_P(TableTaskProgramTest, AQuantifierWithoutAValueHoldsForNoHistogram) {
    m_nTaskID = m_nHistogramTaskID;
    Run(GetMainMetabase(), "UPDATE tdCFQuantifier SET CFQuantifierTypeID = 17, CFQuantifierStepCountTypeID = 2, "
                           "FromCol = 1, ToCol = 1, CompareTypeID = 3, ValuePar = 100 WHERE TaskID = " +
                               std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    EXPECT_EQ(StoredTables("CF"), std::multiset<std::string>());
}

// A task that aggregates without naming an attribute ends failed with the reason, and stores nothing.
TEST_P(TableTaskProgramTest, ATaskThatAggregatesNoAttributeFailsWithItsReason) {
    m_nTaskID = m_nHistogramTaskID;
    Run(GetMainMetabase(), "UPDATE taTaskCF SET AggregateTypeID = 4, AggregateIndexNormalizeFlag = 0, AggregateQuantityID = NULL "
                           "WHERE TaskID = " +
                               std::to_string(m_nTaskID));
    ExpectRunFailsWith("aggregates no attribute of its data table");
}

// The hypotheses of each procedure go into the file the notice asks for as the result model writes them: one
// JSON text each, in a valid envelope.
TEST_P(TableTaskProgramTest, WritesTheHypothesesIntoTheFileTheNoticeAsksFor) {
    UseOwnRoot();
    const struct {
        const char* pszTask;
        long nTaskID;
        const char* pszMark;
    } cases[] = {
        {"Histograms", m_nHistogramTaskID, "{\"Attribute\":\""},
        {"Tables", m_nTableTaskID, "{\"AttributeRow\":\""},
        {"Histogram pairs", m_nHistogramPairTaskID, "{\""},
        {"Table pairs", m_nTablePairTaskID, "{\""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszTask);
        m_nTaskID = test.nTaskID;
        MakeExportFolder();
        SetNotice("Hypo-to-File-JSON");
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        const std::string strJSON = ExportedFileOf(test.pszTask, "json");
        EXPECT_TRUE(JsonSyntax::IsValid(strJSON)) << strJSON;
        const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID));
        ASSERT_GT(nStored, 0);
        long nWritten = 0;
        for (std::size_t at = strJSON.find("\n" + std::string(test.pszMark)); at != std::string::npos;
             at = strJSON.find("\n" + std::string(test.pszMark), at + 1)) {
            ++nWritten;
        }
        EXPECT_EQ(nWritten, nStored) << strJSON;
    }
}

OV_METABASE_STORES(TableTaskProgramTest);

// A CF task "Pattern histograms" of Amount and a KL task "Pattern tables" of Amount by Paid, each under no
// condition or one region's loans, whose quantifier keeps what lies near a stored pattern: the sum of the cells'
// distances from the pattern's cells at most a threshold. The patterns are stored by the model before the run.
class PatternQuantifierProgramTest : public TableTaskProgramTest {
protected:
    void StoreTask() override {
        CDBTask* pHistograms = StoreHistogramTask("Pattern histograms", {"Amount"});
        auto* pHistogramDiff =
            new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), pHistograms, FindDBCFQuantifierType(21),
                                        FindDBCompareType(3), FindDBCFQuantifierValueType(4), 1);
        pHistogramDiff->m_dValuePar = kHistogramDistance;
        pHistogramDiff->m_pStoredPattern = StorePattern("Amounts", {kHistogramPattern});
        Store(pHistogramDiff);
        EXPECT_TRUE(pHistograms->SetValid(1));
        m_nHistogramTaskID = pHistograms->GetID();

        CDBTask* pTables = StoreTableTask("Pattern tables", {"Paid"});
        auto* pTableDiff = new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), pTables,
                                                       FindDBKLQuantifierType(17), FindDBCompareType(3),
                                                       FindDBKLQuantifierValueType(4), 1);
        pTableDiff->m_dValuePar = kTableDistance;
        pTableDiff->m_pStoredPattern = StorePattern("Repayments", kTablePattern);
        Store(pTableDiff);
        EXPECT_TRUE(pTables->SetValid(1));
        m_nTableTaskID = pTables->GetID();
    }
    CDBStoredPattern* StorePattern(const std::string& strName, const std::vector<std::vector<long>>& rows) {
        CKLCetnost table(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                table.SetAt(static_cast<int>(r), static_cast<int>(c), static_cast<double>(rows[r][c]));
            }
        }
        COVStoredPattern* pPattern = InsertOrFree(new COVStoredPattern(strName, table));
        EXPECT_NE(pPattern, nullptr) << m_reports.Log();
        return pPattern != nullptr ? pPattern->GetRecord() : nullptr;
    }

    static constexpr double kHistogramDistance = 3;
    static constexpr double kTableDistance = 5;
    static inline const std::vector<long> kHistogramPattern{3, 3, 4, 3};
    static inline const std::vector<std::vector<long>> kTablePattern{{0, 3}, {0, 3}, {3, 1}, {2, 1}};
};

// Amount's histogram (with a column attribute, its table with that attribute) under every condition by a plain
// loop over the loans, kept when the cells lie within the distance of the pattern's, cell by cell.
std::multiset<std::string> ExpectedNearPattern(const LoanAttribute* pCol, const std::vector<long>& pattern,
                                               double dDistance) {
    std::multiset<std::string> expected;
    const int nCols = pCol != nullptr ? pCol->nCategories : 1;
    for (const LoanCondition& condition : Conditions()) {
        std::vector<long> cells(static_cast<std::size_t>(kAmount.nCategories * nCols), 0);
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
            if (condition.Holds(nLoan)) {
                ++cells[static_cast<std::size_t>(AmountOf(nLoan) * nCols + (pCol != nullptr ? *pCol->category(nLoan) : 0))];
            }
        }
        double dSum = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            dSum += std::abs(cells[i] - pattern[i]);
        }
        if (dSum <= dDistance) {
            expected.insert(condition.text + " : Amount" + (pCol != nullptr ? std::string(" x ") + pCol->pszName : "") +
                            " :" + CellsText(cells));
        }
    }
    return expected;
}

TEST_P(PatternQuantifierProgramTest, KeepsTheHistogramsNearTheStoredPattern) {
    m_nTaskID = m_nHistogramTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedNearPattern(nullptr, kHistogramPattern, kHistogramDistance);
    // The histogram of all loans is Amount's own: a quantifier that compared with it instead would keep that one.
    ASSERT_EQ(expected.size(), 2u) << "the fixture should keep some regions and refuse the others";
    EXPECT_EQ(StoredTables("CF"), expected);
}

TEST_P(PatternQuantifierProgramTest, KeepsTheContingencyTablesNearTheStoredPattern) {
    m_nTaskID = m_nTableTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    std::vector<long> pattern;
    for (const std::vector<long>& row : kTablePattern) {
        pattern.insert(pattern.end(), row.begin(), row.end());
    }
    const std::multiset<std::string> expected = ExpectedNearPattern(&kPaid, pattern, kTableDistance);
    ASSERT_EQ(expected.size(), 2u) << "the fixture should keep some regions and refuse the others";
    EXPECT_EQ(StoredTables("KL"), expected);
}

OV_METABASE_STORES(PatternQuantifierProgramTest);

} // namespace
