#pragma once

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/KartaVlastnosti.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/OVTaskET.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBTaskET.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <string>
#include <vector>

// Loans with the attributes Sex {m, f}, Age {young, mid, old}, Risk {low, high} and Region {north, south}. The
// ETree task Trees predicts Risk from Sex and Age. Hypothesis 1, under the condition Region(north), holds a forest
// written by hand (F branch frequency, C rows of the branch's class):
//   S1 Sex (root)                       S2 Age (root)
//     B1 =m     F20 low  C16              B3 =young F15 low  C12
//       S3 Age  B5 <=mid F12 low  C11     B4 =mid   F15 low  C9
//               B7 >mid  F8  high C7      B6 =old   F10 high C8
//       S4 Age  B8 =old  F8  high C6
//               B9 <>old F12 low  C10
//     B2 =f     F20 high C14
// with 40 rows at the root (22 low, best tree 34), the stored tree 1 (B1 expanded by S3, and B2), a stored trunk
// on B2 and four stored rules: rule 1 of B7 and B1 (its rows in that order), rule 2 of B2, rule 3 of no branch and
// rule 4 of B1 and B5, so that B1 is shared. Hypothesis 2 has the root split S20 on Sex with the branches 20 and 21.
class OVHypothesisETTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        CDBAttribute* pSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"young", "mid", "old"});
        CDBAttribute* pRisk = StoreAttribute("Risk", "Risk", pLoans, {"low", "high"});
        CDBAttribute* pRegion = StoreAttribute("Region", "Region", pLoans, {"north", "south"});
        SetTask(StoreTask("Trees", 12));
        m_pTask->m_pTaskET->m_bStoreDecisionTrees = true;
        ASSERT_TRUE(m_pTask->m_pTaskET->DBUpdate()) << m_reports.Log();
        auto* pAttributes = StoreETCedent("Attributes", 12);
        const long nSex = StoreETLiteral(pAttributes, pSex, 1);
        const long nAge = StoreETLiteral(pAttributes, pAge, 2);
        StoreETLiteral(StoreETCedent("Class", 13), pRisk, 1);
        const long nRegion = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pRegion, 1);

        StoreHypothesis(1, true, {0, 0, 0, 0});
        StoreLiteral(1, 4, nRegion, false, {CategoryID("north")});
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisET (HypothesisETID, HypothesisID, FreqTree, FreqQuality, "
                               "ClassCategoryID, FreqClass, TaskID) VALUES (1, 1, 40, 34, " +
                                   Category("low") + ", 22, " + m_strTask + ")");
        StoreSplit(1, 1, "NULL", 0, 0, 30, nSex, 0.5);
        StoreSplit(2, 1, "NULL", 0, 1, 29, nAge, 0.25);
        StoreSplit(3, 1, "1", 1, 0, 18, nAge, 0.125);
        StoreSplit(4, 1, "1", 1, 1, 16, nAge, 0.0625);
        StoreBranch(1, 1, "m", 1, 20, "low", 16);
        StoreBranch(2, 1, "f", 1, 20, "high", 14);
        StoreBranch(3, 2, "young", 1, 15, "low", 12);
        StoreBranch(4, 2, "mid", 1, 15, "low", 9);
        StoreBranch(5, 3, "mid", 3, 12, "low", 11);
        StoreBranch(6, 2, "old", 1, 10, "high", 8);
        StoreBranch(7, 3, "mid", 4, 8, "high", 7);
        StoreBranch(8, 4, "old", 1, 8, "high", 6);
        StoreBranch(9, 4, "old", 6, 12, "low", 10);
        Run(GetMainMetabase(), "INSERT INTO tiETTree (ETTreeID, Ord, HypothesisETID, FreqQuality, TaskID) VALUES "
                               "(1, 1, 1, 32, " +
                                   m_strTask + ")");
        StoreNode(1, 1, "NULL", 1, 18);
        StoreNode(2, 1, "1", 5, 11);
        StoreNode(3, 1, "1", 7, 7);
        StoreNode(4, 1, "NULL", 2, 14);
        StoreTrunk(1, 1, 2, 1.0);
        StoreRule(1, 1, 0.875, {7, 1});
        StoreRule(2, 1, 0.7, {2});
        StoreRule(3, 1, 0.5, {});
        StoreRule(4, 1, 11.0 / 12, {1, 5});

        StoreHypothesis(2, true, {0, 0, 0, 0});
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisET (HypothesisETID, HypothesisID, FreqTree, FreqQuality, "
                               "ClassCategoryID, FreqClass, TaskID) VALUES (2, 2, 10, 9, NULL, 5, " +
                                   m_strTask + ")");
        StoreSplit(20, 2, "NULL", 0, 0, 9, nSex, 0.5);
        StoreBranch(20, 20, "m", 1, 5, "low", 4);
        StoreBranch(21, 20, "f", 1, 5, "high", 5);

        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadETResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    CDBETCedentSettings* StoreETCedent(const std::string& strName, long nCedentType) {
        auto* pCedent =
            new CDBETCedentSettings(CDBETCedentSettings::NewID(), m_pTask, FindDBCedentType(nCedentType), strName, 1);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        return pCedent;
    }
    long StoreETLiteral(CDBETCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd) {
        auto* pLiteral = new CDBETLiteralSettings(CDBETLiteralSettings::NewID(), pCedent, pAttribute,
                                                  FindDBAttributeBinarizeType(1), nOrd);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    std::string Category(const std::string& strName) { return std::to_string(CategoryID(strName)); }
    void StoreSplit(long nID, long nDetail, const std::string& strParent, int nLevel, int nIndex, int nQuality,
                    long nLiteral, double dSignificance) {
        Run(GetMainMetabase(),
            "INSERT INTO tiETSplit (ETSplitID, HypothesisETID, ETParentBranchID, SplitLevel, SplitIndex, FreqQuality, "
            "ETLiteralDID, SplitSignificanceCoef, TaskID) VALUES (" +
                std::to_string(nID) + ", " + std::to_string(nDetail) + ", " + strParent + ", " +
                std::to_string(nLevel) + ", " + std::to_string(nIndex) + ", " + std::to_string(nQuality) + ", " +
                std::to_string(nLiteral) + ", " + FormatDouble(dSignificance, 4) + ", " + m_strTask + ")");
    }
    void StoreBranch(long nID, long nSplit, const std::string& strCategory, int nCompare, int nFreq,
                     const std::string& strClass, int nFreqClass) {
        Run(GetMainMetabase(), "INSERT INTO tiETBranch (ETBranchID, ETSplitID, BranchCategoryID, "
                               "CategoryCompareTypeID, FreqBranch, ClassCategoryID, FreqClass, TaskID) VALUES (" +
                                   std::to_string(nID) + ", " + std::to_string(nSplit) + ", " + Category(strCategory) +
                                   ", " + std::to_string(nCompare) + ", " + std::to_string(nFreq) + ", " +
                                   Category(strClass) + ", " + std::to_string(nFreqClass) + ", " + m_strTask + ")");
    }
    void StoreNode(long nID, long nTree, const std::string& strParent, long nBranch, int nQuality) {
        Run(GetMainMetabase(), "INSERT INTO tiETNode (ETNodeID, ETTreeID, ETParentNodeID, ETBranchID, FreqQuality, "
                               "TaskID) VALUES (" +
                                   std::to_string(nID) + ", " + std::to_string(nTree) + ", " + strParent + ", " +
                                   std::to_string(nBranch) + ", " + std::to_string(nQuality) + ", " + m_strTask + ")");
    }
    void StoreTrunk(long nID, long nDetail, long nBranch, double dWeight) {
        Run(GetMainMetabase(),
            "INSERT INTO tiETTrunk (ETTrunkID, HypothesisETID, ETBranchID, Weight, TaskID) VALUES (" +
                std::to_string(nID) + ", " + std::to_string(nDetail) + ", " + std::to_string(nBranch) + ", " +
                FormatDouble(dWeight, 4) + ", " + m_strTask + ")");
    }

    // The rule's row, Ord its identifier, and a coefficient row per branch in the order given.
    void StoreRule(long nID, long nDetail, double dQuality, const std::vector<long>& branches) {
        Run(GetMainMetabase(), "INSERT INTO tiETRule (ETRuleID, Ord, HypothesisETID, Quality, TaskID) VALUES (" +
                                   std::to_string(nID) + ", " + std::to_string(nID) + ", " + std::to_string(nDetail) +
                                   ", " + FormatDouble(dQuality, 6) + ", " + m_strTask + ")");
        for (long nBranch : branches) {
            Run(GetMainMetabase(), "INSERT INTO tiETCoefficient (ETCoefficientID, ETRuleID, ETBranchID, TaskID) "
                                   "VALUES (" +
                                       std::to_string(++m_nCoefficients) + ", " + std::to_string(nID) + ", " +
                                       std::to_string(nBranch) + ", " + m_strTask + ")");
        }
    }

    // The rows 0 to 8 of Loans: Sex, Age and Region of each ("" for none).
    static void GiveTheRowsTheirCategories() {
        const std::vector<std::vector<std::string>> rows = {
            {"m", "young", "north"}, {"m", "mid", "north"},  {"m", "old", "north"},
            {"f", "young", "north"}, {"f", "mid", "north"},  {"f", "old", "north"},
            {"m", "", "north"},      {"", "young", "north"}, {"m", "young", "south"},
        };
        const char* const attributes[] = {"Sex", "Age", "Region"};
        for (int a = 0; a < 3; ++a) {
            COVAttribute& attribute = *Attribute(attributes[a]);
            for (int c = 0; c < attribute.GetCategories().GetSize(); ++c) {
                COVCategory& category = *attribute.GetCategories().GetAt(c);
                category.SetKarta(CKartaVlastnosti::Create(static_cast<int>(rows.size()), false));
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r][a] == category.GetName()) {
                        category.AddRowToKarta(static_cast<int>(r));
                    }
                }
            }
            attribute.SetPrepared(true);
        }
    }
    // Builds the trunks of the hypothesis as a data column asks for them.
    static void BuildTrunks(COVHypothesisET& hypothesis) {
        bool bInterrupted = false;
        int nTrunks = 0;
        std::uint64_t nExamined = 0;
        std::uint64_t nStoringMs = 0;
        EXPECT_TRUE(Trees().GenerovaniETTrunk(hypothesis, false, 0, Trees().GetProcedureRecord()->m_nETTrunkCountMax,
                                              bInterrupted, nTrunks, nExamined, nStoringMs));
        EXPECT_FALSE(bInterrupted);
    }
    // "text (weight)" per trunk in the hypothesis's order.
    static std::string Trunks(const COVHypothesisET& hypothesis) {
        std::string text;
        for (int i = 0; i < hypothesis.GetTrunks().GetSize(); ++i) {
            const COVETTrunk& trunk = *hypothesis.GetTrunks().GetAt(i);
            text += trunk.GetText() + " (" + FormatDouble(trunk.GetWeight(), 6) + ")\n";
        }
        return text;
    }

    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static COVTaskET& Trees() { return static_cast<COVTaskET&>(*FindTask("Trees")); }
    static COVHypothesisET& ET(long nID) { return Find<COVHypothesisET>(Trees(), nID); }

    long m_nCoefficients = 0;
};
