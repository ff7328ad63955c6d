// The file dialogs: the texts of their resource, where they start, the fall-back from the desktop's
// dialog to the toolkit's, and the process's current folder kept.
#include "base/AppLog.h"
#include "base/FileDialogs.h"
#include "base/UiBackend.h"
#include "tests/base/TempFolder.h"
#include "tests/base/TestSharedSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Plays the user and the desktop: it records each request, then fails, cancels or confirms
// according to its fields. An empty answer means the user cancelled.
class ScriptedFileBackend : public HeadlessUiBackend {
public:
    FileDialogOutcome ShowFileDialog(const UiFileDialogRequest& request, std::string& chosen, int& errorCode) override {
        // Recorded before any outcome is chosen, so failed and cancelled attempts count as well.
        m_requests.push_back(request);
        // A dialog that changes the current folder, as some desktops' dialogs do.
        std::filesystem::current_path("/");
        // Only new-style requests fail, so a second attempt with the toolkit's dialog still gets
        // the scripted answer.
        if (request.newStyle && m_bNewStyleFails) {
            errorCode = 12290;
            return FileDialogOutcome::Failed;
        }
        if (m_strAnswer.empty())
            return FileDialogOutcome::Cancelled;
        chosen = m_strAnswer;
        return FileDialogOutcome::Confirmed;
    }

    std::vector<UiFileDialogRequest> m_requests;
    bool m_bNewStyleFails = false;
    std::string m_strAnswer;
};

class FileDialogsTest : public ::testing::Test {
protected:
    // The current folder and the log name belong to the whole process, so both are saved here and
    // put back in TearDown. The log goes to the temporary folder, where LastLogLine reads it.
    void SetUp() override {
        InstallUiBackend(&m_backend);
        m_previousFolder = std::filesystem::current_path();
        m_previousLog = GetAppLogName();
        SetAppLogName(m_folder.Path("app.log"));
    }
    void TearDown() override {
        InstallUiBackend(nullptr);
        std::filesystem::current_path(m_previousFolder);
        SetAppLogName(m_previousLog);
    }
    // Returns the text after the first tab of the last line. A line without a tab is returned
    // whole, because npos + 1 wraps round to 0. A missing or empty log gives an empty string.
    std::string LastLogLine() {
        std::ifstream log(m_folder.Path("app.log"));
        std::string line, last;
        while (std::getline(log, line))
            last = line.substr(line.find('\t') + 1);
        return last;
    }

    TempFolder m_folder;
    ScriptedFileBackend m_backend;
    TestSharedSettings m_settings;
    std::filesystem::path m_previousFolder;
    std::string m_previousLog;
};

TEST_F(FileDialogsTest, OpenStartsInTheScriptsFolderWithTheScriptFilter) {
    m_backend.m_strAnswer = "/data/next.lua";
    std::string path = "/work/scripts/first.lua";
    ASSERT_TRUE(SelectFileToOpen(path, 1000));
    EXPECT_EQ(path, "/data/next.lua");
    ASSERT_EQ(m_backend.m_requests.size(), 1u);
    const UiFileDialogRequest& request = m_backend.m_requests[0];
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.newStyle);
    EXPECT_EQ(request.folder, "/work/scripts");
    // The name field is filled with the script mask, not with first.lua. Only the folder of the
    // incoming path is used.
    EXPECT_EQ(request.fileName, "*.lua");
    EXPECT_EQ(request.defaultExtension, "");
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.filters, (Filters{{"ZOZE script file (*.lua)", "*.lua"}, {"All files", "*.*"}}));
    EXPECT_EQ(std::filesystem::current_path(), m_previousFolder) << "the current folder is kept";
}

TEST_F(FileDialogsTest, CancelLeavesThePath) {
    std::string path = "/work/scripts/first.lua";
    // No answer is scripted, so the backend cancels.
    EXPECT_FALSE(SelectFileToOpen(path, 1000));
    EXPECT_EQ(path, "/work/scripts/first.lua");
}

TEST_F(FileDialogsTest, AFailingDesktopDialogFallsBackAndIsLogged) {
    struct Case {
        bool save;
        const char* logLine;
    };
    // The two operations word their log lines differently, and the number is the error code set by
    // the backend.
    const Case cases[] = {
        {false, "CFileDialog Open Error: 12290"},
        {true, "CFileDialog Save VistaStyle Error: 12290"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // One backend serves both cases, so the requests of the first must go before the second is
        // counted.
        m_backend.m_requests.clear();
        m_backend.m_bNewStyleFails = true;
        m_backend.m_strAnswer = "/tmp/chosen";
        std::string path = "/work/a.lua";
        ASSERT_TRUE(c.save ? SelectFileToSave(path, 1000) : SelectFileToOpen(path, 1000));
        // The new-style dialog is tried first, then the toolkit's. The caller sees only the
        // success of the second.
        ASSERT_EQ(m_backend.m_requests.size(), 2u);
        EXPECT_TRUE(m_backend.m_requests[0].newStyle);
        EXPECT_FALSE(m_backend.m_requests[1].newStyle);
        EXPECT_EQ(LastLogLine(), c.logLine);
        EXPECT_EQ(path, "/tmp/chosen");
    }
    // With the setting off only the toolkit's dialog is shown.
    m_settings.m_bFileDialogNewStyle = false;
    m_backend.m_requests.clear();
    std::string path = "/work/a.lua";
    // The new-style failure is still switched on, so a single request shows that the desktop's
    // dialog was not even tried.
    SelectFileToOpen(path, 1000);
    ASSERT_EQ(m_backend.m_requests.size(), 1u);
    EXPECT_FALSE(m_backend.m_requests[0].newStyle);
}

TEST_F(FileDialogsTest, SaveOffersTheFileNameMadeValid) {
    // The folder is split off first, then the colon and the asterisk in the name become hyphens.
    // The dialog is cancelled here, since only the request matters.
    std::string path = "/reports/out:1*.txt";
    SelectFileToSave(path, 1000);
    ASSERT_EQ(m_backend.m_requests.size(), 1u);
    EXPECT_TRUE(m_backend.m_requests[0].save);
    EXPECT_EQ(m_backend.m_requests[0].folder, "/reports");
    EXPECT_EQ(m_backend.m_requests[0].fileName, "out-1-.txt");
}

} // namespace
