/*
 * Checks the SQL fragments, dump line, column definitions and ID offsets that a column array
 * produces for one row. The fixture binds each column to one of its own members before adding it,
 * so the expected texts follow from the member values at its end. The database handed to the array
 * is never opened.
 */
#include "persist/DBColumnArray.h"

#include "base/SortedMaps.h"
#include "persist/DBColumn.h"
#include "persist/DBDatabase.h"

#include <gtest/gtest.h>

namespace {

// The columns of a parameter row: the ID, a name, a memo that is not loaded, a Boolean, and an indirect
// reference to a task.
class ColumnArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_columns.SetTableName("tpParamsDB");
        Add(new CDBColumnID("ParamsID", 0), &m_id);
        Add(new CDBColumn("Name", kDBKindText), &m_name);
        Add(new CDBColumn("Notice", kDBKindMemo, 0, true), &m_notice);
        Add(new CDBColumn("boolValue", kDBKindBoolean), &m_flag);
        Add(new CDBColumnRefIndirect("TaskID", "taTask", 1), &m_task);
    }

    void Add(CDBColumn* column, const DBValuePointer& member) {
        ASSERT_TRUE(column->Bind(member));
        m_columns.AddColumn(column);
    }

    CDBDatabase m_database;
    CDBColumnArray m_columns{&m_database};
    long m_id = 3;
    std::string m_name = "O'Neil, Jr.";
    std::string m_notice = "line1\r\nline2";
    bool m_flag = true;
    std::int32_t m_task = 0;
};

TEST_F(ColumnArrayTest, ListsLeaveOutWhatTheyAreAskedToLeaveOut) {
    EXPECT_EQ(m_columns.GetIDColumn(), m_columns.GetColumn(0));
    EXPECT_EQ(m_columns.GetColumnList(false), "ParamsID, Name, boolValue, TaskID");
    EXPECT_EQ(m_columns.GetColumnList(true), "ParamsID, Name, Notice, boolValue, TaskID");
    EXPECT_EQ(m_columns.GetValueList(true), "3, 'O''Neil, Jr.', 'line1||line2', 1, 0");
    // The first flag lets in the ID column and the second the memo that is not loaded, so false,
    // false starts at Name and skips Notice.
    EXPECT_EQ(m_columns.GetAssignmentList(false, false), "Name = 'O''Neil, Jr.', boolValue = 1, TaskID = 0");
    EXPECT_EQ(m_columns.GetAssignmentList(true, true),
              "ParamsID = 3, Name = 'O''Neil, Jr.', Notice = 'line1||line2', boolValue = 1, TaskID = 0");
    EXPECT_EQ(m_columns.GetPlaceholderList(false), "?, ?, ?, ?");
    EXPECT_EQ(m_columns.GetParameterAssignmentList(false, true), "Name = ?, Notice = ?, boolValue = ?, TaskID = ?");
}

TEST_F(ColumnArrayTest, DumpLineHoldsNoCommaOrLineBreakInsideAValue) {
    // The comma gets a backslash and the memo's CR and LF become written escapes, so a record
    // stays on one line. Unlike in SQL, the quote is not doubled and the Boolean reads Y.
    EXPECT_EQ(m_columns.FormatDumpLine(), "3,O'Neil\\, Jr.,line1\\r\\nline2,Y,0");
}

TEST_F(ColumnArrayTest, ColumnDefinitionsFollowTheScriptDialect) {
    // Dialect 1 quotes and lower-cases the names and turns the Boolean into a smallint; the other
    // two keep the names as given and use BIT.
    EXPECT_EQ(m_columns.GetColumnDefinitions(true, 1),
              "\"paramsid\" integer, \"name\" text, \"notice\" text, \"boolvalue\" smallint, \"taskid\" integer");
    EXPECT_EQ(m_columns.GetColumnDefinitions(false, 3),
              "Name VARCHAR(255), Notice VARCHAR(MAX), boolValue BIT, TaskID INTEGER");
    EXPECT_EQ(m_columns.GetColumnDefinitions(false, 0), "Name VARCHAR, Notice MEMO, boolValue BIT, TaskID INTEGER");
}

TEST_F(ColumnArrayTest, IDOffsetsGoToTheColumnsOfTheMappedTables) {
    CTextLongReverseMap offsets("offsets");
    // The key differs in case from ParamsID and still matches. TaskID gets its offset through its
    // table taTask, while Name has no entry and stays at 0.
    offsets.SetAt("paramsid", 100);
    offsets.SetAt("taTask", 50);
    m_columns.ApplyIDOffsets(offsets);
    EXPECT_EQ(m_columns.GetColumn(0)->GetIDOffset(), 100);
    EXPECT_EQ(m_columns.GetColumn(1)->GetIDOffset(), 0);
    EXPECT_EQ(m_columns.GetColumn(4)->GetIDOffset(), 50);
}

} // namespace
