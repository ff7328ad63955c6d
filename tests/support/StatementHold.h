#pragma once

// A hold between the statements of this test program: every statement that the core runs directly, and every row
// it fetches, pass through here (the test program is linked with those two calls of the driver manager wrapped).
// A test may have an action run once the first statement whose text holds all the given words (in any case) has fetched
// its first row: the moment at which another program changes what this program goes on to read.

#include <functional>
#include <string>
#include <vector>

// Arms the hold, in place of any armed before; the action runs once, in the thread of the statement.
void HoldAfterFirstRowOf(std::vector<std::string> words, std::function<void()> action);
// Whether the armed action has run; disarms the hold.
bool TakeStatementHold();
