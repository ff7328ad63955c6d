#include "model/OVDataTable.h"
#include "import/text/TxtImport.h"
#include "import/text/TxtImportMCFields.h"
#include "model/MCFieldsDescription.h"

#include "model/OVDataColumnDatePart.h"
#include "model/OVDataColumnMCField.h"
#include "model/OVDataColumnPCA.h"
#include "model/OVDataColumnQuery.h"
#include "model/OVRelationship.h"
#include "model/OVValidator.h"
#include "persist/DayNumber.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBRelationship.h"
#include "tests/base/TestProgress.h"
#include "tests/model/AnalysedDataStore.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class OVDataTableTest : public AnalysedDataStoreTest {
protected:
    // A view over People joined with Orders by the person, restricted to orders above 5.
    COVDataTable* StorePeopleOrdersView(const std::string& strRestriction) {
        CDBDataTable* pPeople = Table("People")->GetRecord();
        CDBDataTable* pOrders = Table("Orders")->GetRecord();
        CDBRelationship* pRelationship = StoreRelationship(pPeople, pOrders);
        StoreLink(pRelationship, Column("People", "ID")->GetRecord(), Column("Orders", "PersonID")->GetRecord());
        auto* pView = new CDBDataTable(CDBDataTable::NewID(), "PeopleOrders", FindDBDataTableSubType(2));
        pView->m_nParentMatrixID = static_cast<std::int32_t>(pPeople->GetID());
        pView->m_strWhereRestrictionStr = strRestriction;
        EXPECT_TRUE(pView->DBInsert()) << m_reports.Log();
        auto* pJoin = new CDBDataJoin;
        pJoin->SetID(CDBDataJoin::NewID());
        pJoin->m_pDataTable = pView;
        pJoin->m_nRelationshipID = static_cast<std::int32_t>(pRelationship->GetID());
        pJoin->m_pRelationship = pRelationship;
        EXPECT_TRUE(pJoin->DBInsert()) << m_reports.Log();
        EXPECT_TRUE(Reload()) << m_reports.Log();
        return Table("PeopleOrders");
    }
    std::string Quoted(const std::string& strName) const { return IsPostgreSql() ? "\"" + ToLower(strName) + "\"" : "\"" + strName + "\""; }
    static std::string ToLower(std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }
};

TEST_P(OVDataTableTest, TheSynchronisationMakesTablesColumnsAndDatePartsOnceAndMarksWhatWentMissing) {
    Write("CREATE TABLE \"1st\" (X INTEGER)");
    Synchronise();
    ASSERT_NE(Table("People"), nullptr) << m_reports.Log();
    ASSERT_NE(Table("Orders"), nullptr);
    EXPECT_EQ(Table("1st"), nullptr) << "no valid name, no data table";
    EXPECT_TRUE(Table("People")->IsStatic());
    // The columns come with Init, which also counts the rows.
    ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
    EXPECT_EQ(Table("People")->GetRecordCount(), 4);
    const std::vector<std::pair<const char*, long>> types = {{"ID", ValueSubType::Integer},
                                                              {"Nick", ValueSubType::String},
                                                              {"Born", ValueSubType::DateTime},
                                                              {"Age", ValueSubType::Integer},
                                                              {"Score", ValueSubType::Float},
                                                              {"Vip", ValueSubType::Boolean}};
    for (const auto& [pszName, nType] : types) {
        const COVDataColumn* pColumn = Column("People", pszName);
        ASSERT_NE(pColumn, nullptr) << pszName;
        EXPECT_EQ(pColumn->GetValueSubType(), nType) << pszName;
        EXPECT_TRUE(pColumn->IsDBField()) << pszName;
    }
    // The date column has its twelve parts, each reading the date through the source column.
    const COVDataColumn* pMonth = Column("People", "Born.Month");
    ASSERT_NE(pMonth, nullptr);
    EXPECT_TRUE(pMonth->IsDatePart());
    EXPECT_EQ(pMonth->GetSourceColumn(), Column("People", "Born"));
    EXPECT_EQ(pMonth->GetValueSubType(), ValueSubType::Integer);
    EXPECT_EQ(Table("People")->GetColumns().GetSize(), 6 + 12);

    // Again: nothing new, and the model holds what the store holds.
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(true)) << m_reports.Log();
    EXPECT_EQ(Table("People")->GetColumns().GetSize(), 18);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Table("People")->GetColumns().GetSize(), 18);
    EXPECT_EQ(Column("People", "Born.MonthOfRange")->GetSourceColumn(), Column("People", "Born"));

    // A dropped column and a dropped table are marked, never deleted.
    Write("ALTER TABLE People DROP COLUMN Score");
    Write("DROP TABLE Orders");
    Synchronise();
    EXPECT_FALSE(Column("People", "Score")->IsReady());
    EXPECT_TRUE(Column("People", "Age")->IsReady());
    EXPECT_FALSE(Table("Orders")->IsPresent());
    EXPECT_FALSE(Table("Orders")->Init(true)) << "a table missing from the database refuses Init";
    EXPECT_TRUE(Table("People")->IsPresent());
    // The server lists its names in lower case.
    EXPECT_NE(ToLower(m_reports.Log()).find("missing column 'score' in the matrix 'people'!"), std::string::npos)
        << m_reports.Log();
}

