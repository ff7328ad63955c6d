/*
 * Fills the places in one pass over the format, so a "%s" inside an inserted name is copied as
 * plain text; surplus names are dropped.
 */
#include "persist/DBMessageText.h"

std::string FillMessage(std::string_view format, std::initializer_list<std::string_view> names) {
    std::string text;
    auto name = names.begin();
    std::size_t pos = 0;
    for (std::size_t at = format.find("%s"); at != std::string_view::npos && name != names.end();
         at = format.find("%s", pos)) {
        text.append(format, pos, at - pos);
        text.append(*name++);
        pos = at + 2;
    }
    text.append(format, pos);
    return text;
}
