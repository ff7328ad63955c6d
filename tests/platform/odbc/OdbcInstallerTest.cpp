/*
 * Checks that data source names and attributes which would spoil the ODBC ini file are turned
 * down, and that a refused write leaves no file behind.
 */
#include "platform/odbc/OdbcInstaller.h"

#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

TEST(OdbcInstallerTest, DataSourceNamesFollowTheInstallersRules) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"OVMetabase", true}, {"ov test-1", true}, {"", false},     {"a;b", false},
        {"a[b]", false},      {"a=b", false},      {"a{b}", false}, {std::string("a\nb"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidDataSourceName(c.name), c.valid);
    }
}

TEST(OdbcInstallerTest, AttributesThatWouldBreakTheFileAreRefusedBeforeWriting) {
    // The process ID keeps test processes running side by side apart. Only the path is built here,
    // so a file found at the end would come from a write.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("ov-odbc-ini-" + std::to_string(getpid()));
    std::optional<ScopedOdbcIni> odbcIni(std::in_place, file.string());
    // A line break would let a value open a section of its own, '=' would split the key early, and
    // a bracketed key would read as a section heading.
    const std::vector<OdbcAttribute> refused[] = {
        {{"Database", "/tmp/a.db\n[Other]"}},
        {{"Data=base", "/tmp/a.db"}},
        {{"[Database]", "/tmp/a.db"}},
    };
    for (const std::vector<OdbcAttribute>& attributes : refused) {
        SCOPED_TRACE(attributes.front().key);
        OdbcDiagnostics error;
        EXPECT_FALSE(WriteUserDataSource("OVRefused", "SQLite3", attributes, error));
        EXPECT_FALSE(error.text.empty());
    }
    OdbcDiagnostics error;
    // With no attributes given, only the ';' in the name can be the reason for the refusal.
    EXPECT_FALSE(WriteUserDataSource("OV;Refused", "SQLite3", {}, error));
    odbcIni.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
