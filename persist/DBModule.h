#pragma once

#include <string>

// The persistence layer's process-wide start-up: the root folder of the system's files (the
// application folder, or the folder above it when the application folder is named "Tools"), and the
// thread that database work belongs to (the one that runs the start-up); the main metabase becomes the current
// one.
void InitDBModule();

// The root folder, ending with a separator.
const std::string& GetProgramRootFolder();

// Database work runs on the main thread only. The any-thread flag, set for the whole run, lets every
// caller count as the main thread.
inline bool g_bAnyThread = true;
bool IsMainThread();
