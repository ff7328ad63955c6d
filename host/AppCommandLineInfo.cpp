/*
 * Turns the program's arguments into the fields of CAppCommandLineInfo and builds the usage text.
 * ParseCommandLine decides for each argument whether it is a switch and passes it to ParseParam,
 * which lets the base class see it first and then applies the matching row of kAppSwitches. The
 * same table answers IsKnownSwitch and feeds Switches and Usage, so a new row is parsed,
 * recognised and listed together. Script parameters are collected as raw items and split later by
 * ScriptParamsFromCommandLine.
 */
#include "host/AppCommandLineInfo.h"

#include "host/CommandLineSwitch.h"
#include "persist/SQLPlatform.h"

namespace {

using Switch = CommandLineSwitch<CAppCommandLineInfo>;

// The value of a switch whose separator (':' or '=') is part of the value text.
std::string AfterSeparator(const std::string& rest) {
    // The empty case is kept apart because substr(1) throws on an empty string. ":a.sql" and
    // "=a.sql" both give "a.sql".
    return rest.empty() ? rest : rest.substr(1);
}

// A row whose name ends in ':' stores its value as it comes. ExportMBSchema and SQLPlatform have
// no separator in the name, so their setters must strip it with AfterSeparator. A row with an
// empty usage text is still parsed but is not printed.
constexpr Switch kAppSwitches[] = {
    {"Input:", true, [](CAppCommandLineInfo& i, const std::string& v) { i.m_strScriptPath = v; },
     "-Input:<script.lua>  run the script"},
    {"Alias:", true, [](CAppCommandLineInfo& i, const std::string& v) { i.m_strAlias = v; }, ""},
    {"NoCheckPrimaryKeyUnique", false,
     [](CAppCommandLineInfo& i, const std::string&) { i.m_bNoCheckPrimaryKeyUnique = true; }, ""},
    {"NoScriptStartAuto", false, [](CAppCommandLineInfo& i, const std::string&) { i.m_bNoScriptStartAuto = true; },
     "-NoScriptStartAuto  with a window: open the script without starting it"},
    {"ScriptParam:", true, [](CAppCommandLineInfo& i, const std::string& v) { i.m_arrScriptParams.push_back(v); },
     "-ScriptParam:<name>=<value>  a parameter the script reads as ov.ScriptParam.<name>; may be repeated"},
    {"ExportOVLuaDoc", false, [](CAppCommandLineInfo& i, const std::string&) { i.m_bExportOVLuaDoc = true; },
     "-ExportOVLuaDoc  write the script API pages to Exec/Doc and the code definitions to Lib/OVCodesDef.lua"},
    {"ExportOVWebPage", false, [](CAppCommandLineInfo& i, const std::string&) { i.m_bExportOVWebPage = true; },
     "-ExportOVWebPage  write the download web pages from Web/template"},
    {"CheckOVEmpty", false, [](CAppCommandLineInfo& i, const std::string&) { i.m_bCheckOVEmpty = true; },
     "-CheckOVEmpty  check the empty metabase template against the program's schema"},
    {"ExportMBSchema", true,
     [](CAppCommandLineInfo& i, const std::string& v) {
         // The flag is set apart from the file name because the value is optional:
         // "-ExportMBSchema" and "-ExportMBSchema:" both fall back to the default name, while
         // "-ExportMBSchema:my.sql" gives "my.sql".
         i.m_bExportMBSchema = true;
         i.m_strSchemaFile = AfterSeparator(v);
         if (i.m_strSchemaFile.empty())
             i.m_strSchemaFile = "OVMetabaseSchema.sql";
     },
     "-ExportMBSchema[:<file>]  write the metabase schema as SQL (default OVMetabaseSchema.sql)"},
    {"SQLPlatform", true, [](CAppCommandLineInfo& i, const std::string& v) { i.m_strSQLPlatform = AfterSeparator(v); },
     "-SQLPlatform:<name>  the SQL dialect of -ExportMBSchema"},
    {"VOREExportCheck", false, [](CAppCommandLineInfo& i, const std::string&) { i.m_bVOREExportCheck = true; },
     "-VOREExportCheck  check the course exports of the current folder"},
};

} // namespace

