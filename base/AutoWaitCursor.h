#pragma once

#include <cstdint>

class UiWindow;

// The hourglass cursor for the length of a scope of long work. Scopes nest: only the outermost one
// changes the cursor (and captures the mouse for its window); inner ones only count.
class CAutoWaitCursor {
public:
    explicit CAutoWaitCursor(UiWindow* capture = nullptr);
    ~CAutoWaitCursor();
    CAutoWaitCursor(const CAutoWaitCursor&) = delete;
    CAutoWaitCursor& operator=(const CAutoWaitCursor&) = delete;

    static std::uint16_t GetNesting();

private:
    UiWindow* m_pCapture = nullptr;
};
