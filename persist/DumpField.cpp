/*
 * Writes values as dump fields and reads them back. A line is split first, then each field is
 * tested for the null text, and only then unescaped: unescaping earlier would bring back commas
 * that look like separators and make an escaped "NULL" text look like the null.
 */
#include "persist/DumpField.h"

#include "base/Texts.h"

namespace {

constexpr std::string_view kNullText = "NULL";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The unsigned parameter keeps both digit indexes within 0 to 15 for bytes above 0x7F as well.
void AppendHexEscape(std::string& text, unsigned char c) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    text += "\\x";
    text += kDigits[c >> 4];
    text += kDigits[c & 0x0F];
}

} // namespace

std::string EscapeDumpField(std::string_view value) {
    std::string field;
    field.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Escaping the first byte is enough to break the match: "NULL" becomes "\x4EULL" and
        // "null" becomes "\x6Eull", so the case survives too.
        if (i == 0 && IsNullDumpField(value)) {
            AppendHexEscape(field, static_cast<unsigned char>(c));
            continue;
        }
        switch (c) {
        case '\\':
            field += "\\\\";
            break;
        case ',':
            field += "\\,";
            break;
        case '\r':
            field += "\\r";
            break;
        case '\n':
            field += "\\n";
            break;
        default:
            field += c;
            break;
        }
    }
    return field;
}

std::string UnescapeDumpField(std::string_view field) {
    std::string value;
    value.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            value += field[i];
            continue;
        }
        const char next = field[i + 1];
        switch (next) {
        case '\\':
        case ',':
            value += next;
            ++i;
            break;
        case 'r':
            value += '\r';
            ++i;
            break;
        case 'n':
            value += '\n';
            ++i;
            break;
        case 'x':
            // Both digits must lie inside the field. "\x4E" gives 4 * 16 + 14 = 78, the letter N.
            if (i + 3 < field.size() && HexDigit(field[i + 2]) >= 0 && HexDigit(field[i + 3]) >= 0) {
                value += static_cast<char>(HexDigit(field[i + 2]) * 16 + HexDigit(field[i + 3]));
                i += 3;
                break;
            }
            // Only the backslash is copied; the next pass takes the x as an ordinary character.
            value += field[i];
            break;
        default:
            value += field[i];
            break;
        }
    }
    return value;
}

std::vector<std::string_view> SplitDumpLine(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            // Skips the escaped character, so "a\,b,c" splits into "a\,b" and "c", and the comma
            // after "\\" still separates.
            ++i;
        } else if (line[i] == ',') {
            fields.push_back(line.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    // The last field has no comma after it, so an empty line gives one empty field. The views
    // point into the caller's line, which must outlive them.
    fields.push_back(line.substr(std::min(begin, line.size())));
    return fields;
}

bool IsNullDumpField(std::string_view field) {
    return CompareNoCase(field, kNullText) == 0;
}
