/*
 * Compares, tests, cuts and joins texts by bytes. Case-insensitive work goes through
 * CompareNoCase, which folds both texts one character at a time; the head and tail tests only cut
 * the text to length and call it. The cutting functions answer a missing character or an
 * out-of-range start with a defined result instead of an exception. GetDelimitedField alone keeps
 * state between calls, a cursor for each thread.
 */
#include "base/Texts.h"

#include "base/Diacritics.h"
#include "base/Utf8Text.h"

#include <algorithm>

namespace {

// One character of a text as case-insensitive comparison sees it: the primary key is the
// lower-case plain letter, the secondary key keeps the diacritic.
struct SFoldedChar {
    int primary;
    int secondary;
    std::size_t bytes;
};

int LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The caller advances by the returned bytes, so pos stands at the start of a character or on a
// byte that is compared singly.
SFoldedChar FoldedCharAt(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        const int lower = LowerAscii(c);
        return {lower, lower, 1};
    }
    if (const SDiacriticLetter* letter = DiacriticLetterAt(text, pos))
        return {LowerAscii(static_cast<unsigned char>(letter->plain)), static_cast<int>(letter->lowerCodePoint),
                kDiacriticLetterBytes};
    // Any other byte compares as itself, so other UTF-8 characters keep their code-point order.
    return {c, c, 1};
}

// The remembered place of the last field read, so that reading the fields in order does not
// rescan the text from the start every time.
struct SFieldCursor {
    std::string text;
    char delimiter = 0;
    int index = -1;                      // the field that starts at pos
    std::size_t pos = std::string::npos; // npos once the text has no further field
};

} // namespace

// A difference in diacritics is only remembered, and counts when the plain letters and the lengths
// agree. For "ča" and "cb" the first pair sets tieBreak to 1, but a before b in the second pair
// returns -1.
int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    int tieBreak = 0;
    while (i < a.size() && j < b.size()) {
        const SFoldedChar ca = FoldedCharAt(a, i);
        const SFoldedChar cb = FoldedCharAt(b, j);
        if (ca.primary != cb.primary)
            return ca.primary < cb.primary ? -1 : 1;
        // Only the first difference in diacritics counts; later ones must not overwrite it.
        if (tieBreak == 0 && ca.secondary != cb.secondary)
            tieBreak = ca.secondary < cb.secondary ? -1 : 1;
        i += ca.bytes;
        j += cb.bytes;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return tieBreak;
}

bool IsDigitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool TextStartsWithNoCase(std::string_view text, std::string_view head) {
    // A text shorter than the head is compared whole and comes out unequal; an empty head fits
    // every text.
    return CompareNoCase(text.substr(0, head.size()), head) == 0;
}

bool TextEndsWithNoCase(std::string_view text, std::string_view tail) {
    // The smaller length keeps the subtraction below from wrapping when the text is shorter than
    // the tail.
    const std::size_t length = std::min(text.size(), tail.size());
    return CompareNoCase(text.substr(text.size() - length), tail) == 0;
}

std::string SafeMid(std::string_view text, int start, int count) {
    // A negative start is moved to 0 without shortening count: SafeMid("abcdef", -2, 3) gives
    // "abc".
    start = std::max(start, 0);
    if (static_cast<std::size_t>(start) >= text.size() || count < -1)
        return {};
    return std::string(text.substr(start, count == -1 ? std::string_view::npos : static_cast<std::size_t>(count)));
}

std::string LeftThroughFirst(std::string_view text, char ch) {
    const std::size_t pos = text.find(ch);
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(0, pos + 1));
}

std::string LeftThroughLast(std::string_view text, char ch) {
    const std::size_t pos = text.rfind(ch);
    return std::string(pos == std::string_view::npos ? text : text.substr(0, pos + 1));
}

std::string LeftBeforeLast(std::string_view text, char ch) {
    const std::size_t pos = text.rfind(ch);
    return pos == std::string_view::npos ? std::string() : std::string(text.substr(0, pos));
}

void TrimTrailingChar(std::string& text, char ch) {
    const std::size_t last = text.find_last_not_of(ch);
    // When the text is empty or holds nothing but ch, last is npos and everything is erased. For
    // "a//" last is 0, so erasing from 1 leaves "a".
    text.erase(last == std::string::npos ? 0 : last + 1);
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view TrimChars(std::string_view text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

std::string JoinStrings(const std::vector<std::string>& strings, int first, int last, std::string_view separator) {
    std::string result;
    // A first greater than last gives an empty text. A negative index turns into a huge one in the
    // cast, so at() throws for it too.
    for (int i = first; i <= last; ++i) {
        result += strings.at(static_cast<std::size_t>(i));
        result += separator;
    }
    return result;
}

std::string GetDelimitedField(std::string_view text, char delimiter, int index, std::size_t maxLength) {
    if (index < 0)
        return {};
    thread_local SFieldCursor cursor;
    // The text is compared by content, so a changed buffer at the same address starts over. A
    // field before the cursor also needs a new start, while asking for the same field again does
    // not.
    if (cursor.text != text || cursor.delimiter != delimiter || index < cursor.index) {
        cursor.text = text;
        cursor.delimiter = delimiter;
        cursor.index = 0;
        cursor.pos = 0;
    }
    // In "a;b" field 1 moves pos from 0 to 2. Field 2 finds no further delimiter and sets pos to
    // npos, which also answers every higher index without a search. A delimiter at the very end
    // leaves pos at the text's size, an empty last field.
    while (cursor.index < index && cursor.pos != std::string::npos) {
        const std::size_t next = text.find(delimiter, cursor.pos);
        cursor.pos = next == std::string_view::npos ? std::string::npos : next + 1;
        ++cursor.index;
    }
    if (cursor.pos == std::string::npos)
        return {};

    std::string_view field = text.substr(cursor.pos);
    field = field.substr(0, field.find(delimiter));
    return std::string(field.substr(0, Utf8PrefixWithin(field, maxLength)));
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty what would be found at every position and the loop would not end.
    if (what.empty()) {
        return;
    }
    // The search resumes behind the inserted text, so replacements are not themselves replaced:
    // "aa" by "a" turns "aaa" into "aa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}
