#pragma once

// The words a message uses when memory ran out: it names the limit that bounded the process, so that a user sees
// the machine's limit was too small, not a fault of the program.

#include "platform/process/MemoryUse.h"

#include <string>

// "the address-space limit (ulimit -v) of 320 MB" when the process has one, else "the control group's memory limit
// (memory.max) of 2048 MB" when its group has one; empty without either.
std::string MemoryLimitText(const MemoryLimits& limits);

// "<who> ran out of memory", followed by " under <the limit>" when a limit is set: the start of such a message.
std::string OutOfMemoryText(const std::string& strWho);