const char* const CAppCommandLineInfo::kInterruptUsage =
    "Ctrl+C (or SIGTERM) is the Cancel button: it stops the running script, a wait for tasks included, and the run\n"
    "fails with a user break (in the window without -Quiet, once the question whether to interrupt is answered\n"
    "yes); when no script runs, it closes the window. While the script is paused in the window, an interrupt is\n"
    "kept and answered as soon as the pause ends (the question, then the break). A second Ctrl+C ends the program\n"
    "at once. A task already handed to the pooler is not stopped: the pooler runs it to its end and stores its\n"
    "results, which a later waitForResults or reloadResults on the same metabase picks up. To stop such a task,\n"
    "send its pooler SIGTERM (kill <pid>; the pooler's command line names the task, /TaskID:<n>): the task ends\n"
    "interrupted and keeps the hypotheses found until then.";

void CAppCommandLineInfo::ParseParam(const std::string& param, bool isSwitch, bool isLast) {
    // The base class receives every item, plain arguments included; the table below is consulted
    // for switches only.
    COVBaseCommandLineInfo::ParseParam(param, isSwitch, isLast);
    if (isSwitch)
        ApplyCommandLineSwitch<CAppCommandLineInfo>(*this, param, kAppSwitches);
}

bool CAppCommandLineInfo::IsKnownSwitch(std::string_view item) const {
    return COVBaseCommandLineInfo::IsKnownSwitch(item) || IsCommandLineSwitch<CAppCommandLineInfo>(item, kAppSwitches);
}

std::vector<SCommandLineSwitchText> CAppCommandLineInfo::Switches() {
    std::vector<SCommandLineSwitchText> switches;
    AppendCommandLineSwitches<CAppCommandLineInfo>(kAppSwitches, switches);
    AppendSwitches(switches);
    return switches;
}

// The names of the SQL dialects are asked for at run time, so this text needs no edit when they
// change.
std::string CAppCommandLineInfo::Usage() {
    std::string text = "usage: ovexec -Input:<script.lua> [switches], or ovexec <batch switch>\nswitches:\n";
    for (const SCommandLineSwitchText& row : Switches())
        if (!row.usage.empty())
            text.append("  ").append(row.usage).append("\n");
    text.append("  the names of -SQLPlatform: ").append(KnownSQLPlatformNames()).append("\n");
    text.append(kInterruptUsage).append("\n");
    return text;
}

void CAppCommandLineInfo::ParseCommandLine(int argc, const char* const* argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string item = argv[index];
        const bool last = index == argc - 1;
        const bool marked = !item.empty() && (item[0] == '-' || item[0] == '/');
        // "-x" is a switch even when unknown. "/Input:a.lua" is one because the table knows it,
        // and reaches ParseParam as "Input:a.lua"; "/home/a.lua" matches no switch and is passed
        // whole, slash included. The marked test also keeps substr(1) away from an empty argument,
        // where it would throw.
        const bool isSwitch = marked && (item[0] == '-' || IsKnownSwitch(std::string_view(item).substr(1)));
        ParseParam(isSwitch ? item.substr(1) : item, isSwitch, last);
    }
}

void ScriptParamsFromCommandLine(const std::vector<std::string>& items, ScriptParams& params) {
    // Clearing first makes the result depend on these items alone when the same object is filled
    // again.
    params.names.clear();
    params.values.clear();
    for (const std::string& item : items) {
        // "a=b=c" gives the name "a" and the value "b=c". An item without '=' becomes a name with
        // an empty value, so both lists grow by one each time and an index means the same
        // parameter in both.
        const auto equals = item.find('=');
        params.names.push_back(item.substr(0, equals));
        params.values.push_back(equals == std::string::npos ? std::string() : item.substr(equals + 1));
    }
}
