#pragma once

// Threads that their caller stopped waiting for while they were inside a library call that cannot be cancelled (a
// driver's connect to a server that does not answer). Such a thread goes on until the library answers, which may be
// after the program's own work has ended. The libraries' exit-time finalizers would then free what that thread still
// uses, under its feet: a program with such a thread still running ends without them.

#include <pthread.h>

// Takes over a thread that its caller no longer waits for; it is joined once it has ended.
void KeepAbandonedThread(pthread_t thread);

// The end of the program, called by main with its exit status once its own work is written and closed: answers the
// status, for main to return, when no abandoned thread runs any more (those that have ended are joined); otherwise
// flushes the standard streams and ends the process with the status at once, without the exit-time finalizers.
int EndProgram(int status);
