#include "persist/SortDBObjectArray.h"

#include "base/ExtStdioFile.h"
#include "base/SortedMaps.h"
#include "persist/DBColumnArray.h"
#include "persist/DatabaseMode.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/persist/TestRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SortDBObjectArrayTest : public RecordStoreTest {
protected:
    void InsertRow(long nID) {
        Run("INSERT INTO " + Quoted(CTestRecord::TableName()) + " (" + Quoted(CTestRecord::IDColumnName()) +
            ") VALUES (" + std::to_string(nID) + ")");
    }
};

// New IDs follow the largest ID even when smaller ones are free; the search tells where a missing ID belongs.
TEST_P(SortDBObjectArrayTest, NewIDsFollowTheLargestLoadedID) {
    ASSERT_TRUE(m_records.DBLoadTable()) << m_reports.Log();
    EXPECT_EQ(m_records.GetSize(), 0);
    EXPECT_EQ(m_records.GetNewID(), 1);

    for (long nID : {41, 3, 17}) {
        InsertRow(nID);
    }
    ASSERT_TRUE(m_records.DBLoadTable()) << m_reports.Log();
    ASSERT_EQ(m_records.GetSize(), 3);
    EXPECT_EQ(m_records.GetNewID(), 42);
    struct Case {
        long nID;
        bool found;
        int index;
    };
    for (const Case& c :
         {Case{3, true, 0}, Case{41, true, 2}, Case{10, false, 1}, Case{50, false, 3}, Case{1, false, 0}}) {
        SCOPED_TRACE(c.nID);
        int nIndex = -1;
        EXPECT_EQ(m_records.FindIndexByID(c.nID, nIndex), c.found);
        EXPECT_EQ(nIndex, c.index);
    }
    EXPECT_EQ(m_records.FindByID(17), m_records.GetAt(1));
    EXPECT_EQ(m_records.FindByID(18), nullptr);
    EXPECT_EQ(m_reports.Log(), "");
}

TEST_P(SortDBObjectArrayTest, AMissingTableFailsItsLoadWithTheDriversText) {
    Run("DROP TABLE " + Quoted(CTestRecord::TableName()));
    EXPECT_FALSE(m_records.DBLoadTable());
    const std::string log = m_reports.Log();
    EXPECT_NE(log.find("\n\tSELECT " + Quoted(CTestRecord::IDColumnName()) + ", "), std::string::npos) << log;
    ASSERT_EQ(m_reports.Boxes().size(), 1u);
    EXPECT_EQ(log.rfind(m_reports.Boxes()[0] + "\n\tSELECT", 0), 0u) << log;
}

// Schema changes on a table that holds rows: a column added with a default fills every row, then it is
// dropped again; deletes by a condition leave the records in memory alone.
TEST_P(SortDBObjectArrayTest, AColumnIsAddedToAFilledTableAndDroppedAgain) {
    for (long nID : {1, 2, 3}) {
        CTestRecord* record = m_database.NewRecord(nID);
        record->m_nAmount = static_cast<std::int32_t>(nID * 10);
        ASSERT_TRUE(record->DBInsert()) << m_reports.Log();
    }
    ASSERT_TRUE(m_records.AddColumn("Extra", m_database.GetSQLIntegerName(), "7", true)) << m_reports.Log();
    EXPECT_EQ(Count(Quoted("Extra") + " = 7"), 3);
    ASSERT_TRUE(m_records.DropColumn("Extra")) << m_reports.Log();

    EXPECT_TRUE(m_records.DeleteRows(Quoted("Amount") + " > 15"));
    EXPECT_EQ(Count(""), 1);
    EXPECT_TRUE(m_records.DeleteAllRows());
    EXPECT_EQ(Count(""), 0);
    EXPECT_EQ(m_records.GetSize(), 3);
    EXPECT_EQ(m_reports.Log(), "");
}

