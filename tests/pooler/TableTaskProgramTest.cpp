#include "model/hypotheses/OVHypothesisCF.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        CDBTask* pHistograms = StoreTaskRow("Histograms", 7);
        Store(new CDBTaskCF(CDBTaskCF::NewID(), pHistograms));
        StoreCondition(pHistograms);
        auto* pAttributes =
            Store(new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pHistograms, FindDBCedentType(9), "Attributes", 1));
        long nOrd = 0;
        for (const LoanAttribute* pAttribute : {&kAmount, &kRegion, &kPaid}) {
            Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pAttributes, AttributeRecord(pAttribute->pszName),
                                           ++nOrd));
        }
        auto* pMax = new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), pHistograms,
                                                 FindDBCFQuantifierType(3), FindDBCompareType(5),
                                                 FindDBCFQuantifierValueType(4), 1);
        pMax->m_dValuePar = 6;
        pMax->m_bGenerationInfoFlag = true;
        Store(pMax);
        EXPECT_TRUE(pHistograms->SetValid(1));
        m_nHistogramTaskID = pHistograms->GetID();

        CDBTask* pTables = StoreTaskRow("Tables", 6);
        Store(new CDBTaskKL(CDBTaskKL::NewID(), pTables));
        StoreCondition(pTables);
        auto* pRows =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTables, FindDBCedentType(10), "Rows", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pRows, AttributeRecord("Amount"), 1));
        auto* pCols =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTables, FindDBCedentType(11), "Cols", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCols, AttributeRecord("Paid"), 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCols, AttributeRecord("Region"), 2));
        auto* pCell = new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), pTables, FindDBKLQuantifierType(3),
                                                  FindDBCompareType(5), FindDBKLQuantifierValueType(4), 1);
        pCell->m_dValuePar = 4;
        Store(pCell);
        EXPECT_TRUE(pTables->SetValid(1));
        m_nTableTaskID = pTables->GetID();
    }
    CDBTask* StoreTaskRow(const std::string& strName, long nType) {
        return Store(new CDBTask(CDBTask::NewID(), strName, FindDBTaskSubType(nType),
                                 GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                 Table("Loans")->GetRecord()));
    }
    // One partial cedent of the condition: no literal, or a region.
    void StoreCondition(CDBTask* pTask) {
        auto* pCondition =
            new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), pTask, FindDBCedentType(4), "Condition", 1);
        pCondition->m_nMinLen = 0;
        pCondition->m_nMaxLen = 1;
        pCondition->m_pBoolOpType = FindDBBoolOpType(1);
        Store(pCondition);
        Store(StoreLiteral(pCondition, "Region", 1, 1, 1, 1, 1));
    }

    // Each stored hypothesis of the task as "<condition> : <attributes> :<cells>", the cells row by row.
    std::multiset<std::string> StoredTables(const std::string& strDetail, const std::string& strLiteralColumns,
                                            const std::string& strCellOrder) {
        const std::map<std::string, std::string> literalText = StoredLiteralTexts();
        std::multiset<std::string> texts;
        const std::string strTask = std::to_string(m_nTaskID);
        for (const auto& hypothesis : Rows("SELECT HypothesisID FROM tiHypothesis WHERE TaskID = " + strTask)) {
            std::string text;
            for (const auto& literal : Rows("SELECT LiteralIID FROM tiLiteralI WHERE CedentTypeID = 4 AND "
                                            "HypothesisID = " + hypothesis[0] + " ORDER BY LiteralIID")) {
                text += literalText.at(literal[0]);
            }
            const auto details = Rows("SELECT " + strDetail + "ID, " + strLiteralColumns + " FROM ti" + strDetail +
                                      " WHERE HypothesisID = " + hypothesis[0]);
            EXPECT_EQ(details.size(), 1u);
            if (details.size() != 1) {
                continue;
            }
            text += " :";
            for (std::size_t c = 1; c < details[0].size(); ++c) {
                text += (c > 1 ? " x " : " ") + Rows("SELECT q.Name FROM tmQuantity q, td" +
                                                     std::string(strDetail == "HypothesisCF" ? "CF" : "KL") +
                                                     "LiteralD l WHERE q.QuantityID = l.QuantityID AND l." +
                                                     (strDetail == "HypothesisCF" ? "CFLiteralDID" : "KLLiteralDID") +
                                                     " = " + details[0][c])[0][0];
            }
            std::vector<long> cells;
            const std::string strCells = strDetail == "HypothesisCF" ? "tiCFFrequencyI" : "tiKLFrequencyI";
            for (const auto& cell : Rows("SELECT Frequency FROM " + strCells + " WHERE " + strDetail + "ID = " +
                                         details[0][0] + " AND TaskID = " + strTask + " ORDER BY " + strCellOrder)) {
                cells.push_back(std::stol(cell[0]));
            }
            texts.insert(text + " :" + CellsText(cells));
        }
        return texts;
    }

    long m_nHistogramTaskID = -1;
    long m_nTableTaskID = -1;
};

