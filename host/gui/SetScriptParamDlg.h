#pragma once

#include "base/gui/BaseDialog.h"

#include <string>

class QLineEdit;

// The dialog that edits one script parameter: its name and its value. Names are taken as entered.
class CSetScriptParamDlg : public CBaseDialog {
public:
    CSetScriptParamDlg(std::string name, std::string value, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void accept() override;

    QLineEdit* GetNameEdit() const { return m_pName; }
    QLineEdit* GetValueEdit() const { return m_pValue; }

    std::string m_strName;
    std::string m_strValue;

private:
    QLineEdit* m_pName;
    QLineEdit* m_pValue;
};

// Edits the texts; on OK they are replaced. Answers IDOK or IDCANCEL.
int EditScriptParam(std::string& name, std::string& value);
