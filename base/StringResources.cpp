#include "base/StringResources.h"

namespace {

struct StringResource {
    int id;
    const char* text;
};

// The file texts (1000, 1001) are three fields, one a line: the default extension, the initial
// file name and the filter as description and pattern pairs, each followed by "|".
constexpr StringResource kStringResources[] = {
    {102, "&About OVExec..."},
    {1000, "\n*.lua\nZOZE script file (*.lua)|*.lua|All files|*.*||"},
    // Programs have no extension on this system, so the editor is chosen among all files.
    {1001, "\n\nAll files|*.*||"},
    {28672, "Yes"},
    {28673, "No"},
    {28928, "Please, select a item you want to work with."},
    {28929, "Do you really want to delete the selected item?"},
    {30227, "Do you really want to interrupt generation?"},
    {30306, "Cannot save export to file!"},
    {30307, "\n\nAll files|*.*||"},
};

} // namespace

std::string LoadStringResource(int id) {
    for (const auto& resource : kStringResources)
        if (resource.id == id)
            return resource.text;
    return {};
}
