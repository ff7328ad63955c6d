#include "model/OVDataColumnHypoteza.h"

#include "kernel/KartaVlastnosti.h"
#include "model/OVDataColumnHypotezaCondition.h"
#include "model/OVDataColumnHypotezaET.h"
#include "model/OVDataColumnHypotezaFT.h"
#include "model/OVDataColumnHypotezaMC.h"
#include "model/OVDataTable.h"
#include "model/OVValidator.h"
#include "model/OVValue.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "tests/model/hypotheses/ETForestStore.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/model/hypotheses/MCClusterStore.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The values of the column in row order, as ReadValue gives them once the column is prepared; nullopt for NULL.
// An empty list when the column cannot be prepared or a read fails.
std::vector<std::optional<long>> ReadColumn(COVDataColumnHypoteza& column, int nRows) {
    std::vector<std::optional<long>> values;
    if (!column.PrepareSources()) {
        return values;
    }
    std::unique_ptr<COVValue> pValue(COVValue::CreateValue(column.GetRecord()->m_pValueSubType));
    for (int r = 0; r < nRows; ++r) {
        if (!column.ReadValue(*pValue, r)) {
            return {};
        }
        values.push_back(pValue->IsNull() ? std::nullopt : std::optional<long>(std::lround(pValue->GetDouble())));
    }
    return values;
}

// A column of Loans by name, of the class expected.
template <class Column> Column* ColumnOf(const std::string& strName) {
    auto* pLoans = static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName("Loans"));
    return dynamic_cast<Column*>(pLoans->GetColumns().FindName(strName));
}

// A stored column of Loans from the hypothesis of the ID, as the program stores one.
void StoreHypothesisColumn(const std::string& strName, long nHypothesis) {
    CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
    auto* pColumn = new CDBDataColumn(
        CDBDataColumn::NewID(), strName, pLoans, FindDBDataColumnSubType(COVDataColumn::KindHypothesis),
        FindDBValueSubTypeInDatabase(ValueSubType::Integer, &GetMainMetabase()), nullptr, nullptr);
    pColumn->m_nSourceHypothesisID = static_cast<std::int32_t>(nHypothesis);
    pColumn->m_strFormula = "Hypothesis." + std::to_string(nHypothesis);
    EXPECT_TRUE(pColumn->DBInsert());
}

