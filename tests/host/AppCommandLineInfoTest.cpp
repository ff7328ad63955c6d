/*
 * Checks how the arguments of the program end up in the fields of CAppCommandLineInfo. Parse
 * builds the argument array and runs ParseCommandLine on a fresh object, so a test states its
 * arguments and compares fields. Script parameters take a second step: the parser only collects
 * them, and ScriptParamsFromCommandLine splits them into names and values.
 */
#include "host/AppCommandLineInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CAppCommandLineInfo Parse(std::vector<const char*> items) {
    // Index 0 holds the program's name, as in main's argv, so Parse({"a.lua"}) passes a count of
    // 2.
    items.insert(items.begin(), "ovexec");
    CAppCommandLineInfo info;
    info.ParseCommandLine(static_cast<int>(items.size()), items.data());
    return info;
}

} // namespace

TEST(AppCommandLineInfoTest, ScriptPathFromEitherMarker) {
    EXPECT_EQ(Parse({"/input:/home/u/a.lua"}).m_strScriptPath, "/home/u/a.lua");
    EXPECT_EQ(Parse({"-Input:/home/u/a.lua"}).m_strScriptPath, "/home/u/a.lua");
    EXPECT_EQ(Parse({"/home/u/a.lua"}).m_strScriptPath, "");
    EXPECT_EQ(Parse({"a.lua"}).m_strScriptPath, "");
}

TEST(AppCommandLineInfoTest, AbsolutePathIsNeverASwitch) {
    // "/Quiet" names a switch; "/quietly/file.lua" is a path even though it starts with a switch name.
    EXPECT_TRUE(Parse({"/Quiet"}).m_bQuiet);
    const CAppCommandLineInfo info = Parse({"/quietly/file.lua", "/QuietMode"});
    EXPECT_FALSE(info.m_bQuiet);
    // Arguments that match no switch are kept as items; the program's name is not counted among
    // them.
    EXPECT_EQ(info.m_arrItems.GetSize(), 2);
}

TEST(AppCommandLineInfoTest, Switches) {
    const CAppCommandLineInfo info =
        Parse({"-quiet", "-NoProgress", "-TaskID:abc", "-AppLog:/tmp/a.log", "-TimeLog:t.log", "-NoScriptStartAuto",
               "-ScriptParam:limit=10", "-ScriptParam:expr=a=b", "-ScriptParam:flag", "-DSN:data"});
    EXPECT_TRUE(info.m_bQuiet);
    EXPECT_TRUE(info.m_bNoProgress);
    EXPECT_TRUE(info.m_bTaskID);
    // The text "abc" is no number: the switch still counts as given, and the number stays 0.
    EXPECT_EQ(info.m_nTaskID, 0);
    EXPECT_EQ(info.m_strAppLog, "/tmp/a.log");
    EXPECT_TRUE(info.m_bTimeLog);
    EXPECT_EQ(info.m_strTimeLog, "t.log");
    EXPECT_TRUE(info.m_bNoScriptStartAuto);
    EXPECT_TRUE(info.m_bDSN);
    EXPECT_EQ(info.m_strDSN, "data");

    ScriptParams params;
    ScriptParamsFromCommandLine(info.m_arrScriptParams, params);
    EXPECT_EQ(params.names, (std::vector<std::string>{"limit", "expr", "flag"}));
    // Only the first '=' splits, so "expr=a=b" gives "expr" and "a=b". Without one the value is
    // empty, which keeps both lists equally long.
    EXPECT_EQ(params.values, (std::vector<std::string>{"10", "a=b", ""}));
}

TEST(AppCommandLineInfoTest, BatchModes) {
    EXPECT_EQ(Parse({"-ExportMBSchema"}).m_strSchemaFile, "OVMetabaseSchema.sql");
    EXPECT_EQ(Parse({"-ExportMBSchema:out.sql"}).m_strSchemaFile, "out.sql");
    EXPECT_EQ(Parse({"-SQLPlatform=PostgreSQL"}).m_strSQLPlatform, "PostgreSQL");
    const CAppCommandLineInfo info = Parse({"-ExportOVLuaDoc", "-CheckOVEmpty"});
    EXPECT_TRUE(info.m_bExportOVLuaDoc);
    EXPECT_TRUE(info.m_bCheckOVEmpty);
}