TEST_P(OVDataTableTest, InitComputesTheStatisticsOfEachKindOfColumn) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
    struct SExpected {
        const char* column;
        double min, max, avg, variability;
    };
    const double dBorn2023 = DateTimeToDayNumber({2023, 11, 15, 0, 0, 0});
    const double dBorn2024 = DateTimeToDayNumber({2024, 2, 3, 0, 0, 0});
    const SExpected expected[] = {
        // 30, 20, 40 and a NULL: the aggregates leave the NULL out.
        {"Age", 20, 40, 30, std::sqrt((900.0 + 400 + 1600) / 3 - 900)},
        {"Score", 0.5, 2.5, 1.5, std::sqrt((2.25 + 6.25 + 0.25) / 3 - 2.25)},
        // The lengths of "bo", "a", "bo".
        {"Nick", 1, 2, 5.0 / 3, -1},
        // Two of four rows are true: the false rows are the minimum, the true ones the maximum.
        {"Vip", 2, 2, 0.5, -1},
        {"Born", dBorn2023, dBorn2024, -1, -1},
        // The parts take their ranges from the source's dates, which lie in two years.
        {"Born.Month", 1, 12, 6.5, -1},
        {"Born.Year", 2023, 2024, 2023.5, -1},
        {"Born.MonthOfRange", 1, 4, 2.5, -1},
        {"Born.DayOfRange", 1, 81, 41, -1},
        {"Born.Hour", 0, 24, 12, -1},
    };
    for (const SExpected& row : expected) {
        SCOPED_TRACE(row.column);
        const COVDataColumn* pColumn = Column("People", row.column);
        ASSERT_NE(pColumn, nullptr);
        EXPECT_TRUE(pColumn->IsReady());
        EXPECT_NEAR(pColumn->GetValueMin(), row.min, 1e-9);
        EXPECT_NEAR(pColumn->GetValueMax(), row.max, 1e-9);
        EXPECT_NEAR(pColumn->GetValueAvg(), row.avg, 1e-9);
        EXPECT_NEAR(pColumn->GetRecord()->m_dValueVariability, row.variability, 1e-6);
    }
    // Stored, so that a reload has them without a statement.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Table("People")->IsInitialised());
    EXPECT_EQ(Column("People", "Age")->GetValueMax(), 40);

    // One value only: no spread, without the mean-square formula's rounding.
    Write("UPDATE People SET Age = 5");
    ASSERT_TRUE(Column("People", "Age")->LoadStatInfo()) << m_reports.Log();
    EXPECT_EQ(Column("People", "Age")->GetRecord()->m_dValueVariability, 0);
}

