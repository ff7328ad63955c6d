#pragma once

#include <string>

class CGenerovaniInfoDlg;

// One open progress scope: opens a level of the progress window (making a stand-alone window when
// none exists) and closes it when the scope ends, however the scope ends.
class CGenerovaniInfoDlgObal {
public:
    CGenerovaniInfoDlgObal(const char* text, int total, bool removeWhenClosed = false, bool gridOffline = false);
    ~CGenerovaniInfoDlgObal();
    CGenerovaniInfoDlgObal(const CGenerovaniInfoDlgObal&) = delete;
    CGenerovaniInfoDlgObal& operator=(const CGenerovaniInfoDlgObal&) = delete;

    CGenerovaniInfoDlg* GetWindow() const { return m_pWindow; }

private:
    CGenerovaniInfoDlg* m_pWindow = nullptr;
    bool m_bPushed = false;
    bool m_bCreatedWindow = false;
    bool m_bRemove;
    int m_nPreviousCurrent = 0;
    std::string m_strText;
};
