// The program: the windows come from their module when there is a display, then the application runs one mode.
#include "host/AppWindowsModule.h"
#include "host/OVExecApp.h"
#include "platform/process/AbandonedThreads.h"
#include "platform/process/FileSizeSignal.h"
#include "platform/process/MallocArenas.h"
#include "platform/process/MemoryLimitText.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Memory that ran out outside a script's calls (while the interpreter was being set up, or as the run's end was
// reported) is said on stderr, with the limit when the words for it still fit, and the run fails: the program never
// ends by std::terminate.
int ReportOutOfMemory() {
    try {
        std::fprintf(stderr, "ovexec: %s\n", OutOfMemoryText("The program").c_str());
    } catch (const std::bad_alloc&) {
        std::fputs("ovexec: The program ran out of memory\n", stderr);
    }
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    UseOneMallocArena();
    IgnoreFileSizeSignal();
    try {
        const auto windows = LoadAppWindowsModule();
        COVExecApp app(windows.get());
        const int status = app.InitInstance(argc, argv);
        EndProcessIfThreadsAbandoned(status);
        return status;
    } catch (const std::bad_alloc&) {
    }
    const int status = ReportOutOfMemory();
    EndProcessIfThreadsAbandoned(status);
    return status;
}
