#include "base/gui/OutputASCIIWindow.h"

#include "base/AutoWaitCursor.h"
#include "base/OutputASCII.h"
#include "base/OutputASCIIDlg.h"
#include "base/gui/QtUiBackend.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

constexpr int kOutputWindowTemplate = 25001;
// The template's size and that of its buttons, in dialog units.
constexpr int kTemplateWidth = 454;
constexpr int kTemplateHeight = 297;
constexpr int kButtonWidth = 50;

} // namespace

COutputASCIIWindow::COutputASCIIWindow(COutputASCIIDlg& dialog, HelpHandler help, QWidget* parent)
    : CBaseDialog(kOutputWindowTemplate, parent), m_dialog(dialog), m_help(std::move(help)),
      m_pEdit(new QPlainTextEdit), m_pExport(new QPushButton(QStringLiteral("E&xport"))),
      m_pClose(new QPushButton(QStringLiteral("Close"))) {
    setWindowTitle(QStringLiteral("Output window"));
    m_pEdit->setReadOnly(true);
    // Read-only, but with a caret the keyboard moves and selects with, as in any text view.
    m_pEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Reports are laid out in columns; wrapping would break them apart.
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QObject::connect(m_pExport, &QPushButton::clicked, [this] { OnExport(); });
    QObject::connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_pClose, m_pExport}) {
        button->setMinimumWidth(DialogUnitsToPixelsX(kButtonWidth));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixelsX(kTemplateWidth), DialogUnitsToPixelsY(kTemplateHeight));
}

bool COutputASCIIWindow::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_dialog.GetCaption()));
    ApplyTabStops();
    Refresh();
    m_pEdit->setFocus();
    return true;
}

void COutputASCIIWindow::Refresh() {
    CAutoWaitCursor waitCursor;
    // The document ends its lines with CR LF; the edit takes a bare line feed.
    QString text = QString::fromStdString(m_dialog.GetDocument().GetText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pEdit->setPlainText(text);
    m_pEdit->moveCursor(QTextCursor::Start);
    m_pEdit->ensureCursorVisible();
}

void COutputASCIIWindow::OnExport() {
    m_dialog.OnExport(ToUiWindow(this));
}

bool COutputASCIIWindow::OnHelpInfo() {
    if (m_help)
        m_help(m_dialog.GetCaption());
    return true;
}

void COutputASCIIWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->setAccepted(OnHelpInfo());
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

void COutputASCIIWindow::ApplyTabStops() {
    const std::vector<int>& stops = m_dialog.GetTabStops();
    QList<QTextOption::Tab> tabs;
    for (int stop : stops)
        tabs.append(QTextOption::Tab(DialogUnitsToPixelsX(stop), QTextOption::LeftTab));
    QTextOption option = m_pEdit->document()->defaultTextOption();
    option.setTabs(tabs);
    // Past the last stop, tabs fall on multiples of the spacing of the last two stops (of a single
    // stop, its own) rather than on the toolkit's default distance.
    if (!stops.empty()) {
        const int spacing = stops.size() > 1 ? stops.back() - stops[stops.size() - 2] : stops.back();
        if (spacing > 0)
            option.setTabStopDistance(DialogUnitsToPixelsX(spacing));
    }
    m_pEdit->document()->setDefaultTextOption(option);
}