// Loans of eight rows with Age {young, adult, old}, Sex {m, f} and Region {north, south} (rows below). The 4ft
// task Rules holds the hypotheses
//   1  Age(young, adult) => Sex(m) / Region(north)       2  Age(old) => (no succedent, no condition)
// the KL task Tables the hypothesis 3 under Region(south), the CF task Histograms the hypothesis 4 under the
// negated Age(old). Each has a column of Loans: Cell, CellOld, InSouth and NotOld.
class OVDataColumnHypotezaTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreTask("Rules", 1);
        StoreTask("Tables", 6);
        StoreTask("Histograms", 7);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadKLResults = true;
        g_LoadOptions.LoadCFResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        pLoans->m_nRecordCount = static_cast<std::int32_t>(kRows.size());
        ASSERT_TRUE(pLoans->DBUpdate()) << m_reports.Log();
        CDBAttribute* pAge = StoreAttribute("Age", "Age", pLoans, {"young", "adult", "old"});
        CDBAttribute* pSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        CDBAttribute* pRegion = StoreAttribute("Region", "Region", pLoans, {"north", "south"});

        SetTask(FindTask("Rules")->GetRecord());
        const long nAge = StoreLiteralSettings(StoreCedent("A", 2, 1, 1), pAge, 1);
        const long nSex = StoreLiteralSettings(StoreCedent("S", 3, 1, 1), pSex, 1);
        const long nRegion = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pRegion, 1);
        StoreHypothesis(1, true, {2, 1, 1, 2});
        StoreLiteral(1, 2, nAge, false, {CategoryID("young"), CategoryID("adult")});
        StoreLiteral(1, 3, nSex, false, {CategoryID("m")});
        StoreLiteral(1, 4, nRegion, false, {CategoryID("north")});
        StoreHypothesis(2, true, {2, 0, 6, 0});
        StoreLiteral(2, 2, nAge, false, {CategoryID("old")});

        SetTask(FindTask("Tables")->GetRecord());
        const long nKLRows = StoreKLCFLiteral<CDBKLCedentSettings, CDBKLLiteralSettings>(10, pSex);
        const long nKLCols = StoreKLCFLiteral<CDBKLCedentSettings, CDBKLLiteralSettings>(11, pAge);
        const long nKLCondition = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pRegion, 1);
        StoreHypothesis(3, true, {0, 0, 0, 0});
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisKL (HypothesisKLID, HypothesisID, Rows, Cols, KLLiteralDRowID, "
                               "KLLiteralDColID, QuantityRowUpdateVer, QuantityColUpdateVer, TaskID) VALUES (3, 3, 2, "
                               "3, " +
                                   std::to_string(nKLRows) + ", " + std::to_string(nKLCols) + ", 0, 0, " + m_strTask +
                                   ")");
        StoreLiteral(3, 4, nKLCondition, false, {CategoryID("south")});

        SetTask(FindTask("Histograms")->GetRecord());
        const long nCF = StoreKLCFLiteral<CDBCFCedentSettings, CDBCFLiteralSettings>(9, pSex);
        const long nCFCondition = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pAge, 1);
        StoreHypothesis(4, true, {0, 0, 0, 0});
        Run(GetMainMetabase(), "INSERT INTO tiHypothesisCF (HypothesisCFID, HypothesisID, Cols, CFLiteralDID, "
                               "QuantityUpdateVer, TaskID) VALUES (4, 4, 2, " +
                                   std::to_string(nCF) + ", 0, " + m_strTask + ")");
        StoreLiteral(4, 4, nCFCondition, true, {CategoryID("old")});

        StoreHypothesisColumn("Cell", 1);
        StoreHypothesisColumn("CellOld", 2);
        StoreHypothesisColumn("InSouth", 3);
        StoreHypothesisColumn("NotOld", 4);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        GiveTheRowsTheirCategories();
    }

    template <class Cedent, class Literal> long StoreKLCFLiteral(long nCedentType, CDBAttribute* pAttribute) {
        auto* pCedent = new Cedent(Cedent::NewID(), m_pTask, FindDBCedentType(nCedentType), "Attributes", 1);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        auto* pLiteral = new Literal(Literal::NewID(), pCedent, pAttribute, 1);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }

    struct Row {
        const char* pszAge;
        const char* pszSex;
        const char* pszRegion;
    };
    inline static const std::vector<Row> kRows = {
        {"young", "m", "north"}, {"adult", "f", "north"}, {"old", "m", "north"}, {"young", "f", "south"},
        {"old", "f", "north"},   {"adult", "m", "south"}, {"", "m", "north"},    {"young", "", "north"},
    };
    static void GiveTheRowsTheirCategories() {
        const std::pair<const char*, const char * Row::*> attributes[] = {
            {"Age", &Row::pszAge}, {"Sex", &Row::pszSex}, {"Region", &Row::pszRegion}};
        for (const auto& [pszName, pField] : attributes) {
            COVAttribute& attribute = *g_OVMetabase.GetAttributes().FindAttribute(pszName, DataTable("Loans"));
            for (int c = 0; c < attribute.GetCategories().GetSize(); ++c) {
                COVCategory& category = *attribute.GetCategories().GetAt(c);
                category.SetKarta(CKartaVlastnosti::Create(static_cast<int>(kRows.size()), false));
                for (std::size_t r = 0; r < kRows.size(); ++r) {
                    if (category.GetName() == kRows[r].*pField) {
                        category.AddRowToKarta(static_cast<int>(r));
                    }
                }
            }
            attribute.SetPrepared(true);
        }
    }
    // The values a plain loop over the rows gives.
    static std::vector<std::optional<long>> Expected(const std::function<std::optional<long>(const Row&)>& value) {
        std::vector<std::optional<long>> values;
        for (const Row& row : kRows) {
            values.push_back(value(row));
        }
        return values;
    }
    static bool Is(const char* pszValue, std::initializer_list<const char*> names) {
        for (const char* pszName : names) {
            if (std::string(pszValue) == pszName) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(OVDataColumnHypotezaTest, EachColumnReadsWhatALoopOverTheRowsGives) {
    const struct {
        const char* pszColumn;
        std::function<std::optional<long>(const Row&)> value;
    } cases[] = {
        // The cell of the four-fold table: a 3, b 2, c 1, d 0; NULL outside the condition.
        {"Cell",
         [](const Row& row) -> std::optional<long> {
             if (!Is(row.pszRegion, {"north"})) {
                 return std::nullopt;
             }
             return 2 * (Is(row.pszAge, {"young", "adult"}) ? 1 : 0) + (Is(row.pszSex, {"m"}) ? 1 : 0);
         }},
        // No succedent holds every row, no condition every row: only 1 and 3.
        {"CellOld", [](const Row& row) -> std::optional<long> { return Is(row.pszAge, {"old"}) ? 3 : 1; }},
        {"InSouth",
         [](const Row& row) -> std::optional<long> {
             return Is(row.pszRegion, {"south"}) ? std::optional<long>(1) : std::nullopt;
         }},
        // A negated literal holds the rows without a value too.
        {"NotOld",
         [](const Row& row) -> std::optional<long> {
             return Is(row.pszAge, {"old"}) ? std::nullopt : std::optional<long>(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszColumn);
        auto* pColumn = ColumnOf<COVDataColumnHypoteza>(c.pszColumn);
        ASSERT_NE(pColumn, nullptr);
        EXPECT_EQ(ReadColumn(*pColumn, static_cast<int>(kRows.size())), Expected(c.value));
    }
    // Each procedure's hypotheses make a column of its own class, which names its hypothesis.
    EXPECT_NE(ColumnOf<COVDataColumnHypotezaFT>("Cell"), nullptr);
    EXPECT_NE(ColumnOf<COVDataColumnHypotezaKL>("InSouth"), nullptr);
    auto* pNotOld = ColumnOf<COVDataColumnHypotezaCF>("NotOld");
    ASSERT_NE(pNotOld, nullptr);
    EXPECT_EQ(pNotOld->BuildFormula(), "TaskCF:" + std::to_string(FindTask("Histograms")->GetID()) + ":Hypothesis:4");
    auto* pCell = ColumnOf<COVDataColumnHypotezaFT>("Cell");
    EXPECT_EQ(pCell->GetSourceAttributes().GetSize(), 3) << "Age, Sex and Region";
    EXPECT_EQ(COVDataColumnHypoteza::GetDefaultColumnName(*pCell->GetSourceHypothesis()),
              "Hypothesis4ft:Rules:" + pCell->GetSourceHypothesis()->GetText());
}

// The results reloaded, the columns take the new hypotheses; a column whose hypothesis is gone with its task says
// so in its check and reads nothing.
TEST_P(OVDataColumnHypotezaTest, AColumnFollowsItsHypothesisThroughReloads) {
    auto* pCell = ColumnOf<COVDataColumnHypoteza>("Cell");
    const std::vector<std::optional<long>> before = ReadColumn(*pCell, static_cast<int>(kRows.size()));
    ASSERT_FALSE(before.empty());
    g_OVMetabase.UnloadResults();
    EXPECT_EQ(pCell->GetSourceHypothesis(), nullptr) << "no column keeps a freed hypothesis";
    ASSERT_TRUE(g_OVMetabase.LoadDataResults()) << m_reports.Log();
    ASSERT_NE(pCell->GetSourceHypothesis(), nullptr);
    EXPECT_EQ(ReadColumn(*pCell, static_cast<int>(kRows.size())), before);

    COVValidator validator;
    validator.m_bCollecting = true;
    EXPECT_TRUE(ColumnOf<COVDataColumnHypoteza>("InSouth")->CheckInDatabase(validator));
    Run(GetMainMetabase(), "UPDATE taTask SET DBObjectValid = 0 WHERE Name = 'Tables'");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    GiveTheRowsTheirCategories();
    auto* pInSouth = ColumnOf<COVDataColumnHypoteza>("InSouth");
    ASSERT_NE(pInSouth, nullptr) << "the column stays in its table";
    EXPECT_FALSE(pInSouth->CheckInDatabase(validator));
    ASSERT_EQ(validator.GetErrorCount(), 1);
    EXPECT_EQ(validator.GetItems().GetItemAt(0)->m_strText,
              "Source hypothesis '3' for attribute 'InSouth' is not ready!");
    EXPECT_TRUE(ReadColumn(*pInSouth, static_cast<int>(kRows.size())).empty());
    EXPECT_FALSE(ReadColumn(*ColumnOf<COVDataColumnHypoteza>("Cell"), 8).empty()) << "the others read";
}

OV_METABASE_STORES(OVDataColumnHypotezaTest);

// The ETree hypothesis 1 of the forest fixture as a column of Loans: each row's class as the trunks that the column
// builds weigh it (low 1, high 2), NULL for the row outside Region(north); again after a reload of the metabase.
class OVDataColumnHypotezaETTest : public OVHypothesisETTest {};

TEST_P(OVDataColumnHypotezaETTest, TheColumnGivesEachRowItsClassPosition) {
    GiveTheRowsTheirCategories();
    Attribute("Risk")->SetPrepared(true);
    auto* pColumn = new COVDataColumnHypotezaET(DataTable("Loans"), "RiskClass", &ET(1));
    ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
    EXPECT_EQ(pColumn->GetFormula(), "TaskET:" + std::to_string(Trees().GetID()) + ":Hypothesis:1");
    EXPECT_FALSE(ET(1).HasTrunks());
    const char* const classes[] = {"low", "low", "high", "high", "high", "high", "low", "low", nullptr};
    std::vector<std::optional<long>> expected;
    for (const char* pszClass : classes) {
        expected.push_back(pszClass == nullptr ? std::nullopt
                                               : std::optional<long>(std::string(pszClass) == "low" ? 1 : 2));
    }
    EXPECT_EQ(ReadColumn(*pColumn, 9), expected);
    EXPECT_TRUE(ET(1).HasTrunks()) << "the rules were built for the column";

    ASSERT_TRUE(Reload()) << m_reports.Log();
    GiveTheRowsTheirCategories();
    Attribute("Risk")->SetPrepared(true);
    auto* pLoaded = ColumnOf<COVDataColumnHypotezaET>("RiskClass");
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetSourceHypothesis(), &ET(1));
    EXPECT_EQ(ReadColumn(*pLoaded, 9), expected);
}

OV_METABASE_STORES(OVDataColumnHypotezaETTest);

// The MCluster hypothesis 1 of the cluster fixture as a column of Loans, under Region(north) (rows 0 to 6): a row
// takes the position, among the hypothesis's clusters, of the cluster whose stored member rows list it; only a
// set whose member rows cannot all be read (as the fixture's, whose cluster 2.1 has a broken list) takes one of
// the leaf clusters nearest to its point by the weighted Euclidean distance a hand computation gives.
class OVDataColumnHypotezaMCTest : public OVHypothesisMCTest {
protected:
    static void GiveRegionItsRows() {
        COVAttribute& region = *Attribute("Region");
        for (int c = 0; c < 2; ++c) {
            COVCategory& category = *region.GetCategories().GetAt(c);
            category.SetKarta(CKartaVlastnosti::Create(8, false));
            for (int r = c == 0 ? 0 : 7; r < (c == 0 ? 7 : 8); ++r) {
                category.AddRowToKarta(r);
            }
        }
        region.SetPrepared(true);
    }
    static long Position(const std::string& strPath) {
        const CSortOVMCClusterOrderArray& clusters = MC(1).GetClusters();
        for (int i = 0; i < clusters.GetSize(); ++i) {
            if (clusters.GetAt(i)->GetPathName() == strPath) {
                return i + 1;
            }
        }
        return -1;
    }
};

TEST_P(OVDataColumnHypotezaMCTest, TheColumnGivesEachRowItsNearestCluster) {
    GiveRegionItsRows();
    auto* pColumn = new COVDataColumnHypotezaMC(DataTable("Loans"), "Cluster", &MC(1));
    ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
    const std::vector<std::optional<long>> values = ReadColumn(*pColumn, 8);
    ASSERT_EQ(values.size(), 8U);
    const std::pair<const char*, std::pair<double, double>> leaves[] = {
        {"1.1", {0, 0}}, {"1.2", {0.5, 0}}, {"2.1", {0.625, 1}}, {"2.2", {1, 1}}};
    const double points[][2] = {{0, 0}, {0, 0}, {0.25, 0}, {0.25, 0}, {0.5, 0}, {0.5, 0}, {0.75, 1}};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        double dBest = 1e9;
        std::vector<long> nearest;
        for (const auto& [pszPath, centre] : leaves) {
            const double dx = points[r][0] - centre.first;
            const double dy = points[r][1] - centre.second;
            const double d = std::sqrt(0.5 * dx * dx + 0.5 * dy * dy);
            if (d < dBest - 1e-12) {
                dBest = d;
                nearest.clear();
            }
            if (d < dBest + 1e-12) {
                nearest.push_back(Position(pszPath));
            }
        }
        ASSERT_TRUE(values[static_cast<std::size_t>(r)].has_value());
        EXPECT_NE(std::find(nearest.begin(), nearest.end(), *values[static_cast<std::size_t>(r)]), nearest.end());
    }
    EXPECT_FALSE(values[7].has_value()) << "outside the condition";

    // By direction, the point of row 0 has none: it stays the zero point, which lies on cluster 1.1.
    Clusters().SetMCDistanceType(FindDBMCDistanceType(2));
    EXPECT_EQ(ReadColumn(*pColumn, 8)[0], std::optional<long>(Position("1.1")));
    Clusters().SetMCDistanceType(FindDBMCDistanceType(1));

    // Reloaded, the column reads the same values: ties are drawn by a generator seeded with the task.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    GiveTheAttributesTheirRows();
    GiveRegionItsRows();
    Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(2));
    auto* pLoaded = ColumnOf<COVDataColumnHypotezaMC>("Cluster");
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ReadColumn(*pLoaded, 8), values);
}

