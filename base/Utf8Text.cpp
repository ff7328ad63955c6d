/*
 * Counts and steps by taking one byte plus the continuation bytes behind it as a character;
 * Utf8Length simply repeats Utf8Advance until the end.
 */
#include "base/Utf8Text.h"

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = Utf8Advance(text, pos, 1))
        ++count;
    return count;
}

std::size_t Utf8Advance(std::string_view text, std::size_t pos, std::size_t count) {
    for (; count > 0 && pos < text.size(); --count) {
        ++pos;
        while (pos < text.size() && IsUtf8Continuation(text[pos]))
            ++pos;
    }
    return pos < text.size() ? pos : text.size();
}
