#pragma once

#include "base/gui/BaseDialog.h"

#include <string>

class QCheckBox;
class QLineEdit;

// The options of the script host: what happens when a script fails (the error box with its
// description, the external editor at the failing line) and which editor with which arguments.
class CSetOptionsDlg : public CBaseDialog {
public:
    explicit CSetOptionsDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void accept() override;
    // Chooses the editor program, starting from the path in the editor field.
    void OnBrowse();

    QCheckBox* GetShowBoxCheck() const { return m_pShowBox; }
    QCheckBox* GetOpenFileCheck() const { return m_pOpenFile; }
    QLineEdit* GetEditorEdit() const { return m_pEditor; }
    QLineEdit* GetParamsEdit() const { return m_pParams; }

    std::string m_strEditorParams;
    std::string m_strEditorPathName;
    bool m_bOnErrorShowBox = true;
    bool m_bOnErrorOpenFile = false;

private:
    QCheckBox* m_pShowBox;
    QCheckBox* m_pOpenFile;
    QLineEdit* m_pEditor;
    QLineEdit* m_pParams;
};

// Runs the dialog over the program's options; on OK they are saved at once. Answers the end code.
int EditOptions();
