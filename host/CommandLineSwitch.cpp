/*
 * Tests one command-line item against one switch name, ignoring case, and leaves in value the text
 * after a prefix, or nothing for a whole-item switch.
 */
#include "host/CommandLineSwitch.h"

#include "base/Texts.h"

bool MatchCommandLineSwitch(std::string_view item, std::string_view name, bool prefix, std::string& value) {
    if (prefix) {
        if (item.size() < name.size() || CompareNoCase(item.substr(0, name.size()), name) != 0)
            return false;
        value.assign(item.substr(name.size()));
        return true;
    }
    if (CompareNoCase(item, name) != 0)
        return false;
    value.clear();
    return true;
}
