#include "pooler/MemoryBudget.h"

#include "tests/pooler/PoolerRunFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The loans task with every subset of the amounts, taken positive or negated, beside the regions: a few hundred
// antecedents, most of them rules, so that a run holds what it found for a while. A rule needs a >= 4 (10 % of the
// loans); its confidence only at least 0.01.
class PoolerMemoryTest : public PoolerRunTest {
protected:
    void StoreTask() override {
        CDBTask* pTask = StoreTaskRow("Memory", 1);
        Store(new CDBTaskFT(CDBTaskFT::NewID(), pTask));
        CDBFTCedentSettings* pMoney = StorePartial(pTask, 2, "Money", 1, 2);
        Store(StoreLiteral(pMoney, "Amount", 1, 1, 1, 4, 3));
        Store(StoreLiteral(pMoney, "Region", 2, 1, 1, 1, 3));
        CDBFTCedentSettings* pOutcome = StorePartial(pTask, 3, "Outcome", 1, 1);
        CDBFTLiteralSettings* pPaid = StoreLiteral(pOutcome, "Paid", 1, 2, 1, 1, 1);
        pPaid->m_pCategory =
            g_OVMetabase.GetAttributes().FindAttribute("Paid", nullptr)->GetCategories().GetAt(1)->GetRecord();
        Store(pPaid);
        StoreBase(pTask, 10, true);
        StoreConfidence(pTask, 0.01);
        EXPECT_TRUE(pTask->SetValid(1));
        m_nTaskID = pTask->GetID();
    }

    // Every rule of the task, its table counted by a plain loop over the loans.
    static std::multiset<std::string> QualifyingRules() {
        struct Form {
            std::string text;
            std::function<bool(int)> holds;
        };
        std::vector<Form> amounts{{"", [](int) { return true; }}};
        for (int nSet = 1; nSet < 16; ++nSet) {
            std::string values;
            for (int v = 0; v < 4; ++v) {
                values += (nSet >> v & 1) != 0 ? std::to_string(v) : "";
            }
            for (bool bNegated : {false, true}) {
                amounts.push_back({std::string("Amount") + (bNegated ? "!(" : "(") + values + ")",
                                   [=](int nLoan) { return ((nSet >> AmountOf(nLoan) & 1) != 0) != bNegated; }});
            }
        }
        std::vector<Form> regions{{"", [](int) { return true; }}};
        for (int nRegion = 0; nRegion < 3; ++nRegion) {
            for (bool bNegated : {false, true}) {
                regions.push_back({std::string("Region") + (bNegated ? "!(" : "(") + std::to_string(nRegion) + ")",
                                   [=](int nLoan) { return (RegionOf(nLoan) == nRegion) != bNegated; }});
            }
        }
        std::multiset<std::string> rules;
        for (const Form& amount : amounts) {
            for (const Form& region : regions) {
                if (amount.text.empty() && region.text.empty()) {
                    continue;
                }
                int cells[2][2] = {};
                for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                    ++cells[amount.holds(nLoan) && region.holds(nLoan) ? 0 : 1][PaidOf(nLoan) == 1 ? 0 : 1];
                }
                if (cells[0][0] < 4) {
                    continue;
                }
                const std::string antecedent =
                    amount.text.empty() ? region.text
                                        : (region.text.empty() ? amount.text : amount.text + " " + region.text);
                rules.insert(antecedent + " => Paid(1) : " + std::to_string(cells[0][0]) + " " +
                             std::to_string(cells[0][1]) + " " + std::to_string(cells[1][0]) + " " +
                             std::to_string(cells[1][1]));
            }
        }
        return rules;
    }
};

// Reached, the bound ends the run interrupted, the message saying that the memory filled and how many rules were
// found; those are all stored, or all written, each whole, and each one the plain count finds. Without the bound the
// run finds every rule. The rules filtered at the end are held until then even when they go to the file alone.
TEST_P(PoolerMemoryTest, AFullMemoryEndsTheRunInterruptedWithWhatWasFoundWhole) {
    const std::multiset<std::string> all = QualifyingRules();
    ASSERT_GT(all.size(), 100u) << "the fixture should give many rules";
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    EXPECT_EQ(StoredRules(), all);
    EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "3");

    UseOwnRoot();
    const struct {
        const char* pszCase;
        const char* pszNotice;
        const char* pszChange;
        bool bInMetabase;
    } cases[] = {
        {"stored in the metabase", "-", "UPDATE taTaskFT SET IncludeSymetric = 1", true},
        {"written to the file alone, filtered at the end", "Hypo-no-DBStore Hypo-to-File-CSV",
         "UPDATE taTaskFT SET IncludeSymetric = 0", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        MakeExportFolder();
        SetNotice(test.pszNotice);
        Run(GetMainMetabase(), std::string(test.pszChange) + " WHERE TaskID = " + std::to_string(m_nTaskID));
        ASSERT_EQ(RunWithin(12), 0) << PoolerLog();
        EXPECT_EQ(TaskColumn("TaskGenerationStatus"), "4");
        const std::string strMessage = TaskColumn("GenerationMsg");
        EXPECT_NE(strMessage.find("The hypotheses found filled the memory the pooler may hold (1 MB)"),
                  std::string::npos)
            << strMessage;
        const long nFound = FoundBeforeTheCut();
        ASSERT_GT(nFound, 0);
        EXPECT_LT(nFound, static_cast<long>(all.size()));
        if (test.bInMetabase) {
            const std::multiset<std::string> stored = StoredRules();
            EXPECT_EQ(static_cast<long>(stored.size()), nFound);
            for (const std::string& text : stored) {
                EXPECT_EQ(all.count(text), 1u) << text;
            }
            continue;
        }
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
        EXPECT_EQ(TaskColumn("HypothesesInTxtCount"), std::to_string(nFound));
        const std::string strCSV = ExportedFileOf("Memory", "csv");
        ASSERT_FALSE(strCSV.empty());
        EXPECT_EQ(strCSV.back(), '\n');
        // A header line, then a line per rule numbered from 1; no text of the loans breaks a line.
        std::istringstream lines(strCSV);
        std::string line;
        std::getline(lines, line);
        EXPECT_TRUE(line.starts_with("\"Ord\"") || line.starts_with("Ord")) << line;
        long nLine = 0;
        while (std::getline(lines, line)) {
            ++nLine;
            EXPECT_TRUE(line.starts_with(std::to_string(nLine) + ",") ||
                        line.starts_with("\"" + std::to_string(nLine) + "\""))
                << line;
        }
        EXPECT_EQ(nLine, nFound);
    }
}

OV_METABASE_STORES(PoolerMemoryTest);

} // namespace
