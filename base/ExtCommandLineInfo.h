#pragma once

#include "base/StringArrays.h"

#include <string>
#include <string_view>

// The collector under the program's command-line parsers: it keeps the whole command line as one
// text and the list of its items, and gives the parsers their test for switches with values.
class CExtCommandLineInfo {
public:
    virtual ~CExtCommandLineInfo() = default;

    // Called for each command-line item in order; a switch comes without its leading '/' or '-'.
    // Appends the item and a blank to the command-line text and the item to the item list; derived
    // parsers call this first and then look for their switches.
    virtual void ParseParam(const std::string &param, bool isSwitch, bool isLast);

    // When the item begins with the prefix, without regard to case, the value receives the rest of
    // the item and the answer is true; otherwise false and the value is left as it was.
    static bool TakeSwitchValue(std::string_view item, std::string_view prefix, std::string &value);

    std::string m_strCommandLine;
    CExtStringArray m_arrItems;
};
