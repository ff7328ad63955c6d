/*
 * Passes the break question on to one process-wide function pointer, answering no while it is
 * null.
 */
#include "base/UserBreak.h"

namespace {

UserBreakCheck g_userBreakCheck = nullptr;

} // namespace

void InstallUserBreakCheck(UserBreakCheck check) {
    g_userBreakCheck = check;
}

bool CheckUserBreak() {
    return g_userBreakCheck != nullptr && g_userBreakCheck();
}
