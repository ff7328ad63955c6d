/*
 * Checks how command line items are split into prefix and value, and how they are gathered while
 * parsing. The prefix is compared without regard to case and only at the start of the item, and
 * everything after it is the value, further colons included.
 */
#include "base/ExtCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtCommandLineInfoTest, TakesTheValueAfterAPrefixOfAnyCase) {
    struct Case {
        const char *item;
        const char *prefix;
        bool taken;
        const char *value;
    };
    constexpr Case kCases[] = {
        {"dsn:MyBase", "DSN:", true, "MyBase"},
        {"DSN:", "DSN:", true, ""},
        {"TimeLog:/tmp/t:1.log", "timelog:", true, "/tmp/t:1.log"},
        {"DSN", "DSN:", false, "before"},
        {"xDSN:a", "DSN:", false, "before"},
        {"", "DSN:", false, "before"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.item);
        // The marker shows that a failed match leaves the output alone, while "DSN:" does match
        // and sets it to empty.
        std::string value = "before";
        EXPECT_EQ(CExtCommandLineInfo::TakeSwitchValue(c.item, c.prefix, value), c.taken);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ExtCommandLineInfoTest, CollectsEveryItemAndTheWholeLine) {
    CExtCommandLineInfo info;
    info.ParseParam("Quiet", true, false);
    info.ParseParam("Input:/home/u/a b.lua", true, false);
    info.ParseParam("plain", false, true);
    // A space follows each item, the last one too.
    EXPECT_EQ(info.m_strCommandLine, "Quiet Input:/home/u/a b.lua plain ");
    ASSERT_EQ(info.m_arrItems.GetSize(), 3);
    EXPECT_EQ(info.m_arrItems[1], "Input:/home/u/a b.lua");
    EXPECT_EQ(info.m_arrItems[2], "plain");
}

} // namespace