// A table large enough that its columns are measured side by side, each on a connection of its own.
TEST_P(OVDataTableTest, ALargeTableIsMeasuredSideBySideAsOneAfterAnother) {
    Write("CREATE TABLE Big (N INTEGER, T TEXT, D " + std::string(IsPostgreSql() ? "DOUBLE PRECISION" : "REAL") + ")");
    Write(IsPostgreSql() ? "INSERT INTO Big SELECT n, 'x' || (n % 7), n / 4.0 FROM generate_series(1, 100000) AS n"
                         : "INSERT INTO Big WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE "
                           "n < 100000) SELECT n, 'x' || (n % 7), n / 4.0 FROM s");
    Synchronise();
    ASSERT_TRUE(Table("Big")->Init(false)) << m_reports.Log();
    // 1 .. 100000: the spread of n is the root of (n^2 - 1) / 12.
    const double dSpread = std::sqrt((1e10 - 1) / 12);
    const struct {
        const char* column;
        double min, max, avg, variability;
    } expected[] = {
        {"N", 1, 100000, 50000.5, dSpread},
        {"T", 2, 2, 2, -1},
        {"D", 0.25, 25000, 12500.125, dSpread / 4},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.column);
        const COVDataColumn* pColumn = Column("Big", row.column);
        ASSERT_NE(pColumn, nullptr);
        EXPECT_TRUE(pColumn->IsReady());
        EXPECT_DOUBLE_EQ(pColumn->GetValueMin(), row.min);
        EXPECT_DOUBLE_EQ(pColumn->GetValueMax(), row.max);
        EXPECT_DOUBLE_EQ(pColumn->GetValueAvg(), row.avg);
        EXPECT_NEAR(pColumn->GetRecord()->m_dValueVariability, row.variability, std::abs(row.variability) * 1e-6);
    }
}

// The statistics are read side by side but stored in the columns' order: a column whose statement fails ends Init
// with the columns before it measured anew and those after it as they were.
TEST_P(OVDataTableTest, AFailedStatisticsStatementStopsInitAtItsColumn) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
    // The columns go by name: Age, Born and its parts (measured another way), ID, Nick, Score, Vip.
    const CSortOVDataColumnNameArray& columns = Table("People")->GetColumns();
    const auto at = [&columns](const char* pszName) { return columns.CExtObArray::Find(columns.FindName(pszName)); };
    ASSERT_TRUE(at("Age") < at("Born.Year") && at("Born.Year") < at("ID") && at("ID") < at("Nick") &&
                at("Nick") < at("Score"))
        << "the order";
    // A field renamed behind the model's back: its column's statement fails while the column is ready.
    Write("UPDATE People SET ID = ID + 10, Age = Age + 1, Score = Score + 1");
    Write(std::string("ALTER TABLE People RENAME COLUMN ") + (IsPostgreSql() ? "nick" : "Nick") + " TO Nickname");
    EXPECT_FALSE(Table("People")->Init(true));
    EXPECT_EQ(Column("People", "Age")->GetValueMax(), 41) << "measured before the failure";
    EXPECT_EQ(Column("People", "ID")->GetValueMax(), 14) << "measured before the failure";
    EXPECT_FALSE(Column("People", "Nick")->IsReady());
    EXPECT_NE(ToLower(m_reports.Log()).find("nick"), std::string::npos) << m_reports.Log();
    EXPECT_EQ(Column("People", "Score")->GetValueMax(), 2.5) << "not measured after it";
}

