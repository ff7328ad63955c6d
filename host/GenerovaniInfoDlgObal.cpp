/*
 * Ties one progress level to the lifetime of a C++ object: the constructor takes a use of the
 * progress window and pushes a level, and the destructor pops the level and gives the use back.
 */
#include "host/GenerovaniInfoDlgObal.h"

#include "host/GenerovaniInfoDlg.h"

CGenerovaniInfoDlgObal::CGenerovaniInfoDlgObal(const char* text, int total, bool removeWhenClosed, bool gridOffline)
    : m_bRemove(removeWhenClosed), m_strText(text ? text : "") {
    m_pWindow = AcquireProgressWindow(gridOffline, m_bCreatedWindow);
    // A null text takes a use of the window without opening a level; an empty one still opens a
    // level.
    if (text) {
        m_nPreviousCurrent = m_pWindow->PushLevel(m_strText, total);
        m_bPushed = true;
    }
}

CGenerovaniInfoDlgObal::~CGenerovaniInfoDlgObal() {
    if (m_bPushed)
        m_pWindow->PopLevel(m_bRemove, m_nPreviousCurrent);
    CGenerovaniInfoDlg* window = m_pWindow;
    const bool created = m_bCreatedWindow;
    // Comes after PopLevel, because giving back the last use ends a stand-alone window.
    ReleaseProgressWindow();
    // A pending Cancel is noticed early; a window this scope made is gone by now.
    if (!created && GetProgressWindow() == window)
        window->CheckUserBreak();
}
