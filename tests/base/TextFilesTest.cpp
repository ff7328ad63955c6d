/*
 * Runs the file helpers on real files in a temporary folder that each test makes for itself. Files
 * are written and read back in binary, so line ends and leftover bytes show up. Failing calls are
 * checked for their result and, where a target or a list of lines already existed, for leaving it
 * unchanged. The last test covers CExtStdioFile, which must be opened before it can read lines.
 */
#include "base/TextFiles.h"

#include "base/DateTime.h"
#include "base/ExtStdioFile.h"
#include "base/StringArrays.h"
#include "tests/base/ArrayItems.h"
#include "tests/base/TempFolder.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <utime.h>
#include <vector>

namespace {

TEST(TextFilesTest, LoadAppendsLinesWithoutTheirLineEnds) {
    TempFolder folder;
    // Both kinds of line end occur, two empty lines stand in the middle, and the last line has no
    // end but still counts.
    folder.WriteFile("mixed.txt", "one\r\ntwo\n\r\n\nlast");
    CExtStringArray lines;
    lines.Add("kept");
    EXPECT_TRUE(LoadTextFile(folder.Path("mixed.txt"), lines));
    EXPECT_EQ(Items(lines), (std::vector<std::string>{"kept", "one", "two", "", "", "last"}));

    EXPECT_FALSE(LoadTextFile(folder.Path("missing.txt"), lines));
    EXPECT_EQ(lines.GetSize(), 6);
}

TEST(TextFilesTest, SaveReplacesTheFileWithNewlineEndedLines) {
    TempFolder folder;
    // Longer than the new content, so a file that was not cut to its new length would show a tail.
    folder.WriteFile("out.txt", "a much longer old content\r\n");
    CExtStringArray lines;
    lines.Add("a");
    lines.Add("");
    lines.Add("b");
    EXPECT_TRUE(SaveTextFile(folder.Path("out.txt"), lines));
    EXPECT_EQ(folder.ReadFile("out.txt"), "a\n\nb\n");

    EXPECT_TRUE(SaveTextFile(folder.Path("out.txt"), CExtStringArray()));
    // No lines give an empty file, not a single newline.
    EXPECT_EQ(folder.ReadFile("out.txt"), "");
    EXPECT_FALSE(SaveTextFile(folder.Path("missing/out.txt"), lines));
}

TEST(TextFilesTest, CopiesFilesLargerThanOneBlock) {
    TempFolder folder;
    std::string data(1048576 + 3, '\0');
    // The pattern repeats every 251 bytes, which does not divide 1048576, so a block written twice
    // or in the wrong place would differ from the source.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 % 251);
    folder.WriteFile("source.bin", data);
    folder.WriteFile("target.bin", data + "old tail");

    EXPECT_TRUE(CopyFileData(folder.Path("source.bin"), folder.Path("target.bin")));
    EXPECT_EQ(folder.ReadFile("target.bin"), data);
    EXPECT_FALSE(CopyFileData(folder.Path("missing.bin"), folder.Path("target.bin")));
    // A missing source must be noticed before the existing target is touched.
    EXPECT_EQ(folder.ReadFile("target.bin"), data);
    EXPECT_FALSE(CopyFileData(folder.Path("source.bin"), folder.Path("missing/target.bin")));
}

TEST(TextFilesTest, AFailedCopyLeavesTheTargetAsItWasAndNothingBeside) {
    TempFolder folder;
    folder.WriteFile("target.bin", "old");
    std::filesystem::create_directory(folder.Path("unreadable"));
    // A folder opens for reading but every read fails: the copy breaks off after it began.
    EXPECT_FALSE(CopyFileData(folder.Path("unreadable"), folder.Path("target.bin")));
    EXPECT_EQ(folder.ReadFile("target.bin"), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    // Only target.bin and the unreadable folder; a partial copy left behind would make it three.
    EXPECT_EQ(entries, 2);
}

TEST(TextFilesTest, CopyingAFileOntoItselfKeepsIt) {
    TempFolder folder;
    folder.WriteFile("same.txt", "content");
    EXPECT_FALSE(CopyFileData(folder.Path("same.txt"), folder.Path("same.txt")));
    // Leaves the folder and enters it again by name: the same file under another spelling, which
    // comparing the path texts would miss.
    EXPECT_FALSE(
        CopyFileData(folder.Path("same.txt"),
                     folder.Path("./../") + std::filesystem::path(folder.Path()).filename().string() + "/same.txt"));
    EXPECT_EQ(folder.ReadFile("same.txt"), "content");
}

TEST(TextFilesTest, GivesSizeAndLocalLastWriteTime) {
    TempFolder folder;
    folder.WriteFile("f.txt", "12345");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // Months count from 0, so this is February, and the date is a leap day.
    local.tm_mon = 1;
    local.tm_mday = 29;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    // Lets mktime work out whether daylight saving time applies, so the test holds in any time
    // zone.
    local.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&local);
    const utimbuf times{stamp, stamp};
    ASSERT_EQ(::utime(folder.Path("f.txt").c_str(), &times), 0);

    SDateTime lastWrite;
    std::uint64_t size = 0;
    ASSERT_TRUE(GetFileInfo(folder.Path("f.txt"), lastWrite, size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(lastWrite.Format(), "29.2.2024 13:45:30");
    EXPECT_FALSE(GetFileInfo(folder.Path("missing"), lastWrite, size));
    // A folder exists but is refused like a missing file.
    EXPECT_FALSE(GetFileInfo(folder.Path(), lastWrite, size));
}

TEST(ExtStdioFileTest, ReadsLinesAgainAfterRewinding) {
    TempFolder folder;
    folder.WriteFile("f.txt", "first\r\n\nthird");
    CExtStdioFile file;
    std::string line;
    // Reading without an open file throws, whereas the end of a file merely returns false.
    EXPECT_THROW(file.ReadString(line), CFileException);
    ASSERT_TRUE(file.Open(folder.Path("f.txt"), CExtStdioFile::modeRead));
    std::vector<std::string> lines;
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "", "third"}));
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "first");
    EXPECT_FALSE(file.Open(folder.Path("missing"), CExtStdioFile::modeRead));
    // The failed Open also ends the use of the file that was open before.
    EXPECT_FALSE(file.IsOpen());
}

} // namespace
