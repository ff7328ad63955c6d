#pragma once

#include <csignal>
#include <sys/resource.h>

// A limit on the size of the files this process writes, as `ulimit -f` sets it, for a test's scope. Meanwhile the
// signal that the limit sends is ignored, so a write past it fails with EFBIG instead of ending the test program.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t nBytes) {
        m_bHeld = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        if (!m_bHeld)
            return;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = nBytes;
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedFileSizeLimit() {
        if (!m_bHeld)
            return;
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool IsSet() const { return m_bSet; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_bHeld = false;
    bool m_bSet = false;
};
