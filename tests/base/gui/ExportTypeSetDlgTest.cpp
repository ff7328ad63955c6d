// The export-destination dialog: it starts on the destination it is given and hands back the
// user's choice on OK only.
#include "base/gui/ExportTypeSetDlg.h"
#include "base/ExportLines.h"
#include "base/MessageBoxes.h"
#include "tests/base/gui/UiScript.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Clicks the real button in the dialog's button box, so its connection to accepting or rejecting
// is tested as well.
void Press(CExportTypeSetDlg& dialog, QDialogButtonBox::StandardButton which) {
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

TEST(ExportTypeSetDlgTest, AnswersTheChosenDestinationOnOkOnly) {
    // Destination 0 is the clipboard and 1 is the file, both for the preselection and for the
    // result.
    struct Case {
        const char* name;
        int preselected;
        bool pickFile;
        QDialogButtonBox::StandardButton pressed;
        int answer;
        int destination;
    };
    const Case cases[] = {
        {"clipboard kept", 0, false, QDialogButtonBox::Ok, IDOK, 0},
        {"file chosen", 0, true, QDialogButtonBox::Ok, IDOK, 1},
        {"clipboard chosen over file", 1, false, QDialogButtonBox::Ok, IDOK, 0},
        {"cancel keeps the destination", 0, true, QDialogButtonBox::Cancel, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript ui;
        // The script must be registered before the dialog is asked for, as that call returns only
        // after the dialog has closed.
        ui.OnModal<CExportTypeSetDlg>([&](CExportTypeSetDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select export destination");
            EXPECT_EQ(dialog.GetClipboardButton()->isChecked(), c.preselected == 0);
            EXPECT_EQ(dialog.GetFileButton()->isChecked(), c.preselected == 1);
            (c.pickFile ? dialog.GetFileButton() : dialog.GetClipboardButton())->click();
            Press(dialog, c.pressed);
        });
        // The variable works both ways: it goes in as the preselection and holds the result
        // afterwards. In the cancel row the file button is clicked, yet the value stays 0.
        int destination = c.preselected;
        EXPECT_EQ(AskExportDestination(destination), c.answer);
        EXPECT_EQ(destination, c.destination);
        EXPECT_TRUE(ui.Finished());
    }
}

TEST(ExportTypeSetDlgTest, EscapeCancels) {
    UiScript ui;
    ui.OnModal<CExportTypeSetDlg>([](CExportTypeSetDlg& dialog) {
        dialog.GetFileButton()->click();
        // QDialog calls reject when Escape is pressed, so this stands for the key.
        dialog.reject();
    });
    int destination = 0;
    EXPECT_EQ(AskExportDestination(destination), IDCANCEL);
    // The file was chosen first, so a value still at 0 shows that the choice was dropped.
    EXPECT_EQ(destination, 0);
}

} // namespace
