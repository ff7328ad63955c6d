/*
 * Takes ODBC connection strings apart, hides or replaces the passwords in them, and builds the
 * string for an SQLite file. AttributeSpans is the one splitter: it yields offsets into the
 * caller's text, from which PasswordValues picks the password values and ParseConnectionString
 * makes trimmed keys and unbraced values. Replacing works on those offsets, so the text between
 * passwords is copied as it stands. MaskPasswordIn instead searches free text word by word and
 * uses the passwords of a given connection string to tell where a value ends. Nothing here keeps
 * state between calls.
 */
#include "platform/odbc/OdbcConnectionString.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr std::string_view kMask = "***";

// Where one attribute's key and value lie in the connection string.
struct AttributeSpan {
    std::size_t keyBegin;
    std::size_t keyEnd;
    // The value starts right behind the '=' and keeps its blanks and braces; valueEnd is the
    // offset of the ';' that ends it, or the length of the string.
    std::size_t valueBegin;
    std::size_t valueEnd;
};

// Where one attribute's value lies.
struct ValueSpan {
    std::size_t begin;
    std::size_t end;
};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool KeyEqualsNoCase(std::string_view key, std::string_view name) {
    // Only key is trimmed, so name has to come without blanks around it.
    key = TrimBlanks(key);
    if (key.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        // toupper is undefined for a negative char, hence the detour through unsigned char.
        if (std::toupper(static_cast<unsigned char>(key[i])) != std::toupper(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// Where the value that begins at valueBegin ends: at the next ';' or the end, a braced value past the brace that
// closes it ("}}" stands for one '}' inside), so that a ';' inside braces does not end it.
std::size_t ValueEnd(std::string_view connect, std::size_t valueBegin) {
    std::size_t scan = valueBegin;
    while (scan < connect.size() && connect[scan] == ' ') {
        ++scan;
    }
    if (scan < connect.size() && connect[scan] == '{') {
        ++scan;
        while (scan < connect.size()) {
            if (connect[scan] == '}') {
                // In "PWD={a;b}}c};X=1" the scan starts at 4, passes the ';' at 6, jumps over the
                // pair at 8 and 9, and stops at the single '}' at 11; the value then ends at the
                // ';' at 12.
                if (scan + 1 < connect.size() && connect[scan + 1] == '}') {
                    scan += 2;
                    continue;
                }
                break;
            }
            ++scan;
        }
    }
    // Without a closing brace the scan has reached the end, find gives npos, and the value takes
    // the rest of the string.
    return std::min(connect.find(';', scan), connect.size());
}

// The attributes of the connection string in their order.
std::vector<AttributeSpan> AttributeSpans(std::string_view connect) {
    std::vector<AttributeSpan> attributes;
    std::size_t pos = 0;
    while (pos < connect.size()) {
        std::size_t keyEnd = connect.find_first_of("=;", pos);
        if (keyEnd == std::string_view::npos) {
            break;
        }
        // A part without '=', such as the name in "Name;UID=x" or the nothing between two ';',
        // gives no attribute.
        if (connect[keyEnd] == ';') {
            pos = keyEnd + 1;
            continue;
        }
        const std::size_t valueEnd = ValueEnd(connect, keyEnd + 1);
        attributes.push_back({pos, keyEnd, keyEnd + 1, valueEnd});
        // Steps over the ';'. After the last value pos lies past the end, which ends the loop.
        pos = valueEnd + 1;
    }
    return attributes;
}

// The values of the password attributes.
std::vector<ValueSpan> PasswordValues(std::string_view connect) {
    std::vector<ValueSpan> values;
    for (const AttributeSpan& attribute : AttributeSpans(connect)) {
        // An empty value gives no span, so "PWD=;" stays as it is when passwords are replaced.
        if (IsPasswordAttributeKey(connect.substr(attribute.keyBegin, attribute.keyEnd - attribute.keyBegin)) &&
            attribute.valueEnd > attribute.valueBegin) {
            values.push_back({attribute.valueBegin, attribute.valueEnd});
        }
    }
    return values;
}

// The password as the driver reads it: without its braces and with "}}" back to '}'.
std::string UnbracedValue(std::string_view value) {
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    if (value.size() < 2 || value.front() != '{' || value.back() != '}') {
        return std::string(value);
    }
    value = value.substr(1, value.size() - 2);
    std::string plain;
    // "{a}}b}" has become "a}}b" here; the first '}' is copied and the second skipped, which gives
    // "a}b".
    for (std::size_t i = 0; i < value.size(); ++i) {
        plain += value[i];
        if (value[i] == '}' && i + 1 < value.size() && value[i + 1] == '}') {
            ++i;
        }
    }
    return plain;
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The passwords of the connection string as a text may show them: as written and as the driver reads them.
std::vector<std::string> KnownPasswords(std::string_view connect) {
    std::vector<std::string> known;
    for (const ValueSpan& value : PasswordValues(connect)) {
        const std::string_view raw = connect.substr(value.begin, value.end - value.begin);
        known.emplace_back(raw);
        known.push_back(UnbracedValue(raw));
    }
    return known;
}

// Where the value of a password key in a text ends: as in a connection string, but not past its line. A value that
// begins with a known password, as a word of its own, ends with it, so that the text that closes around a connect
// text ("'...;PWD=secret'!") stays.
std::size_t PasswordValueEnd(std::string_view text, std::size_t valueBegin, const std::vector<std::string>& known) {
    // The longest known password that fits wins. An empty one, as from "{}", leaves knownEnd at
    // valueBegin and so counts as no match.
    std::size_t knownEnd = valueBegin;
    for (const std::string& password : known) {
        const std::size_t end = valueBegin + password.size();
        if (text.substr(valueBegin).starts_with(password) && (end == text.size() || !IsWordCharacter(text[end]))) {
            knownEnd = std::max(knownEnd, end);
        }
    }
    return knownEnd > valueBegin ? knownEnd : std::min(ValueEnd(text, valueBegin), text.find('\n', valueBegin));
}

} // namespace

std::string MaskNamedValue(std::string_view name, std::string_view value) {
    return IsPasswordAttributeKey(name) ? "***" : MaskPassword(value);
}

std::string MaskPassword(std::string_view connect) {
    return ReplacePasswordValues(connect, kMask);
}

// The spans come in ascending order without overlap, so copied only moves forward. For
// "UID=a;PWD=b;X=1" the span is 10 to 11: "UID=a;PWD=" is copied, then the new value, then ";X=1".
std::string ReplacePasswordValues(std::string_view connect, std::string_view value) {
    std::string replaced;
    std::size_t copied = 0;
    for (const ValueSpan& password : PasswordValues(connect)) {
        replaced.append(connect.substr(copied, password.begin - copied));
        replaced.append(value);
        copied = password.end;
    }
    replaced.append(connect.substr(copied));
    return replaced;
}

std::optional<std::string> PasswordValueAsWritten(std::string_view connect) {
    const std::vector<ValueSpan> values = PasswordValues(connect);
    if (values.empty()) {
        return std::nullopt;
    }
    return std::string(connect.substr(values.front().begin, values.front().end - values.front().begin));
}

bool IsPasswordAttributeKey(std::string_view key) {
    return KeyEqualsNoCase(key, "PWD") || KeyEqualsNoCase(key, "PASSWORD");
}

std::string MaskPasswordIn(std::string_view text, std::string_view connect) {
    const std::vector<std::string> known = KnownPasswords(connect);
    std::string masked;
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!IsWordCharacter(text[at])) {
            ++at;
            continue;
        }
        // The whole word is taken before it is compared, so "MY_PWD=x" is not a password key: '_'
        // belongs to the word.
        const std::size_t wordBegin = at;
        while (at < text.size() && IsWordCharacter(text[at])) {
            ++at;
        }
        std::size_t equals = at;
        while (equals < text.size() && text[equals] == ' ') {
            ++equals;
        }
        if (equals == text.size() || text[equals] != '=' ||
            !IsPasswordAttributeKey(text.substr(wordBegin, at - wordBegin))) {
            continue;
        }
        // With the known password "x", "Login PWD=x failed" becomes "Login PWD=*** failed";
        // without it the value would run to the end of the line and " failed" would be masked too.
        const std::size_t valueEnd = PasswordValueEnd(text, equals + 1, known);
        if (valueEnd > equals + 1) {
            masked.append(text.substr(copied, equals + 1 - copied));
            masked.append(kMask);
            copied = valueEnd;
            // The search goes on behind the value, so that words inside a password are not taken
            // for keys.
            at = valueEnd;
        }
    }
    masked.append(text.substr(copied));
    return masked;
}

std::optional<std::string> SqliteConnectionString(std::string_view path, SqliteOpen open, int busyTimeoutMilliseconds) {
    // The length 4 is given because a plain literal would end at its NUL, and the NUL would then
    // not be looked for.
    if (path.empty() || path.find_first_of(std::string_view(";{}\0", 4)) != std::string_view::npos ||
        busyTimeoutMilliseconds < 0) {
        return std::nullopt;
    }
    // For "a.db", MustExist and 5000 the result is
    // "Driver=SQLite3;Database=a.db;JournalMode=WAL;Timeout=5000;StepAPI=1;NoCreat=1".
    std::string connect = "Driver=SQLite3;Database=";
    connect += path;
    connect += ";JournalMode=WAL;Timeout=" + std::to_string(busyTimeoutMilliseconds) + ";StepAPI=1";
    if (open == SqliteOpen::MustExist) {
        connect += ";NoCreat=1";
    }
    return connect;
}

std::vector<OdbcConnectionAttribute> ParseConnectionString(std::string_view connect) {
    std::vector<OdbcConnectionAttribute> attributes;
    for (const AttributeSpan& attribute : AttributeSpans(connect)) {
        attributes.push_back(
            {std::string(TrimBlanks(connect.substr(attribute.keyBegin, attribute.keyEnd - attribute.keyBegin))),
             UnbracedValue(connect.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin))});
    }
    return attributes;
}

std::optional<std::string> FindConnectionAttribute(std::string_view connect, std::string_view key) {
    for (const OdbcConnectionAttribute& attribute : ParseConnectionString(connect)) {
        if (KeyEqualsNoCase(attribute.key, key)) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

bool IsConnectionString(std::string_view connect) {
    // Without a ';' find gives npos and substr takes the whole text; an empty text has no '=' and
    // is no connection string.
    return connect.substr(0, connect.find(';')).find('=') != std::string_view::npos;
}
