#pragma once

#include "tests/support/BuildPaths.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The outcome of one run of ovexec: its exit status, how long it took, the texts of its
// application-log lines (date and time cut off) and what it wrote on stderr.
struct RunResult {
    int exitCode = -1;
    long milliseconds = 0;
    std::vector<std::string> logTexts;
    std::string errorOutput;

    bool Logged(const std::string& text) const;
    bool LoggedMatching(const std::string& pattern) const;
};

// What a run meets besides its arguments.
struct RunSetup {
    // With a value > 0 the program gets the signal (by default as Ctrl+C sends it) that long after its
    // script started, as many times as asked, that long apart.
    int interruptAfterMs = 0;
    int signal = SIGINT;
    int interrupts = 1;
    // Files of the fresh settings folder, by their path in it, and their contents. Without the settings that the
    // programs share ("Software/Orveda/Orveda Common.ini"), the folder has them with the suite's login timeout.
    std::vector<std::pair<std::string, std::string>> settingsFiles;
    // The program to run, when not the build's own ovexec (a link to it in a root folder of the test's own).
    std::string program = kExecPath;
    // A program that starts it, with its own arguments first (WithoutFileOverride).
    std::vector<std::string> launcher = {};
    // With a value > 0 a program still running that long after its start is killed, so that a test of a program
    // that must end by itself fails instead of hanging.
    int giveUpAfterMs = 0;
    // With it, the signal goes once the script has started and this answers true (it is asked every 20 ms), in
    // place of the delay: the interrupt meets the program at the step the test waits for.
    std::function<bool()> interruptWhen = {};
    // With it, the signal goes once the application log holds a line of this text (indent included), in place of
    // the delay: the interrupt comes after the step that logged the line, however slowly the program got there.
    std::string interruptOnceLogged = {};
    // "NAME=value" texts added to the program's environment, in place of those of the same names.
    std::vector<std::string> environment = {};
    // With a value > 0, the program's address space is limited to so many bytes (RLIMIT_AS, as `ulimit -v` sets it).
    std::uint64_t addressSpaceLimit = 0;
};

// Runs ovexec with the arguments in a fresh settings folder, logging into a fresh file unless the
// arguments name the log (-AppLog:).
RunResult RunOVExec(const std::vector<std::string>& arguments, const RunSetup& setup = {});
