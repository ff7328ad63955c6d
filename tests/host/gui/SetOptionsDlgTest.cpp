// The options dialog writes all four options to the settings at once on OK, and nothing on Cancel.
#include "host/gui/SetOptionsDlg.h"
#include "base/MessageBoxes.h"
#include "host/AppParams.h"
#include "tests/base/gui/UiScript.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// GetAppParams() is one object shared by the process and filled from the settings folder, so both
// the folder and the loaded values are changed for a test and restored after it.
class SetOptionsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings of this test only, in a folder of its own.
        char folderTemplate[] = "/tmp/ovgui-options-XXXXXX";
        // mkdtemp writes the final name into the array, which therefore cannot be a string
        // literal. The path keeps its own copy after the array is gone.
        m_folder = mkdtemp(folderTemplate);
        m_previousConfig = std::getenv("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        // Loads after the variable is set, so the values come from the empty folder and are the
        // defaults.
        GetAppParams().Load();
    }
    void TearDown() override {
        setenv("XDG_CONFIG_HOME", m_previousConfig.c_str(), 1);
        std::filesystem::remove_all(m_folder);
        // Comes after the variable is restored; the other way round, this test's options would
        // stay loaded.
        GetAppParams().Load();
    }

    std::filesystem::path m_folder;
    std::string m_previousConfig;
};

TEST_F(SetOptionsDlgTest, OkSavesEveryOptionAtOnce) {
    UiScript ui;
    ui.OnModal<CSetOptionsDlg>([](CSetOptionsDlg& dialog) {
        // The defaults of an empty folder. Both boxes are then flipped, so a stored default cannot
        // pass for a saved change.
        EXPECT_TRUE(dialog.GetShowBoxCheck()->isChecked());
        EXPECT_FALSE(dialog.GetOpenFileCheck()->isChecked());
        dialog.GetShowBoxCheck()->setChecked(false);
        dialog.GetOpenFileCheck()->setChecked(true);
        dialog.GetEditorEdit()->setText("/usr/bin/editor");
        dialog.GetParamsEdit()->setText("--line {n} {f}");
        dialog.accept();
    });
    EXPECT_EQ(EditOptions(), IDOK);
    EXPECT_TRUE(ui.Finished());

    // A second object reads the settings back from storage, which proves they were written and not
    // just changed in memory. The last check covers the shared object.
    CAppParams stored;
    stored.Load();
    EXPECT_FALSE(stored.m_bOnErrorShowBox);
    EXPECT_TRUE(stored.m_bOnErrorOpenFile);
    EXPECT_EQ(stored.m_strEditorPathName, "/usr/bin/editor");
    EXPECT_EQ(stored.m_strEditorParams, "--line {n} {f}");
    EXPECT_EQ(GetAppParams().m_strEditorParams, "--line {n} {f}");
}

TEST_F(SetOptionsDlgTest, CancelWritesNothing) {
    UiScript ui;
    ui.OnModal<CSetOptionsDlg>([](CSetOptionsDlg& dialog) {
        dialog.GetEditorEdit()->setText("/usr/bin/other");
        dialog.reject();
    });
    EXPECT_EQ(EditOptions(), IDCANCEL);
    EXPECT_TRUE(ui.Finished());
    // Holds because loading in SetUp writes no file either.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder)) << "no settings file was written";
    EXPECT_NE(GetAppParams().m_strEditorPathName, "/usr/bin/other");
}

} // namespace
