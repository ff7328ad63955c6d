/*
 * Exercises a store that keeps registry-like keys as INI files, where a list of names becomes a
 * path below a configuration folder and each value sits under a section in that file. The first
 * two tests check path rules alone, without touching the disk. The others each make their own
 * temporary folder, so they share no files, open a key in it, and compare either what the profile
 * reads back or what is left on disk. Later tests cover hand-edited text, parallel writers and
 * paths that cannot hold a key file.
 */
#include "platform/registry/ConfigFileProfile.h"

#include "tests/platform/registry/EnvOverride.h"
#include "tests/platform/registry/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The last name becomes the file and the ones before it become folders, giving
// Software/Orveda/Orveda Common.ini with the space kept.
const std::vector<std::string> kCommonKey = {"Software", "Orveda", "Orveda Common"};

// Throws on a refused key, so no caller dereferences an empty optional. On a writer thread of the
// concurrency test the exception would end the whole program, as nothing there catches it.
ConfigFileProfile OpenKey(const TempConfigFolder& folder, const std::vector<std::string>& names = kCommonKey) {
    std::optional<ConfigFileProfile> key = ConfigFileProfile::open(folder.path(), names);
    if (!key)
        throw std::runtime_error("key refused");
    return *key;
}

} // namespace

TEST(ConfigFileProfile, UserConfigFolderFollowsTheEnvironment) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_CONFIG_HOME wins. Unset, empty or relative, it gives way to .config under
    // HOME, and if HOME is not absolute either, the answer is an empty path.
    const Case cases[] = {
        {"/tmp/cfg", "/home/u", "/tmp/cfg"},
        {nullptr, "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {"relative/cfg", "/home/u", "/home/u/.config"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, so unset variables get a
        // printable text here.
        SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        // Both overrides end with the loop's pass, so every row starts from the original
        // environment. A null value removes the variable, which differs from setting it to an
        // empty text.
        EnvOverride configHome("XDG_CONFIG_HOME", c.configHome);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(ConfigFileProfile::userConfigFolder(), fs::path(c.expected));
    }
}

TEST(ConfigFileProfile, KeyNamesMapToAFileInsideTheConfigFolder) {
    std::optional<ConfigFileProfile> key = ConfigFileProfile::open("/cfg", kCommonKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->filePath(), fs::path("/cfg/Software/Orveda/Orveda Common.ini"));

    struct Case {
        const char* why;
        fs::path folder;
        std::vector<std::string> names;
    };
    // Each name must be exactly one path component, since a dot, a parent step or a slash could
    // lead to another place. The zero-byte row passes the length 3 explicitly; without it the
    // string would end after "a" and be a valid name.
    const Case refused[] = {
        {"relative folder", "cfg", kCommonKey},
        {"no folder", "", kCommonKey},
        {"no key", "/cfg", {}},
        {"empty name", "/cfg", {"Software", "", "x"}},
        {"dot", "/cfg", {"Software", "."}},
        {"parent", "/cfg", {"Software", ".."}},
        {"slash", "/cfg", {"Software", "../../etc/passwd"}},
        {"zero byte", "/cfg", {"Software", std::string("a\0b", 3)}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(ConfigFileProfile::open(c.folder, c.names));
    }
}

TEST(ConfigFileProfile, AwkwardTextsRoundTrip) {
    struct Case {
        std::string section;
        std::string name;
        std::string value;
        std::string expected;
    };
    // Only the "Zero" row expects something other than what it wrote: its 12 bytes are cut at the
    // first zero byte, leaving "kept". "Backslashes" holds a real backslash followed by n, which
    // must not come back as a line break. "Empty" must read as a present, empty value, not as a
    // missing one.
    const Case cases[] = {
        {"General", "Plain", "value", "value"},
        {"General", "Empty", "", ""},
        {"General", "Specials", "a=b [c] ;d #e", "a=b [c] ;d #e"},
        {"General", "Breaks", "one\r\ntwo\nthree\r", "one\r\ntwo\nthree\r"},
        {"General", "Backslashes", "C:\\n\\r\\", "C:\\n\\r\\"},
        {"General", "Blanks", "  padded\t ", "  padded\t "},
        {"General", "Letters", "Čeština ěščřžýáíé", "Čeština ěščřžýáíé"},
        {"General", "Zero", std::string("kept\0dropped", 12), "kept"},
        {"General", "name=with=equals", "1", "1"},
        {"General", "[looks like a section]", "2", "2"},
        {"General", ";looks like a comment", "3", "3"},
        {"General", "#also a comment", "4", "4"},
        {"General", "", "default value", "default value"},
        {"odd]section=", "Value", "5", "5"},
        {"", "Value", "6", "6"},
    };
    TempConfigFolder folder;
    // All rows are written before any is read, so a text that damages its neighbours' lines shows
    // up too. A new profile is opened for each call, so no state held in one object can answer for
    // the file.
    for (const Case& c : cases)
        ASSERT_TRUE(OpenKey(folder).writeValue(c.section, c.name, c.value)) << c.name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.name);
        EXPECT_EQ(OpenKey(folder).readValue(c.section, c.name), c.expected);
    }
}

