/*
 * Words the memory limits as they stand when the message is built; the address-space limit takes
 * precedence over the control group's.
 */
#include "platform/process/MemoryLimitText.h"

namespace {

// Rounds down: 1,572,864 bytes give "1 MB", less than 1,048,576 give "0 MB".
std::string Megabytes(std::uint64_t nBytes) {
    return std::to_string(nBytes >> 20) + " MB";
}

} // namespace

std::string MemoryLimitText(const MemoryLimits& limits) {
    if (limits.addressSpace) {
        return "the address-space limit (ulimit -v) of " + Megabytes(*limits.addressSpace);
    }
    if (limits.controlGroup) {
        return "the control group's memory limit (memory.max) of " + Megabytes(*limits.controlGroup);
    }
    return {};
}

std::string OutOfMemoryText(const std::string& strWho) {
    const std::string strLimit = MemoryLimitText(ReadMemoryLimits());
    return strWho + " ran out of memory" + (strLimit.empty() ? std::string() : " under " + strLimit);
}
