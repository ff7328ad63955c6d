#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Every expected line is in the log, in this order and whatever its indentation; the whole log is shown when one
// is missing.
inline void ExpectLoggedInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected) {
    const auto unindented = [](const std::string& line) {
        return line.substr(std::min(line.find_first_not_of(' '), line.size()));
    };
    size_t next = 0;
    for (const std::string& line : expected) {
        size_t at = next;
        while (at < log.size() && unindented(log[at]) != line)
            ++at;
        EXPECT_LT(at, log.size()) << "missing or out of order: " << line;
        if (at < log.size())
            next = at + 1;
    }
    if (::testing::Test::HasFailure())
        for (const std::string& line : log)
            ADD_FAILURE() << "log: " << line;
}
