#include "base/StringResources.h"

namespace {

struct StringResource {
    int id;
    const char* text;
};

constexpr StringResource kStringResources[] = {
    {28672, "Yes"},
    {28673, "No"},
    {30227, "Do you really want to interrupt generation?"},
};

} // namespace

std::string LoadStringResource(int id) {
    for (const auto& resource : kStringResources)
        if (resource.id == id)
            return resource.text;
    return {};
}
