#pragma once

#include <string>
#include <vector>

// The outcome of one run of ovexec: its exit status, how long it took, and the texts of its
// application-log lines (date and time cut off).
struct RunResult {
    int exitCode = -1;
    long milliseconds = 0;
    std::vector<std::string> logTexts;

    bool Logged(const std::string& text) const;
    bool LoggedMatching(const std::string& pattern) const;
};

// Runs ovexec with the arguments in a fresh settings folder, logging into a fresh file; with
// interruptAfterMs > 0 it is interrupted (as Ctrl+C does) that long after its script started.
RunResult RunOVExec(const std::vector<std::string>& arguments, int interruptAfterMs = 0);
