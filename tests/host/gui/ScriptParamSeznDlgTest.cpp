// The list of script parameters: adding before the selected line or at the end, deleting with the
// question, the selection warning, and the hand-over to the program's parameters.
#include "host/gui/ScriptParamSeznDlg.h"
#include "base/MessageBoxes.h"
#include "host/AppState.h"
#include "host/gui/SetScriptParamDlg.h"
#include "tests/base/gui/UiScript.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The dialog is shown without a modal loop and its handlers are called directly. The boxes and
// dialogs these handlers open are modal, so their answers must be queued in a UiScript before the
// call.
class ScriptParamSeznDlgTest : public ::testing::Test {
protected:
    // Names and values are parallel lists: the value at an index belongs to the name at the same
    // index, so both need the same length.
    void Open(Strings names, Strings values) {
        m_dialog = std::make_unique<CScriptParamSeznDlg>(std::move(names), std::move(values));
        m_dialog->OnInitDialog();
        m_dialog->show();
    }
    CExtListBox& List() { return *m_dialog->GetListBox(); }
    // The index starts at -1, the value the tests also pass to SetCurSelEx to clear the selection,
    // so an index left unwritten reads as nothing selected.
    int Selected() {
        int index = -1;
        List().GetCurSelEx(index, false);
        return index;
    }
    // A line is the name, a tab and the value, as in "b\t2". The index must be that of an existing
    // line, because the item is used without a check.
    std::string LineText(int index) { return List().item(index)->text().toStdString(); }

    // Answers the parameter dialog with the texts, after checking the texts it was opened with.
    static void EnterParam(UiScript& ui, const char* name, const char* value) {
        // Captures by copy, as the lambda runs after EnterParam has returned. Just the pointers
        // are copied, so the texts must outlive the step, as string literals do.
        ui.OnModal<CSetScriptParamDlg>([=](CSetScriptParamDlg& dialog) {
            EXPECT_EQ(dialog.GetNameEdit()->text(), "<paramName>");
            EXPECT_EQ(dialog.GetValueEdit()->text(), "<paramValue>");
            dialog.GetNameEdit()->setText(name);
            dialog.GetValueEdit()->setText(value);
            dialog.accept();
        });
    }

    std::unique_ptr<CScriptParamSeznDlg> m_dialog;
};

TEST_F(ScriptParamSeznDlgTest, AddGoesBeforeTheSelectedLineOrAtTheEnd) {
    Open({"a", "b"}, {"1", "2"});
    EXPECT_EQ(Selected(), 0) << "the first line is selected at start";
    EXPECT_EQ(LineText(1), "b\t2");

    // With "b" selected at index 1, the new "c" takes index 1 and "b" moves to 2. Both lists must
    // shift alike, or values would end up under the wrong names.
    List().SetCurSelEx(1);
    UiScript ui;
    EnterParam(ui, "c", "3");
    m_dialog->OnAdd();
    EXPECT_EQ(m_dialog->m_arrNames, (Strings{"a", "c", "b"}));
    EXPECT_EQ(m_dialog->m_arrValues, (Strings{"1", "3", "2"}));
    EXPECT_EQ(LineText(1), "c\t3");
    EXPECT_EQ(Selected(), 1);

    // With no selection there is no line to insert before, so "d" goes after the three others, to
    // index 3, and becomes the selected line.
    List().SetCurSelEx(-1);
    EnterParam(ui, "d", "x=y");
    m_dialog->OnAdd();
    EXPECT_EQ(m_dialog->m_arrNames, (Strings{"a", "c", "b", "d"}));
    EXPECT_EQ(Selected(), 3);

    // A cancelled parameter dialog adds nothing.
    ui.OnModal<CSetScriptParamDlg>([](CSetScriptParamDlg& dialog) { dialog.reject(); });
    m_dialog->OnAdd();
    EXPECT_EQ(m_dialog->m_arrNames.size(), 4u);
    EXPECT_TRUE(ui.Finished());
}

