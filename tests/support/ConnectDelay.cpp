// Preloaded into every process of a test run (LD_PRELOAD), it makes every ODBC connect wait OV_CONNECT_DELAY_MS
// milliseconds (300 unless set) before the driver manager is asked: the run then shows the tests whose outcome
// depends on a connect answering before a program first looks for a break or an interrupt. Built without the
// sanitizers, whose runtime must come first in a process: it slows the optimized build's suite.
#include <dlfcn.h>
#include <sql.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern "C" SQLRETURN SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength,
                                      SQLCHAR* out, SQLSMALLINT outCapacity, SQLSMALLINT* outLength,
                                      SQLUSMALLINT completion) {
    using Connect = SQLRETURN (*)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                  SQLUSMALLINT);
    static const auto next = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "SQLDriverConnect"));
    if (next == nullptr) {
        return SQL_ERROR;
    }
    const char* pszDelay = std::getenv("OV_CONNECT_DELAY_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(pszDelay != nullptr ? std::atol(pszDelay) : 300));
    return next(connection, window, in, inLength, out, outCapacity, outLength, completion);
}
