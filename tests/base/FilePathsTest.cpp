#include "base/FilePaths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* parent;
    const char* lastComponent;
    const char* withoutExtension;
    bool relative;
};

// clang-format off
constexpr PathCase kPathCases[] = {
    // path                     folder               fileName  parent            last      withoutExtension       relative
    {"/home/ov/data/f.mdb",     "/home/ov/data",     "f.mdb",  "/home/ov/data",  "f.mdb",  "/home/ov/data/f",     false},
    {"/home/ov/Tools/",         "/home/ov/Tools",    "",       "/home/ov",       "Tools",  "/home/ov/Tools/",     false},
    {"/home/ov/Tools",          "/home/ov",          "Tools",  "/home/ov",       "Tools",  "/home/ov/Tools",      false},
    {"/f.mdb",                  "/",                 "f.mdb",  "/",              "f.mdb",  "/f",                  false},
    {"/tmp/",                   "/tmp",              "",       "/",              "tmp",    "/tmp/",               false},
    {"/",                       "/",                 "",       ".",              "",       "/",                   false},
    {"/opt/ov/../data/",        "/opt/ov/../data",   "",       "/opt/ov/..",     "data",   "/opt/ov/.",           false},
    {"../lib/x.y/file",         "../lib/x.y",        "file",   "../lib/x.y",     "file",   "../lib/x",            true},
    {"..",                      ".",                 "..",     ".",              "..",     ".",                   true},
    {"./f.txt",                 ".",                 "f.txt",  ".",              "f.txt",  "./f",                 true},
    {"data/README",             "data",              "README", "data",           "README", "data/README",         true},
    {"README",                  ".",                 "README", ".",              "README", "README",              true},
    {"a\\b.txt",                "a",                 "b.txt",  "a",              "b.txt",  "a\\b",                true},
    {"",                        ".",                 "",       "",               "",       "",                    true},
    {"E:\\a\\b\\",              "E:\\a\\b",          "",       "E:\\a",          "b",      "E:\\a\\b\\",          false},
    {"E:\\a",                   "E:",                "a",      "E:",             "a",      "E:\\a",               false},
};
// clang-format on

TEST(FilePathsTest, SplitsPathsOfEveryForm) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFolder(c.path), c.folder);
        EXPECT_EQ(ExtractFileName(c.path), c.fileName);
        EXPECT_EQ(ExtractParentFolder(c.path), c.parent);
        EXPECT_EQ(ExtractLastComponent(c.path), c.lastComponent);
        EXPECT_EQ(RemoveFileExtension(c.path), c.withoutExtension);
        EXPECT_EQ(IsRelativePath(c.path), c.relative);
    }
}

TEST(FilePathsTest, AddsTheSeparatorOnlyWhereMissing) {
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(AddTrailingBackslash("/a"), "/a/");
    EXPECT_EQ(AddTrailingBackslash("/a/"), "/a/");
    EXPECT_EQ(AddTrailingBackslash("a\\"), "a\\");
}

TEST(FilePathsTest, StripsAFolderPrefixWithEitherSeparator) {
    EXPECT_EQ(StripFolderPrefix("/a/b/c.txt", "/a"), "b/c.txt");
    EXPECT_EQ(StripFolderPrefix("/a\\b", "/a/"), "b");
    EXPECT_EQ(StripFolderPrefix("/A/b", "/a"), "/A/b");
    EXPECT_EQ(StripFolderPrefix("/ab", "/a"), "/ab");
    EXPECT_EQ(StripFolderPrefix("/a", "/a"), "/a");
    EXPECT_EQ(StripFolderPrefix("x", ""), "x");
}

