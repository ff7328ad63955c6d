#include "model/hypotheses/OVHypothesisTable.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/OVHypothesisDK.h"
#include "model/hypotheses/OVHypothesisKL.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/tasks/DBKLSettings.h"
#include "tests/model/hypotheses/HypothesisStore.h"
#include "tests/support/JsonSyntax.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loans with the attributes Income {low, mid, high}, Region {north, south}, Sex {m, f} and Age {young, old}. The KL
// task Tables crosses Income (rows) with Region (columns) under the condition C (Sex); the SDKL task Contrasts
// crosses Sex with Region on the first set F (Age) and the second set G (Age). The hypotheses as a pooler stores
// them (cells row by row):
//   Tables    1  Income × Region: 10, 2 / 3, 7 / 0, 8, condition Sex(m)
//   Tables    2  Income × Region without rows
//   Tables    3  Income × Region: 0, 0 / 0, 0 / 0, 0
//   Contrasts 4  Sex × Region: first 10, 0 / 0, 10 and second 5, 5 / 5, 5, first set Age(young), second set Age(old)
//   Contrasts 5  Sex × Region: first only (0,0) = 4 and (1,1) = 6 stored, no second-set cells
class OVHypothesisTableTest : public HypothesisStoreTest {
protected:
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        const long nIncome = StoreAttribute("Income", "Income", pLoans, {"low", "mid", "high"})->GetID();
        const long nRegion = StoreAttribute("Region", "Region", pLoans, {"north", "south"})->GetID();
        const long nSex = StoreAttribute("Sex", "Sex", pLoans, {"m", "f"})->GetID();
        const long nAge = StoreAttribute("Age", "Age", pLoans, {"young", "old"})->GetID();
        StoreTask("Tables", 6);
        StoreTask("Contrasts", 8);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadInterpretation = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadKLResults = true;
        g_LoadOptions.LoadDKResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        const auto* pAttributes = GetMainMetabase().GetTable<CSortDBAttributeArray>();
        CDBAttribute* pIncome = pAttributes->FindByID(nIncome);
        CDBAttribute* pRegion = pAttributes->FindByID(nRegion);
        CDBAttribute* pSex = pAttributes->FindByID(nSex);
        CDBAttribute* pAge = pAttributes->FindByID(nAge);

