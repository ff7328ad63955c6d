#pragma once

// The quantifiers a procedure stores but gives the value 0 whatever the data: a task with one would keep every
// result or none, so it is refused before its run, with a message that names the quantifier and the procedure.

#include <string>

class CDBTask;

// The refusal's message, naming the task's first such quantifier; empty when there is none.
std::string FindUnsupportedQuantifier(const CDBTask& task);