// A column of a type the program does not read is passed over with a line that names it and its type; the table's
// other columns are measured and read.
TEST_P(OVDataTableTest, AColumnOfAnUnknownTypeIsPassedOverAndTheOthersWork) {
    // The server's own types, which its driver lists as texts or numbers, named by the server's names, and binary
    // data on either store.
    const struct {
        const char* column;
        const char* declared;
        const char* literal;
        const char* logged;
        bool bServerOnly;
    } cases[] = {
        {"Doc", "JSONB", "'{\"a\": 1}'", "jsonb", true},
        {"Tags", "INTEGER[]", "'{1,2}'", "_int4", true},
        {"Span", "INTERVAL", "'1 day'", "interval", true},
        {"Price", "MONEY", "'12.50'", "money", true},
        {"Ident", "UUID", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "uuid", true},
        {"Bits", IsPostgreSql() ? "BYTEA" : "BLOB", IsPostgreSql() ? "'\\x00ff'" : "x'00ff'",
         IsPostgreSql() ? "bytea" : "-2", false},
    };
    std::string strColumns = "ID INTEGER, Nick TEXT";
    std::string strValues = "1, 'one'";
    for (const auto& c : cases) {
        if (IsPostgreSql() || !c.bServerOnly) {
            strColumns += std::string(", ") + c.column + " " + c.declared;
            strValues += std::string(", ") + c.literal;
        }
    }
    Write("CREATE TABLE Things (" + strColumns + ")");
    Write("INSERT INTO Things VALUES (" + strValues + ")");
    Synchronise();
    ASSERT_NE(Table("Things"), nullptr) << m_reports.Log();
    ASSERT_TRUE(Table("Things")->Init(false)) << m_reports.Log();
    EXPECT_EQ(Table("Things")->GetColumns().GetSize(), 2);
    for (const auto& c : cases) {
        if (IsPostgreSql() || !c.bServerOnly) {
            SCOPED_TRACE(c.column);
            EXPECT_EQ(Column("Things", c.column), nullptr);
            const std::string strLine = "unknown datatype '" + std::string(c.logged) + "' of column '" +
                                        ToLower(c.column) + "' in matrix 'things'!";
            EXPECT_NE(ToLower(m_reports.Log()).find(strLine), std::string::npos) << m_reports.Log();
        }
    }
    SetKey("Things", "ID");
    EXPECT_EQ(ValueTexts(*Column("Things", "Nick")), std::vector<std::string>{"one"});
}

// A point is part of a name: a table a.b and its column e.f are each one name, in every statement of Init.
TEST_P(OVDataTableTest, NamesWithAPointAreOneName) {
    Write("CREATE TABLE \"a.b\" (K INTEGER, \"e.f\" INTEGER)");
    Write("INSERT INTO \"a.b\" VALUES (1, 10), (2, 30)");
    Synchronise();
    ASSERT_NE(Table("a.b"), nullptr) << m_reports.Log();
    ASSERT_TRUE(Table("a.b")->Init(false)) << m_reports.Log();
    const COVDataColumn* pColumn = Column("a.b", "e.f");
    ASSERT_NE(pColumn, nullptr);
    EXPECT_TRUE(pColumn->IsReady());
    EXPECT_EQ(pColumn->GetValueMax(), 30);
    EXPECT_EQ(pColumn->GetValueAvg(), 20);
}

TEST_P(OVDataTableTest, AViewReadsItsParentJoinedByItsRelationshipsAndRestricted) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false) && Table("Orders")->Init(false)) << m_reports.Log();
    COVDataTable* pView = StorePeopleOrdersView("Amount>5");
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsView());
    EXPECT_EQ(pView->GetParentTable(), Table("People"));
    EXPECT_EQ(pView->GetFromList(), Quoted("Orders") + ", " + Quoted("People"));
    EXPECT_EQ(pView->GetWhereClause(), "WHERE ((Amount>5) AND ((" + Quoted("People") + "." + Quoted("ID") + "=" +
                                           Quoted("Orders") + "." + Quoted("PersonID") + "))) ");
    ASSERT_TRUE(pView->Init(false)) << m_reports.Log();
    EXPECT_EQ(pView->GetRecordCount(), 2) << "orders 11 and 12";
    // The view takes over the columns of both tables, the date parts too, each standing for its source.
    const COVDataColumn* pAmount = Column("PeopleOrders", "Amount");
    ASSERT_NE(pAmount, nullptr);
    EXPECT_EQ(pAmount->GetParentColumn(), Column("Orders", "Amount"));
    EXPECT_EQ(pAmount->GetSQLExpression(), Column("Orders", "Amount")->GetSQLExpression());
    EXPECT_NE(Column("PeopleOrders", "Born.Year"), nullptr);
    EXPECT_NE(Column("PeopleOrders", "ID (01)"), nullptr) << "both tables' ID columns, the second made unique";
    EXPECT_EQ(Column("PeopleOrders", "Amount")->GetValueMax(), 9);

    // A parent gone from the database takes the view with it.
    Write("DROP TABLE People");
    Synchronise();
    EXPECT_FALSE(pView->IsPresent());
    EXPECT_FALSE(pView->Init(true));
}

