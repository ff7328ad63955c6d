/*
 * Checks how a holder token is built and judged. An identity is read as four words, of which the
 * cases use host, boot, process ID and start in that order; a token adds one more. The judging
 * cases take this process's own identity and swap single words, so each verdict hangs on the word
 * changed.
 */
#include "platform/process/ProcessHolder.h"

#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

// Counts from 0: in "h b 12 99" index 2 gives "12". An index past the end gives the last word,
// since a failed read leaves it unchanged.
std::string Word(const std::string& text, int nIndex) {
    std::istringstream stream(text);
    std::string word;
    for (int i = 0; i <= nIndex; ++i) {
        stream >> word;
    }
    return word;
}

TEST(ProcessHolderTest, TokensOfOneProcessDifferButNameItsIdentity) {
    const std::string identity = GetOwnProcessIdentity();
    ASSERT_FALSE(identity.empty());
    const std::string first = NewHolderToken();
    const std::string second = NewHolderToken();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(identity + " ", 0), 0u);
    // 17 is the separating space plus 16 characters, as in the "00000000000000ff" used below.
    EXPECT_EQ(first.size(), identity.size() + 17);
}

TEST(ProcessHolderTest, AHolderOfThisMachineIsJudgedByItsProcess) {
    const std::string self = GetOwnProcessIdentity();
    const std::string host = Word(self, 0);
    const std::string zombie = EndedProcessIdentity(false);
    const struct {
        const char* pszCase;
        std::string holder;
        HolderLife life;
    } cases[] = {
        {"this process", self, HolderLife::Alive},
        {"this process's token", NewHolderToken(), HolderLife::Alive},
        {"a process that was killed", EndedProcessIdentity() + " 00000000000000ff", HolderLife::Dead},
        {"a killed process not yet reaped", zombie, HolderLife::Dead},
        {"this process's ID with another start", host + " " + Word(self, 1) + " " + Word(self, 2) + " 1",
         HolderLife::Dead},
        {"an earlier boot of this machine", host + " earlier-boot " + Word(self, 2) + " " + Word(self, 3),
         HolderLife::Dead},
        {"another machine", "elsewhere " + Word(self, 1) + " " + Word(self, 2) + " " + Word(self, 3),
         HolderLife::Unknown},
        {"no token", "", HolderLife::Unknown},
        {"a text that names no process", host + " " + Word(self, 1) + " x y", HolderLife::Unknown},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        EXPECT_EQ(JudgeHolder(test.holder), test.life) << test.holder;
    }
    // Reaps the zombie only after the loop, which needs it still unreaped; word 2 is its process
    // ID.
    waitpid(static_cast<pid_t>(std::stol(Word(zombie, 2))), nullptr, 0);
}

} // namespace
