// The processor time of a command and of every process it starts, also those it leaves to run on without waiting
// for them (ovexec does not wait for its pooler): as a subreaper this program inherits them when their parent
// ends, waits for each, and prints the user and system milliseconds of all of them.
//
//   ovprocessortime COMMAND [ARGUMENT...]        (the command's output goes to /dev/null)
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long Milliseconds(const timeval& time) {
    return time.tv_sec * 1000L + time.tv_usec / 1000L;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::fprintf(stderr, "usage: ovprocessortime COMMAND [ARGUMENT...]\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::perror(argv[1]);
        return 2;
    }
    int status = 0;
    int commandStatus = 0;
    pid_t ended = 0;
    while ((ended = wait(&status)) > 0 || errno == EINTR) {
        if (ended == child) {
            commandStatus = status;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("%ld\n", Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime));
    return WIFEXITED(commandStatus) ? WEXITSTATUS(commandStatus) : 1;
}
