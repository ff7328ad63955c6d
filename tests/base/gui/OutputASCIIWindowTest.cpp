// The output window: the document read-only at its tab stops with nothing selected, Export through
// the core's export, Close, and F1 asking for the caption's help topic.
#include "base/gui/OutputASCIIWindow.h"
#include "base/OutputASCII.h"
#include "base/OutputASCIIDlg.h"
#include "base/gui/ExportTypeSetDlg.h"
#include "base/gui/QtUiBackend.h"
#include "tests/base/gui/UiScript.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OutputASCIIWindowTest : public ::testing::Test {
protected:
    OutputASCIIWindowTest() : m_document(80) {
        // The last argument shows up as leading tabs: 0 gives "Name\tValue", 1 gives "\tě\t1".
        m_document.AddColumns2("Name", "Value", 0);
        m_document.AddColumns2("ě", "1", 1);
    }

    COutputASCII m_document;
};

// Where a character of the edit is drawn, from the left edge of its text.
int CharacterX(QPlainTextEdit& edit, int blockNumber, int column) {
    // The cursor starts at the first character of the block and a tab counts as one step, so
    // column 5 of "Name\tValue" is the V. Subtracting the position of the document's first
    // character takes the edit's margin out of the result.
    QTextCursor cursor(edit.document()->findBlockByNumber(blockNumber));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    return edit.cursorRect(cursor).left() - edit.cursorRect(QTextCursor(edit.document())).left();
}

TEST_F(OutputASCIIWindowTest, ShowsTheDocumentAtItsTabStopsWithNothingSelected) {
    UiScript ui;
    // The step has to be queued before ShowOutputDialog, which blocks in the dialog's own event
    // loop; the script's timer runs the checks from inside that loop.
    ui.OnModal<COutputASCIIWindow>([](COutputASCIIWindow& window) {
        QPlainTextEdit& edit = *window.GetEdit();
        EXPECT_EQ(window.windowTitle(), "Rules found");
        EXPECT_EQ(edit.toPlainText(), "Name\tValue\n\tě\t1\n");
        EXPECT_TRUE(edit.isReadOnly());
        EXPECT_FALSE(edit.textCursor().hasSelection());
        EXPECT_EQ(edit.textCursor().position(), 0);
        EXPECT_EQ(window.focusWidget(), &edit);
        // Columns at 75 and 5 dialog units, whatever the text before the tab.
        EXPECT_EQ(CharacterX(edit, 0, 5), window.DialogUnitsToPixelsX(75));
        // In "\tě\t1" column 1 is the ě after the leading tab and column 3 is the 1 after the
        // second tab, which lines up with "Value" in the row above.
        EXPECT_EQ(CharacterX(edit, 1, 1), window.DialogUnitsToPixelsX(5));
        EXPECT_EQ(CharacterX(edit, 1, 3), window.DialogUnitsToPixelsX(75));
        // Closing the window ends the modal loop; without it ShowOutputDialog would not return.
        window.GetCloseButton()->click();
    });
    ShowOutputDialog("Rules found", m_document);
    // The checks above sit in a callback, so an unplayed step would pass silently if this were not
    // asked.
    EXPECT_TRUE(ui.Finished());
}

TEST_F(OutputASCIIWindowTest, ExportGoesThroughTheCoreExport) {
    // Emptied first, so that text left by an earlier test cannot satisfy the comparison at the
    // end.
    QGuiApplication::clipboard()->clear();
    UiScript ui;
    // This click returns only after the export dialogs have closed, so the next steps are played
    // while this action is still running. The last step can meet the same window again because the
    // script then remembers the message box as the last dialog answered.
    ui.OnModal<COutputASCIIWindow>([](COutputASCIIWindow& window) { window.GetExportButton()->click(); })
        .OnModal<CExportTypeSetDlg>([](CExportTypeSetDlg& dialog) {
            EXPECT_TRUE(dialog.GetClipboardButton()->isChecked());
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        })
        .OnModal<QMessageBox>([](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Data were successfully copied to clipboard.");
            box.button(QMessageBox::Ok)->click();
        })
        .OnModal<COutputASCIIWindow>([](COutputASCIIWindow& window) {
            EXPECT_TRUE(window.isVisible()) << "the window stays open after an export";
            window.reject();
        });
    ShowOutputDialog("Rules found", m_document);
    EXPECT_TRUE(ui.Finished());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), m_document.GetText());
}

TEST_F(OutputASCIIWindowTest, F1AsksForTheCaptionsTopicAndIsAlwaysHandled) {
    std::vector<std::string> asked;
    auto& backend = dynamic_cast<QtUiBackend&>(GetUiBackend());
    // The handler refers to a local vector while the backend outlives the test, so it has to be
    // taken off again before the test ends.
    backend.SetWindowHelp([&asked](const std::string& caption) {
        asked.push_back(caption);
        return false;
    });
    UiScript ui;
    ui.OnModal<COutputASCIIWindow>([](COutputASCIIWindow& window) {
        // The key goes to the edit, which holds the focus, and has to reach the window from there.
        // sendEvent delivers it at once, so the accepted flag can be read right after.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(window.GetEdit(), &press);
        EXPECT_TRUE(press.isAccepted()) << "a topic that does not open still counts as handled";
        window.reject();
    });
    ShowOutputDialog("Rules found", m_document);
    backend.SetWindowHelp(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Rules found"});

    // Without a help handler F1 does nothing, and is still handled.
    COutputASCIIDlg dialog(-1, m_document, {});
    COutputASCIIWindow window(dialog, nullptr);
    EXPECT_TRUE(window.OnHelpInfo());
}

} // namespace
