#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <string>

// Counts the opens of one existing file from now on, by the kernel's file events, so a test can tell how
// often the code under test read it.
class FileOpenCounter {
public:
    explicit FileOpenCounter(const std::string& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(m_fd, path.c_str(), IN_OPEN);
    }
    ~FileOpenCounter() { ::close(m_fd); }
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    // The opens since the last call.
    int Take() const {
        alignas(inotify_event) char buffer[4096];
        int opens = 0;
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

private:
    int m_fd;
};
