#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

// A fresh folder that stands in for the user's configuration folder for the life of a test:
// $XDG_CONFIG_HOME points at it, so the real home is never touched.
class TempConfigFolder {
public:
    TempConfigFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ovconfig.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        if (const char *old = std::getenv("XDG_CONFIG_HOME"))
            m_oldConfigHome = old;
        ::setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
    }
    TempConfigFolder(const TempConfigFolder &) = delete;
    TempConfigFolder &operator=(const TempConfigFolder &) = delete;
    ~TempConfigFolder() {
        if (m_oldConfigHome)
            ::setenv("XDG_CONFIG_HOME", m_oldConfigHome->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path &path() const { return m_path; }

    void writeFile(const std::filesystem::path &relative, const std::string &text) const {
        std::filesystem::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << text;
    }
    std::string readFile(const std::filesystem::path &relative) const {
        std::ifstream file(m_path / relative, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_oldConfigHome;
};
