#pragma once

// What the fuzzers of line-based readers share: the input bytes as the lines of a document.

#include "base/StringArrays.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline CExtStringArray FuzzInputLines(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CExtStringArray lines;
    while (!input.empty()) {
        const std::size_t newline = input.find('\n');
        lines.Add(std::string(input.substr(0, newline)));
        input = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    }
    return lines;
}
