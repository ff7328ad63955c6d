/*
 * Starts the program and runs one mode. InitInstance parses the command line, opens the display if
 * it can, starts the libraries, loads the settings and hands them to the code that uses them, then
 * opens the logs and copies the command line into the global state. After that it runs the first
 * selected batch mode or, when there is none, the main dialog or its windowless counterpart. The
 * steps depend on one another: the modes read global state that the earlier ones have filled.
 */
#include "host/OVExecApp.h"

#include "base/AppLog.h"
#include "base/BaseLibrary.h"
#include "base/DialogSupport.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/SharedSettings.h"
#include "base/TerminalMessage.h"
#include "base/TickDoba.h"
#include "base/TimeLog.h"
#include "base/Version.h"
#include "host/AppCommandLineInfo.h"
#include "host/AppParams.h"
#include "host/AppState.h"
#include "host/BatchModes.h"
#include "host/GenerovaniInfoDlg.h"
#include "host/HeadlessRun.h"
#include "host/HelpTopics.h"
#include "host/HostProgressService.h"
#include "host/OVDataParams.h"
#include "kernel/KartaVlastnostiBit.h"
#include "model/OVAttribute.h"
#include "persist/DBModule.h"
#include "persist/MetabaseLoadOptions.h"

#include <cstdio>

namespace {

constexpr int kModuleCode = 16;
// Exit statuses of the windowless main mode: 1 for a script that failed, 2 when no script was
// given.
constexpr int kExitFailure = 1;
constexpr int kExitNotAvailable = 2;

// The batch modes, in the order in which their switches are tried; the first one given runs.
struct BatchMode {
    // Points to the flag that parsing sets when the mode's switch was given.
    bool CAppCommandLineInfo::*selected;
    int (*run)(const CAppCommandLineInfo& info);
};

// The order of the rows decides, not that of the command line: with m_bCheckOVEmpty and
// m_bExportMBSchema both set, RunCheckOVEmpty runs.
constexpr BatchMode kBatchModes[] = {
    {&CAppCommandLineInfo::m_bExportOVLuaDoc, RunExportOVLuaDoc},
    {&CAppCommandLineInfo::m_bCheckOVEmpty, RunCheckOVEmpty},
    {&CAppCommandLineInfo::m_bExportOVWebPage, RunExportOVWebPage},
    {&CAppCommandLineInfo::m_bExportMBSchema, RunExportMBSchema},
    {&CAppCommandLineInfo::m_bVOREExportCheck, RunVOREExportCheck},
};

// Both the start and the stop in InitInstance go through this one object, created at the first
// call.
CTickDoba& ProgramStopwatch() {
    static CTickDoba stopwatch(true);
    return stopwatch;
}

// Has to run before any mode starts: RunMainMode takes its script path from the global state, not
// from the parsed command line. The parameter names and values go into two lists filled from the
// same parse.
void TakeOverCommandLine(const CAppCommandLineInfo& info, bool windowed) {
    g_AppState.windowed = windowed;
    g_AppState.scriptPath = info.m_strScriptPath;
    g_AppState.noScriptStartAuto = info.m_bNoScriptStartAuto;
    ScriptParams params;
    ScriptParamsFromCommandLine(info.m_arrScriptParams, params);
    g_AppState.scriptParamNames = std::move(params.names);
    g_AppState.scriptParamValues = std::move(params.values);
    g_bNoProgress = info.m_bNoProgress;
    g_bQuietMode = info.m_bQuiet;
    g_AppState.documentationMode = info.m_bExportOVLuaDoc;
}

// The main dialog's job without a window: run the given script once.
int RunMainMode() {
    if (g_AppState.scriptPath.empty()) {
        WriteTerminalLine("no script given; start it with -Input:<script.lua>");
        std::fputs(CAppCommandLineInfo::Usage().c_str(), stderr);
        return kExitNotAvailable;
    }
    // Turns the script's success into status 0 and its failure into 1.
    return RunScriptHeadless(g_AppState.scriptPath) ? 0 : kExitFailure;
}

} // namespace

// The value returned becomes the process's exit status, either directly from the mode or from the
// main dialog.
int COVExecApp::InitInstance(int argc, char** argv) {
    CAppCommandLineInfo info;
    info.ParseCommandLine(argc, argv);
    // This program never loads the help topics.
    g_bHelpSwitch = false;
    // Before the module start-up, which reads the screen through the user interface.
    const bool windowed = m_pWindows != nullptr && m_pWindows->OpenDisplay(argc, argv);

    BaseLibraryStartup();
    InitDialogSupport();
    InitDBModule();
    SetStartupLoadOptions(g_LoadOptions);
    // Settings after the root folder exists: some of their defaults lie under it.
    GetOVDataParams().Load(GetProgramRootFolder());
    // The base code reaches language, file dialog style and ODBC settings through this interface,
    // so the settings are loaded before they are handed over.
    InstallSharedSettings(&GetOVDataParams());
    InstallProgressService(&GetHostProgressService());
    GetAppParams().Load();
    RunningModuleCode = kModuleCode;
    if (g_bHelpSwitch)
        GetHelpTopics().Load();
    const COVDataParams& dataParams = GetOVDataParams();
    // These are copies; changing the settings object later does not reach the two globals.
    g_nAttributeBitStringValueArrayFrequencyMax = dataParams.m_nAttributeBitStringValueArrayFrequencyMax;
    g_nAttributeBitStringValueArrayThresholdMB = dataParams.m_nAttributeBitStringValueArrayThresholdMB;
    ApplyDialogFontSetting(dataParams.m_bDialogFontCustomize, dataParams.m_strDialogFontName,
                           dataParams.m_dDialogFontSizeMul);

    // The log names and the time log's state are settled here, before the first entries are
    // written below.
    SetAppLogName(info.m_strAppLog.empty() ? "Zevo/_OVExec.log" : info.m_strAppLog);
    if (info.m_bTimeLog) {
        // The switch alone turns the time log on; an empty file name leaves the log's present name
        // in force.
        SetTimeLogOn(true);
        if (!info.m_strTimeLog.empty())
            SetTimeLogName(info.m_strTimeLog);
    }

    WriteTimeLogEmptyLine();
    TimeLogStart("OVExec");
    ProgramStopwatch().Start();

    TakeOverCommandLine(info, windowed);

    for (const BatchMode& mode : kBatchModes) {
        if (!(info.*mode.selected)) {
            continue;
        }
        // The batch modes end without the program's closing steps.
        return mode.run(info);
    }

    const int status = windowed ? m_pWindows->RunMainDialog() : RunMainMode();
    ProgramStopwatch().Stop();
    TimeLogEnd("OVExec", ProgramStopwatch());
    return status;
}
