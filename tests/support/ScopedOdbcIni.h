#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points the driver manager's user data-source file (ODBCINI) at a file of the test's own for the scope, so that
// no test writes into the tester's data sources.
class ScopedOdbcIni {
public:
    explicit ScopedOdbcIni(const std::string& path) {
        const char* previous = std::getenv("ODBCINI");
        m_saved = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        setenv("ODBCINI", path.c_str(), 1);
    }
    ~ScopedOdbcIni() { m_saved ? setenv("ODBCINI", m_saved->c_str(), 1) : unsetenv("ODBCINI"); }
    ScopedOdbcIni(const ScopedOdbcIni&) = delete;
    ScopedOdbcIni& operator=(const ScopedOdbcIni&) = delete;

private:
    std::optional<std::string> m_saved;
};
