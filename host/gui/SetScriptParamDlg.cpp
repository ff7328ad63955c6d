/*
 * Edits copies of a name and a value: OnInitDialog shows them, accept reads them back, and
 * EditScriptParam writes them to the caller's strings on IDOK alone. A caller can therefore pass
 * elements of its own container, as the parameter list does, and find them unchanged after Cancel.
 */
#include "host/gui/SetScriptParamDlg.h"

#include "base/MessageBoxes.h"
#include "base/gui/QtUiBackend.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kScriptParamTemplate = 138;
} // namespace

CSetScriptParamDlg::CSetScriptParamDlg(std::string name, std::string value, QWidget* parent)
    : CBaseDialog(kScriptParamTemplate, parent), m_strName(std::move(name)), m_strValue(std::move(value)),
      m_pName(new QLineEdit), m_pValue(new QLineEdit) {
    setWindowTitle(QStringLiteral("Script parameter settings"));
    auto* form = new QFormLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Param &name"));
    nameLabel->setBuddy(m_pName);
    auto* valueLabel = new QLabel(QStringLiteral("Param &value"));
    valueLabel->setBuddy(m_pValue);
    form->addRow(nameLabel, m_pName);
    form->addRow(valueLabel, m_pValue);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(DialogUnitsToPixelsX(220));
}

bool CSetScriptParamDlg::OnInitDialog() {
    m_pName->setText(QString::fromStdString(m_strName));
    m_pValue->setText(QString::fromStdString(m_strValue));
    m_pName->setFocus();
    // With the whole name selected, the first key typed replaces it, which suits the placeholder
    // name that a newly added parameter starts with.
    m_pName->selectAll();
    return true;
}

void CSetScriptParamDlg::accept() {
    m_strName = m_pName->text().toStdString();
    m_strValue = m_pValue->text().toStdString();
    done(IDOK);
}

int EditScriptParam(std::string& name, std::string& value) {
    CSetScriptParamDlg dialog(name, value, QApplication::activeModalWidget());
    // Every end code other than IDOK becomes IDCANCEL, so callers have just two results to handle.
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    name = dialog.m_strName;
    value = dialog.m_strValue;
    return IDOK;
}
