#include "platform/odbc/OdbcConnectionString.h"

#include <cctype>
#include <vector>

namespace {

constexpr std::string_view kMask = "***";

// Where one attribute's value lies in the connection string.
struct ValueSpan {
    std::size_t begin;
    std::size_t end;
};

bool IsPasswordKey(std::string_view key) {
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.front()))) {
        key.remove_prefix(1);
    }
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) {
        key.remove_suffix(1);
    }
    auto equalsNoCase = [key](std::string_view name) {
        if (key.size() != name.size()) {
            return false;
        }
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(key[i])) != name[i]) {
                return false;
            }
        }
        return true;
    };
    return equalsNoCase("PWD") || equalsNoCase("PASSWORD");
}

// The values of the password attributes. A braced value runs to the brace that closes it ("}}" stands for
// one '}' inside), so a ';' inside braces does not end it.
std::vector<ValueSpan> PasswordValues(std::string_view connect) {
    std::vector<ValueSpan> values;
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
        if (IsPasswordKey(connect.substr(pos, keyEnd - pos)) && valueEnd > valueBegin) {
            values.push_back({valueBegin, valueEnd});
        }
        pos = valueEnd + 1;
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

std::string MaskPassword(std::string_view connect) {
    std::string masked;
    std::size_t copied = 0;
    for (const ValueSpan& value : PasswordValues(connect)) {
        masked.append(connect.substr(copied, value.begin - copied));
        masked.append(kMask);
        copied = value.end;
    }
    masked.append(connect.substr(copied));
    return masked;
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
    connect += ";JournalMode=WAL;Timeout=" + std::to_string(busyTimeoutMilliseconds);
    if (open == SqliteOpen::MustExist) {
        connect += ";NoCreat=1";
    }
    return connect;
}
