/*
 * Lays out the about box as an icon beside two lines of text, with an OK button below that closes
 * the dialog as accepted.
 */
#include "host/gui/AboutDlg.h"

#include "base/Version.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kAboutTemplate = 100;
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CBaseDialog(kAboutTemplate, parent) {
    setWindowTitle(QStringLiteral("About OVExec"));
    auto* icon = new QLabel;
    icon->setPixmap(windowIcon().pixmap(32, 32));
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("Orveda Zevo module")));
    texts->addWidget(new QLabel(QStringLiteral("Version %1 of %2")
                                    .arg(QString::fromUtf8(kProgramVersion), QString::fromUtf8(kProgramVersionDate))));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The widgets above are made without a parent; adding them to the layout installed on the
    // dialog gives them to the dialog, which deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}
