#pragma once

#include <string>
#include <vector>

// Starts a program with an argument vector, never through a shell, and does not wait for it.
// A program without a '/' is searched on PATH. False when it could not be started.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& arguments);
