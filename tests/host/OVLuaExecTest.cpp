#include "host/OVLuaExec.h"

#include <gtest/gtest.h>

TEST(FindErrorLocationTest, MessagesOfTheInterpreter) {
    struct Case {
        const char* message;
        bool found;
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"/home/u/s.lua:12: attempt to call a nil value", true, "/home/u/s.lua", "12"},
        {"s.lua:3: '=' expected near 'x'", true, "s.lua", "3"},
        {".../very/long/name.lua:7: boom", true, "/scripts/name.lua", "7"},
        {"error loading module 'm' from file './m.lua':\n\t./m.lua:2: syntax error", true, "./m.lua", "2"},
        {"attempt to index a nil value", false, "", ""},
        {"[C]: in ?", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string file, line;
        ASSERT_EQ(FindErrorLocation(c.message, "/scripts/main.lua", file, line), c.found);
        if (c.found) {
            EXPECT_EQ(file, c.file);
            EXPECT_EQ(line, c.line);
        }
    }
}
