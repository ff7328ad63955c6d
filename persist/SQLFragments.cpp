/*
 * Judges pieces of SQL by their characters and answers yes or no, without changing them or keeping
 * state between calls. The literal check joins the number and quoted-text helpers, the check of
 * known types compares the word with a fixed list and then reads the size strictly, and the check
 * of conditions follows the quotes from end to end. A good beginning is not enough for any of
 * them: the whole text has to fit.
 */
#include "persist/SQLFragments.h"

#include "base/Texts.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from pos on; answers whether there was at least one.
bool SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos > start;
}

// Takes -1.5, .5, 5. and 2e+3; refuses a lone point, 1e and a number with spaces around it.
bool IsNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        ++pos;
    }
    bool bDigits = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // The skip stands first because || would otherwise pass over it after leading digits; pos
        // would then stay at the fraction and 1.5 would be refused.
        bDigits = SkipDigits(text, pos) || bDigits;
    }
    if (bDigits && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            ++pos;
        }
        // Overwrites the earlier answer, since an exponent needs digits of its own.
        bDigits = SkipDigits(text, pos);
    }
    return bDigits && pos == text.size();
}

bool IsQuotedText(std::string_view text) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\'') {
            // Two quotes are consumed as a pair: 'it''s' passes, while 'a'b' holds a single one
            // and is refused.
            if (i + 1 == inner.size() || inner[i + 1] != '\'') {
                return false;
            }
            ++i;
        }
    }
    return true;
}

} // namespace

bool IsSQLTypeName(std::string_view text) {
    if (text.empty() || !IsWordChar(text.front()) || IsDigit(text.front())) {
        return false;
    }
    // bSizeSeen is never reset, so a second pair of brackets is refused, though words may follow
    // the first. Only the form is checked here, not whether the words name a type.
    bool bSizeSeen = false;
    bool bInSize = false;
    for (char c : text) {
        if (IsWordChar(c) || c == ' ') {
            continue;
        }
        if (c == '(' && !bSizeSeen) {
            bSizeSeen = bInSize = true;
        } else if (c == ')' && bInSize) {
            bInSize = false;
        } else if (c != ',' || !bInSize) {
            return false;
        }
    }
    return !bInSize;
}

bool IsKnownSQLTypeName(std::string_view text) {
    static constexpr std::string_view kTypes[] = {
        "VARCHAR",   "CHAR",     "CHARACTER", "CHARACTER VARYING", "NVARCHAR", "NCHAR",   "TEXT",
        "NTEXT",     "LONGTEXT", "MEMO",      "CLOB",              "INTEGER",  "INT",     "SMALLINT",
        "BIGINT",    "TINYINT",  "LONG",      "COUNTER",           "DOUBLE",   "DOUBLE PRECISION",
        "FLOAT",     "REAL",     "NUMERIC",   "DECIMAL",           "NUMBER",   "BIT",     "BOOLEAN",
        "BOOL",      "YESNO",    "LOGICAL",   "DATETIME",          "DATE",     "TIME",    "TIMESTAMP"};
    const std::size_t open = text.find('(');
    const std::string_view type = TrimChars(text.substr(0, open), " ");
    if (std::none_of(std::begin(kTypes), std::end(kTypes),
                     [&](std::string_view known) { return CompareNoCase(known, type) == 0; })) {
        return false;
    }
    if (open == std::string_view::npos) {
        return true;
    }
    std::string_view size = text.substr(open);
    // The text starts with '(' here, so it is not empty, and a lone '(' fails this test; after it
    // both brackets can be cut off.
    if (size.back() != ')') {
        return false;
    }
    size = size.substr(1, size.size() - 2);
    if (CompareNoCase(size, "MAX") == 0) {
        return true;
    }
    // Sizes such as 255 or 10, 2 pass; an empty size, a comma without digits after it and a space
    // before the comma do not.
    std::size_t pos = 0;
    if (!SkipDigits(size, pos)) {
        return false;
    }
    if (pos < size.size() && size[pos] == ',') {
        ++pos;
        while (pos < size.size() && size[pos] == ' ') {
            ++pos;
        }
        if (!SkipDigits(size, pos)) {
            return false;
        }
    }
    return pos == size.size();
}

bool IsBooleanLiteralText(std::string_view text) {
    static constexpr std::string_view kLiterals[] = {"1", "-1", "0", "TRUE", "FALSE"};
    return std::any_of(std::begin(kLiterals), std::end(kLiterals),
                       [&](std::string_view literal) { return CompareNoCase(literal, text) == 0; });
}

bool IsSQLLiteralText(std::string_view text) {
    return CompareNoCase(text, "NULL") == 0 || IsNumber(text) || IsQuotedText(text);
}

bool IsOneStatementPart(std::string_view text) {
    // Holds the quote that would end the current literal or name, and '\0' outside of one. So
    // 'a;b' passes, a;b fails at the ';', and 'abc fails at the end because a quote is still
    // awaited.
    char closing = '\0';
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (closing != '\0') {
            // A doubled closing quote stands for itself inside the quotes.
            if (c == closing) {
                // The second quote of a pair is stepped over so that it cannot close the text. A
                // ']' is not paired: the first one ends the bracketed name.
                if (pos + 1 < text.size() && text[pos + 1] == closing && closing != ']') {
                    ++pos;
                } else {
                    closing = '\0';
                }
            }
            continue;
        }
        switch (c) {
        case ';':
            return false;
        case '\'':
        case '"':
        case '`':
            closing = c;
            break;
        case '[':
            closing = ']';
            break;
        default:
            break;
        }
    }
    return closing == '\0';
}
