#pragma once

#include "base/gui/BaseDialog.h"

// The about box of the program: its icon, its name and OK.
class CAboutDlg : public CBaseDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
