#include "host/AppWindowsModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kModuleName = "ovwindows.so";
constexpr const char* kEntryName = "OVCreateAppWindows";

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

std::unique_ptr<CAppWindows> LoadAppWindowsModule() {
    // The same signs of a display as the windows themselves look for.
    if (!HasEnvironment("QT_QPA_PLATFORM") && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) {
        return nullptr;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string path = (program.parent_path() / kModuleName).string();
    // The module stays loaded for the life of the process: its windows and the toolkit's state live in it.
    void* module = error ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = CAppWindows* (*)();
    auto entry = module != nullptr ? reinterpret_cast<Entry>(dlsym(module, kEntryName)) : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "The windows cannot be loaded from %s: %s\n", path.c_str(),
                     error ? error.message().c_str() : dlerror());
        return nullptr;
    }
    return std::unique_ptr<CAppWindows>(entry());
}
