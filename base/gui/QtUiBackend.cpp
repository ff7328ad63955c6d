/*
 * Answers the core's user-interface requests with Qt widgets. Windows cross the boundary as opaque
 * UiWindow pointers, converted by ToWidget and ToUiWindow, while icons, button sets and answers
 * are translated through small tables. Modal requests return once the user has answered and mostly
 * take their parent from DialogParent; CreateProgressDialog instead hands the caller an object to
 * own and keep updating. Message boxes in quiet mode and the resolution without a screen fall back
 * to HeadlessUiBackend.
 */
#include "base/gui/QtUiBackend.h"

#include "base/DialogSupport.h"
#include "base/OutputASCIIDlg.h"
#include "base/QuietMode.h"
#include "base/gui/ExportTypeSetDlg.h"
#include "base/gui/OutputASCIIWindow.h"
#include "base/gui/ProgressDialogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace {

struct IconRow {
    MessageIcon icon;
    QMessageBox::Icon qtIcon;
};

constexpr IconRow kIcons[] = {
    {MessageIcon::Information, QMessageBox::Information},
    {MessageIcon::Warning, QMessageBox::Warning},
    {MessageIcon::Error, QMessageBox::Critical},
    {MessageIcon::Question, QMessageBox::Question},
};

// Ties a requested set to the Qt buttons shown and to the one that Enter presses.
struct ButtonsRow {
    MessageButtons buttons;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::StandardButton defaultButton;
};

