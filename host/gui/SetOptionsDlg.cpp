/*
 * Carries the error and editor options from the program's parameters through a dialog and back.
 * EditOptions fills the dialog's public members before DoModal, OnInitDialog shows them in the
 * widgets, accept reads the widgets back into the members, and EditOptions copies these to the
 * parameters and saves them. A new option needs a line in each of these steps, or it is silently
 * dropped on the way.
 */
#include "host/gui/SetOptionsDlg.h"

#include "base/AppLog.h"
#include "base/FileDialogs.h"
#include "base/MessageBoxes.h"
#include "host/AppParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kOptionsTemplate = 136;
constexpr int kEditorFileTexts = 1001;

} // namespace

// The widgets start without a parent. Adding them to the layout of a group box gives them one, and
// the dialog's own layout adopts the boxes, so the dialog deletes them all and the member pointers
// own nothing.
CSetOptionsDlg::CSetOptionsDlg(QWidget* parent)
    : CBaseDialog(kOptionsTemplate, parent),
      m_pShowBox(new QCheckBox(QStringLiteral("Show dialog box with error description"))),
      m_pOpenFile(new QCheckBox(QStringLiteral("Open an external editor with concerned file and go to line"))),
      m_pEditor(new QLineEdit), m_pParams(new QLineEdit) {
    setWindowTitle(QStringLiteral("OV Zevo Options"));
    auto* onError = new QGroupBox(QStringLiteral("When an error occurs during script execution"));
    auto* onErrorLayout = new QVBoxLayout(onError);
    onErrorLayout->addWidget(m_pShowBox);
    onErrorLayout->addWidget(m_pOpenFile);

    auto* editor = new QGroupBox(QStringLiteral("External file editor settings"));
    auto* editorLayout = new QGridLayout(editor);
    auto* browse = new QPushButton(QStringLiteral("&Browse"));
    QObject::connect(browse, &QPushButton::clicked, [this] { OnBrowse(); });
    editorLayout->addWidget(new QLabel(QStringLiteral("Path and name of external editor executable file")), 0, 0, 1, 2);
    editorLayout->addWidget(m_pEditor, 1, 0);
    editorLayout->addWidget(browse, 1, 1);
    editorLayout->addWidget(
        new QLabel(QStringLiteral("Command line parameters (use {f} for source file, {n} for line number)")), 2, 0, 1,
        2);
    editorLayout->addWidget(m_pParams, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // QDialog::accept is virtual, so the OK button reaches the override below, which stores the
    // fields before the dialog ends.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(onError);
    layout->addWidget(editor);
    layout->addWidget(buttons);
}

bool CSetOptionsDlg::OnInitDialog() {
    m_pShowBox->setChecked(m_bOnErrorShowBox);
    m_pOpenFile->setChecked(m_bOnErrorOpenFile);
    m_pEditor->setText(QString::fromStdString(m_strEditorPathName));
    m_pParams->setText(QString::fromStdString(m_strEditorParams));
    return true;
}

// Runs for OK only, so after Cancel the members still hold what EditOptions put in. It ends with
// IDOK itself because that is the code EditOptions compares with.
void CSetOptionsDlg::accept() {
    m_bOnErrorShowBox = m_pShowBox->isChecked();
    m_bOnErrorOpenFile = m_pOpenFile->isChecked();
    m_strEditorPathName = m_pEditor->text().toStdString();
    m_strEditorParams = m_pParams->text().toStdString();
    done(IDOK);
}

// The chosen path goes into the edit field alone and reaches the member in accept, so Cancel drops
// it too. When no file is chosen the field keeps its text.
void CSetOptionsDlg::OnBrowse() {
    std::string path = m_pEditor->text().toStdString();
    if (SelectFileToOpen(path, kEditorFileTexts))
        m_pEditor->setText(QString::fromStdString(path));
}

int EditOptions() {
    CAppParams& params = GetAppParams();
    CSetOptionsDlg dialog(QApplication::activeModalWidget());
    dialog.m_bOnErrorShowBox = params.m_bOnErrorShowBox;
    dialog.m_bOnErrorOpenFile = params.m_bOnErrorOpenFile;
    dialog.m_strEditorPathName = params.m_strEditorPathName;
    dialog.m_strEditorParams = params.m_strEditorParams;
    const int result = dialog.DoModal();
    if (result != IDOK)
        return result;
    params.m_bOnErrorShowBox = dialog.m_bOnErrorShowBox;
    params.m_bOnErrorOpenFile = dialog.m_bOnErrorOpenFile;
    params.m_strEditorPathName = dialog.m_strEditorPathName;
    params.m_strEditorParams = dialog.m_strEditorParams;
    // A failed save is only logged: the new options stay in force in memory and the caller still
    // gets IDOK.
    if (!params.Save())
        WriteAppLog("The options could not be saved.");
    return result;
}
