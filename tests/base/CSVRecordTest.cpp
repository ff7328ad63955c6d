/*
 * Checks that FormatCSVRecord joins fields with commas, ends the record with CRLF and quotes a
 * field for a comma, quote or line break, but not for an apostrophe, semicolon or tab.
 */
#include "base/CSVRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CSVRecordTest, QuotesOnlyTheFieldsThatNeedIt) {
    const struct {
        std::vector<std::string> fields;
        const char* pszRecord;
    } cases[] = {
        {{"a", "1.5", ""}, "a,1.5,\r\n"},
        {{"x, y"}, "\"x, y\"\r\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {{"two\nlines", "cr\r"}, "\"two\nlines\",\"cr\r\"\r\n"},
        {{"</script>", "a'b;c\td"}, "</script>,a'b;c\td\r\n"},
        {{}, "\r\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszRecord);
        EXPECT_EQ(FormatCSVRecord(test.fields), test.pszRecord);
    }
}

} // namespace
