/*
 * Turns settings text into sections of named values and back. Parsing cuts the text into lines,
 * finds the unescaped delimiters and only then unescapes the pieces; writing escapes each piece
 * for its position, so that a parse of the result yields the same names and values. Lookups and
 * changes go through one section search that ignores ASCII case. Comments and unreadable lines are
 * not stored, so writing a parsed document back loses them.
 */
#include "platform/registry/ConfigDocument.h"

#include <algorithm>

namespace {

// Independent of the locale: bytes outside A-Z pass unchanged, so accented letters must match
// exactly.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Given both ends, std::equal also answers false for different lengths, so a prefix does not
// match.
bool equalNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

// Characters that would end or change the meaning of a line in each position, besides the backslash
// and the line breaks, which are escaped everywhere.
constexpr std::string_view kSectionSpecials = "]";
// An '=' would end the name early; a leading '[', ';' or '#' would turn the line into a header or
// a comment.
constexpr std::string_view kNameSpecials = "=[];#";
// A value runs to the end of its line, so "a=b=c" reads as name "a" and value "b=c" without
// escaping.
constexpr std::string_view kValueSpecials = "";

void appendEscaped(std::string &out, std::string_view text, std::string_view specials) {
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            if (c == '\\' || specials.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
    }
}

// Takes escapes in pairs from the left: `\\n` becomes a backslash and an "n", not a line break. A
// lone backslash at the end is kept.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            c = text[++i];
            if (c == 'n')
                c = '\n';
            else if (c == 'r')
                c = '\r';
        }
        out += c;
    }
    return out;
}

// The position of the first unescaped `wanted` at or after `from`, or npos.
std::size_t findUnescaped(std::string_view line, char wanted, std::size_t from) {
    // Skips the character after each backslash: in `a\=b=1` the '=' found is at index 4. The start
    // must not lie inside an escape pair.
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == wanted)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

ConfigDocument ConfigDocument::parse(std::string_view text) {
    ConfigDocument document;
    // Points into the document's vector. Adding a section may move the others, but that happens
    // only at a header, which sets this pointer anew.
    Section *current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A file saved by an editor with CRLF line ends; a CR of our own is always escaped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Tested on the raw line, so an escaped `\#` at the start still begins a name. Blanks are
        // not trimmed here or below.
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            std::size_t close = findUnescaped(line, ']', 1);
            // Values under a header that cannot be read belong to no section and are skipped.
            current =
                close == std::string_view::npos ? nullptr : &document.sectionFor(unescape(line.substr(1, close - 1)));
            continue;
        }
        std::size_t equals = findUnescaped(line, '=', 0);
        if (current == nullptr || equals == std::string_view::npos)
            continue;
        std::string name = unescape(line.substr(0, equals));
        std::string value = unescape(line.substr(equals + 1));
        // A repeated name keeps its first place and spelling but takes the last value. Repeated
        // headers likewise merge into one section.
        auto entry = std::find_if(current->entries.begin(), current->entries.end(),
                                  [&](const Entry &e) { return equalNoCase(e.name, name); });
        if (entry != current->entries.end())
            entry->value = std::move(value);
        else
            current->entries.push_back({std::move(name), std::move(value)});
    }
    return document;
}

std::string ConfigDocument::text() const {
    std::string out;
    for (const Section &section : m_sections) {
        if (!out.empty())
            out += '\n';
        out += '[';
        appendEscaped(out, section.name, kSectionSpecials);
        out += "]\n";
        for (const Entry &entry : section.entries) {
            appendEscaped(out, entry.name, kNameSpecials);
            out += '=';
            appendEscaped(out, entry.value, kValueSpecials);
            out += '\n';
        }
    }
    return out;
}

// The pointer refers to the stored string, so it holds only until the document is changed.
const std::string *ConfigDocument::findValue(std::string_view section, std::string_view name) const {
    const Section *found = findSection(section);
    if (found == nullptr)
        return nullptr;
    for (const Entry &entry : found->entries) {
        if (equalNoCase(entry.name, name))
            return &entry.value;
    }
    return nullptr;
}

// Creates the section if it is missing. An existing entry keeps its place and the spelling of its
// name.
void ConfigDocument::setValue(std::string_view section, std::string_view name, std::string_view value) {
    Section &target = sectionFor(section);
    for (Entry &entry : target.entries) {
        if (equalNoCase(entry.name, name)) {
            entry.value = value;
            return;
        }
    }
    target.entries.push_back({std::string(name), std::string(value)});
}

bool ConfigDocument::eraseValue(std::string_view section, std::string_view name) {
    Section *found = findSection(section);
    if (found == nullptr)
        return false;
    // The section stays even when its last value goes, and is still written as a bare header.
    return std::erase_if(found->entries, [&](const Entry &e) { return equalNoCase(e.name, name); }) > 0;
}

bool ConfigDocument::eraseSection(std::string_view section) {
    return std::erase_if(m_sections, [&](const Section &s) { return equalNoCase(s.name, section); }) > 0;
}

ConfigDocument::Section *ConfigDocument::findSection(std::string_view name) {
    auto found =
        std::find_if(m_sections.begin(), m_sections.end(), [&](const Section &s) { return equalNoCase(s.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

// The other overload only searches, so casting const away here modifies nothing.
const ConfigDocument::Section *ConfigDocument::findSection(std::string_view name) const {
    return const_cast<ConfigDocument *>(this)->findSection(name);
}

ConfigDocument::Section &ConfigDocument::sectionFor(std::string_view name) {
    if (Section *found = findSection(name))
        return *found;
    // The reference returned is valid until a section is next added or erased.
    return m_sections.emplace_back(Section{std::string(name), {}});
}
