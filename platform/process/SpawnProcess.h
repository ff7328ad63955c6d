#pragma once

#include <string>
#include <vector>

// Starts a program with an argument vector, never through a shell, and does not wait for it.
// A program without a '/' is searched on PATH. False when it could not be started.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& arguments);

// Whether a program of that name (without a '/') is an executable file in a folder of PATH.
bool IsProgramOnPath(const std::string& name);
