/*
 * Reads marked comment lines one at a time, then splits and compares what they hold. ReadLine
 * keeps state: a function line only stores its name, and later marks carry a copy of it, so lines
 * must be fed in file order. SourceMarkField cuts a mark's text into fields, and CompareMarkNames
 * orders names.
 */
#include "binding/SourceMarks.h"

#include <algorithm>
#include <cctype>

namespace {

// The markers in the order in which they are tried; the first that a line contains decides.
struct SMarker {
    std::string_view text;
    int kind; // 0: the function that the following lines describe
};
constexpr SMarker kMarkers[] = {
    {"@@luafnc", 0},
    {"@@luaparam", CSourceMarkReader::Positional},
    {"@@luaname", CSourceMarkReader::Named},
    {"@@luaret", CSourceMarkReader::Returned},
};

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<CSourceMarkReader::SMark> CSourceMarkReader::ReadLine(std::string_view line) {
    for (const SMarker& marker : kMarkers) {
        const size_t at = line.find(marker.text);
        if (at == std::string_view::npos)
            continue;
        // The search starts behind the marker, so a colon earlier in the line does not count.
        const size_t colon = line.find(':', at + marker.text.size());
        const std::string text(colon == std::string_view::npos ? std::string_view()
                                                               : TrimBlanks(line.substr(colon + 1)));
        if (marker.kind == 0) {
            m_strMethod = text;
            return std::nullopt;
        }
        return SMark{static_cast<Kind>(marker.kind), m_strMethod, text};
    }
    return std::nullopt;
}

std::string SourceMarkField(std::string_view text, int index) {
    size_t start = 0;
    for (int field = 0; field < index; ++field) {
        const size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
    // For the last field find gives npos, and the huge length makes substr take the rest: field 1
    // of "n;int" starts at 2 and yields "int".
    return std::string(text.substr(start, text.find(';', start) - start));
}

int CompareMarkNames(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const auto [left, right] =
        std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [&fold](char x, char y) { return fold(x) == fold(y); });
    // A name that is the beginning of the other sorts first: "Get" comes before "getName".
    if (left == a.end())
        return right == b.end() ? 0 : -1;
    if (right == b.end())
        return 1;
    return fold(*left) < fold(*right) ? -1 : 1;
}
