#pragma once

#include <string>

// The persistence layer's process-wide start-up: the root folder of the system's files (the
// application folder, or the folder above it when the application folder is named "Tools").
void InitDBModule();

// The root folder, ending with a separator.
const std::string& GetProgramRootFolder();
