/*
 * Runs a record list beside a column of command buttons. The constructor builds only the buttons;
 * the list box is made on first use and placed, set up and filled in OnInitDialog. Button clicks
 * and the list's own commands meet in OnCommand, which calls the virtual handlers or ends the
 * dialog. The enabled state of a button also decides whether the matching list command is
 * available.
 */
#include "base/gui/BaseSeznDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CBaseSeznDialog::CBaseSeznDialog(bool selectMode, int templateId, std::vector<SButton> buttons, QWidget* parent)
    : CBaseDialog(templateId, parent), m_bSelectMode(selectMode), m_buttons(std::move(buttons)) {
    auto* buttonColumn = new QVBoxLayout;
    for (const SButton& button : m_buttons) {
        auto* widget = new QPushButton(QString::fromUtf8(button.text));
        widget->setDefault(button.isDefault);
        // The handler runs long after the loop, so it captures a copy of the command.
        const int command = button.command;
        QObject::connect(widget, &QPushButton::clicked, [this, command] { OnCommand(command); });
        m_buttonWidgets[command] = widget;
        buttonColumn->addWidget(widget);
    }
    buttonColumn->addStretch(1);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->addLayout(buttonColumn);
}

// Made once and then reused. Being virtual, it is left out of the constructor, where an override
// would not be reached.
CExtListBox* CBaseSeznDialog::CreateListBox() {
    if (m_pListBox == nullptr) {
        m_pListBox = new CExtListBox({}, this);
        m_pListBox->SetListParent(this);
        QObject::connect(m_pListBox, &QListWidget::itemDoubleClicked, [this] { OnListDblClk(); });
    }
    return m_pListBox;
}

void CBaseSeznDialog::LayOutListBox(QHBoxLayout& layout, CExtListBox& list) {
    // Stretch 1 gives the list the spare width; the button column keeps its own.
    layout.insertWidget(0, &list, 1);
}

QPushButton* CBaseSeznDialog::GetButton(int command) const {
    const auto found = m_buttonWidgets.find(command);
    return found != m_buttonWidgets.end() ? found->second : nullptr;
}

bool CBaseSeznDialog::OnInitDialog() {
    CExtListBox* list = CreateListBox();
    // DoModal may run more than once on the same dialog, and the list must enter the layout only
    // once.
    if (!m_bListPlaced) {
        LayOutListBox(*m_pLayout, *list);
        m_bListPlaced = true;
    }
    list->SetTypingSearch(m_bTypingSearch);
    list->SetAlternateRows(m_bAlternateRows);
    list->SetOwnerColours(m_bOwnerColours);
    list->SetHighlightSegments(m_bHighlightSegments);
    list->SetLineHeightFactor(m_dLineHeightFactor);
    CBaseDialog::OnInitDialog();
    // The list is filled first because UpdateButtons looks at its item count.
    FillList();
    UpdateButtons();
    if (QPushButton* select = GetButton(kSeznSelect)) {
        select->setVisible(m_bSelectMode);
        if (m_bSelectMode)
            select->setDefault(true);
    }
    return true;
}

void CBaseSeznDialog::OnSelect() {
    int index = -1;
    // Without a selected item the dialog stays open and the stored index is unchanged, so
    // GetSelectedIndex counts only after the end code kSeznSelect.
    if (!CreateListBox()->GetSelectedIndex(index, true))
        return;
    m_nSelectedIndex = index;
    done(kSeznSelect);
}

void CBaseSeznDialog::OnListDblClk() {
    if (m_bSelectMode)
        OnSelect();
    else
        OnDetail();
}

void CBaseSeznDialog::UpdateButtons() {
    const bool hasItems = CreateListBox()->GetItemCount() > 0;
    for (int command : {kSeznDelete, kSeznDetail, kSeznAlternateDetail, kSeznSelect, kSeznExtra})
        if (QPushButton* button = GetButton(command))
            button->setEnabled(hasItems);
}

void CBaseSeznDialog::OnCommand(int command) {
    switch (command) {
    case kSeznDetail:
        OnDetail();
        break;
    case kSeznSelect:
        OnSelect();
        break;
    case kSeznAlternateDetail:
        OnAlternateDetail();
        break;
    case kSeznExtra:
        OnExtraCommand();
        break;
    case kSeznClose:
        done(kSeznClose);
        break;
    // Add and Delete end up here without effect; a dialog that offers them has to override
    // OnCommand.
    default:
        break;
    }
}

// A command for which the dialog has no button counts as disabled.
bool CBaseSeznDialog::IsListCommandEnabled(int command) {
    const QPushButton* button = GetButton(command);
    return button != nullptr && button->isEnabled();
}
