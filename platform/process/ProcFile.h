#pragma once

// What the system tells of a process through a file under /proc. Such a file vanishes with its process, also
// after it was opened: its read then fails (ESRCH), where the stream library would throw from inside the read.

#include <string>

// The whole of the file, read with the system's calls; empty when it cannot be opened or a read fails.
std::string ReadProcFile(const std::string& path);
