#pragma once

#include <string>

// What a run without a window has to tell the person at the terminal: one line on stderr, after the
// program's name, so a batch job's output shows why it failed without a look into the log.

// The text's line breaks (and the blanks around them) become one blank each, so a message of several
// lines still stays one line.
void WriteTerminalLine(const std::string& text);
