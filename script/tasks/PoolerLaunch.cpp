#include "script/tasks/PoolerLaunch.h"

#include "base/AppLog.h"
#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/SharedSettings.h"
#include "base/TimeLog.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeArray.h"
#include "model/OVTask.h"
#include "persist/ActivityLogOption.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/TaskPoolerClaim.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "platform/process/ProcessHolder.h"
#include "platform/process/SpawnProcess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct PoolerProgram {
    int nPlatformType;
    const char* strExecutable;
    const char* strTimeLogFolder;
    const char* strTimeLogOption;
    const char* strUnsupportedTask;
    const char* strMissingOnLaunch;
};

constexpr const char* kBackground = "Background generation of %s tasks is not supported yet!";

const std::array<PoolerProgram, 4> kPoolers = {{
    {PoolerPlatform::RireVizodi, "OVRireVizodi", "RireVizodi", "/TimeLog:%s/_TimeLog.%s.log", kBackground,
     "Cannot find the OVRireVizodi application in %s! Download the full version of the Orveda."},
    {PoolerPlatform::DoreVovazu, "OVDoreVovazu", "DoreVovazu", "/TimeLog:%s_TimeLog.%s.log", kBackground,
     "Cannot find the OVDoreVovazu application in %s! Download the full version of the Orveda."},
    {PoolerPlatform::RaveDoriva, "OVRaveDoriva", "RaveDoriva", "/TimeLog:%s/_TimeLog.%s.log",
     "Grid generation of %s tasks is not supported yet!",
     "Cannot find the OVRaveDoriva application in %s! Download and unpack the OV.RaveDoriva.zip add-on."},
    {PoolerPlatform::SamePooler, "OVSamePooler", "SamePooler", "/TimeLog:%s/_TimeLog.%s.log", kBackground,
     "Cannot find the OVSamePooler application in %s! Download the full version of the Orveda."},
}};

// The order in which the idle shutdown of the started poolers goes out.
constexpr std::array<int, 4> kShutdownOrder = {PoolerPlatform::RireVizodi, PoolerPlatform::SamePooler,
                                               PoolerPlatform::DoreVovazu, PoolerPlatform::RaveDoriva};

// The sibling programs that lie in the "Tools" folder.
constexpr std::array<const char*, 6> kToolsPrograms = {"ovsamepooler", "ovdorevovazu",  "ovrirevizodi",
                                                       "ovravedoriva", "ovzurimporter", "ovzurexporter"};

// 4ft and the procedures from KL to MCluster; Tvx (3) and the rest have no pooler.
bool IsPoolerTaskType(long nTaskType) {
    return nTaskType == 1 || (nTaskType >= 6 && nTaskType <= 13);
}

// The pooler last started for a task, and the claim on the task that this program wrote for it.
struct LaunchedPooler {
    StartedProgram program;
    std::string strClaim;
};

struct PoolerState {
    int nShutdownDelay = 0;
    bool bShowProgress = true;
    std::array<bool, 4> started{};
    std::map<long, LaunchedPooler> taskPoolers;
};

PoolerState& State() {
    static PoolerState state;
    return state;
}

const PoolerProgram* FindPooler(int nPlatformType) {
    for (const PoolerProgram& pooler : kPoolers) {
        if (pooler.nPlatformType == nPlatformType) {
            return &pooler;
        }
    }
    return nullptr;
}

bool& StartedFlag(const PoolerProgram& pooler) {
    return State().started[static_cast<std::size_t>(&pooler - kPoolers.data())];
}

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A pooler's connections wait for the server as long as this program's do: its login timeout goes on the command
// line, unless it is the default that the pooler has anyway.
void AddLoginTimeout(std::vector<std::string>& arguments) {
    const int nLoginTimeout = GetSharedSettings().GetODBCLoginTimeout();
    if (nLoginTimeout != kDefaultODBCLoginTimeoutSeconds) {
        arguments.push_back(FormatRecordMessage("/ODBCLoginTimeout:%d", nLoginTimeout));
    }
}

