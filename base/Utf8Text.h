#pragma once

#include <cstddef>
#include <string_view>

// Counting characters, not bytes, in UTF-8 texts: the widths of text reports are numbers of
// characters. A character is a byte and the continuation bytes after it, so a malformed text still
// counts every byte towards some character and never cuts one in the middle.

// Whether the byte continues a character begun by an earlier byte. Inline, because some targets link
// only a chosen few of the library's sources.
inline bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length in bytes of the longest start of the text that has at most maxBytes and ends between two
// characters: a text cut there keeps whole characters only. Inline for the same reason.
inline std::size_t Utf8PrefixWithin(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t length = maxBytes;
    while (length > 0 && IsUtf8Continuation(text[length]))
        --length;
    return length;
}

// The number of characters in the text.
std::size_t Utf8Length(std::string_view text);

// The byte position count characters after pos, or the end of the text when it has fewer.
std::size_t Utf8Advance(std::string_view text, std::size_t pos, std::size_t count);
