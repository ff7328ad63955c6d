#pragma once

#include <cstdlib>
#include <string>

// The PostgreSQL server of a test run: `make test` starts one and hands its connection string over in
// OV_TEST_PG_CONNECT, with OV_TEST_PG_REQUIRED=1, so a missing server fails the store's cases instead of
// skipping them.
inline std::string PostgresTestConnect() {
    const char* connect = std::getenv("OV_TEST_PG_CONNECT");
    return connect != nullptr ? connect : "";
}

inline bool PostgresTestRequired() {
    const char* required = std::getenv("OV_TEST_PG_REQUIRED");
    return required != nullptr && std::string(required) == "1";
}

// In a test's SetUp: stores the server's connection string in `target`, or fails (required) or skips.
#define OV_USE_POSTGRES_TEST_SERVER(target)                                                                            \
    do {                                                                                                               \
        (target) = PostgresTestConnect();                                                                              \
        if ((target).empty()) {                                                                                        \
            if (PostgresTestRequired())                                                                                \
                FAIL() << "OV_TEST_PG_REQUIRED=1 but OV_TEST_PG_CONNECT is not set";                                   \
            GTEST_SKIP() << "OV_TEST_PG_CONNECT is not set: no PostgreSQL server to test against";                     \
        }                                                                                                              \
    } while (false)