        SetTask(Tables().GetRecord());
        const long nRows = StoreKLLiteral(10, pIncome);
        const long nCols = StoreKLLiteral(11, pRegion);
        const long nSexSettings = StoreLiteralSettings(StoreCedent("C", 4, 1, 1), pSex, 1);
        StoreHypothesis(1, true, {0, 0, 0, 0});
        StoreDetail("KL", 1, 3, 2, nRows, nCols,
                    {{0, 0, 0, 10}, {0, 0, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 7}, {0, 2, 0, 0}, {0, 2, 1, 8}});
        StoreLiteral(1, 4, nSexSettings, false, {CategoryID("m")});
        StoreHypothesis(2, true, {0, 0, 0, 0});
        StoreDetail("KL", 2, 0, 2, nRows, nCols, {});
        StoreHypothesis(3, true, {0, 0, 0, 0});
        StoreDetail("KL", 3, 3, 2, nRows, nCols,
                    {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 2, 0, 0}, {0, 2, 1, 0}});

        SetTask(Contrasts().GetRecord());
        const long nDKRows = StoreKLLiteral(10, pSex);
        const long nDKCols = StoreKLLiteral(11, pRegion);
        const long nFirst = StoreLiteralSettings(StoreCedent("F", 5, 1, 1), pAge, 1);
        const long nSecond = StoreLiteralSettings(StoreCedent("G", 6, 1, 1), pAge, 1);
        StoreHypothesis(4, true, {0, 0, 0, 0});
        StoreDetail("DK", 4, 2, 2, nDKRows, nDKCols,
                    {{5, 0, 0, 10},
                     {5, 0, 1, 0},
                     {5, 1, 0, 0},
                     {5, 1, 1, 10},
                     {6, 0, 0, 5},
                     {6, 0, 1, 5},
                     {6, 1, 0, 5},
                     {6, 1, 1, 5}});
        StoreLiteral(4, 5, nFirst, false, {CategoryID("young")});
        StoreLiteral(4, 6, nSecond, false, {CategoryID("old")});
        StoreHypothesis(5, true, {0, 0, 0, 0});
        StoreDetail("DK", 5, 2, 2, nDKRows, nDKCols, {{5, 0, 0, 4}, {5, 1, 1, 6}});
        ASSERT_TRUE(Reload()) << m_reports.Log();

        // The KL quantifiers: the sum, Cramer's V, and the largest row percentage in the first column of the
        // last two rows.
        struct KLQuantifier {
            long nType;
            long nTableValueType;
            SKLRect rect;
        };
        const KLQuantifier klQuantifiers[] = {
            {1, 1, {0, 0, -100, -100}}, {16, 1, {0, 0, -100, -100}}, {3, 3, {1, 0, 2, 0}}};
        for (const KLQuantifier& q : klQuantifiers) {
            auto* pQuantifier =
                new COVKLQuantifierSettings(&Tables(), FindDBKLQuantifierType(q.nType), FindDBCompareType(5),
                                            FindDBKLQuantifierValueType(4), 0, -1);
            CDBKLQuantifierSettings& record = *pQuantifier->GetRecord();
            record.m_pKLTableValueType = FindDBKLQuantifierKLTableValueType(q.nTableValueType);
            record.m_nFromRow = q.rect.nRow1;
            record.m_nFromCol = q.rect.nCol1;
            record.m_nToRow = q.rect.nRow2;
            record.m_nToCol = q.rect.nCol2;
            ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        }
        // The SDKL quantifiers: the sum of the absolute differences, the difference of the two chi-squares.
        for (const auto& [nType, nSource] : {std::pair{1L, 3L}, std::pair{8L, 5L}}) {
            auto* pQuantifier = new COVDKQuantifierSettings(&Contrasts(), FindDBDKQuantifierType(nType),
                                                            FindDBSDQuantifierSourceType(nSource), FindDBCompareType(5),
                                                            FindDBDKQuantifierValueType(4), 0, -1);
            ASSERT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        }
    }

    // A KL partial cedent of the cedent type (10 rows, 11 columns) with one literal on the attribute.
    long StoreKLLiteral(long nCedentType, CDBAttribute* pAttribute) {
        auto* pCedent = new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), m_pTask, FindDBCedentType(nCedentType),
                                                nCedentType == 10 ? "Rows" : "Columns", 1);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        auto* pLiteral = new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCedent, pAttribute, 1);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    // The detail row and its cells (cedent type, row, column, frequency; the cedent type only for SDKL).
    void StoreDetail(const std::string& strKind, long nHypothesis, int nRows, int nCols, long nRowLiteral,
                     long nColLiteral, const std::vector<std::vector<int>>& cells) {
        const std::string strID = std::to_string(nHypothesis);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesis" + strKind + " (Hypothesis" + strKind +
                                   "ID, HypothesisID, Rows, Cols, KLLiteralDRowID, KLLiteralDColID, "
                                   "QuantityRowUpdateVer, QuantityColUpdateVer, TaskID) VALUES (" +
                                   strID + ", " + strID + ", " + std::to_string(nRows) + ", " + std::to_string(nCols) +
                                   ", " + std::to_string(nRowLiteral) + ", " + std::to_string(nColLiteral) +
                                   ", 0, 0, " + m_strTask + ")");
        const bool bDK = strKind == "DK";
        for (const std::vector<int>& cell : cells) {
            Run(GetMainMetabase(), "INSERT INTO ti" + strKind + "FrequencyI (" + strKind + "FrequencyIID, Hypothesis" +
                                       strKind + "ID, " + (bDK ? "CedentTypeID, " : "") +
                                       "Row, Col, Frequency, TaskID) VALUES (" + std::to_string(++m_nCells) + ", " +
                                       strID + ", " + (bDK ? std::to_string(cell[0]) + ", " : "") +
                                       std::to_string(cell[1]) + ", " + std::to_string(cell[2]) + ", " +
                                       std::to_string(cell[3]) + ", " + m_strTask + ")");
        }
    }

    static COVAttribute* Attribute(const char* pszName) {
        return g_OVMetabase.GetAttributes().FindAttribute(pszName, DataTable("Loans"));
    }
    static COVTaskKL& Tables() { return static_cast<COVTaskKL&>(*FindTask("Tables")); }
    static COVTaskDK& Contrasts() { return static_cast<COVTaskDK&>(*FindTask("Contrasts")); }
    static COVHypothesisKL& KL(long nID) { return Find<COVHypothesisKL>(Tables(), nID); }
    static COVHypothesisDK& DK(long nID) { return Find<COVHypothesisDK>(Contrasts(), nID); }
    // The cells row by row, rows separated by " / ".
    static std::string Cells(const CKLCetnost& table) {
        std::string text;
        for (int i = 0; i < table.GetRowCount(); ++i) {
            for (int j = 0; j < table.GetColCount(); ++j) {
                text += (j == 0 ? (i == 0 ? "" : " / ") : " ") + FormatDoubleTrim(table.GetAt(i, j), 3);
            }
        }
        return text;
    }
    // The TAB-separated fields of the line.
    static std::vector<std::string> Fields(const std::string& strLine) {
        std::vector<std::string> fields;
        std::stringstream line(strLine);
        for (std::string field; std::getline(line, field, '\t');) {
            fields.push_back(field);
        }
        return fields;
    }

    long m_nCells = 0;
};

