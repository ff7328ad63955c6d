#pragma once

#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcInstaller.h"

#include <cstdlib>
#include <string>
#include <vector>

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

// The value of an attribute of the server's connection string; empty when it has none.
inline std::string PostgresAttribute(const std::string& connect, const char* key) {
    return FindConnectionAttribute(connect, key).value_or(std::string());
}

// A data source of the server, as the installer writes it, and the login that opening it by name needs.
inline std::vector<OdbcAttribute> PostgresDataSourceAttributes(const std::string& connect) {
    return {{"Servername", PostgresAttribute(connect, "Server")},
            {"Port", PostgresAttribute(connect, "Port")},
            {"Database", PostgresAttribute(connect, "Database")}};
}

inline std::string PostgresLogin(const std::string& connect) {
    return ";Uid=" + PostgresAttribute(connect, "Uid") + ";Pwd=" + PostgresAttribute(connect, "Pwd");
}
