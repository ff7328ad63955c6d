#include "platform/process/ProcFile.h"

#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A read that fails after the open (a folder's, as that of a process that ended since) answers empty instead of
// throwing out of the caller, as a process identity taken of a pooler that ends at once would.
TEST(ProcFileTest, ReadsTheWholeFileAndAnswersEmptyWhenItCannotBeRead) {
    TempFolder folder;
    const struct {
        const char* pszCase;
        std::string path;
        bool bRead;
    } cases[] = {
        {"this process's stat", "/proc/self/stat", true},
        {"a folder", folder.Path(""), false},
        {"a missing file", folder.Path("missing"), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        std::string text;
        EXPECT_NO_THROW(text = ReadProcFile(test.path));
        EXPECT_EQ(!text.empty(), test.bRead);
    }
    EXPECT_EQ(ReadProcFile("/proc/self/stat").rfind(std::to_string(getpid()) + " (", 0), 0u);
}

} // namespace