TEST(FilePathsTest, MakesValidFileNames) {
    std::string text = "a:b?c";
    EXPECT_TRUE(MakeValidFileName(text));
    EXPECT_EQ(text, "a-b c");
    text = "<x>|*\"/\\ok";
    MakeValidFileName(text);
    EXPECT_EQ(text, "{x}-----ok");
    // Control characters would split or hide a name in listings and logs; UTF-8 letters stay.
    text = std::string("a\nb\rc\td") + '\0' + "e\x1f\x7f\xc5\xa1";
    MakeValidFileName(text);
    EXPECT_EQ(text, "a-b-c-d-e--\xc5\xa1");
    // The invisible characters become hyphens too: the bidirectional controls, which can make a name show another
    // extension than it has, the other format characters (a byte order mark, zero widths, a soft hyphen, a tag) and
    // the C1 controls; the characters beside them in the code table stay.
    for (const char* invisible :
         {"\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066",     "\u2067",
          "\u2068", "\u2069", "\uFEFF", "\u200B", "\u200D", "\u2060", "\u00AD", "\u206F", "\U000E0041", "\u0085"}) {
        text = std::string("a") + invisible + "txt.exe";
        MakeValidFileName(text);
        EXPECT_EQ(text, "a-txt.exe") << invisible;
    }
    text = "\u061B\u2029\u202F\u2065\u00AC\uFEFE\uFFFC\U0001F600";
    MakeValidFileName(text);
    EXPECT_EQ(text, "\u061B\u2029\u202F\u2065\u00AC\uFEFE\uFFFC\U0001F600");
    // Each byte that is not part of well-formed UTF-8 becomes a hyphen: a stray continuation or lead byte, an
    // overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short.
    struct Case {
        const char* text;
        const char* valid;
    };
    constexpr Case kMalformed[] = {
        {"a\x80"
         "b",
         "a-b"},
        {"a\xff"
         "b",
         "a-b"},
        {"a\xc0\xaf"
         "b",
         "a--b"},
        {"a\xed\xa0\x80"
         "b",
         "a---b"},
        {"a\xf4\x90\x80\x80"
         "b",
         "a----b"},
        {"a\xe2\x82", "a--"},
        {"a\xc5"
         "b",
         "a-b"},
    };
    for (const Case& test : kMalformed) {
        text = test.text;
        MakeValidFileName(text);
        EXPECT_EQ(text, test.valid) << test.text;
    }
}

TEST(FilePathsTest, ResolvesPathsAgainstABaseFolder) {
    struct Case {
        const char* path;
        const char* base;
        const char* full;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {"f.mdb",        "/data/ov",  "/data/ov/f.mdb"},
        {"f.mdb",        "/data/ov/", "/data/ov/f.mdb"},
        {"./f.mdb",      "/data/ov",  "/data/ov/f.mdb"},
        {"../f.mdb",     "/data/ov",  "/data/f.mdb"},
        {"../f.mdb",     "/data/ov/", "/data/f.mdb"},
        {"../f.mdb",     "/data",     "/f.mdb"},
        {"../../f.mdb",  "/data/ov",  "/data/../f.mdb"},
        {"/etc/f.mdb",   "/data/ov",  "/etc/f.mdb"},
        {"//srv/f.mdb",  "/data/ov",  "//srv/f.mdb"},
        {"",             "/data/ov",  "/data/ov/"},
        // Without a named folder to climb from, ".." is left for the system.
        {"../f.mdb",     "/",         "/../f.mdb"},
        {"../f.mdb",     ".",         "./../f.mdb"},
        {"../f.mdb",     "",          "../f.mdb"},
        {"f.mdb",        "",          "./f.mdb"},
        {"./f.mdb",      "",          "f.mdb"},
        {"",             "",          "./"},
        // Paths stored with drives keep their meaning.
        {"\\f.mdb",      "D:\\data",  "D:\\f.mdb"},
        {"E:\\f.mdb",    "D:\\data",  "E:\\f.mdb"},
        {"..\\f.mdb",    "D:\\data",  "D:/f.mdb"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.base);
        EXPECT_EQ(MakeFullPath(c.path, c.base), c.full);
    }
}

} // namespace
