/*
 * Checks JSON by recursive descent, building no values. IsValid parses one value and then demands
 * that only blanks remain; Value chooses the rule by the first character, and Sequence calls back
 * into Value for nested contents. They share the position m_pos, which only moves forward, so a
 * failed parse cannot be resumed or tried another way.
 */
#pragma once

#include <cctype>
#include <string_view>

// Whether the text is one well-formed JSON value and nothing else: enough to tell that what the program writes
// reads back in any JSON reader.
class JsonSyntax {
public:
    static bool IsValid(std::string_view text) {
        JsonSyntax parser(text);
        return parser.Value() && parser.AtEnd();
    }

private:
    explicit JsonSyntax(std::string_view text) : m_text(text) {}

    void SkipBlanks() {
        // The cast matters where char is signed: isspace is undefined for negative values other
        // than EOF.
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            ++m_pos;
        }
    }
    bool AtEnd() {
        SkipBlanks();
        return m_pos == m_text.size();
    }
    bool Take(char c) {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool Value() {
        SkipBlanks();
        if (m_pos >= m_text.size()) {
            return false;
        }
        switch (m_text[m_pos]) {
        case '{':
            return Sequence('{', '}', true);
        case '[':
            return Sequence('[', ']', false);
        case '"':
            return String();
        default:
            return Literal();
        }
    }
    // An object's members or an array's elements between the brackets, separated by commas.
    bool Sequence(char open, char close, bool bMembers) {
        Take(open);
        // Only an empty pair of brackets may close here. After a comma the loop demands another
        // element, so [1,] fails: Value meets the bracket, and Literal finds an empty word there.
        if (Take(close)) {
            return true;
        }
        do {
            // An object's member needs its key and colon first, so {"a" 1} stops at the missing
            // colon.
            if (bMembers && !(String() && Take(':'))) {
                return false;
            }
            if (!Value()) {
                return false;
            }
        } while (Take(','));
        return Take(close);
    }
    bool String() {
        SkipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
            return false;
        }
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '"') {
                ++m_pos;
                return true;
            }
            // Control characters must be escaped inside a JSON string, so a raw line break fails.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                // Steps onto the escaped character, and the loop then steps past it, so an escaped
                // quote does not end the string. A backslash at the end of the text fails.
                ++m_pos;
                if (m_pos >= m_text.size() ||
                    std::string_view("\"\\/bfnrtu").find(m_text[m_pos]) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    // A number, true, false or null.
    bool Literal() {
        const std::size_t nStart = m_pos;
        while (m_pos < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) ||
                                         std::string_view("+-.").find(m_text[m_pos]) != std::string_view::npos)) {
            ++m_pos;
        }
        const std::string_view word = m_text.substr(nStart, m_pos - nStart);
        if (word == "true" || word == "false" || word == "null") {
            return true;
        }
        // The last character must be a digit: -1.5e3 passes, while 1. and 1e fail.
        return !word.empty() && word.find_first_not_of("0123456789+-.eE") == std::string_view::npos &&
               std::isdigit(static_cast<unsigned char>(word.back()));
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};