TEST(ConfigFileProfile, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    TempConfigFolder folder;
    ConfigFileProfile key = OpenKey(folder);
    ASSERT_TRUE(key.writeValue("General", "RecentDSN", "a"));
    // Matches the existing section and name despite the case, so it replaces the value on the
    // existing line instead of adding a second one.
    ASSERT_TRUE(key.writeValue("GENERAL", "recentdsn", "b"));
    ASSERT_TRUE(key.writeValue("Prepro", "Limit", "7"));
    EXPECT_EQ(key.readValue("general", "RECENTDSN"), "b");
    EXPECT_EQ(folder.readFile("Software/Orveda/Orveda Common.ini"), "[General]\nRecentDSN=b\n\n[Prepro]\nLimit=7\n");
}

TEST(ConfigFileProfile, MissingKeyReadsNothingAndIsNotCreated) {
    TempConfigFolder folder;
    ConfigFileProfile key = OpenKey(folder);
    EXPECT_FALSE(key.readValue("General", "DateFormat"));
    EXPECT_FALSE(key.deleteValue("General", "DateFormat"));
    EXPECT_FALSE(key.deleteSection("General"));
    // Even the folders leading to the key file must not appear after a read or a failed delete.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConfigFileProfile, DeletesAnswerWhetherThereWasSomethingToDelete) {
    TempConfigFolder folder;
    ConfigFileProfile key = OpenKey(folder);
    ASSERT_TRUE(key.writeValue("General", "A", "1"));
    ASSERT_TRUE(key.writeValue("General", "B", "2"));
    ASSERT_TRUE(key.writeValue("Prepro", "C", "3"));

    EXPECT_TRUE(key.deleteValue("General", "a"));
    EXPECT_FALSE(key.deleteValue("General", "A"));
    // B exists at this point, but under General, so a delete has to respect the section.
    EXPECT_FALSE(key.deleteValue("Missing", "B"));
    EXPECT_FALSE(key.readValue("General", "A"));
    EXPECT_EQ(key.readValue("General", "B"), "2");

    EXPECT_TRUE(key.deleteSection("general"));
    EXPECT_FALSE(key.deleteSection("General"));
    EXPECT_FALSE(key.readValue("General", "B"));
    EXPECT_EQ(key.readValue("Prepro", "C"), "3");
}