TEST_P(OVDataTableTest, AViewNeedsItsParentAndAJoinForEachFurtherTable) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false) && Table("Orders")->Init(false)) << m_reports.Log();
    COVDataTable* pView = StorePeopleOrdersView("");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetWhereClause().rfind("WHERE ((", 0), 0u);
    pView->SetParentTable(nullptr);
    EXPECT_FALSE(pView->Init(false));
    EXPECT_NE(m_reports.Log().find("No parent matrix defined for the view PeopleOrders!"), std::string::npos);
    // Parent Orders, but the one join relates People and Orders: People is joined, so this passes; a parent
    // outside the join needs a join more.
    auto* pOther = new CDBDataTable(CDBDataTable::NewID(), "Other", FindDBDataTableSubType(1));
    ASSERT_TRUE(pOther->DBInsert());
    ASSERT_TRUE(Reload()) << m_reports.Log();
    pView = Table("PeopleOrders");
    pView->SetParentTable(Table("Other"));
    EXPECT_FALSE(pView->Init(false));
    EXPECT_NE(m_reports.Log().find("There is too few relationships to join all the mentioned tables togegher! "
                                   "(PeopleOrders)"),
              std::string::npos);
}

TEST_P(OVDataTableTest, StoredSQLOfMoreThanOneStatementIsRefusedAndNothingIsWritten) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
    CDBDataTable* pRecord = Table("People")->GetRecord();
    pRecord->m_strWhereRestrictionStr = "1=1; DELETE FROM People";
    EXPECT_FALSE(Table("People")->CalcRecordCount());
    EXPECT_NE(m_reports.Log().find("not part of one SQL statement"), std::string::npos) << m_reports.Log();
    EXPECT_EQ(Table("People")->GetRecordCount(), 4) << "the count stays as it was";
    pRecord->m_strWhereRestrictionStr = "Nick = 'a;b' OR Age > 25";
    ASSERT_TRUE(Table("People")->CalcRecordCount()) << m_reports.Log();
    EXPECT_EQ(Table("People")->GetRecordCount(), 2);

    // The analysed data are only read: a change through the program's connection fails.
    OdbcStatement statement(GetDataMiningDatabase().GetConnection());
    EXPECT_FALSE(statement.executeDirect("DELETE FROM People"));
    EXPECT_EQ(CountRows(m_writer, "People"), 4);
}

TEST_P(OVDataTableTest, ThePrimaryKeyFollowsTheStoredPositionsWithoutGaps) {
    Synchronise();
    ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
    Column("People", "Nick")->GetRecord()->m_nPrimaryKeyPosition = 2;
    Column("People", "ID")->GetRecord()->m_nPrimaryKeyPosition = 0;
    ASSERT_TRUE(Column("People", "Nick")->Update() && Column("People", "ID")->Update());
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVDataTable* pPeople = Table("People");
    ASSERT_EQ(pPeople->GetPrimaryKey().GetSize(), 2);
    EXPECT_EQ(pPeople->GetPrimaryKeyList(), Column("People", "ID")->GetSQLExpression() + ", " +
                                                Column("People", "Nick")->GetSQLExpression());
    // Written back without the gap.
    pPeople->UpdatePrimaryKeyPositions();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Column("People", "Nick")->GetRecord()->m_nPrimaryKeyPosition, 1);
    EXPECT_EQ(Column("People", "Age")->GetRecord()->m_nPrimaryKeyPosition, -1);
    COVValidator validator;
    EXPECT_TRUE(Table("People")->CheckPrimaryKeyDefined(validator, false));
    EXPECT_FALSE(Table("Orders")->CheckPrimaryKeyDefined(validator, false));
    ASSERT_EQ(validator.GetErrorCount(), 1);
    EXPECT_EQ(ToLower(validator.GetItems().GetItemAt(0)->m_strText),
              "there is no primary key defined in the matrix 'orders'!");
}

