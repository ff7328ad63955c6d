#pragma once

#include "base/ExtCommandLineInfo.h"
#include "host/CommandLineSwitch.h"

#include <string>
#include <string_view>

// The switches that every program of the system shares: data source, task, quiet running and the
// log files. This program takes only quiet, no-progress and the log files from it; the others are
// parsed so that a shared command line is accepted, and have no effect here.
class COVBaseCommandLineInfo : public CExtCommandLineInfo {
public:
    void ParseParam(const std::string& param, bool isSwitch, bool isLast) override;

    // Whether the item (without its leading '/' or '-') names a switch of this parser or of a
    // derived one; an item starting with '/' that names none is a path, not a switch.
    virtual bool IsKnownSwitch(std::string_view item) const;
    // Appends every switch of this parser, in the order they are tried.
    static void AppendSwitches(std::vector<SCommandLineSwitchText>& switches);

    bool m_bDSN = false;
    std::string m_strDSN;
    std::string m_strConnectionString;
    bool m_bConnectionString = false;
    int m_nTaskID = -1;
    bool m_bTaskID = false;
    std::string m_strTaskName;
    bool m_bTaskName = false;
    int m_nHypoID = -1;
    bool m_bHypoID = false;
    bool m_bAdminAdvancedMode = false;
    bool m_bQuiet = false;
    bool m_bNoProgress = false;
    bool m_bActivityLog = false;
    std::string m_strAppLog;
    std::string m_strTimeLog;
    bool m_bTimeLog = false;
};
