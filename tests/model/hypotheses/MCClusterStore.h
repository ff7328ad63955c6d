/*
 * Sets up the fixture for tests of cluster-set hypotheses: it writes a small, fixed clustering
 * into the metabase by SQL, loads it, and gives access to the loaded objects. SetUp first stores
 * attributes and task settings, because the result rows refer to their identifiers, then the
 * hypotheses, clusters and centre values, and only then reloads. Row membership of the Age and Sex
 * categories isn't stored; it is put on the loaded model after the reload. The lookup helpers at
 * the end read that model, so they work only once SetUp has succeeded.
 */
#pragma once

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "base/RandMother.h"
#include "kernel/KartaVlastnosti.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBETMCSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

inline constexpr long kOrdinal = 3;

// Loans with 8 rows and the attributes Age {a1 .. a5} (ordinal; rows 0-1, 2-3, 4-5, 6, 7), Sex {m, f} (nominal;
// rows 0-5, 6-7) and Region {north, south}. The MCluster task Clusters clusters by Age and Sex (weights 1 and 1)
// under the condition Region. Its cluster set 1, as a pooler stores it (centres Age, Sex):
//   1    (0.25, 0)  4 rows {0,1,2,3}     2    (0.75, 1)  4 rows {4,5,6,7}
//   1.1  (0,    0)  2 rows {0,1}         2.1  (0.625, 1) 1 row  {5,x}: an unreadable list
//   1.2  (0.5,  0)  2 rows {2, 3}        2.2  (1,    1)  3 rows {4,6,7}
// and its set 2 has no clusters.
class OVHypothesisMCTest : public HypothesisStoreTest {
protected:
    // An ASSERT or a skip in the base SetUp only returns from that function, so its outcome is
    // tested before anything here uses the metabase. The same holds for the ASSERTs below: each
    // leaves SetUp early with the model not loaded.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        // StoreAttribute has already inserted the row, so the changed type reaches the metabase
        // only through DBUpdate.
        pAge->m_pDataCharacterType = FindDBDataCharacterType(kOrdinal);
        ASSERT_TRUE(pAge->DBUpdate()) << m_reports.Log();
        CDBAttribute* pSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        CDBAttribute* pRegion = StoreAttribute("Region", "Region", pLoans, {"north", "south"});
        // From here on m_pTask and m_strTask are set; the cedents and every result row below take
        // their task from them.
        SetTask(StoreTask("Clusters", 13));
        auto* pCedent =
            new CDBMCCedentSettings(CDBMCCedentSettings::NewID(), m_pTask, FindDBCedentType(14), "Attributes", 1);
        ASSERT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        // The order numbers 1 and 2 make Age the first component of a centre and Sex the second.
        // The returned identifiers tie the centre values stored below to these literals.
        const long nAge = StoreMCLiteral(pCedent, pAge, 1);
        const long nSex = StoreMCLiteral(pCedent, pSex, 2);
        const long nRegion = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pRegion, 1);

        StoreHypothesis(1, true, {0, 0, 0, 0});
        StoreDetail(1, 8, -1, 0.5);
        StoreLiteral(1, 4, nRegion, false, {CategoryID("north")});
        // The parent is given by cluster identifier and the index counts from 0 among siblings, so
        // cluster 4, with parent 1 and index 1, is 1.2 in the table above. Frequencies add up
        // through the tree: clusters 1 and 2 give the set's 8 rows, clusters 3 and 4 (2 + 2) the 4
        // of cluster 1, and clusters 5 and 6 (1 + 3) the 4 of cluster 2.
        StoreCluster(1, 0, 0, 4, 0.20, 0.00, 0.40, "{0,1,2,3}");
        StoreCluster(2, 0, 1, 4, 0.30, 0.10, 0.60, "{4,5,6,7}");
        StoreCluster(3, 1, 0, 2, 0.10, 0.00, 0.20, "{0,1}");
        StoreCluster(4, 1, 1, 2, 0.15, 0.05, 0.25, "{2, 3}");
        StoreCluster(5, 2, 0, 1, 0.00, 0.00, 0.00, "{5,x}");
        StoreCluster(6, 2, 1, 3, 0.25, 0.10, 0.50, "{4,6,7}");
        // Sex before Age in the table: the centre follows the literals' order all the same.
        const double centres[][2] = {{0.25, 0}, {0.75, 1}, {0, 0}, {0.5, 0}, {0.625, 1}, {1, 1}};
        // Row i of the table belongs to cluster i + 1. For i = 4, cluster 5 gets Sex 1 and then
        // Age 0.625, as vector rows 9 and 10.
        for (int i = 0; i < 6; ++i) {
            StoreVector(i + 1, nSex, centres[i][1]);
            StoreVector(i + 1, nAge, centres[i][0]);
        }
        // The empty case: a hypothesis with its detail row but without a condition, clusters or
        // centres.
        StoreHypothesis(2, true, {0, 0, 0, 0});
        StoreDetail(2, 0, -1, 0.0);

        // Reload takes no arguments, so what it should load has to be set in the global options
        // beforehand.
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadMCResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // Both this and the row cards are set on loaded objects and not in the database, so they
        // must follow Reload.
        Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(2));
        GiveTheAttributesTheirRows();
    }

    long StoreMCLiteral(CDBMCCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd) {
        auto* pLiteral = new CDBMCLiteralSettings(CDBMCLiteralSettings::NewID(), pCedent, pAttribute, nOrd);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    // The detail row takes the hypothesis's own identifier, so one number serves for both tables,
    // and clusters can refer to set 1 simply as 1.
    void StoreDetail(long nID, int nFreq, int nFreqClass, double dExtra) {
        const std::string strID = std::to_string(nID);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisMC (HypothesisMCID, HypothesisID, Freq, FreqClass, "
                               "ExtraDistanceAvgW, TaskID) VALUES (" +
                                   strID + ", " + strID + ", " + std::to_string(nFreq) + ", " +
                                   std::to_string(nFreqClass) + ", " + FormatDouble(dExtra, 3) + ", " + m_strTask +
                                   ")");
    }
    // A cluster of set 1; a parent of 0 is none.
    void StoreCluster(long nID, long nParent, int nIndex, int nFreq, double dAvg, double dMin, double dMax,
                      const std::string& strRows) {
        // Identifiers start at 1, which leaves 0 free to stand for a top-level cluster, stored
        // with a NULL parent. The class columns are fixed at NULL and 0, so these clusters carry
        // no class.
        Run(GetMainMetabase(),
            "INSERT INTO tiMCCluster (MCClusterID, HypothesisMCID, MCParentClusterID, ClusterIndex, Freq, "
            "ClassCategoryID, ClassFreq, IntraDistanceAvg, IntraDistanceMin, IntraDistanceMax, RowIndexStr, TaskID) "
            "VALUES (" +
                std::to_string(nID) + ", 1, " + (nParent == 0 ? std::string("NULL") : std::to_string(nParent)) + ", " +
                std::to_string(nIndex) + ", " + std::to_string(nFreq) + ", NULL, 0, " + FormatDouble(dAvg, 3) + ", " +
                FormatDouble(dMin, 3) + ", " + FormatDouble(dMax, 3) + ", '" + strRows + "', " + m_strTask + ")");
    }
    void StoreVector(long nCluster, long nLiteral, double dValue) {
        Run(GetMainMetabase(), "INSERT INTO tiMCVectorI (MCVectorIID, MCClusterID, MCLiteralDID, ValuePar, TaskID) "
                               "VALUES (" +
                                   std::to_string(++m_nVectors) + ", " + std::to_string(nCluster) + ", " +
                                   std::to_string(nLiteral) + ", " + FormatDouble(dValue, 3) + ", " + m_strTask + ")");
    }
    // The cards of the rows above, as if they had been built from the data.
    static void GiveTheAttributesTheirRows() {
        // The record count and the length of each card below are both 8 and have to change
        // together if rows are added.
        DataTable("Loans")->GetRecord()->m_nRecordCount = 8;
        // The outer position is the category in its stored order and the inner numbers are rows
        // counted from 0: the fourth Age list {6} puts row 6 into a4. Each row appears exactly
        // once per attribute, so every row has one Age and one Sex. Region gets no cards here.
        const std::pair<const char*, std::vector<std::vector<int>>> attributes[] = {
            {"Age", {{0, 1}, {2, 3}, {4, 5}, {6}, {7}}},
            {"Sex", {{0, 1, 2, 3, 4, 5}, {6, 7}}},
        };
        for (const auto& [pszName, rows] : attributes) {
            COVAttribute& attribute = *Attribute(pszName);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Categories are taken by position, not by name, so an attribute's lists must
                // follow the order in which SetUp named its categories and may not outnumber them.
                COVCategory& category = *attribute.GetCategories().GetAt(static_cast<int>(i));
                category.SetKarta(CKartaVlastnosti::Create(8, false));
                for (int nRow : rows[i]) {
                    category.AddRowToKarta(nRow);
                }
            }
            // Marked only after all the listed categories have their cards.
            attribute.SetPrepared(true);
        }
    }

    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    static COVTaskMC& Clusters() { return static_cast<COVTaskMC&>(*FindTask("Clusters")); }
    // Find throws std::logic_error for an identifier that isn't loaded, and its cast to a
    // reference throws std::bad_cast for a hypothesis of another class, so a caller never gets a
    // null.
    static COVHypothesisMC& MC(long nID) { return Find<COVHypothesisMC>(Clusters(), nID); }
    // Looks only in hypothesis 1, the one StoreCluster writes to. Matching by identifier keeps
    // tests independent of the order in which the array holds the clusters; an unknown identifier
    // throws instead of returning a wrong cluster.
    static COVMCCluster& Cluster(long nID) {
        const CSortOVMCClusterOrderArray& clusters = MC(1).GetClusters();
        for (int i = 0; i < clusters.GetSize(); ++i) {
            if (clusters.GetAt(i)->GetID() == nID) {
                return *clusters.GetAt(i);
            }
        }
        throw std::logic_error("cluster " + std::to_string(nID) + " is not loaded");
    }
    // Joins the path names with single spaces in the array's order, so a test can compare
    // selection and order in one string; an empty array gives an empty string. The cast is
    // unchecked, so the array must hold nothing but clusters.
    static std::string PathNames(const CExtObArray& clusters) {
        std::string names;
        for (int i = 0; i < clusters.GetSize(); ++i) {
            names += (i == 0 ? "" : " ") + static_cast<const COVMCCluster*>(clusters.GetAt(i))->GetPathName();
        }
        return names;
    }

    // Last identifier used in the vector table, raised before each insert. SetUp uses 1 to 12 (six
    // clusters, two literals), so a test that stores more values continues at 13.
    long m_nVectors = 0;
};
