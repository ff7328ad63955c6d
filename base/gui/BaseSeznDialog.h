#pragma once

#include "base/gui/BaseDialog.h"
#include "base/gui/ExtListBox.h"

#include <map>
#include <vector>

class QHBoxLayout;
class QPushButton;

// The base of every dialog that lists records of one kind: a list box with Detail, Select and
// further buttons that are enabled only while the list has items. In select mode the dialog ends
// with the Select code and leaves the chosen index behind.

enum : int {
    kSeznList = 40960,
    kSeznDetail = 40961,
    kSeznSelect = 40962,
    // The list box's Insert, Delete and alternate commands reach the dialog as its own buttons' commands.
    kSeznAdd = kListCommandInsert,
    kSeznDelete = kListCommandDelete,
    kSeznAlternateDetail = kListCommandAlternate,
    kSeznExtra = 40966,
    kSeznClose = 2,
};

class CBaseSeznDialog : public CBaseDialog, protected CExtListBoxParent {
public:
    // A button of the dialog: its command and text, in the order laid out.
    struct SButton {
        int command;
        const char* text;
        bool isDefault = false;
    };

    CBaseSeznDialog(bool selectMode, int templateId, std::vector<SButton> buttons, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    CExtListBox* GetListBox() { return CreateListBox(); }
    QPushButton* GetButton(int command) const;
    int GetSelectedIndex() const { return m_nSelectedIndex; }

    void OnSelect();
    void OnListDblClk();
    virtual void OnDetail() = 0;
    virtual void OnAlternateDetail() { OnDetail(); }
    virtual void OnExtraCommand() {}
    // Enables the buttons that need an item exactly while the list has one.
    virtual void UpdateButtons();
    virtual void FillList() = 0;
    virtual CExtListBox* CreateListBox();

    // The options the list box gets at start-up.
    bool m_bTypingSearch = false;
    bool m_bAlternateRows = false;
    bool m_bOwnerColours = false;
    bool m_bHighlightSegments = false;
    double m_dLineHeightFactor = 1.0;

protected:
    // Commands of the buttons and of the list (Insert and Delete keys, context menu).
    virtual void OnCommand(int command);
    void OnListCommand(int command) override { OnCommand(command); }
    bool IsListCommandEnabled(int command) override;
    // Puts the list box before the column of buttons; a dialog with titles over the list puts them too.
    virtual void LayOutListBox(QHBoxLayout& layout, CExtListBox& list);
    // Escape and closing the window end the dialog as its Close button does.
    void reject() override { done(kSeznClose); }

private:
    bool m_bSelectMode;
    std::vector<SButton> m_buttons;
    std::map<int, QPushButton*> m_buttonWidgets;
    QHBoxLayout* m_pLayout = nullptr;
    bool m_bListPlaced = false;
    CExtListBox* m_pListBox = nullptr;
    int m_nSelectedIndex = 0;
};
