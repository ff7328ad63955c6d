/*
 * Keeps the shared switches in one table that serves parsing, recognition and the list of switches
 * alike, so the three cannot disagree. Each row joins a switch's text with a function that stores
 * its result in the members and with its usage line. Most rows that take a value also set a flag,
 * which tells a switch given with an empty value from one not given; AppLog has no flag, so its
 * empty value counts as not given. A new switch needs a row here and its members, but no change to
 * the methods.
 */
#include "host/OVBaseCommandLineInfo.h"

#include "host/CommandLineSwitch.h"

#include <cstdlib>

namespace {

using Switch = CommandLineSwitch<COVBaseCommandLineInfo>;

// Text without leading digits gives 0 and trailing text is ignored: "12x" gives 12. A task given
// as "abc" is therefore 0 with its flag set, not the -1 of a task that was not given.
int SwitchNumber(const std::string& value) {
    return static_cast<int>(std::atol(value.c_str()));
}

// Tried in this order; the first match wins.
constexpr Switch kBaseSwitches[] = {
    {"DSN:", true, [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_bDSN = true, i.m_strDSN = v; }, ""},
    {"DSN=", true, [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_bDSN = true, i.m_strDSN = v; }, ""},
    {"ODBCConnectionString=", true,
     [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_bConnectionString = true, i.m_strConnectionString = v; },
     ""},
    {"Quiet", false, [](COVBaseCommandLineInfo& i, const std::string&) { i.m_bQuiet = true; },
     "-Quiet  run unattended: no message box is shown (its text goes to the application log, a question is answered "
     "yes), the window closes when the script ends, and a failed script makes the exit status 1 and is told on "
     "stderr"},
    {"NoProgress", false, [](COVBaseCommandLineInfo& i, const std::string&) { i.m_bNoProgress = true; },
     "-NoProgress  no progress shown: the window opens minimised, and Cancel (Ctrl+C) breaks nothing"},
    {"ActivityLog", false, [](COVBaseCommandLineInfo& i, const std::string&) { i.m_bActivityLog = true; }, ""},
    {"TaskID:", true,
     [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_nTaskID = SwitchNumber(v), i.m_bTaskID = true; }, ""},
    {"TaskName:", true,
     [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_strTaskName = v, i.m_bTaskName = true; }, ""},
    {"OVAdminAdvancedMode", false, [](COVBaseCommandLineInfo& i, const std::string&) { i.m_bAdminAdvancedMode = true; },
     ""},
    {"HypoID:", true,
     [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_nHypoID = SwitchNumber(v), i.m_bHypoID = true; }, ""},
    {"AppLog:", true, [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_strAppLog = v; },
     "-AppLog:<file>  the application log (default Zevo/_OVExec.log of the root folder)"},
    {"TimeLog:", true, [](COVBaseCommandLineInfo& i, const std::string& v) { i.m_strTimeLog = v, i.m_bTimeLog = true; },
     "-TimeLog:<file>  write the time log to the file"},
};

} // namespace

// The base class sees every item first, switch or not; the table is tried for switches alone.
void COVBaseCommandLineInfo::ParseParam(const std::string& param, bool isSwitch, bool isLast) {
    CExtCommandLineInfo::ParseParam(param, isSwitch, isLast);
    if (isSwitch)
        ApplyCommandLineSwitch<COVBaseCommandLineInfo>(*this, param, kBaseSwitches);
}

bool COVBaseCommandLineInfo::IsKnownSwitch(std::string_view item) const {
    return IsCommandLineSwitch<COVBaseCommandLineInfo>(item, kBaseSwitches);
}

void COVBaseCommandLineInfo::AppendSwitches(std::vector<SCommandLineSwitchText>& switches) {
    AppendCommandLineSwitches<COVBaseCommandLineInfo>(kBaseSwitches, switches);
}
