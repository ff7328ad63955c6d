/*
 * Checks what ReportDBFailure writes to the log and puts in a message box, both read back through
 * a ReportCapture that keeps gathering until it is cleared.
 */
#include "persist/DBFailure.h"

#include "base/QuietMode.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(DBFailureTest, LogsMessageStatementsAndDriverTextAndShowsTheMessageUnlessQuiet) {
    ReportCapture reports;
    // The empty second statement leaves no line in the log, and the driver text is split at its
    // line break, each part getting its own tab.
    ReportDBFailure("Error adding row to table 'taTask'!", {"INSERT INTO taTask (TaskID) VALUES (1)", ""},
                    "[23000] duplicate key\n[01000] statement ended");
    EXPECT_EQ(reports.Log(), "Error adding row to table 'taTask'!\n"
                             "\tINSERT INTO taTask (TaskID) VALUES (1)\n"
                             "\t[23000] duplicate key\n"
                             "\t[01000] statement ended\n");
    EXPECT_EQ(reports.Boxes(), std::vector<std::string>{"Error adding row to table 'taTask'!"});

    reports.Clear();
    g_bQuietMode = true;
    ReportDBFailure("Error deleting rows from table 'tiHypothesis'!", {}, {});
    g_bQuietMode = false;
    // Quiet mode is off again here, so only the last argument, false, keeps this box away.
    ReportDBFailure("Error querying Max ID in table 'taTask' (maxID)!", {}, {}, false);
    EXPECT_EQ(reports.Log(), "Error deleting rows from table 'tiHypothesis'!\n"
                             "Error querying Max ID in table 'taTask' (maxID)!\n");
    EXPECT_TRUE(reports.Boxes().empty());
}

} // namespace