TEST_P(OVDataTableTest, TheKeyCheckFindsAMissingKeyAndDuplicatesAndOnlyThenIsTheTableUsable) {
    Write("CREATE TABLE Dup (K INTEGER, V INTEGER)");
    Write("INSERT INTO Dup VALUES (1, 1), (2, 2), (2, 3)");
    Write("CREATE TABLE Empty (K INTEGER)");
    Synchronise();
    for (const char* pszTable : {"People", "Dup", "Empty"}) {
        ASSERT_TRUE(Table(pszTable)->Init(false)) << pszTable << m_reports.Log();
    }
    EXPECT_FALSE(Table("People")->Check()) << "no key yet";
    EXPECT_NE(ToLower(m_reports.Log()).find("there is no primary key defined in the matrix 'people'!"), std::string::npos)
        << m_reports.Log();
    SetKey("People", "ID");
    SetKey("Dup", "K");
    SetKey("Empty", "K");
    EXPECT_TRUE(Table("People")->Check()) << m_reports.Log();
    COVValidator validator;
    EXPECT_FALSE(Table("Dup")->CheckPrimaryKeyUnique(validator, true));
    EXPECT_EQ(validator.GetErrorCount(), 1);
    EXPECT_FALSE(Table("Dup")->Check());
    EXPECT_NE(ToLower(m_reports.Log()).find("duplicit values found in the primary key of the matrix 'dup'!"),
              std::string::npos);
    EXPECT_FALSE(Table("Empty")->Check());
    EXPECT_NE(ToLower(m_reports.Log()).find("data table 'empty' has no rows!"), std::string::npos);
    // A check over many objects goes on: a silently collecting validator gets the failure, and the answer true.
    COVValidator collecting;
    collecting.m_bCollecting = true;
    EXPECT_TRUE(Table("Empty")->Check(collecting));
    ASSERT_EQ(collecting.GetErrorCount(), 1);
    EXPECT_EQ(ToLower(collecting.GetItems().GetItemAt(0)->m_strText), "data table 'empty' has no rows!");
    // A restriction that leaves the duplicates out makes the key unique.
    Table("Dup")->GetRecord()->m_strWhereRestrictionStr = "V < 3";
    EXPECT_TRUE(Table("Dup")->CheckPrimaryKeyUnique(validator, true)) << m_reports.Log();
}

TEST_P(OVDataTableTest, TheKeyCheckOfALargeTableShowsAnInformationWindowWhenThereIsNoProgressDialog) {
    KeyPeopleByID();
    const struct {
        int nRows;
        bool bShown;
        bool bDialog;
        int nWindows;
    } cases[] = {
        {10001, true, false, 1},
        {10000, true, false, 0},
        {10001, false, false, 0},
        {10001, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nRows) + (c.bShown ? " shown" : "") + (c.bDialog ? " dialog" : ""));
        TestProgressService progress;
        progress.m_bShown = c.bShown;
        progress.m_bDialog = c.bDialog;
        TestWaitBackend windows;
        Table("People")->GetRecord()->m_nRecordCount = c.nRows;
        COVValidator validator;
        EXPECT_TRUE(Table("People")->CheckPrimaryKeyUnique(validator, false)) << m_reports.Log();
        EXPECT_EQ(windows.m_nWindows, c.nWindows);
        EXPECT_EQ(progress.m_levels.size(), c.bDialog ? 1u : 0u);
    }
}

