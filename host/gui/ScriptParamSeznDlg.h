#pragma once

#include "base/gui/BaseSeznDialog.h"

#include <string>
#include <vector>

// The list of script parameters that the next run passes to the script: each line a name and its
// value. Lines are added, edited and deleted in place; there is no Cancel, so every change stays.
class CScriptParamSeznDlg : public CBaseSeznDialog {
public:
    CScriptParamSeznDlg(std::vector<std::string> names, std::vector<std::string> values, QWidget* parent = nullptr);

    void FillList() override;
    void OnDetail() override;
    void OnAdd();
    void OnDelete();

    std::vector<std::string> m_arrNames;
    std::vector<std::string> m_arrValues;

protected:
    void OnCommand(int command) override;
    void LayOutListBox(QHBoxLayout& layout, CExtListBox& list) override;

private:
    static QString LineText(const std::string& name, const std::string& value);
};

// Runs the list over the program's parameters and keeps what it leaves.
void EditScriptParams();
