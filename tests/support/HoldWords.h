#pragma once

// The words by which a hold of this test program knows the call it waits for, in a statement or a connection
// string: all of them, in any case, as a store or a driver may fold the names it is given.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

inline bool HoldsAllWords(std::string_view text, const std::vector<std::string>& words) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
    });
}

// A text of the driver manager's calls: its length, or up to its NUL when the caller gave none.
template <class Length> std::string_view DriverText(const unsigned char* text, Length length, Length nulTerminated) {
    const char* chars = reinterpret_cast<const char*>(text);
    return std::string_view(chars, length == nulTerminated ? std::char_traits<char>::length(chars)
                                                           : static_cast<std::size_t>(length));
}