// Under every algorithm each row of the condition takes the stored cluster that lists it, the first in list order
// of those that rows are assigned to, where the nearest centre would say otherwise: rows 0 and 1 lie on the centre
// of 1.1, which k-means also assigns rows to, and rows 4 and 5 nearest to 1.2's.
TEST_P(OVDataColumnHypotezaMCTest, EachRowTakesTheStoredClusterThatListsIt) {
    Run(GetMainMetabase(), "UPDATE tiMCCluster SET RowIndexStr = '{5}' WHERE MCClusterID = 5");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    GiveTheAttributesTheirRows();
    GiveRegionItsRows();
    const struct {
        long nAlgorithm;
        std::vector<std::string> clusters;
    } cases[] = {
        {1, {"1", "1", "1", "1", "2", "2", "2"}},
        {2, {"1.1", "1.1", "1.2", "1.2", "2.2", "2.1", "2.2"}},
        {3, {"1", "1", "1", "1", "2", "2", "2"}},
    };
    auto* pColumn = new COVDataColumnHypotezaMC(DataTable("Loans"), "Cluster", &MC(1));
    ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
    for (const auto& c : cases) {
        SCOPED_TRACE("algorithm " + std::to_string(c.nAlgorithm));
        Clusters().SetMCAlgorithmType(FindDBMCAlgorithmType(c.nAlgorithm));
        const std::vector<std::optional<long>> values = ReadColumn(*pColumn, 8);
        ASSERT_EQ(values.size(), 8U);
        for (std::size_t r = 0; r < c.clusters.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(values[r], std::optional<long>(Position(c.clusters[r])));
        }
        EXPECT_FALSE(values[7].has_value()) << "outside the condition";
    }
}

// A column whose attributes cannot get their cards (here Sex, whose data were never read) gives no values rather
// than a NULL in every row; once the cards are there it reads.
TEST_P(OVDataColumnHypotezaMCTest, AColumnWithoutTheCardsOfItsAttributesReadsNothing) {
    GiveRegionItsRows();
    auto* pColumn = new COVDataColumnHypotezaMC(DataTable("Loans"), "Cluster", &MC(1));
    ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
    Attribute("Sex")->ReleaseKartaKategorie();
    EXPECT_TRUE(ReadColumn(*pColumn, 8).empty());
    EXPECT_FALSE(pColumn->PrepareSourceData()) << "nor does its preparation pass";
    GiveTheAttributesTheirRows();
    EXPECT_EQ(ReadColumn(*pColumn, 8).size(), 8U);
}

OV_METABASE_STORES(OVDataColumnHypotezaMCTest);

} // namespace
