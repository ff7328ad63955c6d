#pragma once

// A process as the holder of a row that programs sharing a metabase must tell apart (the generation lock, the
// claim of a pooler on its task): the machine, its boot, the process ID and the moment the process started. On
// this machine a holder can be judged alive or dead at once; a holder elsewhere only by how fresh its row is.

#include <string>
#include <sys/types.h>

// "host boot pid start" of a process of this machine, or empty when it is gone (or has ended and waits to be
// reaped) or cannot be read.
std::string GetProcessIdentity(pid_t pid);
std::string GetOwnProcessIdentity();

// This process's identity followed by 64 random bits from the operating system: a token that no other holder,
// in this process or any other, can draw.
std::string NewHolderToken();

enum class HolderLife { Alive, Dead, Unknown };

// Whether the holder that the identity or token names still runs: Unknown for a holder of another machine or a
// text that names no holder (a program that writes no token).
HolderLife JudgeHolder(const std::string& strHolder);