TEST_P(OVDataTableTest, AMultiColumnOfATextImportBecomesOneItemColumnPerMember) {
    KeyPeopleByID();
    CTxtImport description;
    description.SetColumnSeparator(';');
    auto* pTags = new CTxtImportColumn("Tags", -1, kTxtKindMemo, kTxtDateNone);
    description.GetColumns().Add(pTags);
    description.GetColumns().Add(new CTxtImportColumn("Plain", 0, kTxtKindText, kTxtDateNone));
    pTags->GetMembers().Add(new CTxtImportColumn("Colour", 1, kTxtKindText, kTxtDateNone));
    pTags->GetMembers().Add(new CTxtImportColumn("Note", 2, kTxtKindMemo, kTxtDateNone));
    pTags->GetMembers().Add(new CTxtImportColumn("Age", 3, kTxtKindInteger, kTxtDateNone));
    COVDataColumnArray columns;
    EXPECT_FALSE(Table("People")->CreateMCFields(DescribeMCFields(description), columns))
        << "the memo item has no value type";
    EXPECT_NE(m_reports.Log().find("An unknown data-type for column 'Note'!"), std::string::npos) << m_reports.Log();
    ASSERT_EQ(columns.GetSize(), 2);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const struct {
        const char* pszName;
        int nPosition;
        long nValueSubType;
    } expected[] = {{"Colour", 0, ValueSubType::String}, {"Age (01)", 2, ValueSubType::Integer}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.pszName);
        const COVDataColumn* pColumn = Column("People", e.pszName);
        ASSERT_NE(pColumn, nullptr);
        EXPECT_TRUE(pColumn->IsMCField());
        EXPECT_EQ(pColumn->GetValueSubType(), e.nValueSubType);
        EXPECT_EQ(pColumn->GetRecord()->m_strFormula, "Tags");
        EXPECT_EQ(pColumn->GetRecord()->m_nMCPosition, e.nPosition);
        EXPECT_EQ(pColumn->GetRecord()->m_nMCLength, 0);
        EXPECT_EQ(pColumn->GetRecord()->m_strMCDelimiter, ";");
    }
}

