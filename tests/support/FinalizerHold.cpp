// A hold that a test puts into a program it starts, as an auditor of the program's dynamic loader (LD_AUDIT): the
// loader tells it of every library it loads, and of every library it closes, which at the process's exit comes right
// after that library's exit-time finalizer has run. Once the library named by OV_TEST_RELEASE_AFTER is closed, the
// hold writes into the FIFO named by OV_TEST_RELEASE_FIFO, which another thread of the program reads as a file from
// inside that library and waits on: that thread goes on exactly when what the finalizer freed is gone. The exit then
// waits for good, so that the program ends only by what the thread does (a crash) or by the test's kill; a program
// that never runs the finalizers never meets the hold. When the library is loaded, the hold makes the file named by
// OV_TEST_LOADED_MARK, by which the test knows that the hold can engage at all.
//
// An auditor lives in a namespace of the loader's own, apart from the program's libraries: it is built without the
// sanitizers and uses the C library alone.
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsHeldLibrary(const link_map* map) {
    const char* after = std::getenv("OV_TEST_RELEASE_AFTER");
    return after != nullptr && map->l_name != nullptr && std::strstr(map->l_name, after) != nullptr;
}

} // namespace

extern "C" unsigned int la_version(unsigned int version) {
    return version < LAV_CURRENT ? version : LAV_CURRENT;
}

// The library's map, so that its close can be told by its name.
extern "C" unsigned int la_objopen(link_map* map, Lmid_t, std::uintptr_t* cookie) {
    *cookie = reinterpret_cast<std::uintptr_t>(map);
    const char* mark = std::getenv("OV_TEST_LOADED_MARK");
    if (mark != nullptr && IsHeldLibrary(map)) {
        close(open(mark, O_WRONLY | O_CREAT, 0600));
    }
    return 0;
}

extern "C" unsigned int la_objclose(std::uintptr_t* cookie) {
    const char* fifo = std::getenv("OV_TEST_RELEASE_FIFO");
    if (fifo == nullptr || !IsHeldLibrary(reinterpret_cast<const link_map*>(*cookie))) {
        return 0;
    }
    // Opening for writing waits until the held thread has the FIFO open for reading; closing it ends the file.
    const int descriptor = open(fifo, O_WRONLY);
    if (descriptor >= 0) {
        const char line[] = "\n";
        [[maybe_unused]] const ssize_t written = write(descriptor, line, sizeof line - 1);
        close(descriptor);
    }
    for (;;) {
        pause();
    }
}
