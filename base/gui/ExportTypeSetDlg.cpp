/*
 * Asks for one of two export destinations with a pair of radio buttons. The destination codes
 * serve as the ids in the button group, so OnInitDialog finds the button to check by its code and
 * accept reads the choice back the same way. Cancelling leaves the stored destination as it was.
 */
#include "base/gui/ExportTypeSetDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kExportTypeSetTemplate = 25003;
constexpr int kTemplateWidth = 144;

} // namespace

CExportTypeSetDlg::CExportTypeSetDlg(int destination, QWidget* parent)
    : CBaseDialog(kExportTypeSetTemplate, parent), m_nDestination(destination), m_pGroup(new QButtonGroup(this)),
      m_pClipboard(new QRadioButton(QStringLiteral("Clipboard"))), m_pFile(new QRadioButton(QStringLiteral("File"))) {
    setWindowTitle(QStringLiteral("Select export destination"));
    m_pGroup->addButton(m_pClipboard, kToClipboard);
    m_pGroup->addButton(m_pFile, kToFile);

    auto* destinations = new QGroupBox(QStringLiteral("Export to..."));
    auto* destinationsLayout = new QVBoxLayout(destinations);
    destinationsLayout->addWidget(m_pClipboard);
    destinationsLayout->addWidget(m_pFile);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The accept slot is virtual, so OK reaches this class's accept, which stores the choice
    // first.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destinations);
    layout->addWidget(buttons);
    // Relies on the base constructor having set the dialog font already.
    setMinimumWidth(DialogUnitsToPixelsX(kTemplateWidth));
}

bool CExportTypeSetDlg::OnInitDialog() {
    // A destination the dialog does not know leaves both buttons unchecked.
    QAbstractButton* preselected = m_pGroup->button(m_nDestination);
    // On a second run this is the destination confirmed last. With no match only the focus goes to
    // the Clipboard button.
    if (preselected != nullptr)
        preselected->setChecked(true);
    (preselected != nullptr ? preselected : m_pClipboard)->setFocus();
    return CBaseDialog::OnInitDialog();
}

void CExportTypeSetDlg::accept() {
    // Read before the base ends the dialog, so the caller finds the new value once DoModal
    // returns.
    m_nDestination = m_pGroup->checkedId();
    CBaseDialog::accept();
}