TEST(ConfigFileProfile, HandEditedFileIsReadAndKeptOnWrite) {
    TempConfigFolder folder;
    // The two General sections differ only in case and read as one, and the later DateFormat=1
    // wins over the earlier 2. Values must come back without the carriage return of their line
    // ends. Lost follows a header with no closing bracket and Stray precedes any header, so
    // neither can be read.
    folder.writeFile("Software/Orveda/Orveda Common.ini", "Stray=before any section\r\n"
                                                          "; a comment\r\n"
                                                          "[General]\r\n"
                                                          "DateFormat=2\r\n"
                                                          "not a value line\r\n"
                                                          "\r\n"
                                                          "[Broken\r\n"
                                                          "Lost=1\r\n"
                                                          "[Prepro]\r\n"
                                                          "Limit=5\r\n"
                                                          "[general]\r\n"
                                                          "PlaySound=0\r\n"
                                                          "DateFormat=1\r\n");
    ConfigFileProfile key = OpenKey(folder);
    EXPECT_EQ(key.readValue("General", "DateFormat"), "1");
    EXPECT_EQ(key.readValue("General", "PlaySound"), "0");
    EXPECT_EQ(key.readValue("Prepro", "Limit"), "5");
    EXPECT_FALSE(key.readValue("Broken", "Lost"));
    EXPECT_FALSE(key.readValue("", "Stray"));

    // Adding one value rewrites a file with repeated sections, and the values read before must
    // survive it.
    ASSERT_TRUE(key.writeValue("Prepro", "Other", "6"));
    EXPECT_EQ(key.readValue("General", "DateFormat"), "1");
    EXPECT_EQ(key.readValue("General", "PlaySound"), "0");
    EXPECT_EQ(key.readValue("Prepro", "Limit"), "5");
}

TEST(ConfigFileProfile, ConcurrentWritersKeepEveryValueAndLeaveNoTemporaryFile) {
    TempConfigFolder folder;
    constexpr int kWriters = 8;
    constexpr int kValuesEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // Every write changes the same file, so two overlapping writes could lose one of their 200
        // values. The number w is copied because the loop goes on changing it, while the folder
        // may be a reference because all threads are joined before it is destroyed.
        writers.emplace_back([&folder, w] {
            for (int i = 0; i < kValuesEach; ++i)
                OpenKey(folder).writeValue("Writer" + std::to_string(w), "V" + std::to_string(i), std::to_string(i));
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    ConfigFileProfile key = OpenKey(folder);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValuesEach; ++i)
            EXPECT_EQ(key.readValue("Writer" + std::to_string(w), "V" + std::to_string(i)), std::to_string(i));
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(key.filePath().parent_path()))
        files.push_back(entry.path().filename());
    // Comparing the whole listing catches any leftover file, whatever its name.
    EXPECT_EQ(files, std::vector<fs::path>{"Orveda Common.ini"});
}

TEST(ConfigFileProfile, WriteFailsWithoutHarmWhereTheKeyCannotBeStored) {
    TempConfigFolder folder;
    // A file where the key's folder should be.
    folder.writeFile("Software", "not a folder");
    EXPECT_FALSE(OpenKey(folder).writeValue("General", "A", "1"));
    EXPECT_EQ(folder.readFile("Software"), "not a folder");

    // A key file that cannot be read is never replaced.
    fs::create_directories(folder.path() / "Other" / "Key.ini");
    // A directory at the key file's path exists but cannot be read as a file, whatever rights the
    // user running the test has.
    ConfigFileProfile unreadable = OpenKey(folder, {"Other", "Key"});
    EXPECT_FALSE(unreadable.writeValue("General", "A", "1"));
    EXPECT_TRUE(fs::is_directory(unreadable.filePath()));
}

// A FIFO in a key's place would hold the program until someone wrote into it; it reads as a key that cannot be
// read, and it stays in place. When the read does wait, opening the FIFO's other end releases it.
TEST(ConfigFileProfile, AKeyThatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempConfigFolder folder;
    const ConfigFileProfile key = OpenKey(folder);
    // mkfifo creates only the last path component, so the folders must be there first.
    fs::create_directories(key.filePath().parent_path());
    ASSERT_EQ(::mkfifo(key.filePath().c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the read runs on its
    // own thread and this one can time out.
    auto read = std::async(std::launch::async, [&key] { return key.readValue("General", "A").has_value(); });
    if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // A non-fatal failure lets the test go on to free the reader. Returning here would hang,
        // because the destructor of a future from std::async waits for its thread. O_NONBLOCK
        // keeps this open from blocking in turn if no reader is there.
        ADD_FAILURE() << "the read waits for a writer";
        ::close(::open(key.filePath().c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(read.get());
    EXPECT_FALSE(key.readDocument());
    EXPECT_FALSE(key.writeValue("General", "A", "1"));
    EXPECT_TRUE(fs::is_fifo(key.filePath()));
}
