/*
 * Runs each message rule with quiet mode off and on and compares the captured log and list of
 * boxes with a table of six cases. Afterwards it checks the formatting of a message with an ID on
 * its own.
 */
#include "persist/data/RecordMessages.h"

#include "base/QuietMode.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecordMessagesTest, EachRuleLogsAndShowsAsItSays) {
    struct Case {
        RecordMessageRule rule;
        bool quiet;
        bool logged;
        bool boxed;
    };
    const Case cases[] = {
        {RecordMessageRule::LoggedAndBoxed, false, true, true},
        {RecordMessageRule::LoggedAndBoxed, true, true, false},
        {RecordMessageRule::BoxedEvenWhenQuiet, false, false, true},
        {RecordMessageRule::BoxedEvenWhenQuiet, true, true, false},
        {RecordMessageRule::Boxed, false, false, true},
        {RecordMessageRule::Boxed, true, false, false},
    };
    ReportCapture reports;
    for (const Case& test : cases) {
        // Rule value r gives 2r with quiet mode off and 2r + 1 with it on, so each case has its
        // own trace number.
        SCOPED_TRACE(static_cast<int>(test.rule) * 2 + test.quiet);
        reports.Clear();
        g_bQuietMode = test.quiet;
        ShowRecordMessage(test.rule, "Row 7 cannot be deleted!");
        // The flag is global; left on, it would carry over into later tests in the same program.
        g_bQuietMode = false;
        EXPECT_EQ(reports.Log(), test.logged ? "Row 7 cannot be deleted!\n" : "");
        EXPECT_EQ(reports.Boxes(),
                  test.boxed ? std::vector<std::string>{"Row 7 cannot be deleted!"} : std::vector<std::string>{});
    }
    EXPECT_EQ(FormatRecordMessage("Could not find the referenced parent matrix (ID= %d)!", 99),
              "Could not find the referenced parent matrix (ID= 99)!");
}

} // namespace
