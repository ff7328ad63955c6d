#pragma once

#include <string>

#include <sys/types.h>

// An X server of its own without a screen (Xvfb, which scripts/install-deps.sh installs) for the life of the
// object: a window shown on it is drawn as on a real display, through the toolkit's X platform.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The display's name for DISPLAY (":12"); empty when the server did not start.
    const std::string& Name() const { return m_name; }

private:
    pid_t m_server = -1;
    std::string m_name;
};
