#pragma once

#include <string>
#include <string_view>
#include <vector>

// The content of one key's settings file: its sections in file order, each with its values in order.
// Names compare without regard to ASCII case. In the text, a backslash escapes the next character
// ("\n" and "\r" stand for line breaks), so names and values may hold any character and still keep
// to one line; lines starting with ';' or '#' are comments, and lines that fit no form are skipped.

class ConfigDocument {
public:
    static ConfigDocument parse(std::string_view text);
    std::string text() const;

    // Null when the section or the value is missing.
    const std::string *findValue(std::string_view section, std::string_view name) const;
    // A new section goes after the others, a new value after the others of its section.
    void setValue(std::string_view section, std::string_view name, std::string_view value);
    // False when there was nothing to erase.
    bool eraseValue(std::string_view section, std::string_view name);
    bool eraseSection(std::string_view section);

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    Section *findSection(std::string_view name);
    const Section *findSection(std::string_view name) const;
    Section &sectionFor(std::string_view name);

    std::vector<Section> m_sections;
};
