#include "persist/SQLFragments.h"

#include "base/Texts.h"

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

bool IsNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        ++pos;
    }
    bool bDigits = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        bDigits = SkipDigits(text, pos) || bDigits;
    }
    if (bDigits && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            ++pos;
        }
        bDigits = SkipDigits(text, pos);
    }
    return bDigits && pos == text.size();
}

bool IsQuotedText(std::string_view text) {
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\'') {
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

bool IsSQLLiteralText(std::string_view text) {
    return CompareNoCase(text, "NULL") == 0 || IsNumber(text) || IsQuotedText(text);
}

bool IsOneStatementPart(std::string_view text) {
    char closing = '\0';
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (closing != '\0') {
            // A doubled closing quote stands for itself inside the quotes.
            if (c == closing) {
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