TEST_P(OVHypothesisTableTest, StoredHypothesesLoadWithTheirTables) {
    EXPECT_EQ(Tables().GetHypotheses().GetSize(), 3);
    EXPECT_EQ(Contrasts().GetHypotheses().GetSize(), 2);
    EXPECT_EQ(Cells(KL(1).GetTable()), "10 2 / 3 7 / 0 8");
    EXPECT_EQ(KL(2).GetTable().GetRowCount(), 0);
    EXPECT_EQ(Cells(DK(4).GetPair().GetFirst()), "10 0 / 0 10");
    EXPECT_EQ(Cells(DK(4).GetPair().GetSecond()), "5 5 / 5 5");
    EXPECT_EQ(Cells(DK(5).GetPair().GetFirst()), "4 0 / 0 6") << "positions without a cell";
    EXPECT_EQ(Cells(DK(5).GetPair().GetSecond()), "0 0 / 0 0") << "no second-set cells";
    EXPECT_EQ(KL(1).GetRowAttribute(), Attribute("Income"));
    EXPECT_EQ(KL(1).GetColAttribute(), Attribute("Region"));
    EXPECT_EQ(DK(4).GetRowAttribute(), Attribute("Sex"));
    EXPECT_EQ(KL(1).GetLiteralCount(), 3);
    EXPECT_EQ(KL(2).GetLiteralCount(), 2);
    EXPECT_EQ(DK(4).GetLiteralCount(), 4);
    EXPECT_EQ(KL(1).CompareDetail(KL(2)), 0) << "the same row and column literals";
    EXPECT_FALSE(KL(1).IsEqual(KL(3))) << "other cells";
    EXPECT_TRUE(KL(1).IsEqual(KL(1)));
    CSortObArray columns;
    columns.SetOwning(false);
    KL(1).CollectDataColumns(columns);
    EXPECT_EQ(columns.GetSize(), 3) << "Sex of the condition, Income and Region";
}

