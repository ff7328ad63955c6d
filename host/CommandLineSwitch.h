#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row of a command-line parser's switch table: a switch whose name ends in ':' or '=' is a
// prefix followed by its value; any other switch must equal the whole item. Names compare
// without regard to case.
template <class Info> struct CommandLineSwitch {
    std::string_view name;
    bool prefix;
    void (*apply)(Info& info, const std::string& value);
    // What the usage text and the program's page show: the switch's form, two blanks and what it does here; empty
    // for a switch that the system's other programs share and that this one accepts without effect.
    std::string_view usage;
};

// A switch as the usage text and the program's page list it: the name the parser matches, and its usage.
struct SCommandLineSwitchText {
    std::string_view name;
    std::string_view usage;
};

template <class Info>
void AppendCommandLineSwitches(std::span<const CommandLineSwitch<Info>> table,
                               std::vector<SCommandLineSwitchText>& switches) {
    for (const auto& row : table)
        switches.push_back({row.name, row.usage});
}

bool MatchCommandLineSwitch(std::string_view item, std::string_view name, bool prefix, std::string& value);

// Applies the first row that matches the item; false when none does.
template <class Info>
bool ApplyCommandLineSwitch(Info& info, const std::string& item, std::span<const CommandLineSwitch<Info>> table) {
    std::string value;
    for (const auto& row : table) {
        if (MatchCommandLineSwitch(item, row.name, row.prefix, value)) {
            row.apply(info, value);
            return true;
        }
    }
    return false;
}

template <class Info> bool IsCommandLineSwitch(std::string_view item, std::span<const CommandLineSwitch<Info>> table) {
    std::string value;
    for (const auto& row : table)
        if (MatchCommandLineSwitch(item, row.name, row.prefix, value))
            return true;
    return false;
}
