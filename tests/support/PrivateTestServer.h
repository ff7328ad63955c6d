#pragma once

#include "tests/support/BuildPaths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

// A throwaway PostgreSQL server of one test alone, for tests that stop or restart it: a restart of the test run's
// server would break the tests beside it. Its connection string stands in OV_TEST_PG_CONNECT while it runs.
class PrivateTestServer {
public:
    PrivateTestServer() {
        if (const char* connect = std::getenv("OV_TEST_PG_CONNECT"))
            m_previousConnect = connect;
        std::string output;
        if (FILE* pipe = popen(("bash '" + Script() + "' start 2>/dev/null").c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr)
                output += buffer;
            pclose(pipe);
        }
        const std::optional<std::string> folder = ExportedValue(output, "OV_TEST_PG_DIR");
        const std::optional<std::string> connect = ExportedValue(output, "OV_TEST_PG_CONNECT");
        if (folder && connect) {
            m_folder = *folder;
            m_connect = *connect;
            setenv("OV_TEST_PG_CONNECT", connect->c_str(), 1);
        }
    }
    ~PrivateTestServer() {
        if (!m_folder.empty())
            std::system(("bash '" + Script() + "' stop '" + m_folder + "'").c_str());
        if (m_previousConnect)
            setenv("OV_TEST_PG_CONNECT", m_previousConnect->c_str(), 1);
        else
            unsetenv("OV_TEST_PG_CONNECT");
    }
    PrivateTestServer(const PrivateTestServer&) = delete;
    PrivateTestServer& operator=(const PrivateTestServer&) = delete;

    bool IsRunning() const { return !m_folder.empty(); }
    const std::string& Connect() const { return m_connect; }
    // Stops the server as an administrator's fast shutdown does, ending every session, and starts it again
    // after the pause; `onStopped` is called the moment the server has stopped.
    bool Restart(int nPauseSeconds, const std::function<void()>& onStopped = {}) const {
        FILE* pipe =
            popen(("bash '" + Script() + "' restart '" + m_folder + "' " + std::to_string(nPauseSeconds)).c_str(), "r");
        if (pipe == nullptr)
            return false;
        bool bStopped = false;
        char buffer[64];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            if (std::string(buffer) == "stopped\n") {
                if (onStopped)
                    onStopped();
                bStopped = true;
            }
        }
        return pclose(pipe) == 0 && bStopped;
    }

private:
    static std::string Script() { return std::string(kTestScriptsDir) + "/../../scripts/test-postgres.sh"; }
    // The value of an `export NAME='value'` line of the server script's output.
    static std::optional<std::string> ExportedValue(const std::string& output, const std::string& name) {
        const std::string prefix = "export " + name + "='";
        const std::size_t at = output.find(prefix);
        if (at == std::string::npos)
            return std::nullopt;
        const std::size_t begin = at + prefix.size();
        return output.substr(begin, output.find('\'', begin) - begin);
    }

    std::string m_folder;
    std::string m_connect;
    std::optional<std::string> m_previousConnect;
};