// Init measures the columns in the order of their names, and measuring a column drops the values it holds: a
// column computed from other columns reads what it read before, whether its name comes before its sources' or
// after them, after Init and after the metabase is loaded again.
TEST_P(OVDataTableTest, DerivedColumnsReadTheSameValuesAfterInitAndReloading) {
    KeyPeopleByID();
    COVDataTable* pPeople = Table("People");
    // A component of weights 1 and means 0: the sum of the sources.
    const auto sumOf = [&](const char* pszFirst, const char* pszSecond) {
        return [&, pszFirst, pszSecond](const std::string& strName) -> COVDataColumn* {
            const std::vector<COVDataColumn*> sources = {Column("People", pszFirst), Column("People", pszSecond)};
            return new COVDataColumnPCA(pPeople, strName, COVDataColumnPCA::FormatParams(0, sources, {1, 1}, {0, 0}));
        };
    };
    const struct {
        const char* pszName;
        std::function<COVDataColumn*(const std::string&)> create;
        std::vector<std::string> values;
    } cases[] = {
        // Rows in key order: Age NULL, 20, 30, 40; Score 2.5, NULL, 1.5, 0.5; Nick a, bo, bo, NULL. "Sum" is
        // measured after Score and reads its sources' values again: over Score it would read them back for "A sum".
        {"A sum", sumOf("Age", "Score"), {"NULL", "NULL", "31.5", "40.5"}},
        {"Sum", sumOf("ID", "Age"), {"NULL", "22", "33", "44"}},
        {"A count",
         [&](const std::string& strName) -> COVDataColumn* {
             auto* pColumn = new COVDataColumnQuery(pPeople, strName);
             pColumn->SetSQLQuery("SELECT COUNT(*) FROM Orders WHERE PersonID = @ID", COVValue::SubTypeInteger, false,
                                  false);
             return pColumn;
         },
         {"1", "0", "2", "0"}},
        {"A letter",
         [&](const std::string& strName) -> COVDataColumn* {
             // The server folds the fixture's names to lower case: the field goes by the name the catalog gave.
             return new COVDataColumnMCField(pPeople, strName, Column("People", "Nick")->GetName(), 0, 1, "",
                                             ValueSubType::String, "");
         },
         {"a", "b", "b", "NULL"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pszName);
        COVDataColumn* pColumn = testCase.create(testCase.pszName);
        ASSERT_TRUE(pColumn->Insert()) << m_reports.Log();
        ASSERT_TRUE(pColumn->LoadStatInfo()) << m_reports.Log();
        EXPECT_EQ(ValueTexts(*pColumn), testCase.values);
    }
    for (const bool bReload : {false, true}) {
        SCOPED_TRACE(bReload ? "reload and init" : "init");
        ASSERT_TRUE(!bReload || Reload()) << m_reports.Log();
        ASSERT_TRUE(Table("People")->Init(true, false)) << m_reports.Log();
        for (const auto& testCase : cases) {
            SCOPED_TRACE(testCase.pszName);
            COVDataColumn* pColumn = Column("People", testCase.pszName);
            ASSERT_NE(pColumn, nullptr);
            EXPECT_EQ(ValueTexts(*pColumn), testCase.values);
        }
    }
}

TEST_P(OVDataTableTest, InitShowsItsStepsAndABreakStopsTheStatistics) {
    Synchronise();
    TestProgressService progress;
    progress.m_bDialog = true;
    ASSERT_TRUE(Table("People")->Init(true, true)) << m_reports.Log();
    EXPECT_EQ(progress.m_levels, (std::vector<std::string>{"DataTable: " + Table("People")->GetName(),
                                                           "Loading attributes information"}));
    EXPECT_EQ(progress.m_nSteps, 3 + Table("People")->GetColumns().GetSize());
    progress.m_levels.clear();
    ASSERT_TRUE(Table("People")->Init(true, false)) << m_reports.Log();
    EXPECT_TRUE(progress.m_levels.empty());
    progress.m_bBreak = true;
    EXPECT_FALSE(Table("People")->Init(true, true));
    EXPECT_TRUE(Table("People")->IsInitialised()) << "only the statistics were broken off";
}

TEST(DatePartTest, PartsOfADate) {
    const SDateTime newYear{2024, 1, 1, 13, 45, 30};
    const SDate earliest{2023, 11, 15};
    struct SCase {
        long part;
        int weekStart;
        SDateTime date;
        int expected;
    };
    using C = COVDataColumn;
    const SCase cases[] = {
        // 2024-01-01 is a Monday.
        {C::DatePartDayOfWeek, 0, newYear, 1},
        {C::DatePartDayOfWeek, 6, newYear, 2},
        {C::DatePartWeekOfYear, 0, newYear, 1},
        {C::DatePartDayOfYear, 0, newYear, 1},
        {C::DatePartQuarter, 0, newYear, 1},
        {C::DatePartYear, 0, newYear, 2024},
        {C::DatePartHour, 0, newYear, 13},
        {C::DatePartMin, 0, newYear, 45},
        {C::DatePartSec, 0, newYear, 30},
        {C::DatePartDayOfYear, 0, {2024, 12, 31, 0, 0, 0}, 366},
        {C::DatePartQuarter, 0, {2024, 12, 31, 0, 0, 0}, 4},
        // Sunday 7 January closes the first week when weeks start on Monday, opens the second from Sunday.
        {C::DatePartWeekOfYear, 0, {2024, 1, 7, 0, 0, 0}, 1},
        {C::DatePartWeekOfYear, 6, {2024, 1, 7, 0, 0, 0}, 2},
        {C::DatePartDayOfRange, 0, {2024, 2, 3, 0, 0, 0}, 81},
        {C::DatePartDayOfRange, 0, {2023, 11, 14, 0, 0, 0}, 0},
        {C::DatePartMonthOfRange, 0, {2024, 2, 3, 0, 0, 0}, 4},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "part " << row.part << ", week start " << row.weekStart);
        EXPECT_EQ(ComputeDatePart(row.part, row.date, row.weekStart, earliest), row.expected);
    }
    EXPECT_FALSE(ComputeDatePart(C::DatePartNotSet, newYear, 0, earliest).has_value());
}

OV_METABASE_STORES(OVDataTableTest);

} // namespace