const ButtonsRow kButtons[] = {
    {MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok},
    {MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    {MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
};

// Read from Qt to the core: the pressed button is looked up to find the code to return, so a
// button added to kButtons needs a row here too.
struct AnswerRow {
    QMessageBox::StandardButton qtButton;
    int result;
};

constexpr AnswerRow kAnswers[] = {
    {QMessageBox::Ok, IDOK},
    {QMessageBox::Cancel, IDCANCEL},
    {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

// A filter as the toolkit reads it: the patterns in parentheses after the description, separated by
// blanks; "*.*" means every file, also one without an extension.
QString FilterText(const std::pair<std::string, std::string>& filter) {
    // For example, "Text" with "*.txt;;*.*" gives "Text (*.txt *)": the empty part between the
    // semicolons is dropped.
    QStringList patterns = QString::fromStdString(filter.second).split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns)
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    return QString::fromStdString(filter.first) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

} // namespace

// Valid only for pointers made by ToUiWindow. That function takes a QWidget*, so a derived class
// is converted to that base before the cast and the same pointer comes back here; null stays null.
QWidget* ToWidget(UiWindow* window) {
    return reinterpret_cast<QWidget*>(window);
}
UiWindow* ToUiWindow(QWidget* widget) {
    return reinterpret_cast<UiWindow*>(widget);
}

QtUiBackend::QtUiBackend(std::string title) : m_strTitle(std::move(title)) {}

UiWindow* QtUiBackend::GetMainWindow() {
    return ToUiWindow(m_pMainWidget.data());
}

bool QtUiBackend::SetClipboardText(UiWindow*, const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

int QtUiBackend::ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) {
    // exec() below would wait for a user, so in quiet mode the base class answers and no window
    // appears.
    if (g_bQuietMode)
        return HeadlessUiBackend::ShowMessageBox(text, icon, buttons);
    QMessageBox box(DialogParent());
    box.setWindowTitle(QString::fromStdString(m_strTitle));
    box.setText(QString::fromStdString(text));
    for (const IconRow& row : kIcons)
        if (row.icon == icon)
            box.setIcon(row.qtIcon);
    for (const ButtonsRow& row : kButtons)
        if (row.buttons == buttons) {
            box.setStandardButtons(row.qtButtons);
            box.setDefaultButton(row.defaultButton);
        }
    box.exec();
    // When no button was clicked this gives NoButton, which matches no row of kAnswers, and the
    // fallback after the loop decides.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const AnswerRow& row : kAnswers)
        if (row.qtButton == pressed)
            return row.result;
    // Closed without a button: as Escape, which is Cancel, or No where there is no Cancel.
    return buttons == MessageButtons::YesNo ? IDNO : IDCANCEL;
}

// Handlers of pending events run inside this call, among them the Cancel click of a progress
// window, so callers must be ready for state to change under them.
void QtUiBackend::PumpMessages() {
    QCoreApplication::processEvents();
}

// The destination passed in goes to the dialog, and the user's choice is written back only after
// IDOK.
int QtUiBackend::AskExportDestination(int& destination) {
    CExportTypeSetDlg dialog(destination, DialogParent());
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    destination = dialog.GetDestination();
    return IDOK;
}

// The window keeps a reference to the dialog and lives on the stack, which works because DoModal
// returns only when the window is finished.
void QtUiBackend::ShowOutputWindow(COutputASCIIDlg& dialog) {
    QWidget* parent = dialog.GetParent() != nullptr ? ToWidget(dialog.GetParent()) : DialogParent();
    COutputASCIIWindow window(dialog, m_windowHelp, parent);
    window.DoModal();
}

std::unique_ptr<UiProgressDialog> QtUiBackend::CreateProgressDialog(int templateId, UiWindow* parent,
                                                                    bool cancelAllowed) {
    // A given parent may be a child control; window() climbs to its top-level window, so the whole
    // window is disabled and not just the control. Without a parent the main widget is the owner,
    // and the progress window accepts null there.
    QWidget* owner = parent != nullptr ? ToWidget(parent)->window() : m_pMainWidget.data();
    return std::make_unique<CProgressDialogWindow>(templateId, owner, cancelAllowed);
}

// Override cursors form a stack, so each call needs one EndWaitCursor with the same capture
// window; otherwise the wait cursor or the mouse grab stays in force.
void QtUiBackend::BeginWaitCursor(UiWindow* capture) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (capture != nullptr)
        ToWidget(capture)->grabMouse();
}

void QtUiBackend::EndWaitCursor(UiWindow* capture) {
    QApplication::restoreOverrideCursor();
    if (capture != nullptr)
        ToWidget(capture)->releaseMouse();
}

// Writes the chosen path only when it returns Confirmed, and then just the first selected file.
// The unnamed last argument is left untouched.
FileDialogOutcome QtUiBackend::ShowFileDialog(const UiFileDialogRequest& request, std::string& chosen, int&) {
    QFileDialog dialog(DialogParent(), QString(), QString::fromStdString(request.folder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // This option lets the filter list show the descriptions without the patterns that FilterText
    // appends.
    QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    if (!request.newStyle)
        options |= QFileDialog::DontUseNativeDialog;
    dialog.setOptions(options);
    QStringList filters;
    for (const auto& filter : request.filters)
        filters << FilterText(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A wildcard name only repeats the filter; the toolkit's dialogs take a name, not a pattern.
    const QString name = QString::fromStdString(request.fileName);
    if (!name.isEmpty() && !name.contains(u'*') && !name.contains(u'?'))
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FileDialogOutcome::Cancelled;
    chosen = dialog.selectedFiles().constFirst().toStdString();
    return FileDialogOutcome::Confirmed;
}

// The fraction is cut off, so 96.6 dots per inch is reported as 96.
int QtUiBackend::GetScreenResolution() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY())
                             : HeadlessUiBackend::GetScreenResolution();
}

void QtUiBackend::GetIconTitleFont(std::string& face, int& points) {
    const QFont font = QApplication::font();
    face = font.family().toStdString();
    // Qt reports a point size of -1 for a font set in pixels, which is then converted at 72 points
    // to the inch: 16 pixels at 96 dots per inch are 12 points.
    points = font.pointSize() > 0 ? font.pointSize() : MulDiv(font.pixelSize(), 72, GetScreenResolution());
}

bool QtUiBackend::ChooseItem(const std::string& title, const std::vector<std::string>& items, std::string& chosen) {
    QStringList list;
    for (const std::string& item : items)
        list.append(QString::fromStdString(item));
    bool accepted = false;
    // The first item is preselected and the text cannot be edited, so the answer comes from the
    // list. An accepted but empty item counts as no choice, and chosen then keeps its value.
    const QString item = QInputDialog::getItem(DialogParent(), QString::fromStdString(m_strTitle),
                                               QString::fromStdString(title), list, 0, false, &accepted);
    if (!accepted || item.isEmpty())
        return false;
    chosen = item.toStdString();
    return true;
}

// A modal dialog that is already open comes first, because it blocks input to the windows beneath
// it and a new dialog has to stack on top of it. With neither a modal dialog nor a main widget the
// result is null, and the new dialog has no parent.
QWidget* QtUiBackend::DialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_pMainWidget.data();
}
