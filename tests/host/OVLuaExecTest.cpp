/*
 * Two table-driven tests cover the way from a Lua error text to a file that may be opened.
 * FindErrorLocation splits the text into a file and a line, both as strings, and
 * IsEditableErrorFile judges such a file against the main script and the files that were running.
 * The second test works on real files, because its answers depend on what exists and where a link
 * leads.
 */
#include "host/OVLuaExec.h"

#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FindErrorLocationTest, MessagesOfTheInterpreter) {
    struct Case {
        const char* message;
        bool found;
        const char* file;
        const char* line;
    };
    // Lua shortens a long chunk name to one starting with "...". For that row the bare file name
    // is expected in the main script's folder: /scripts/main.lua and .../very/long/name.lua give
    // /scripts/name.lua.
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
        // The strings are compared only for a found location, so the empty ones in the other rows
        // are never looked at.
        ASSERT_EQ(FindErrorLocation(c.message, "/scripts/main.lua", file, line), c.found);
        if (c.found) {
            EXPECT_EQ(file, c.file);
            EXPECT_EQ(line, c.line);
        }
    }
}

// An error's text is the script's to choose ("error('/etc/x:1: y', 0)"), so the editor opens only the script's own
// files and those whose code was running.
TEST(IsEditableErrorFileTest, OnlyTheScriptsOwnFiles) {
    TempFolder folder;
    folder.WriteFile("job/main.lua", "");
    folder.WriteFile("job/lib/helper.lua", "");
    folder.WriteFile("shared/loaded.lua", "");
    folder.WriteFile("secret.txt", "");
    // The link lies in the script's folder but its target does not, and the target decides:
    // job/link.lua is refused.
    std::filesystem::create_symlink(folder.Path("secret.txt"), folder.Path("job/link.lua"));
    const std::string script = folder.Path("job/main.lua");
    // The second path is spelled with ".." while its case asks for the plain form, so a comparison
    // of the bare texts would not match them.
    const std::vector<std::string> running = {script, folder.Path("shared/../shared/loaded.lua")};
    struct Case {
        std::string file;
        bool editable;
    };
    const Case cases[] = {
        {script, true},
        {folder.Path("job/lib/helper.lua"), true},
        {folder.Path("shared/loaded.lua"), true},
        {folder.Path("secret.txt"), false},
        {folder.Path("job/../secret.txt"), false},
        {folder.Path("job/link.lua"), false},
        {folder.Path("job/missing.lua"), false},
        {folder.Path("job/lib"), false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(IsEditableErrorFile(c.file, script, running), c.editable);
    }
}
