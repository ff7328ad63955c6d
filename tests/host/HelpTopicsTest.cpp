/*
 * Checks the help topics from index file to opened address: how a topic forms its URL, how the
 * index is loaded, and what is opened or logged for a key. SetUp lays out a program folder in a
 * temporary root and puts a fake opener on PATH; tests then write an index, load it and look at
 * the opener's arguments or the log. The topics, the application folder, the log name and PATH are
 * shared by the whole process, so TearDown resets them for the next test.
 */
#include "host/HelpTopics.h"

#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "persist/DBModule.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string kSite(kHelpSiteAddress);

// The program runs from <root>/Tools, so its help lies in <root>/Help. The desktop's opener is a
// script on PATH that records the arguments it was given, one a line.
class HelpTopicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_folder.Path("Tools"));
        SetApplicationFolder(m_folder.Path("Tools"));
        InitApplicationFolder();
        InitDBModule();
        SetAppLogName("app.log");

        // The script writes to "opening" and only then renames it to "opened", so a test waiting
        // for "opened" cannot read half the arguments. It calls mv by its full path because PATH
        // holds nothing but the test's own folder.
        m_folder.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_folder.Path("opening") +
                                               "'\n/bin/mv '" + m_folder.Path("opening") + "' '" +
                                               m_folder.Path("opened") + "'\n");
        ::chmod(m_folder.Path("bin/xdg-open").c_str(), 0755);
        std::filesystem::create_directories(m_folder.Path("empty"));
        const char* path = std::getenv("PATH");
        // The text is copied because the setenv in UseOpener may invalidate the pointer that
        // getenv returned.
        m_strSavedPath = path != nullptr ? path : "";
        UseOpener(true);
    }
    void TearDown() override {
        ::setenv("PATH", m_strSavedPath.c_str(), 1);
        // GetHelpTopics gives the same object to every test, so topics left here would count as
        // loaded in the next one.
        GetHelpTopics().DeleteAll();
        SetApplicationFolder("");
        SetAppLogName("_AppLog.dat");
    }

    // With the opener off, PATH leads to no program of that name, so opening fails at once.
    void UseOpener(bool bAvailable) { ::setenv("PATH", m_folder.Path(bAvailable ? "bin" : "empty").c_str(), 1); }

    void WriteIndex(const std::string& content) {
        const std::string path = GetHelpIndexPathName();
        // Makes sure that the index is written exactly where the program looks for it.
        ASSERT_EQ(path, m_folder.Path("Help/" + GetApplicationModuleName() + ".hlp.txt"));
        m_folder.WriteFile("Help/" + GetApplicationModuleName() + ".hlp.txt", content);
    }

    // The arguments of the next start of the opener, each followed by a line break; a minute at most for it to
    // start on a busy machine.
    std::string TakeOpenedArguments() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The opener runs as a process of its own and may finish after ShowHelp has returned, so
        // its file is polled for.
        while (!std::filesystem::exists(m_folder.Path("opened")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string arguments = m_folder.ReadFile("opened");
        // Without the removal the next call would return these old arguments at once.
        std::filesystem::remove(m_folder.Path("opened"));
        return arguments;
    }

    bool Logged(const std::string& text) const {
        // The tab before and the line break after the text make it match a message to its end, not
        // just a part of one.
        return m_folder.ReadFile("Tools/app.log").find("\t" + text + "\n") != std::string::npos;
    }

    TempFolder m_folder;
    std::string m_strSavedPath;
};

} // namespace

TEST_F(HelpTopicsTest, TopicAddresses) {
    struct Case {
        const char* page;
        const char* file;
        const char* anchor;
        std::string url;
    };
    // A page comes first, its colons turned into slashes, and the file is then ignored. Without a
    // page, a file that starts with http or https in any case is used as it stands, and another
    // one is looked for in the local help folder. With neither, the error page is used. An anchor
    // is added after '#'.
    const Case cases[] = {
        {"a:b", "", "", kSite + "wiki/a/b"},
        {"ovbase:options", "ignored.html", "top", kSite + "wiki/ovbase/options#top"},
        {"", "index.html", "top", "file://" + m_folder.Path("Help/" + GetApplicationModuleName() + "/index.html#top")},
        {"", "HTTP://example.org/a", "", "HTTP://example.org/a"},
        {"", "https://example.org/a", "s", "https://example.org/a#s"},
        {"", "", "", kSite + "wiki/ovbase/helperror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(COVHelpTopic("key", c.page, c.file, c.anchor).GetURL(), c.url);
    }
}

TEST_F(HelpTopicsTest, LoadsTheIndexFirstLineOfAKeyWinning) {
    // The header, the comment and the blank line give no topic, and "OPTIONS" repeats a key that
    // differs only in case, so three topics remain. The fifth column of "Default" is ignored.
    WriteIndex("Key\tPage\tFile\tAnchor\n"
               "; a comment\n"
               "\n"
               "Options\topt:main\n"
               "Default\t\tstart.html\ttop\textra\n"
               "OPTIONS\tother\n"
               "Bare\n");
    ASSERT_TRUE(GetHelpTopics().Load());
    EXPECT_TRUE(GetHelpTopics().IsLoaded());
    ASSERT_EQ(GetHelpTopics().GetSize(), 3);
    const COVHelpTopic* pOptions = GetHelpTopics().FindTopic("options");
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pOptions->GetPage(), "opt:main");
    const COVHelpTopic* pDefault = GetHelpTopics().FindTopic("Default");
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetFile(), "start.html");
    EXPECT_EQ(pDefault->GetAnchor(), "top");
    const COVHelpTopic* pBare = GetHelpTopics().FindTopic("bare");
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->GetURL(), kSite + "wiki/ovbase/helperror");
    // The first line is skipped whatever it says, so its "Key" cannot be found as a topic.
    EXPECT_EQ(GetHelpTopics().FindTopic("Key"), nullptr);
}