// Every histogram under every condition by a plain loop over the loans, kept when a category has 6 loans; an
// attribute is not both in the condition and the histogram's. Also the range of the greatest category over all.
std::multiset<std::string> ExpectedHistograms(std::pair<double, double>* pRange = nullptr) {
    std::multiset<std::string> expected;
    for (const LoanCondition& condition : Conditions()) {
        for (const LoanAttribute* pAttribute : {&kAmount, &kRegion, &kPaid}) {
            if (condition.region && pAttribute == &kRegion) {
                continue;
            }
            std::vector<long> cells(pAttribute->nCategories, 0);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                if (const auto category = pAttribute->category(nLoan); condition.Holds(nLoan) && category) {
                    ++cells[*category];
                }
            }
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

std::multiset<std::string> ExpectedTables() {
    std::multiset<std::string> expected;
    for (const LoanCondition& condition : Conditions()) {
        for (const LoanAttribute* pCol : {&kPaid, &kRegion}) {
            if (condition.region && pCol == &kRegion) {
                continue;
            }
            std::vector<long> cells(kAmount.nCategories * pCol->nCategories, 0);
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                if (const auto col = pCol->category(nLoan); condition.Holds(nLoan) && col) {
                    ++cells[*kAmount.category(nLoan) * pCol->nCategories + *col];
                }
            }
            if (*std::max_element(cells.begin(), cells.end()) >= 4) {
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
    EXPECT_EQ(StoredTables("HypothesisCF", "CFLiteralDID", "Col"), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    const auto stored = Rows("SELECT GenerationInfoValueMin, GenerationInfoValueMax FROM tdCFQuantifier");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(stored[0][0]), range.first);
    EXPECT_DOUBLE_EQ(std::stod(stored[0][1]), range.second);

    // The histograms load as the task's results, each the one stored.
    g_LoadOptions.LoadFTResults = true;
    g_LoadOptions.LoadCFResults = true;
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    std::multiset<std::string> loaded;
    std::multiset<std::string> expectedLoaded;
    for (const std::string& text : expected) {
        expectedLoaded.insert(text.substr(text.find(" : ") + 3));
    }
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks.GetAt(i));
        for (int h = 0; pTask != nullptr && pTask->GetID() == m_nTaskID && h < pTask->GetHypotheses().GetSize(); ++h) {
            const auto* pHypothesis = dynamic_cast<const COVHypothesisCF*>(pTask->GetHypotheses().GetAt(h));
            ASSERT_NE(pHypothesis, nullptr);
            std::vector<long> cells;
            for (int c = 0; c < pHypothesis->GetHistogram().GetSize(); ++c) {
                cells.push_back(static_cast<long>(pHypothesis->GetHistogram().GetAt(c)));
            }
            loaded.insert(pHypothesis->GetHistogramAttributeName() + " :" + CellsText(cells));
        }
    }
    EXPECT_EQ(loaded, expectedLoaded);
    g_OVMetabase.Clear();
}

TEST_P(TableTaskProgramTest, StoresEveryContingencyTableAPlainCountKeeps) {
    m_nTaskID = m_nTableTaskID;
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> expected = ExpectedTables();
    ASSERT_GE(expected.size(), 2u) << "the fixture should give some hypotheses";
    ASSERT_LT(expected.size(), 5u) << "the quantifier should refuse some tables";
    EXPECT_EQ(StoredTables("HypothesisKL", "KLLiteralDRowID, KLLiteralDColID", "Row, Col"), expected);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);

    // A second run under a limit replaces the results with the first ones it found, and says it stopped.
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 1 WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0);
    const std::multiset<std::string> limited = StoredTables("HypothesisKL", "KLLiteralDRowID, KLLiteralDColID", "Row, Col");
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(expected.count(*limited.begin()), 1u);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiKLFrequencyI"), 8);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 4);
}

OV_METABASE_STORES(TableTaskProgramTest);

} // namespace