std::vector<std::string> LaunchArguments(const PoolerProgram& pooler, const COVTask& task) {
    CDBMetabase& metabase = GetMainMetabase();
    std::vector<std::string> arguments = {metabase.GetConnectArgument(),
                                          FormatRecordMessage("/TaskID:%ld", task.GetID()), "/Quiet",
                                          FormatRecordMessage("/ShutdownDelaySec:%d", State().nShutdownDelay)};
    if (!State().bShowProgress) {
        arguments.emplace_back("/NoProgress");
    }
    if (g_bActivityLog) {
        arguments.emplace_back("/ActivityLog");
    }
    if (IsTimeLogOn()) {
        const std::string folder =
            AddTrailingBackslash(AddTrailingBackslash(GetProgramRootFolder() + "Pooler") + pooler.strTimeLogFolder);
        arguments.push_back(
            FormatRecordMessage(pooler.strTimeLogOption, folder.c_str(), metabase.GetLocalDataCacheName().c_str()));
    }
    AddLoginTimeout(arguments);
    return arguments;
}

std::vector<std::string> ShutdownArguments() {
    std::vector<std::string> arguments = {GetMainMetabase().GetConnectArgument(), "/ShutdownOnIdle"};
    if (g_bActivityLog) {
        arguments.emplace_back("/ActivityLog");
    }
    AddLoginTimeout(arguments);
    return arguments;
}

// Starts the pooler in its folder with the metabase's password in its environment; its process, or none when
// its executable is missing or would not start.
std::optional<StartedProgram> StartPooler(const PoolerProgram& pooler, const std::vector<std::string>& arguments) {
    DetachedStart start;
    start.workingFolder = GetModuleExePath(pooler.strExecutable);
    if (const std::optional<std::string> password = GetMainMetabase().GetConnectPassword()) {
        start.environment.push_back(std::string(kPoolerPasswordVariable) + "=" + *password);
    }
    return SpawnDetached(start.workingFolder + pooler.strExecutable, arguments, start);
}

// How often a request is tried on a state that reads as it was.
constexpr int kRequestTries = 3;

LaunchResult Launch(const PoolerProgram& pooler, COVTask* pTask) {
    CDBTask& task = *pTask->GetRecord();
    const CDBTaskSubType* pType = task.m_pTaskSubType;
    if (pType == nullptr || !IsPoolerTaskType(pType->GetID())) {
        const std::string typeName = pType != nullptr ? pType->GetName() : std::string();
        pTask->AddGenerationMsg(FormatRecordMessage(pooler.strUnsupportedTask, typeName.c_str()));
        return LaunchResult::Failed;
    }
    if (task.IsGenerationPending() || task.IsGridProcessing()) {
        ReportErrorMessage("Task is already running!");
        return LaunchResult::Skipped;
    }
    // The request is one conditional write on the state this program judged: another program that started the
    // task since then wins, and this one starts no second pooler. It is stored with this program's claim on the
    // task, so that a launch that dies before its pooler starts (the cards may take a while) leaves a run that
    // every program can give up.
    const std::string strLauncher = NewHolderToken();
    // With the state re-read after a refused request: another program requested the task since this program looked
    // at it, and the run is theirs, also when it has ended meanwhile. A state as it was may still have changed and
    // come back in between (a whole run of another program) or met a store busy with a pooler's results: the request
    // is tried again on it, and only a request that is never stored has failed.
    for (int nTry = 1;; ++nTry) {
        const int nLooked = task.m_nTaskGenerationStatus;
        if (task.RequestGeneration(pooler.nPlatformType, strLauncher)) {
            break;
        }
        if (task.IsGenerationPending()) {
            ReportErrorMessage("Task is already running!");
        }
        if (task.m_nTaskGenerationStatus != nLooked) {
            return LaunchResult::Skipped;
        }
        if (nTry == kRequestTries) {
            return LaunchResult::Failed;
        }
    }
    pTask->Update();
    if (LaunchRequestedHook != nullptr) {
        LaunchRequestedHook(pTask->GetID());
    }
    // Cards this program has at hand spare the pooler a read of their columns; without them it reads.
    const CSortOVAttributeNameArray& attributes = pTask->GetAttributesUsed();
    for (int i = 0; i < attributes.GetSize(); ++i) {
        attributes.GetAt(i)->HandOverKartaKategorie();
    }
    const std::optional<StartedProgram> process = StartPooler(pooler, LaunchArguments(pooler, *pTask));
    if (!process) {
        const std::string folder = GetModuleExePath(pooler.strExecutable);
        pTask->AddGenerationMsg(FormatRecordMessage(pooler.strMissingOnLaunch, folder.c_str()));
        // No pooler will take the request: left requested, the task would be waited for and never started again.
        pTask->SetGenerationFailed();
        pTask->Update();
        RemoveTaskPoolerClaim(GetMainMetabase(), pTask->GetID(), strLauncher);
        return LaunchResult::Failed;
    }
    StartedFlag(pooler) = true;
    // The claim goes to the pooler: by it every program, this one after its end too, can tell whether the pooler
    // still lives while the task waits for it. A pooler that has ended already leaves the claim with this
    // program, whose own wait then gives the run up.
    const std::string strPooler = GetProcessIdentity(process->ProcessID());
    const bool bHandedOver =
        !strPooler.empty() && HandOverTaskPoolerClaim(GetMainMetabase(), pTask->GetID(), strLauncher, strPooler);
    State().taskPoolers.insert_or_assign(pTask->GetID(),
                                         LaunchedPooler{*process, bHandedOver ? strPooler : strLauncher});
    return LaunchResult::Launched;
}