// The values of the loaded tables against figures worked out by hand and by the independent script of the
// expected reports (tests/data/model/table_reports.py); an undefined value reads "undef.".
TEST_P(OVHypothesisTableTest, ValuesOfTheLoadedTables) {
    struct Case {
        const char* pszTable;
        const CKLCetnost& table;
        int nKind;
        const char* pszValue;
    };
    const CKLCetnost& kl = KL(1).GetTable();
    const CKLCetnost& zeros = KL(3).GetTable();
    const CKLCetnost& diagonal = DK(4).GetPair().GetFirst();
    const Case cases[] = {
        {"KL 1", kl, 0, "30"},
        {"KL 1", kl, 1, "0"},
        {"KL 1", kl, 2, "10"},
        {"KL 1", kl, 3, "14.6606334842"},
        {"KL 1", kl, 8, "0.5537726017"},
        {"KL 1", kl, 12, "0.6568516412"},
        {"KL 1", kl, 13, "0.6990620736"},
        {"KL 1", kl, 14, "undef."},
        {"zeros", zeros, 0, "0"},
        {"zeros", zeros, 3, "undef."},
        {"zeros", zeros, 9, "undef."},
        {"zeros", zeros, 13, "undef."},
        {"DK 4 first", diagonal, 3, "20"},
        {"DK 4 first", diagonal, 9, "1"},
        {"DK 4 first", diagonal, 12, "1"},
        {"DK 4 first", diagonal, 13, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszTable) + " kind " + std::to_string(c.nKind));
        const double dValue = c.table.GetValue(c.nKind);
        EXPECT_EQ(std::isnan(dValue) ? std::string("undef.") : FormatDoubleTrim(dValue, 10), c.pszValue);
    }
    // The pair: DA-Sum, D%-Sum, RA-Max; with a second table of zeros every relative difference is 1.
    EXPECT_DOUBLE_EQ(DK(4).GetPair().GetValue(0), 20.0);
    EXPECT_DOUBLE_EQ(DK(4).GetPair().GetValue(3), 100.0);
    EXPECT_DOUBLE_EQ(DK(4).GetPair().GetValue(8), 2.0);
    EXPECT_DOUBLE_EQ(DK(5).GetPair().GetValue(3), 4.0);
}

TEST_P(OVHypothesisTableTest, StoringWritesEveryCellRowByRow) {
    // A hypothesis stored by the model writes its detail row and one cell per position, zeros too.
    CKLCetnost& table = KL(2).GetTable();
    table.SetSize(2, 3);
    table.SetAt(0, 1, 2.5);
    table.SetAt(1, 2, -2.5);
    CDBHypothesisKL* pDetail = KL(2).GetDetail();
    ASSERT_TRUE(pDetail->DBDelete()) << m_reports.Log();
    delete pDetail;
    Run(GetMainMetabase(), "DELETE FROM tiHypothesis WHERE HypothesisID = 2");
    ASSERT_TRUE(KL(2).Insert()) << m_reports.Log();
    const CDBHypothesisKL& stored = *KL(2).GetDetail();
    EXPECT_EQ(stored.m_nRows, 2);
    EXPECT_EQ(stored.m_nCols, 3);
    EXPECT_EQ(stored.m_pRowLiteral, KL(1).GetRowLiteral()->GetRecord());
    std::string strCells;
    for (int i = 0; i < stored.m_frequencies.GetSize(); ++i) {
        const CDBKLFrequencyI& cell = *stored.m_frequencies.GetAt(i);
        strCells += "(" + std::to_string(cell.m_nRow) + "," + std::to_string(cell.m_nCol) + ")" +
                    std::to_string(cell.m_nFrequency) + " ";
    }
    EXPECT_EQ(strCells, "(0,0)0 (0,1)3 (0,2)0 (1,0)0 (1,1)0 (1,2)-3 ") << "halves away from zero";
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Cells(KL(2).GetTable()), "0 3 0 / 0 0 -3");

    // An SDKL hypothesis writes the first table's cells, then the second's.
    DK(5).GetPair().GetSecond().SetAt(1, 0, 9);
    CDBHypothesisDK* pDK = DK(5).GetDetail();
    ASSERT_TRUE(pDK->DBDelete()) << m_reports.Log();
    delete pDK;
    Run(GetMainMetabase(), "DELETE FROM tiDKFrequencyI WHERE HypothesisDKID = 5");
    Run(GetMainMetabase(), "DELETE FROM tiHypothesis WHERE HypothesisID = 5");
    ASSERT_TRUE(DK(5).Insert()) << m_reports.Log();
    EXPECT_EQ(
        Count(GetMainMetabase(), "tiDKFrequencyI", "HypothesisDKID = " + std::to_string(DK(5).GetDetail()->GetID())),
        8);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Cells(DK(5).GetPair().GetFirst()), "4 0 / 0 6");
    EXPECT_EQ(Cells(DK(5).GetPair().GetSecond()), "0 0 / 9 0");

    // Deleting a hypothesis takes its cells and detail row with it; the task's results go with theirs.
    COVHypothesisKL* pFirst = &KL(1);
    ASSERT_TRUE(pFirst->Delete()) << m_reports.Log();
    delete pFirst;
    EXPECT_EQ(Count(GetMainMetabase(), "tiKLFrequencyI", "HypothesisKLID = 1"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tiHypothesisKL", "HypothesisKLID = 1"), 0);
    ASSERT_TRUE(Tables().DeleteResults()) << m_reports.Log();
    ASSERT_TRUE(Contrasts().DeleteResults()) << m_reports.Log();
    for (const char* pszTable :
         {"tiKLFrequencyI", "tiHypothesisKL", "tiDKFrequencyI", "tiHypothesisDK", "tiHypothesis"}) {
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0) << pszTable;
    }
}