TEST_F(HelpTopicsTest, AMissingEmptyOrUnreadableIndexFailsLoudly) {
    const std::string path = GetHelpIndexPathName();
    EXPECT_FALSE(GetHelpTopics().Load());
    EXPECT_FALSE(GetHelpTopics().IsLoaded());
    EXPECT_TRUE(Logged("Help file not found '" + path + "'!"));

    // A file of no bytes is an error, unlike one with only a header, which loads as an empty list.
    WriteIndex("");
    EXPECT_FALSE(GetHelpTopics().Load());
    EXPECT_TRUE(Logged("Help file is empty '" + path + "'!"));

    // A folder under the index's name exists but cannot be read as text, which tells this failure
    // from a missing file.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_FALSE(GetHelpTopics().Load());
    EXPECT_TRUE(Logged("Error loading help file '" + path + "'!"));
}

TEST_F(HelpTopicsTest, ShowHelpOpensTheTopicAsOneArgument) {
    WriteIndex("header\n"
               "Options\topt:main\n"
               "Default\t\tmy file's \"page\".html\n");
    ASSERT_TRUE(GetHelpTopics().Load());

    EXPECT_TRUE(GetHelpTopics().ShowHelp("OPTIONS"));
    EXPECT_EQ(TakeOpenedArguments(), kSite + "wiki/opt/main\n");
    // An empty key stands for "Default"; no shell sees the blanks and quotes of the address.
    EXPECT_TRUE(GetHelpTopics().ShowHelp(""));
    EXPECT_EQ(TakeOpenedArguments(),
              "file://" + m_folder.Path("Help/" + GetApplicationModuleName() + "/my file's \"page\".html\n"));
    // The result says whether the key was found: an unknown key gives false, yet the error page is
    // still opened.
    EXPECT_FALSE(GetHelpTopics().ShowHelp("Unknown"));
    EXPECT_EQ(TakeOpenedArguments(), kSite + "wiki/ovbase/helperror\n");
}

TEST_F(HelpTopicsTest, AnIndexOfOnlyTheHeaderOpensTheErrorPage) {
    WriteIndex("Key\tPage\tFile\tAnchor\n");
    ASSERT_TRUE(GetHelpTopics().Load());
    EXPECT_TRUE(GetHelpTopics().IsEmpty());
    EXPECT_FALSE(GetHelpTopics().ShowHelp("Options"));
    EXPECT_EQ(TakeOpenedArguments(), kSite + "wiki/ovbase/helperror\n");
}

TEST_F(HelpTopicsTest, WindowHelpOpensOnlyWhileTheTopicsAreLoaded) {
    // With no opener to be found, each attempt to open leaves an error in the log. That line shows
    // whether ShowWindowHelp tried, since it returns true in both cases.
    UseOpener(false);
    // No index exists yet, so the load fails and the first call must not try to open anything.
    EXPECT_FALSE(GetHelpTopics().Load());
    EXPECT_TRUE(ShowWindowHelp("Options"));
    EXPECT_FALSE(Logged("Error opening help (" + kSite + "wiki/opt/main)!"));

    WriteIndex("header\nOptions\topt:main\n");
    ASSERT_TRUE(GetHelpTopics().Load());
    EXPECT_TRUE(ShowWindowHelp("Options"));
    EXPECT_TRUE(Logged("Error opening help (" + kSite + "wiki/opt/main)!"));
    // OpenHelpURL passes the failure on to its caller, where ShowWindowHelp only leaves it in the
    // log.
    EXPECT_FALSE(OpenHelpURL("file:///nowhere"));
    EXPECT_TRUE(Logged("Error opening help (file:///nowhere)!"));
}
