#pragma once

// What the fuzzers of file readers share: the input written where the reader looks for its file, and a process
// that neither logs nor asks anything, since a fuzzer makes millions of rejected inputs.

#include "base/AppLog.h"
#include "base/QuietMode.h"

#include <fstream>
#include <string_view>

inline void WriteFuzzFile(const char* path, std::string_view content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<long>(content.size()));
}

inline int QuietFuzzing() {
    SetAppLogName("/dev/null");
    g_bQuietMode = true;
    return 0;
}
