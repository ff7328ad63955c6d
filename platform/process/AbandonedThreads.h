#pragma once

// Threads that their caller stopped waiting for while they were inside a library call that cannot be cancelled (a
// driver's connect to a server that does not answer). Such a thread goes on until the library answers, which may be
// after the program's own work has ended. The libraries' exit-time finalizers would then free what that thread still
// uses, under its feet: a program with such a thread still running ends without them.

#include <pthread.h>

// Takes over a thread that its caller no longer waits for; it is joined, once it has ended, at the next one taken
// over or at the program's end.
void KeepAbandonedThread(pthread_t thread);

// Called as the program ends with the status, once its own work is written and closed, before anything runs the
// exit-time finalizers (main's return, exit): while an abandoned thread still runs (those that have ended are
// joined), flushes the standard streams and ends the process with the status at once; otherwise returns.
void EndProcessIfThreadsAbandoned(int status);
