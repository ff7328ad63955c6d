#pragma once

// The settings a task may store that the pooler does not carry out. A task that asks for one is refused before
// its run, with a message that names the setting and its value, rather than run as if it had not asked.

#include <string>

class CDBTask;

// The refusal's message, naming the first such setting the task asks for; empty when there is none.
std::string FindUnsupportedSetting(const CDBTask& task);