// A line of a hypothesis file: the table's frequencies as one text, row by row, an undefined value empty, and
// the two sets' values of an SDKL hypothesis under names of their own.
TEST_P(OVHypothesisTableTest, TheColumnsOfAHypothesisFile) {
    const SHypothesisCSVColumns kl = GetHypothesisCSVColumns(KL(1));
    ASSERT_EQ(kl.names.size(), 3u + 3u + CKLCetnost::kValueCount);
    EXPECT_EQ(ColumnValue(kl, "Frequencies"), "10 2; 3 7; 0 8");
    EXPECT_EQ(ColumnValue(kl, "Sum"), "30");
    EXPECT_EQ(kl.values[3], "30") << "the first quantifier, the sum";
    EXPECT_EQ(ColumnValue(GetHypothesisCSVColumns(KL(3)), "ChiSq"), "");

    const SHypothesisCSVColumns dk = GetHypothesisCSVColumns(DK(4));
    EXPECT_EQ(ColumnValue(dk, "Frequencies"), "10 0; 0 10 | 5 5; 5 5");
    EXPECT_EQ(ColumnValue(dk, "FirstSet.Max"), "10");
    EXPECT_EQ(ColumnValue(dk, "SecondSet.Max"), "5");
}

TEST_P(OVHypothesisTableTest, TextsJSONAndHighlights) {
    EXPECT_EQ(KL(1).GetText(), "Income × Region: frequencies / Sex(m)");
    EXPECT_EQ(KL(2).GetText(), "Income × Region: frequencies");
    EXPECT_EQ(KL(1).GetJSONText(), "{\"AttributeRow\":\"Income\",\"AttributeCol\":\"Region\",\"Condition\":" +
                                       KL(1).GetPartList(HypothesisRole::Condition).GetJSONText() + "}");
    EXPECT_TRUE(JsonSyntax::IsValid(KL(1).GetJSONText()));
    EXPECT_EQ(KL(2).GetJSONText(), "{\"AttributeRow\":\"Income\",\"AttributeCol\":\"Region\"}");
    // A hypothesis file of the task must stay readable whatever the attributes' names.
    KL(2).GetRowAttribute()->GetRecord()->m_strShortName = "In\"come";
    KL(2).GetColAttribute()->GetRecord()->m_strShortName = "Re\\gion";
    EXPECT_EQ(KL(2).GetJSONText(), "{\"AttributeRow\":\"In\\\"come\",\"AttributeCol\":\"Re\\\\gion\"}");
    KL(2).GetRowAttribute()->GetRecord()->m_strShortName = "Income";
    KL(2).GetColAttribute()->GetRecord()->m_strShortName = "Region";
    EXPECT_EQ(DK(4).GetText(), "Sex × Region : Age(young) × Age(old)");
    CHypothesisHighlightArray highlights;
    KL(2).FillHighlights(highlights);
    ASSERT_EQ(highlights.size(), 3u);
    EXPECT_EQ(highlights[1].text, "  ×  ") << "two blanks on each side, where the text has one";
    EXPECT_NE(KL(1).GetHTMLText().find("<b>Region</b>"), std::string::npos);
    EXPECT_NE(DK(4).GetHTMLText().find("<b>Sex</b>"), std::string::npos);
    // Values by name are the base's: the columns of the detail row are not among them.
    const SParamCase cases[] = {
        {"", true, "Income × Region: frequencies / Sex(m)"},
        {"FTCondition", true, "Sex(m)"},
        {"Rows", false, "Unknown column name - Rows"},
    };
    ExpectParams(KL(1), cases);
}