TEST_F(ScriptParamSeznDlgTest, DeleteAsksAndSelectsTheLineThatTakesThePlace) {
    Open({"a", "b", "c"}, {"1", "2", "3"});
    UiScript ui;
    // Queues one answer for one question, so it has to be called before each OnDelete. The button
    // is copied into the step, which runs after this lambda has returned.
    auto answer = [&](QMessageBox::StandardButton button) {
        ui.OnModal<QMessageBox>([button](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Do you really want to delete the selected item?");
            box.button(button)->click();
        });
    };

    List().SetCurSelEx(2);
    answer(QMessageBox::No);
    m_dialog->OnDelete();
    // No leaves the selection alone as well: the next OnDelete removes "c" without a line being
    // selected again.
    EXPECT_EQ(m_dialog->m_arrNames.size(), 3u);

    answer(QMessageBox::Yes);
    m_dialog->OnDelete();
    EXPECT_EQ(m_dialog->m_arrNames, (Strings{"a", "b"}));
    EXPECT_EQ(Selected(), 1) << "the last line was removed, so the new last line";

    List().SetCurSelEx(0);
    answer(QMessageBox::Yes);
    m_dialog->OnDelete();
    EXPECT_EQ(m_dialog->m_arrNames, (Strings{"b"}));
    EXPECT_EQ(m_dialog->m_arrValues, (Strings{"2"}));
    // "b" has moved up from index 1 into the freed place 0 and is selected there, so Delete can be
    // repeated without a new choice.
    EXPECT_EQ(Selected(), 0);

    answer(QMessageBox::Yes);
    m_dialog->OnDelete();
    EXPECT_TRUE(m_dialog->m_arrNames.empty());
    EXPECT_EQ(List().count(), 0);
    // With the list empty, Delete and Detail have nothing to work on and are disabled.
    EXPECT_FALSE(m_dialog->GetButton(kSeznDelete)->isEnabled());
    EXPECT_FALSE(m_dialog->GetButton(kSeznDetail)->isEnabled());
    EXPECT_TRUE(ui.Finished());
}

TEST_F(ScriptParamSeznDlgTest, WithoutASelectionDetailAndDeleteOnlyWarn) {
    Open({"a"}, {"1"});
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Three ways in with the same expected outcome, run one after another on the same dialog; this
    // works because none of them may change the list.
    const Case cases[] = {
        {"Detail", [&] { m_dialog->OnDetail(); }},
        {"Del", [&] { m_dialog->OnDelete(); }},
        // The Delete key reaches the dialog as its Del command.
        {"Delete key", [&] { QTest::keyClick(&List(), Qt::Key_Delete); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared again for each case, so that none depends on what the one before left selected.
        List().SetCurSelEx(-1);
        // Fresh in each round: if no box appears, the text stays empty and the comparison below
        // fails, so a warning from the round before cannot hide it.
        QString warning;
        UiScript ui;
        ui.OnModal<QMessageBox>([&](QMessageBox& box) {
            warning = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        c.act();
        EXPECT_EQ(warning, "Please, select a item you want to work with.");
        EXPECT_EQ(m_dialog->m_arrNames, (Strings{"a"}));
        EXPECT_EQ(LineText(0), "a\t1");
    }
}

TEST_F(ScriptParamSeznDlgTest, DetailEditsTheSelectedLine) {
    Open({"a", "b"}, {"1", "2"});
    List().SetCurSelEx(1);
    UiScript ui;
    ui.OnModal<CSetScriptParamDlg>([](CSetScriptParamDlg& dialog) {
        EXPECT_EQ(dialog.GetNameEdit()->text(), "b");
        EXPECT_EQ(dialog.GetValueEdit()->text(), "2");
        // The name is left as it was, so the changed value must land at index 1 beside the old
        // name "b", in the list and in the shown line.
        dialog.GetValueEdit()->setText("20");
        dialog.accept();
    });
    // A double click on a line is Detail outside select mode.
    emit List().itemDoubleClicked(List().item(1));
    EXPECT_TRUE(ui.Finished());
    EXPECT_EQ(m_dialog->m_arrValues, (Strings{"1", "20"}));
    EXPECT_EQ(LineText(1), "b\t20");
}

// Does not use the fixture, because EditScriptParams opens its own dialog and works on the
// program's parameters in g_AppState.
TEST(EditScriptParamsTest, ChangesStayWhenTheListCloses) {
    g_AppState.scriptParamNames = {"limit"};
    g_AppState.scriptParamValues = {"10"};
    UiScript ui;
    ui.OnModal<CScriptParamSeznDlg>([](CScriptParamSeznDlg& dialog) {
        EXPECT_EQ(dialog.m_arrNames, (Strings{"limit"}));
        // Changes the lists directly instead of through Add, which keeps the test to the
        // hand-over. Both lists grow together to stay paired.
        dialog.m_arrNames.push_back("who");
        dialog.m_arrValues.push_back("me");
        dialog.GetButton(kSeznClose)->click();
    });
    EditScriptParams();
    EXPECT_TRUE(ui.Finished());
    EXPECT_EQ(g_AppState.scriptParamNames, (Strings{"limit", "who"}));
    EXPECT_EQ(g_AppState.scriptParamValues, (Strings{"10", "me"}));
    // No fixture cleans up here, so the parameters are removed by hand before another test can see
    // them.
    g_AppState = AppState{};
}

} // namespace
