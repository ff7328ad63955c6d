#pragma once

// The quantifiers a procedure stores but gives one value whatever the data (a type it does not measure; in Ra4ze and
// RI4vi also a measure of one table at a source that combines two): a task with one would keep every result or none,
// so it is refused before its run, with a message that names the quantifier, its source where that is the reason,
// and the procedure.

#include <string>

class CDBTask;

// The refusal's message, naming the task's first such quantifier; empty when there is none.
std::string FindUnsupportedQuantifier(const CDBTask& task);
