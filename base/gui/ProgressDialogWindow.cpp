/*
 * Builds and drives the window that a long operation keeps open while it runs. The constructor
 * lays out the widgets, disables the owner and then creates the window; the setters push text and
 * progress into it, and the destructor releases the owner. A click on Cancel only raises a flag,
 * which the operation must collect by polling TakeCancelPress, so events have to be processed
 * between polls for a press to be noticed.
 */
#include "base/gui/ProgressDialogWindow.h"

#include "base/WaitDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

CProgressDialogWindow::CProgressDialogWindow(int templateId, QWidget* owner, bool cancelAllowed)
    : CBaseDialog(templateId), m_pOwner(owner) {
    const bool wait = templateId == kWaitDialogTemplate;
    setWindowTitle(QStringLiteral("Info"));
    // No close button: the window lives as long as its operation.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    m_pText = new QLabel(QStringLiteral("Wait, please..."));
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(true);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"));
    m_pCancel->setDefault(true);
    QObject::connect(m_pCancel, &QPushButton::clicked, [this] { m_bCancelPressed = true; });

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(m_pText);
    // For other templates the percentage label and the bar stay null, which is why SetPercentText
    // and SetBarPos test them first.
    if (wait) {
        m_pPercent = new QLabel(QStringLiteral("Init"));
        m_pPercent->setAlignment(Qt::AlignCenter);
        m_pBar = new QProgressBar;
        m_pBar->setRange(0, 100);
        m_pBar->setValue(0);
        m_pBar->setTextVisible(false);
        textColumn->addWidget(m_pPercent);
        textColumn->addWidget(m_pBar);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(textColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pCancel, 0, Qt::AlignHCenter);
    setMinimumWidth(DialogUnitsToPixelsX(wait ? 187 : 184));

    // The wait window hides a Cancel that is not allowed; the information window greys it.
    if (!cancelAllowed) {
        if (wait)
            m_pCancel->hide();
        else
            m_pCancel->setEnabled(false);
    }
    // With nested windows on one owner, the inner one finds it already disabled and leaves it so;
    // only the window that disabled it enables it again.
    if (m_pOwner && m_pOwner->isEnabled()) {
        m_pOwner->setEnabled(false);
        m_bOwnerDisabled = true;
    }
    // A native handle is needed on both sides to link the windows, so the link comes after
    // Create() and is skipped when either handle is missing.
    Create();
    if (m_pOwner && windowHandle() && m_pOwner->window()->windowHandle())
        windowHandle()->setTransientParent(m_pOwner->window()->windowHandle());
}

CProgressDialogWindow::~CProgressDialogWindow() {
    // The QPointer reads null if the owner was destroyed first.
    if (m_bOwnerDisabled && m_pOwner)
        m_pOwner->setEnabled(true);
}

void CProgressDialogWindow::SetText(const std::string& text) {
    m_pText->setText(QString::fromStdString(text));
}

void CProgressDialogWindow::SetBarPos(int percent) {
    if (m_pBar)
        m_pBar->setValue(std::clamp(percent, 0, 100));
}

void CProgressDialogWindow::SetPercentText(const std::string& text) {
    if (m_pPercent)
        m_pPercent->setText(QString::fromStdString(text));
}

void CProgressDialogWindow::SetCancelEnabled(bool enabled) {
    m_pCancel->setEnabled(enabled);
}

// Reading clears the flag, so several presses between two polls count as one.
bool CProgressDialogWindow::TakeCancelPress() {
    const bool pressed = m_bCancelPressed;
    m_bCancelPressed = false;
    return pressed;
}