bool ShutdownOnIdle(int nPlatformType) {
    const PoolerProgram& pooler = *FindPooler(nPlatformType);
    if (!StartPooler(pooler, ShutdownArguments())) {
        // The shutdown has no task to carry the message and nobody waits for it: the log alone.
        const std::string folder = GetModuleExePath(pooler.strExecutable);
        WriteAppLog(
            FormatRecordMessage("Cannot find the %s application in %s! Download the full version of the Orveda.",
                                pooler.strExecutable, folder.c_str()));
        return false;
    }
    StartedFlag(pooler) = false;
    return true;
}

} // namespace

LaunchResult LaunchPooler(COVTask* pTask, int nPlatformType) {
    const PoolerProgram* pPooler = FindPooler(nPlatformType);
    if (pPooler == nullptr) {
        ReportErrorMessage(FormatRecordMessage("RunPooler -- unknown target platform type (%d)", nPlatformType));
        return LaunchResult::Failed;
    }
    return Launch(*pPooler, pTask);
}

bool RunPooler(COVTask* pTask, int nPlatformType) {
    return LaunchPooler(pTask, nPlatformType) == LaunchResult::Launched;
}

bool RunRireVizodi(COVTask* pTask) {
    return RunPooler(pTask, PoolerPlatform::RireVizodi);
}

bool RunDoreVovazu(COVTask* pTask) {
    return RunPooler(pTask, PoolerPlatform::DoreVovazu);
}

bool RunRaveDoriva(COVTask* pTask) {
    return RunPooler(pTask, PoolerPlatform::RaveDoriva);
}

bool RunSamePooler(COVTask* pTask) {
    return RunPooler(pTask, PoolerPlatform::SamePooler);
}

bool ShutdownRireVizodiOnIdle() {
    return ShutdownOnIdle(PoolerPlatform::RireVizodi);
}

bool ShutdownDoreVovazuOnIdle() {
    return ShutdownOnIdle(PoolerPlatform::DoreVovazu);
}

bool ShutdownRaveDorivaOnIdle() {
    return ShutdownOnIdle(PoolerPlatform::RaveDoriva);
}

bool ShutdownSamePoolerOnIdle() {
    return ShutdownOnIdle(PoolerPlatform::SamePooler);
}

bool ShutdownStartedPoolersOnIdle() {
    for (int nPlatformType : kShutdownOrder) {
        if (IsPoolerStarted(nPlatformType)) {
            ShutdownOnIdle(nPlatformType);
        }
    }
    return true;
}

std::string GetModuleExePath(const std::string& strExeName) {
    std::string name = Lowercase(strExeName);
    if (name.size() > 4 && name.ends_with(".exe")) {
        name.resize(name.size() - 4);
    }
    const bool bTools = std::find(kToolsPrograms.begin(), kToolsPrograms.end(), name) != kToolsPrograms.end();
    return bTools ? GetProgramRootFolder() + "Tools/" : GetProgramRootFolder();
}

int GetPoolerShutdownDelay() {
    return State().nShutdownDelay;
}

void SetPoolerShutdownDelay(int nSeconds) {
    State().nShutdownDelay = nSeconds;
}

bool GetPoolerShowProgressFlag() {
    return State().bShowProgress;
}

void SetPoolerShowProgressFlag(bool bShow) {
    State().bShowProgress = bShow;
}

bool IsPoolerStarted(int nPlatformType) {
    const PoolerProgram* pPooler = FindPooler(nPlatformType);
    return pPooler != nullptr && StartedFlag(*pPooler);
}

std::string GetClaimOfEndedPooler(long nTaskID) {
    const std::map<long, LaunchedPooler>& poolers = State().taskPoolers;
    const auto found = poolers.find(nTaskID);
    return found != poolers.end() && found->second.program.HasEnded() ? found->second.strClaim : std::string();
}

void ForgetLaunchedPooler(long nTaskID) {
    State().taskPoolers.erase(nTaskID);
}
