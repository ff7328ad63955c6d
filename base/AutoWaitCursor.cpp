/*
 * One process-wide counter tracks the nested scopes, so the backend is told only of the first
 * begin and the last end.
 */
#include "base/AutoWaitCursor.h"

#include "base/UiBackend.h"

namespace {
std::uint16_t g_nNesting = 0;
} // namespace

CAutoWaitCursor::CAutoWaitCursor(UiWindow* capture) {
    if (g_nNesting == 0) {
        m_pCapture = capture;
        GetUiBackend().BeginWaitCursor(capture);
    }
    ++g_nNesting;
}

CAutoWaitCursor::~CAutoWaitCursor() {
    if (g_nNesting > 1) {
        --g_nNesting;
        return;
    }
    g_nNesting = 0;
    // With scopes ending in reverse order, this is the outermost guard, the one that stored the
    // window.
    GetUiBackend().EndWaitCursor(m_pCapture);
}

std::uint16_t CAutoWaitCursor::GetNesting() {
    return g_nNesting;
}