// Type names and defaults go into the statements as text, so text that is no type name or literal is refused
// before anything runs.
TEST_P(SortDBObjectArrayTest, SchemaStatementsRefuseWhatIsNoTypeOrLiteral) {
    struct Case {
        const char* column;
        const char* type;
        const char* defaultValue;
    };
    const Case cases[] = {
        {"Bad", "INTEGER; DROP TABLE x", ""},
        {"Bad", "INTEGER", "0; DELETE FROM x"},
        {"Bad column", "INTEGER", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::string(" / ") + c.defaultValue);
        m_reports.Clear();
        EXPECT_FALSE(m_records.AddColumn(c.column, c.type, c.defaultValue, false));
        const std::string message =
            "Error creating column '" + std::string(c.column) + "' in table '" + CTestRecord::TableName() + "'!";
        EXPECT_EQ(m_reports.Log().rfind(message + "\n\tALTER TABLE ", 0), 0u) << m_reports.Log();
        EXPECT_EQ(m_reports.Boxes().size(), 1u);
    }
    m_reports.Clear();
    EXPECT_FALSE(m_records.AddColumnEx("Bad", "INTEGER; DROP TABLE x", "", false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_EQ(Count(""), 0);
}

// With SendCommit the table and its index are made in one transaction: when the index fails, no table stays.
TEST_P(SortDBObjectArrayTest, ATableAndItsIndexAreMadeTogetherUnderSendCommit) {
    CSortTestRecordArray other(m_database);
    other.SetTable(901, "tmOther" + std::to_string(getpid()));
    Run("DROP TABLE IF EXISTS " + Quoted(other.GetTableName()));
    // An index of that name exists already, on the records' table.
    Run("CREATE INDEX " + Quoted(other.GetTableName() + "_pk_idx") + " ON " + Quoted(CTestRecord::TableName()) + " (" +
        Quoted("Amount") + ")");

    m_database.m_bSendCommit = true;
    EXPECT_FALSE(other.CreateTable(true));
    EXPECT_FALSE(m_database.TableExists(other.GetTableName()));
    const std::string log = m_reports.Log();
    EXPECT_EQ(log.rfind("Error creating table '" + other.GetTableName() + "'!\n\tCREATE TABLE ", 0), 0u) << log;
    EXPECT_NE(log.find("\n\tCREATE UNIQUE INDEX "), std::string::npos) << log;

    m_reports.Clear();
    EXPECT_TRUE(other.CreateTable(false)) << m_reports.Log();
    EXPECT_TRUE(m_database.TableExists(other.GetTableName()));
    Run("DROP TABLE " + Quoted(other.GetTableName()));
}

// The records of an owner go into the same table of another database, which is always an embedded store here.
TEST_P(SortDBObjectArrayTest, ValidRowsAreExportedIntoAnotherDatabase) {
    for (long nID : {1, 2, 3}) {
        CTestRecord* record = AddAwkwardRecord(m_database, nID);
        record->m_bValid = nID != 2;
        ASSERT_TRUE(record->DBInsert()) << m_reports.Log();
    }
    TempFolder targetFolder;
    CTestRecordDatabase target;
    target.SetUseConnectionString(true);
    target.SetConnectionString(
        *SqliteConnectionString(targetFolder.Path("target.db"), SqliteOpen::CreateIfMissing, 2000));
    ASSERT_TRUE(target.DBInit());

    EXPECT_FALSE(m_records.ExportRows(target, nullptr));
    EXPECT_EQ(m_reports.Log().rfind("Error exporting row to table '" + CTestRecord::TableName() +
                                        "'!\n\tINSERT INTO \"" + CTestRecord::TableName() + "\"",
                                    0),
              0u)
        << m_reports.Log();

    m_reports.Clear();
    CreateTestRecordTable(target);
    EXPECT_TRUE(m_records.ExportRows(target, nullptr)) << m_reports.Log();
    ASSERT_TRUE(target.m_records.DBLoadTable()) << m_reports.Log();
    ASSERT_EQ(target.m_records.GetSize(), 2);
    EXPECT_TRUE(SameRecord(*m_records.GetAt(0), *target.m_records.GetAt(0)));
    EXPECT_TRUE(SameRecord(*m_records.GetAt(2), *target.m_records.GetAt(1)));
    target.m_records.DeleteAll();
}

// A dump is imported into a metabase with its IDs shifted: each record is stored as it is read; a cancel keeps
// what was stored and frees the rest.
TEST_P(SortDBObjectArrayTest, AMappedDumpIsStoredWithShiftedIDsUntilCancelled) {
    const std::string path = m_folder.Path("records.dump");
    {
        CTestRecordDatabase source;
        for (long nID : {1, 2, 3}) {
            source.m_records.Add(AddAwkwardRecord(source, nID));
        }
        CExtStdioFile file;
        ASSERT_TRUE(file.Open(path, CExtStdioFile::modeWrite | CExtStdioFile::modeCreate));
        ASSERT_TRUE(source.m_records.WriteDump(file, nullptr));
        file.Close();
    }
    CTextLongReverseMap offsets("offsets");
    offsets.SetAt(CTestRecord::IDColumnName(), 100);
    int nAsked = 0;
    bool bCancelled = false;
    CExtStdioFile file;
    ASSERT_TRUE(file.Open(path, CExtStdioFile::modeRead));
    // Three asks while reading, then one before each record is stored: the third record is never stored.
    EXPECT_TRUE(m_records.ImportDumpMapped(
        file, offsets, [&] { return ++nAsked == 6; }, bCancelled));
    EXPECT_TRUE(bCancelled);
    ASSERT_EQ(m_records.GetSize(), 2);
    EXPECT_EQ(m_records.GetAt(0)->GetID(), 101);
    EXPECT_EQ(m_records.GetAt(1)->GetID(), 102);
    EXPECT_EQ(Count(""), 2);
    EXPECT_EQ(Count(Quoted(CTestRecord::IDColumnName()) + " = 102"), 1);
    // With the flag set nothing more is read.
    EXPECT_TRUE(m_records.ImportDumpMapped(file, offsets, {}, bCancelled));
    EXPECT_EQ(m_reports.Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, SortDBObjectArrayTest, ::testing::ValuesIn(kStores), StoreName);

// A dump section written and read back gives equal records, whatever their texts hold.
TEST(SortDBObjectArrayDumpTest, ADumpRoundTripsAwkwardValues) {
    TempFolder folder;
    ReportCapture reports;
    const std::string path = folder.Path("records.dump");
    CTestRecordDatabase written;
    written.m_records.Add(AddAwkwardRecord(written, 1));
    CTestRecord* second = AddAwkwardRecord(written, 2);
    second->m_strName = "null";
    second->m_strNotice = "ends with a line break\r\n";
    second->m_strCode = "";
    second->m_dRatio = 1.0 / 3.0;
    second->m_birth.Set(1999, 12, 31);
    second->m_stamp.Set(2000, 2, 29, 23, 59, 58);
    second->m_pParent = written.m_records.GetAt(0);
    written.m_records.Add(second);
    CTestRecord* third = AddAwkwardRecord(written, 3);
    third->m_strName = "a||b,\\x41";
    third->m_dRatio = -1e-7;
    third->m_bValid = false;
    written.m_records.Add(third);

    // An invalid record is left out of the section.
    CExtStdioFile file;
    ASSERT_TRUE(file.Open(path, CExtStdioFile::modeWrite | CExtStdioFile::modeCreate));
    ASSERT_TRUE(written.m_records.WriteDump(file, nullptr));
    file.Close();
    EXPECT_EQ(folder.ReadFile("records.dump").rfind(CTestRecord::TableName() + ": 2\n", 0), 0u);
    third->m_bValid = true;
    ASSERT_TRUE(file.Open(path, CExtStdioFile::modeWrite | CExtStdioFile::modeCreate));
    ASSERT_TRUE(written.m_records.WriteDump(file, nullptr));
    file.Close();
    const std::string content = folder.ReadFile("records.dump");
    EXPECT_EQ(content.rfind(CTestRecord::TableName() + ": 3\n", 0), 0u) << content;
    EXPECT_EQ(content.substr(content.size() - 2), "\n\n");

    CTestRecordDatabase read;
    ASSERT_TRUE(file.Open(path, CExtStdioFile::modeRead));
    ASSERT_TRUE(read.m_records.ImportDump(file));
    ASSERT_EQ(read.m_records.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRecord(*written.m_records.GetAt(i), *read.m_records.GetAt(i)));
    }
    EXPECT_EQ(read.m_records.GetAt(1)->m_pParent, read.m_records.GetAt(0));
    EXPECT_EQ(reports.Log(), "");
}

TEST(SortDBObjectArrayDumpTest, ASectionOfAnotherTableOrWithTooFewRowsIsRefused) {
    TempFolder folder;
    ReportCapture reports;
    struct Case {
        const char* name;
        std::string content;
        int records; // read into the array before the import stopped
    };
    const Case cases[] = {
        {"another table", "tsBoolType: 1\n1,No\n\n", 0},
        {"too few rows", CTestRecord::TableName() + ": 3\n1,One\n2,Two\n", 2},
        {"no header", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteFile("section.dump", c.content);
        CTestRecordDatabase read;
        CExtStdioFile file;
        ASSERT_TRUE(file.Open(folder.Path("section.dump"), CExtStdioFile::modeRead));
        EXPECT_FALSE(read.m_records.ImportDump(file));
        EXPECT_EQ(read.m_records.GetSize(), c.records);
    }
    EXPECT_TRUE(reports.Boxes().empty());
}

// A dump row with fewer fields than columns gives the missing ones what an empty field gives.
TEST(SortDBObjectArrayDumpTest, MissingFieldsReadAsEmptyFields) {
    TempFolder folder;
    folder.WriteFile("short.dump", CTestRecord::TableName() + ": 1\n5,Five\n\n");
    CTestRecordDatabase read;
    CExtStdioFile file;
    ASSERT_TRUE(file.Open(folder.Path("short.dump"), CExtStdioFile::modeRead));
    ASSERT_TRUE(read.m_records.ImportDump(file));
    ASSERT_EQ(read.m_records.GetSize(), 1);
    const CTestRecord& record = *read.m_records.GetAt(0);
    EXPECT_EQ(record.GetID(), 5);
    EXPECT_EQ(record.m_strName, "Five");
    EXPECT_EQ(record.m_strNotice, "");
    EXPECT_EQ(record.m_nAmount, 0);
    EXPECT_FALSE(record.m_bFlag);
    EXPECT_EQ(record.m_birth.Format(), GetCurrentDate().Format());
    EXPECT_EQ(record.m_pParent, nullptr);
}

} // namespace
