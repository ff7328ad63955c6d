/*
 * Scripts that create and fill a table are written for several SQL platforms and checked line by
 * line. The writers append to a string array, which Items turns into a vector, and the tests
 * address the lines by position: three header lines come first, then the statements. The platform
 * decides the case and quoting of names, the column types and whether a statement ends with a
 * semicolon or is followed by a GO line, which shifts the positions after it.
 */
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "persist/SQLPlatform.h"
#include "tests/base/ArrayItems.h"
#include "tests/persist/TestRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CreateCase {
    int platform;
    std::string idDefinition; // {T} the table name as the platform writes it, {I} the ID column
    std::string primaryKey;
    // When true, statements carry no semicolon and each is followed by a line " GO".
    bool batchSeparator;
};

// Puts the names into an expected text: "{T}_pk" with the table "abc" becomes "abc_pk". The search
// starts again from the beginning after each replacement, so neither name may contain its own
// marker.
std::string Fill(std::string text, const std::string& table, const std::string& id) {
    for (std::size_t at; (at = text.find("{T}")) != std::string::npos;) {
        text.replace(at, 3, table);
    }
    for (std::size_t at; (at = text.find("{I}")) != std::string::npos;) {
        text.replace(at, 3, id);
    }
    return text;
}

// Each platform's names, ID type, terminator and primary key; the CREATE holds the column that only an INSERT
// writes.
TEST(TableScriptTest, CreateTableFollowsThePlatform) {
    const std::string table = CTestRecord::TableName();
    const std::string id = CTestRecord::IDColumnName();
    const CreateCase cases[] = {
        {kSQLPlatformPostgreSQL, "CREATE TABLE {T} (\"{I}\" integer NOT NULL, \"name\" text",
         "ALTER TABLE {T} ADD CONSTRAINT {T}_pk PRIMARY KEY (\"{I}\");", false},
        {kSQLPlatformSQLServer, "CREATE TABLE {T} ({I} INTEGER NOT NULL, Name VARCHAR(255)",
         "CREATE UNIQUE INDEX {T}_pk_idx ON {T} ({I})", true},
        {kSQLPlatformOther, "CREATE TABLE {T} ({I} INTEGER NOT NULL, Name VARCHAR",
         "CREATE UNIQUE INDEX {T}_pk_idx ON {T} ({I});", false},
        {kSQLPlatformSQLite, "CREATE TABLE {T} ({I} INTEGER NOT NULL, Name TEXT",
         "CREATE UNIQUE INDEX {T}_pk_idx ON {T} ({I});", false},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.platform);
        // PostgreSQL statements use lower-case names, so the expected names are lowered too. The
        // header comment keeps the table name as it is.
        const bool postgres = c.platform == kSQLPlatformPostgreSQL;
        const std::string scriptTable = postgres ? ToLowerAscii(table) : table;
        const std::string scriptID = postgres ? ToLowerAscii(id) : id;
        CTestRecordDatabase database;
        CExtStringArray lines;
        ASSERT_TRUE(database.m_records.WriteCreateTableScript(lines, c.platform));
        const std::vector<std::string> all = Items(lines);
        // Three header lines, the CREATE and the key statement make 5; two GO lines make it 7.
        ASSERT_EQ(all.size(), c.batchSeparator ? 7u : 5u);
        EXPECT_EQ(all[1], "/****** Table:  " + table + "  ******/");
        // Only the start of the CREATE is compared, as the columns after the name are left open.
        EXPECT_EQ(all[3].rfind(Fill(c.idDefinition, scriptTable, scriptID), 0), 0u) << all[3];
        EXPECT_NE(all[3].find(postgres ? "\"taskid\"" : "TaskID"), std::string::npos);
        EXPECT_EQ(all[3].back(), c.batchSeparator ? ')' : ';');
        // The GO line after the CREATE at position 3 takes position 4 and moves the key statement
        // to 5.
        const std::size_t key = c.batchSeparator ? 5 : 4;
        EXPECT_EQ(all[key], Fill(c.primaryKey, scriptTable, scriptID));
        if (c.batchSeparator) {
            EXPECT_EQ(all[4], " GO");
            EXPECT_EQ(all[6], " GO");
        }
    }
}

// The data script empties the table and inserts every valid row, without the insert-only columns; an empty
// table gets its DELETE only.
TEST(TableScriptTest, DataScriptInsertsTheValidRows) {
    CTestRecordDatabase database;
    CExtStringArray empty;
    ASSERT_TRUE(database.m_records.WriteTableDataScript(empty, kSQLPlatformSQLServer));
    EXPECT_EQ(Items(empty), (std::vector<std::string>{"", "/****** Table:  " + CTestRecord::TableName() + "  ******/",
                                                      "", "DELETE FROM " + CTestRecord::TableName(), " GO"}));

    for (long nID : {1, 2, 3}) {
        CTestRecord* pRecord = database.NewRecord(nID);
        // Row 2 is the invalid one and must not appear in the script.
        pRecord->m_bValid = nID != 2;
        // A value is set so that the column's absence below cannot be due to an empty field.
        pRecord->m_nTaskID = 77;
        database.m_records.AddSorted(pRecord);
    }
    CExtStringArray lines;
    ASSERT_TRUE(database.m_records.WriteTableDataScript(lines, kSQLPlatformPostgreSQL));
    const std::vector<std::string> all = Items(lines);
    // Three header lines, the DELETE, a blank line and two INSERTs.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[3], "DELETE FROM " + ToLowerAscii(CTestRecord::TableName()) + ";");
    EXPECT_EQ(all[4], "");
    for (const std::string& insert : {all[5], all[6]}) {
        EXPECT_EQ(insert.rfind("INSERT INTO " + ToLowerAscii(CTestRecord::TableName()) + " (\"" +
                                   ToLowerAscii(CTestRecord::IDColumnName()) + "\", \"name\"",
                               0),
                  0u)
            << insert;
        EXPECT_EQ(insert.find("taskid"), std::string::npos);
        EXPECT_EQ(insert.back(), ';');
    }
    // The rows follow in ID order, with 3 directly after 1.
    EXPECT_NE(all[5].find("VALUES(1, 'Record 1'"), std::string::npos) << all[5];
    EXPECT_NE(all[6].find("VALUES(3, 'Record 3'"), std::string::npos) << all[6];
}

} // namespace
