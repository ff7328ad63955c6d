/*
 * Folds a message into one line, puts the program's name before it when there is one, and writes
 * it to stderr in one call.
 */
#include "base/TerminalMessage.h"

#include "base/ApplicationFolder.h"

#include <cstdio>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r') {
            line += text[at];
            continue;
        }
        while (!line.empty() && IsBlank(line.back()))
            line.pop_back();
        // Takes the rest of a "\r\n" pair, empty lines and indentation along with the break: "a
        // \r\n\n  b" becomes "a b". A final break leaves one blank at the end.
        while (at + 1 < text.size() && IsBlank(text[at + 1]))
            ++at;
        line += ' ';
    }
    return line;
}

} // namespace

void WriteTerminalLine(const std::string& text) {
    const std::string& program = GetApplicationModuleName();
    const std::string line = (program.empty() ? std::string() : program + ": ") + OneLine(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
