#pragma once

// A hold between the statements of this test program: every statement that the core runs directly, and every row
// it fetches, pass through here (the test program is linked with those two calls of the driver manager wrapped).
// While a hold lives, its action runs once the first statement whose text holds all its words (in any case) has
// fetched its first row: the moment at which another program changes what this program goes on to read.

#include <functional>
#include <string>
#include <vector>

class StatementHold {
public:
    // Armed in place of any other hold; the action runs once, in the thread of the statement.
    StatementHold(std::vector<std::string> words, std::function<void()> action);
    // Disarmed, whether or not the action ran.
    ~StatementHold();
    StatementHold(const StatementHold&) = delete;
    StatementHold& operator=(const StatementHold&) = delete;

    // Whether the action has run.
    bool HasRun() const;
};
