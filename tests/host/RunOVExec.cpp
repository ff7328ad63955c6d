#include "tests/host/RunOVExec.h"
#include "tests/support/SuiteLoginTimeout.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunResult::Logged(const std::string& text) const {
    for (const std::string& line : logTexts)
        if (line == text)
            return true;
    return false;
}

bool RunResult::LoggedMatching(const std::string& pattern) const {
    const std::regex expression(pattern);
    for (const std::string& line : logTexts)
        if (std::regex_match(line, expression))
            return true;
    return false;
}

namespace {

constexpr char kCommonSettings[] = "Software/Orveda/Orveda Common.ini";

bool LogHasLineEnding(const std::string& logPath, const std::string& end) {
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);)
        if (line.ends_with(end))
            return true;
    return false;
}

} // namespace

RunResult RunOVExec(const std::vector<std::string>& arguments, const RunSetup& setup) {
    char folderTemplate[] = "/tmp/ovexec-run-XXXXXX";
    const std::filesystem::path folder = mkdtemp(folderTemplate);
    const std::string logPath = (folder / "app.log").string();
    const std::string errorPath = (folder / "stderr.txt").string();
    // The suite's login timeout, unless the run brings settings of its own that the programs share.
    std::vector<std::pair<std::string, std::string>> files = {
        {kCommonSettings, "[General]\nODBCLoginTimeout=" + std::to_string(kSuiteLoginTimeoutSeconds) + "\n"}};
    for (const auto& file : setup.settingsFiles) {
        if (file.first == kCommonSettings)
            files.clear();
    }
    files.insert(files.end(), setup.settingsFiles.begin(), setup.settingsFiles.end());
    for (const auto& [relative, content] : files) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << content;
    }

    std::vector<std::string> items = setup.launcher;
    items.push_back(setup.program);
    items.insert(items.end(), arguments.begin(), arguments.end());
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const std::string& argument) { return argument.starts_with("-AppLog:"); }))
        items.push_back("-AppLog:" + logPath);
    std::vector<char*> argv;
    for (std::string& item : items)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    // No real display, whatever the test run has: the program runs headless, or in an off-screen window where the
    // test program asks for one through QT_QPA_PLATFORM. The environment is made before the fork: the child of a
    // process with other threads may only make calls that take no lock (an allocation may wait for good).
    std::vector<std::string> added = setup.environment;
    added.push_back("XDG_CONFIG_HOME=" + folder.string());
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        const bool bReplaced = std::any_of(added.begin(), added.end(),
                                           [&](const std::string& addition) { return nameOf(addition) == name; });
        if (!bReplaced && name != "DISPLAY" && name != "WAYLAND_DISPLAY")
            envp.push_back(*entry);
    }
    for (std::string& entry : added)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int errorFile = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(errorFile, STDERR_FILENO);
        if (setup.addressSpaceLimit > 0) {
            const struct rlimit limit = {setup.addressSpaceLimit, setup.addressSpaceLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Every look at the child keeps its status: a look that finds it ended has reaped it.
    int status = 0;
    bool bEnded = false;
    const auto hasEnded = [&] {
        bEnded = bEnded || waitpid(child, &status, WNOHANG) == child;
        return bEnded;
    };
    const bool bInterrupt = setup.interruptAfterMs > 0 || setup.interruptWhen || !setup.interruptOnceLogged.empty();
    if (bInterrupt) {
        // Only a running script has its interrupt handling in place: wait for it to start (a loaded
        // machine may take seconds), then for the step asked for, or give it the time asked for.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto waitFor = [&](const std::function<bool()>& happened) {
            while (!happened() && std::chrono::steady_clock::now() < deadline && !hasEnded())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        waitFor([&] { return LogHasLineEnding(logPath, "\tScript execution (pcall)"); });
        if (!setup.interruptOnceLogged.empty())
            waitFor([&] { return LogHasLineEnding(logPath, "\t" + setup.interruptOnceLogged); });
        if (setup.interruptWhen)
            waitFor(setup.interruptWhen);
        for (int sent = 0; sent < setup.interrupts && !hasEnded(); ++sent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(setup.interruptAfterMs));
            kill(child, setup.signal);
        }
    }
    if (bInterrupt || setup.giveUpAfterMs > 0) {
        // A program that the interrupts did not stop is killed, so that the test fails instead of hanging.
        const auto giveUp = setup.giveUpAfterMs > 0 ? start + std::chrono::milliseconds(setup.giveUpAfterMs)
                                                    : std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!hasEnded()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        waitpid(child, &status, 0);
    }

    RunResult result;
    result.milliseconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);) {
        const auto tab = line.find('\t');
        result.logTexts.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    std::ifstream errors(errorPath, std::ios::binary);
    result.errorOutput.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return result;
}
