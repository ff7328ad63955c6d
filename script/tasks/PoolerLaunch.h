#pragma once

#include <string>

class COVTask;

// Starting the pooler programs that run tasks, and telling them to end when idle. A pooler is a separate
// process of the "Tools" folder; the only channels to it are its argument vector, its environment (which carries
// the metabase's password, never the command line) and the metabase itself.

// The target platforms of a task's GenerationPlatformType that a pooler serves.
namespace PoolerPlatform {
constexpr int RireVizodi = 2;
constexpr int DoreVovazu = 3;
constexpr int RaveDoriva = 4;
constexpr int SamePooler = 5;
} // namespace PoolerPlatform

// How a launch went: the pooler started; the task is another program's run (it was in process, or another
// program requested it since this program looked at it, even if that run has ended meanwhile) and no pooler
// started; or the launch failed (its reason is in the task's GenerationMsg or the log).
enum class LaunchResult { Launched, Skipped, Failed };
// Launches the task in the pooler of that platform code. The task is left requested from the moment the launch
// gets past its checks.
LaunchResult LaunchPooler(COVTask* pTask, int nPlatformType);
// The same; true when the pooler was started.
bool RunPooler(COVTask* pTask, int nPlatformType);
bool RunRireVizodi(COVTask* pTask);
bool RunDoreVovazu(COVTask* pTask);
bool RunRaveDoriva(COVTask* pTask);
bool RunSamePooler(COVTask* pTask);

// Starts the pooler with the command to end as soon as it has no task; true when it was started.
bool ShutdownRireVizodiOnIdle();
bool ShutdownDoreVovazuOnIdle();
bool ShutdownRaveDorivaOnIdle();
bool ShutdownSamePoolerOnIdle();
// The idle shutdown of every pooler started since the last one; always true.
bool ShutdownStartedPoolersOnIdle();

// The folder of a sibling program, with a trailing separator: the root folder's "Tools" for the poolers and the
// importer and exporter (with or without ".exe", in any case), the root folder for any other name.
std::string GetModuleExePath(const std::string& strExeName);

// Program-wide pooler settings. The shutdown delay (seconds a pooler stays open with an empty queue) is 0 at
// start and 15 from the start of every script run; the progress flag is true at start.
int GetPoolerShutdownDelay();
void SetPoolerShutdownDelay(int nSeconds);
bool GetPoolerShowProgressFlag();
void SetPoolerShowProgressFlag(bool bShow);
// Whether a launch of the pooler of that platform code went out since its last idle shutdown.
bool IsPoolerStarted(int nPlatformType);

// The claim on the task that this program wrote for the pooler it last started for the task, once that pooler
// has ended; empty while it runs and when this program started none for it (a pooler of another program may
// serve the task). Only while that claim is still the task's does the pooler's end give the run up.
std::string GetClaimOfEndedPooler(long nTaskID);
// Forgets the pooler this program last started for the task, once the task's run is judged ended: a long session
// would otherwise keep one for every task it ever ran.
void ForgetLaunchedPooler(long nTaskID);

// Called, when set, by every launch between its stored request and the start of its pooler: the moment at which
// a test stops a launcher.
using LaunchRequestedHookType = void (*)(long nTaskID);
inline LaunchRequestedHookType LaunchRequestedHook = nullptr;
