#include "persist/DumpField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DumpFieldTest, EveryValueReadsBackEqualFromItsEscapedField) {
    struct Case {
        const char* value;
        const char* field;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"O'Neil, Jr.", "O'Neil\\, Jr."},
        {"first\r\nsecond\nthird\r", "first\\r\\nsecond\\nthird\\r"},
        {"C:\\data\\x41", "C:\\\\data\\\\x41"},
        {"a||b;c", "a||b;c"},
        // Only the field NULL itself is the null text; a text that reads so is written with an escape.
        {"NULL", "\\x4EULL"},
        {"null", "\\x6Eull"},
        {"NULLS", "NULLS"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string field = EscapeDumpField(c.value);
        EXPECT_EQ(field, c.field);
        EXPECT_FALSE(IsNullDumpField(field));
        EXPECT_EQ(SplitDumpLine(field).size(), 1u);
        EXPECT_EQ(UnescapeDumpField(field), c.value);
    }
    EXPECT_TRUE(IsNullDumpField("NuLl"));
}

TEST(DumpFieldTest, LinesSplitOnlyAtUnescapedCommas) {
    const std::string line = "1," + EscapeDumpField("a,b\\") + ",," + EscapeDumpField("c");
    const std::vector<std::string_view> fields = SplitDumpLine(line);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(UnescapeDumpField(fields[1]), "a,b\\");
    EXPECT_EQ(fields[2], "");
    EXPECT_EQ(fields[3], "c");
}

// Fields of older dumps hold no escapes: their backslashes stand for themselves unless they begin one of the
// escapes above.
TEST(DumpFieldTest, UnknownEscapesAndCutEscapesStayAsWritten) {
    EXPECT_EQ(UnescapeDumpField("C:\\Data\\Files"), "C:\\Data\\Files");
    EXPECT_EQ(UnescapeDumpField("end\\"), "end\\");
    EXPECT_EQ(UnescapeDumpField("\\x4"), "\\x4");
    EXPECT_EQ(UnescapeDumpField("\\xZZ"), "\\xZZ");
}

} // namespace
