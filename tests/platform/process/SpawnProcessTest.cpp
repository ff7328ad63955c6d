#include "platform/process/SpawnProcess.h"

#include "tests/base/TempFolder.h"
#include "tests/support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Started programs that end at once are reaped without anybody asking, however they were started: a program that
// starts hundreds of poolers holds none of them as a zombie.
TEST(SpawnProcessTest, StartedProgramsAreReapedWhenTheyEnd) {
    TempFolder folder;
    const std::string program = folder.Path("ends-at-once");
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::vector<StartedProgram> detached;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(SpawnProcess(program, {}));
        std::optional<StartedProgram> started = SpawnDetached(program, {}, {folder.Path(), {}});
        ASSERT_TRUE(started);
        detached.push_back(*started);
    }
    // A child leaves the process table as its waiter reaps it, a moment before the waiter marks it ended: both are
    // waited for.
    const auto allEnded = [&detached] {
        return std::all_of(detached.begin(), detached.end(),
                           [](const StartedProgram& started) { return started.HasEnded(); });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!ChildrenNamed("ends-at-once").empty() || !allEnded()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ChildrenNamed("ends-at-once").empty()) << "ended children left unreaped";
    for (const StartedProgram& started : detached) {
        EXPECT_TRUE(started.HasEnded()) << started.ProcessID();
    }
}

// A program started while this one ignores SIGXFSZ (as ovexec and the pooler do, so that a write past the file-size
// limit fails instead of ending them) gets the signal's default back, however it was started: the disposition it
// starts with, as the system shows it (the mask of ignored signals in its status), has the bit clear.
TEST(SpawnProcessTest, StartedProgramsGetTheDefaultFileSizeSignal) {
    TempFolder folder;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    const auto script = [&folder](const std::string& name) {
        return std::vector<std::string>{"-c", "grep SigIgn /proc/$$/status > " + folder.Path(name) + ".part && mv " +
                                                  folder.Path(name) + ".part " + folder.Path(name)};
    };
    const bool bPlain = SpawnProcess("/bin/sh", script("plain"));
    const bool bDetached = SpawnDetached("/bin/sh", script("detached"), {folder.Path(), {}}).has_value();
    sigaction(SIGXFSZ, &previous, nullptr);
    ASSERT_TRUE(bPlain);
    ASSERT_TRUE(bDetached);
    for (const char* pszWay : {"plain", "detached"}) {
        SCOPED_TRACE(pszWay);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(folder.Path(pszWay)) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(folder.Path(pszWay));
        std::string label;
        std::string mask;
        file >> label >> mask;
        ASSERT_EQ(label, "SigIgn:");
        const unsigned long long nIgnored = std::stoull(mask, nullptr, 16);
        EXPECT_EQ(nIgnored >> (SIGXFSZ - 1) & 1, 0u) << mask;
    }
}

} // namespace