TEST_P(OVHypothesisTableTest, TheReportsOfBothKinds) {
    COutputASCII kl(1024);
    KL(1).WriteReport(kl);
    EXPECT_EQ(Lines(kl), ExpectedReport("kl_report.txt"));
    COutputASCII sd(1024);
    DK(4).WriteReport(sd);
    EXPECT_EQ(Lines(sd), ExpectedReport("sdkl_report.txt"));

    COutputASCII rows(4096);
    KL(1).WriteValueRow(rows);
    DK(4).WriteValueRow(rows);
    ASSERT_EQ(rows.GetLines().GetSize(), 2);
    const std::vector<std::string> klFields = Fields(rows.GetLines().GetAt(0));
    ASSERT_EQ(klFields.size(), 2u + 17u);
    EXPECT_EQ(klFields[1], "Income × Region: frequencies / Sex(m)");
    EXPECT_EQ(klFields[2], "30");
    EXPECT_EQ(klFields[18], "undef.");
    const std::vector<std::string> dkFields = Fields(rows.GetLines().GetAt(1));
    ASSERT_EQ(dkFields.size(), 2u + 43u);
    for (int nValue : {24, 25, 26, 41, 42, 43}) {
        EXPECT_EQ(dkFields[1 + nValue], "undef.") << "value " << nValue;
    }

    // A table of zeros: no percentage has a whole.
    COutputASCII zeros(1024);
    KL(3).WriteReport(zeros);
    const std::string strZeros = Lines(zeros);
    EXPECT_NE(strZeros.find("\tlow\tnorth\t0\tN/A\tN/A\tN/A\tN/A\n"), std::string::npos);
    EXPECT_NE(strZeros.find("\tlow\t0\tN/A\n"), std::string::npos);

    // With a second table of zeros every relative difference is 1.
    COutputASCII empty(1024);
    DK(5).WriteReport(empty);
    const std::string strEmpty = Lines(empty);
    const std::string strRelative = strEmpty.substr(strEmpty.find("Differences of relative frequencies"));
    EXPECT_NE(strRelative.find("\tm\tnorth\t1\t25.0\t100.0\t50.0\t50.0\n\tm\tsouth\t1\t"), std::string::npos);
}

// Once an attribute is redefined its categories may no longer be the table's: the sections that need them are
// left out, the empty lines around them stay.
TEST_P(OVHypothesisTableTest, RedefinedAttributesLeaveOutTheirSections) {
    Attribute("Region")->GetRecord()->m_nUpdateVer += 1;
    COutputASCII kl(1024);
    KL(1).WriteReport(kl);
    const std::string strKL = Lines(kl);
    EXPECT_EQ(strKL.find("Contingency table\n"), std::string::npos);
    EXPECT_EQ(strKL.find("-- col sum"), std::string::npos);
    EXPECT_NE(strKL.find("\n\n\nContingency table -- row sum\n\tRow\tFrequency\t% of Sum\n\tlow\t12\t40.0\n"),
              std::string::npos);
    EXPECT_NE(strKL.find("\thigh\t8\t26.7\n\n\n"), std::string::npos) << "the column sums leave their empty line";
    COutputASCII row(4096);
    KL(1).WriteValueRow(row);
    EXPECT_EQ(Fields(row.GetLines().GetAt(0)).size(), 2u + 17u) << "the values need no categories";

    COutputASCII sd(1024);
    DK(4).WriteReport(sd);
    const std::string strDK = Lines(sd);
    EXPECT_EQ(strDK.find("\tContingency table\n"), std::string::npos);
    EXPECT_EQ(strDK.find("-- col sum"), std::string::npos);
    EXPECT_NE(strDK.find("Second Set Summary\n\n\n\tContingency table -- row sum\n"), std::string::npos);
}

OV_METABASE_STORES(OVHypothesisTableTest);

} // namespace
