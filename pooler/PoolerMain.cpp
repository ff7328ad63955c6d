// The pooler program, installed under each pooler's name; the name it was started under gives the platform code
// it writes into the task.

#include "base/AppLog.h"
#include "base/BaseLibrary.h"
#include "base/SharedSettings.h"
#include "base/TimeLog.h"
#include "persist/DBModule.h"
#include "platform/process/FileSizeSignal.h"
#include "platform/process/MallocArenas.h"
#include "pooler/PoolerRun.h"
#include "pooler/StopSignals.h"

#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The memory bound of a run is taken from what the process has mapped: no thread's arena may swell it.
    UseOneMallocArena();
    std::string strName = argc > 0 ? argv[0] : "";
    if (const std::size_t nSlash = strName.rfind('/'); nSlash != std::string::npos) {
        strName.erase(0, nSlash + 1);
    }
    int nPlatformType = 5;
    for (const PoolerProgram& program : kPoolerPrograms) {
        if (strName == program.pszName) {
            nPlatformType = program.nPlatformType;
        }
    }
    InstallStopSignals();
    IgnoreFileSizeSignal();
    BaseLibraryStartup();
    InitDBModule();
    SetAppLogName("_" + strName + ".log");
    std::string strError;
    const auto options = ParsePoolerCommandLine(std::vector<std::string>(argv + 1, argv + argc), strError);
    if (!options) {
        WriteAppLog(strError);
        return 2;
    }
    // The connections wait for the server's login as long as those of the program that started the pooler.
    static const DefaultSharedSettings settings(options->nLoginTimeoutSec);
    InstallSharedSettings(&settings);
    if (!options->strTimeLog.empty()) {
        SetTimeLogOn(true);
        SetTimeLogName(options->strTimeLog);
    }
    return RunPooler(*options, nPlatformType);
}
