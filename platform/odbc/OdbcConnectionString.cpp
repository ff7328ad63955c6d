#include "platform/odbc/OdbcConnectionString.h"

#include <cctype>
#include <vector>

namespace {

constexpr std::string_view kMask = "***";

// Where one attribute's key and value lie in the connection string.
struct AttributeSpan {
    std::size_t keyBegin;
    std::size_t keyEnd;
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
    key = TrimBlanks(key);
    if (key.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(key[i])) != std::toupper(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The attributes of the connection string in their order. A braced value runs to the brace that closes it ("}}"
// stands for one '}' inside), so a ';' inside braces does not end it.
std::vector<AttributeSpan> AttributeSpans(std::string_view connect) {
    std::vector<AttributeSpan> attributes;
    std::size_t pos = 0;
    while (pos < connect.size()) {
        std::size_t keyEnd = connect.find_first_of("=;", pos);
        if (keyEnd == std::string_view::npos) {
            break;
        }
        if (connect[keyEnd] == ';') {
            pos = keyEnd + 1;
            continue;
        }
        std::size_t valueBegin = keyEnd + 1;
        std::size_t scan = valueBegin;
        while (scan < connect.size() && connect[scan] == ' ') {
            ++scan;
        }
        std::size_t valueEnd;
        if (scan < connect.size() && connect[scan] == '{') {
            std::size_t close = scan + 1;
            while (close < connect.size()) {
                if (connect[close] == '}') {
                    if (close + 1 < connect.size() && connect[close + 1] == '}') {
                        close += 2;
                        continue;
                    }
                    break;
                }
                ++close;
            }
            valueEnd = connect.find(';', close);
        } else {
            valueEnd = connect.find(';', valueBegin);
        }
        if (valueEnd == std::string_view::npos) {
            valueEnd = connect.size();
        }
        attributes.push_back({pos, keyEnd, valueBegin, valueEnd});
        pos = valueEnd + 1;
    }
    return attributes;
}

// The values of the password attributes.
std::vector<ValueSpan> PasswordValues(std::string_view connect) {
    std::vector<ValueSpan> values;
    for (const AttributeSpan& attribute : AttributeSpans(connect)) {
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
    for (std::size_t i = 0; i < value.size(); ++i) {
        plain += value[i];
        if (value[i] == '}' && i + 1 < value.size() && value[i + 1] == '}') {
            ++i;
        }
    }
    return plain;
}

void ReplaceAll(std::string& text, std::string_view secret) {
    if (secret.empty()) {
        return;
    }
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
        text.replace(at, secret.size(), kMask);
    }
}

} // namespace

std::string MaskNamedValue(std::string_view name, std::string_view value) {
    return IsPasswordAttributeKey(name) ? "***" : MaskPassword(value);
}

std::string MaskPassword(std::string_view connect) {
    return ReplacePasswordValues(connect, kMask);
}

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
    std::string masked(text);
    for (const ValueSpan& value : PasswordValues(connect)) {
        std::string_view raw = connect.substr(value.begin, value.end - value.begin);
        ReplaceAll(masked, raw);
        ReplaceAll(masked, UnbracedValue(raw));
    }
    return masked;
}

std::optional<std::string> SqliteConnectionString(std::string_view path, SqliteOpen open, int busyTimeoutMilliseconds) {
    if (path.empty() || path.find_first_of(std::string_view(";{}\0", 4)) != std::string_view::npos ||
        busyTimeoutMilliseconds < 0) {
        return std::nullopt;
    }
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
    return connect.substr(0, connect.find(';')).find('=') != std::string_view::npos;
}
