#pragma once

#include "host/OVBaseCommandLineInfo.h"

#include <string>
#include <vector>

// This program's own switches: the script, its parameters and the batch modes.
class CAppCommandLineInfo : public COVBaseCommandLineInfo {
public:
    void ParseParam(const std::string& param, bool isSwitch, bool isLast) override;
    bool IsKnownSwitch(std::string_view item) const override;

    // Hands every argument after the program name to ParseParam. An item beginning with '-' is a
    // switch; one beginning with '/' is a switch only when it names one, since on this system an
    // absolute path begins with '/' too.
    void ParseCommandLine(int argc, const char* const* argv);
    // Every switch the parser reads, this program's own first; the usage text and the program's page list those
    // that have an effect here.
    static std::vector<SCommandLineSwitchText> Switches();
    // What the program prints when it is started without a script: every switch that has an effect, and what an
    // interrupt does.
    static std::string Usage();
    // What Ctrl+C does to a run and to the tasks it started; the program's page and the README say the same.
    static const char* const kInterruptUsage;

    std::string m_strScriptPath;
    std::string m_strAlias;
    bool m_bNoCheckPrimaryKeyUnique = false;
    bool m_bNoScriptStartAuto = false;
    std::vector<std::string> m_arrScriptParams;
    bool m_bExportOVLuaDoc = false;
    bool m_bCheckOVEmpty = false;
    bool m_bExportOVWebPage = false;
    bool m_bExportMBSchema = false;
    std::string m_strSchemaFile;
    std::string m_strSQLPlatform;
    bool m_bVOREExportCheck = false;
};

// The program's script parameters, parallel names and values in command-line order.
struct ScriptParams {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

// Splits each "name=value" item at its first '='; names are kept as given, empty or repeated.
void ScriptParamsFromCommandLine(const std::vector<std::string>& items, ScriptParams& params);
