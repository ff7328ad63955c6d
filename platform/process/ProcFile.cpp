/*
 * Collects a file in chunks of up to 4096 bytes until a read returns 0, so its size need not be
 * known beforehand.
 */
#include "platform/process/ProcFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::string ReadProcFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t nRead = ::read(file, buffer, sizeof(buffer));
        if (nRead > 0) {
            text.append(buffer, static_cast<std::size_t>(nRead));
        } else if (nRead == 0) {
            break;
        } else if (errno != EINTR) {
            // Drops the chunks already read, so a caller never gets part of a file.
            text.clear();
            break;
        }
    }
    ::close(file);
    return text;
}
