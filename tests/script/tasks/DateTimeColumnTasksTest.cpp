// Tasks over date-time columns as a script meets them: tests/scripts/column_tasks.lua run by ovexec makes a
// category per value of each date-time column, and a CF and a 4ft task over it run in the pooler. The categories
// are the days and times the store holds (a time with zone in the session's zone), and every frequency is what a
// plain count over the rows gives.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/model/AnalysedDataStore.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The session zone of the server's connections (libpq reads PGTZ): not UTC, so that a value shown in another
// zone than the session's is seen.
constexpr const char* kSessionZone = "Asia/Tokyo";

// One row of Events: its date-time values as SQL literals, the digits that a category of each holds, and Paid.
struct SEventRow {
    int nID;
    const char* date;
    const char* stamp;
    const char* stampWithZone;
    const char* dateKey;
    const char* stampKey;
    int nPaid;
};

// Late in the evening of the last day of a year, midnight after it, and a leap day; the time with zone is given in
// UTC, nine hours before the session's time, which its key shows.
constexpr SEventRow kRows[] = {
    {1, "2025-12-31", "2025-12-31 23:00:00", "2025-12-31 14:00:00+00", "20251231", "20251231230000", 1},
    {2, "2025-12-31", "2025-12-31 23:00:00", "2025-12-31 14:00:00+00", "20251231", "20251231230000", 0},
    {3, "2026-01-01", "2026-01-01 00:00:00", "2025-12-31 15:00:00+00", "20260101", "20260101", 1},
    {4, "2024-02-29", "2024-02-29 12:30:15", "2024-02-29 03:30:15+00", "20240229", "20240229123015", 1},
    {5, "2026-01-01", "2025-12-31 23:00:00", "2025-12-31 14:00:00+00", "20260101", "20251231230000", 1},
};

// A column of Events, its SQL type and the key of each row in it.
struct SDateColumn {
    const char* name;
    const char* type;
    const char* SEventRow::*key;
    bool bServerOnly;
};

constexpr SDateColumn kColumns[] = {
    {"D", "DATE", &SEventRow::dateKey, false},
    {"T", "TIMESTAMP", &SEventRow::stampKey, false},
    {"Z", "TIMESTAMPTZ", &SEventRow::stampKey, true},
};

class DateTimeColumnTasksTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        setenv("PGTZ", kSessionZone, 1);
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string strColumns;
        for (const SDateColumn& column : Columns())
            strColumns += std::string(", ") + column.name + " " + column.type;
        Write("CREATE TABLE Events (ID INTEGER" + strColumns + ", Paid INTEGER)");
        for (const SEventRow& row : kRows) {
            std::string strValues = std::to_string(row.nID) + ", '" + row.date + "', '" + row.stamp + "'";
            if (IsPostgreSql())
                strValues += std::string(", '") + row.stampWithZone + "'";
            Write("INSERT INTO Events VALUES (" + strValues + ", " + std::to_string(row.nPaid) + ")");
        }
        g_OVMetabase.Clear();
        setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("OV_TEST_METABASE_CONNECT");
        AnalysedDataStoreTest::TearDown();
        unsetenv("PGTZ");
    }

    std::vector<SDateColumn> Columns() const {
        std::vector<SDateColumn> columns;
        for (const SDateColumn& column : kColumns)
            if (IsPostgreSql() || !column.bServerOnly)
                columns.push_back(column);
        return columns;
    }
};

// What the script logs for a column when its categories are the keys of the rows, counted row by row: the lines in
// their order, and the rules in any.
void AddExpectedLines(const SDateColumn& column, std::vector<std::string>& lines, std::multiset<std::string>& rules) {
    std::map<std::string, std::vector<const SEventRow*>> rowsOfKey;
    for (const SEventRow& row : kRows)
        rowsOfKey[row.*column.key].push_back(&row);
    const std::string strName = column.name;
    std::string strCategories;
    std::string strCells;
    for (const auto& [key, rows] : rowsOfKey) {
        strCategories += (strCategories.empty() ? "" : " ") + key;
        strCells += (strCells.empty() ? "" : " ") + std::to_string(rows.size());
    }
    lines.insert(lines.end(),
                 {"categories: " + strName + " " + strCategories, "status: Histogram " + strName + " Solved",
                  "status: Rules " + strName + " Solved", "histogram: " + strName + " " + strCells});
    for (const auto& [key, rows] : rowsOfKey) {
        for (int nPaid = 0; nPaid <= 1; ++nPaid) {
            int a = 0, b = 0, c = 0, d = 0;
            for (const SEventRow& row : kRows) {
                const bool bKey = row.*column.key == key;
                const bool bPaid = row.nPaid == nPaid;
                (bKey ? (bPaid ? a : b) : (bPaid ? c : d)) += 1;
            }
            if (a > 0)
                rules.insert("rule: " + strName + " " + key + " " + std::to_string(nPaid) + " " + std::to_string(a) +
                             " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d));
        }
    }
}

TEST_P(DateTimeColumnTasksTest, CategoriesHoldTheStoredDaysAndTimesAndTasksCountTheirRows) {
    std::string strColumns;
    std::vector<std::string> expected;
    std::multiset<std::string> expectedRules;
    for (const SDateColumn& column : Columns()) {
        strColumns += (strColumns.empty() ? "" : ",") + std::string(column.name);
        AddExpectedLines(column, expected, expectedRules);
    }
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/column_tasks.lua",
                                     "-ScriptParam:table=Events", "-ScriptParam:columns=" + strColumns});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, expected);
    std::multiset<std::string> rules;
    for (const std::string& line : run.logTexts)
        if (const std::size_t at = line.find("rule: "); at != std::string::npos)
            rules.insert(line.substr(at));
    EXPECT_EQ(rules, expectedRules);
}

OV_METABASE_STORES(DateTimeColumnTasksTest);

} // namespace
