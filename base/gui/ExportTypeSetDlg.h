#pragma once

#include "base/ExportLines.h"
#include "base/gui/BaseDialog.h"

class QButtonGroup;
class QRadioButton;

// Where a text export goes: the clipboard or a file. The dialog starts with the destination it is
// given checked and leaves the user's choice behind on OK.
class CExportTypeSetDlg : public CBaseDialog {
public:
    explicit CExportTypeSetDlg(int destination, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void accept() override;

    // The chosen destination; -1 when the dialog was confirmed with neither button checked.
    int GetDestination() const { return m_nDestination; }
    QRadioButton* GetClipboardButton() const { return m_pClipboard; }
    QRadioButton* GetFileButton() const { return m_pFile; }

private:
    int m_nDestination;
    QButtonGroup* m_pGroup;
    QRadioButton* m_pClipboard;
    QRadioButton* m_pFile;
};
