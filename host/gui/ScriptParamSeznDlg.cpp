/*
 * Edits name and value pairs held in two parallel vectors: index i of both vectors and row i of
 * the list box are the same parameter. The handlers find a parameter by its row alone, so whatever
 * changes the vectors must change the list box at the same index. The dialog works on its own
 * copies, which EditScriptParams takes from the application state and writes back once DoModal
 * returns, whatever its result.
 */
#include "host/gui/ScriptParamSeznDlg.h"

#include "base/MessageBoxes.h"
#include "base/StringResources.h"
#include "host/AppState.h"
#include "host/gui/SetScriptParamDlg.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr int kScriptParamListTemplate = 137;
constexpr int kDeleteQuestion = 28929;
// In dialog units, and shared by the title label and the first tab stop, so that the "Value" title
// stays above the values.
constexpr int kNameColumnUnits = 145;

} // namespace

CScriptParamSeznDlg::CScriptParamSeznDlg(std::vector<std::string> names, std::vector<std::string> values,
                                         QWidget* parent)
    : CBaseSeznDialog(
          false, kScriptParamListTemplate,
          {{kSeznDetail, "D&etail", true}, {kSeznAdd, "&Add"}, {kSeznDelete, "&Del"}, {kSeznClose, "Close"}}, parent),
      m_arrNames(std::move(names)), m_arrValues(std::move(values)) {
    setWindowTitle(QStringLiteral("List of script parameters"));
    resize(DialogUnitsToPixelsX(320), DialogUnitsToPixelsY(160));
}

void CScriptParamSeznDlg::LayOutListBox(QHBoxLayout& layout, CExtListBox& list) {
    // The column titles stand above the list, each over its column.
    auto* nameTitle = new QLabel(QStringLiteral("&Parameter name"));
    // The buddy makes Alt+P, the mnemonic of the title, move the focus to the list.
    nameTitle->setBuddy(&list);
    nameTitle->setFixedWidth(DialogUnitsToPixelsX(kNameColumnUnits));
    auto* titles = new QHBoxLayout;
    titles->addWidget(nameTitle);
    titles->addWidget(new QLabel(QStringLiteral("Value")), 1);
    auto* column = new QVBoxLayout;
    column->addLayout(titles);
    column->addWidget(&list, 1);
    layout.insertLayout(0, column, 1);
}

QString CScriptParamSeznDlg::LineText(const std::string& name, const std::string& value) {
    return QString::fromStdString(name + "\t" + value);
}

void CScriptParamSeznDlg::FillList() {
    CExtListBox* list = GetListBox();
    list->clear();
    for (size_t index = 0; index < m_arrNames.size(); ++index)
        list->addItem(LineText(m_arrNames[index], m_arrValues[index]));
    list->SetTabStopsEx({{kNameColumnUnits, kColumnLeft}, {0, kColumnLeft}});
    if (!m_arrNames.empty())
        list->SetCurSelEx(0);
}

void CScriptParamSeznDlg::OnDetail() {
    CExtListBox* list = GetListBox();
    int index = -1;
    if (!list->GetCurSelEx(index, true))
        return;
    // The vector elements are passed by reference and rewritten only on OK, so the row needs new
    // text only then.
    if (EditScriptParam(m_arrNames[index], m_arrValues[index]) == IDOK)
        list->item(index)->setText(LineText(m_arrNames[index], m_arrValues[index]));
}

void CScriptParamSeznDlg::OnAdd() {
    std::string name = "<paramName>";
    std::string value = "<paramValue>";
    if (EditScriptParam(name, value) != IDOK)
        return;
    CExtListBox* list = GetListBox();
    int index = -1;
    // The new line goes in before the selected one, or at the end when there is no selection, as
    // in an empty list. With index 1 selected, the new parameter becomes index 1 and the old one
    // moves to 2.
    if (!list->GetCurSelEx(index, false))
        index = static_cast<int>(m_arrNames.size());
    m_arrNames.insert(m_arrNames.begin() + index, name);
    m_arrValues.insert(m_arrValues.begin() + index, value);
    list->insertItem(index, LineText(name, value));
    list->SetCurSelEx(index);
    UpdateButtons();
}

void CScriptParamSeznDlg::OnDelete() {
    CExtListBox* list = GetListBox();
    int index = -1;
    if (!list->GetCurSelEx(index, true))
        return;
    if (ShowMessageBox(LoadStringResource(kDeleteQuestion), MessageIcon::Question, MessageButtons::YesNo) != IDYES)
        return;
    m_arrNames.erase(m_arrNames.begin() + index);
    m_arrValues.erase(m_arrValues.begin() + index);
    // Taking an item out of the list passes its ownership to the caller, so it has to be deleted
    // here.
    delete list->takeItem(index);
    // Selects the line that moved into the gap, or the new last one: deleting index 2 of three
    // lines leaves two, and min(2, 1) selects index 1.
    if (!m_arrNames.empty())
        list->SetCurSelEx(std::min(index, static_cast<int>(m_arrNames.size()) - 1));
    list->ScrollToTopIfAllVisible();
    UpdateButtons();
}

void CScriptParamSeznDlg::OnCommand(int command) {
    if (command == kSeznAdd)
        OnAdd();
    else if (command == kSeznDelete)
        OnDelete();
    else
        CBaseSeznDialog::OnCommand(command);
}

void EditScriptParams() {
    CScriptParamSeznDlg dialog(g_AppState.scriptParamNames, g_AppState.scriptParamValues,
                               QApplication::activeModalWidget());
    dialog.DoModal();
    g_AppState.scriptParamNames = dialog.m_arrNames;
    g_AppState.scriptParamValues = dialog.m_arrValues;
}
