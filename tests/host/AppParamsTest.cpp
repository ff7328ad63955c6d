/*
 * Checks how CAppParams fills its two error flags and its editor command from the settings file or
 * from defaults, and how it writes them back. Each test makes a TempConfigFolder first, because
 * Load and Save must meet the test's own settings and not the user's. The default editor also
 * depends on VISUAL and PATH, which the first test sets for each case.
 */
#include "host/AppParams.h"

#include "tests/base/TempFolder.h"
#include "tests/platform/registry/EnvOverride.h"
#include "tests/platform/registry/TempConfigFolder.h"
#include "tests/support/FileOpenCounter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// The editor is started from a window: the user's $VISUAL, else an editor with a window of its own found on PATH,
// else the desktop's opener.
TEST(AppParams, MissingValuesGiveTheDefaults) {
    TempConfigFolder folder;
    TempFolder programs;
    programs.WriteFile("editors/kate", "#!/bin/sh\n");
    ::chmod(programs.Path("editors/kate").c_str(), 0755);
    // This file gets no chmod, so the search must pass over it and the last case ends at xdg-open.
    programs.WriteFile("not-executable/gedit", "#!/bin/sh\n");
    struct Case {
        const char* visual;
        const char* path;
        const char* editor;
        const char* params;
    };
    // The text of VISUAL is trimmed and cut at the first blank: " myedit --wait " gives the
    // program "myedit", and "--wait" goes in front of "+{n} {f}". An empty VISUAL counts as unset.
    const Case cases[] = {
        {"/opt/edit/myedit", "editors", "/opt/edit/myedit", "+{n} {f}"},
        {" myedit --wait ", "editors", "myedit", "--wait +{n} {f}"},
        {nullptr, "editors", "kate", "--line {n} {f}"},
        {"", "editors", "kate", "--line {n} {f}"},
        {nullptr, "not-executable", "xdg-open", "{f}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visual == nullptr ? "(unset)" : c.visual);
        const EnvOverride visual("VISUAL", c.visual);
        const EnvOverride path("PATH", programs.Path(c.path).c_str());
        CAppParams params;
        // Both flags start as the opposite of their defaults, so the checks fail if Load leaves a
        // missing value untouched.
        params.m_bOnErrorShowBox = false;
        params.m_bOnErrorOpenFile = true;
        params.Load();
        EXPECT_TRUE(params.m_bOnErrorShowBox);
        EXPECT_FALSE(params.m_bOnErrorOpenFile);
        EXPECT_EQ(params.m_strEditorPathName, c.editor);
        EXPECT_EQ(params.m_strEditorParams, c.params);
    }
}

TEST(AppParams, SaveWritesAllFourValuesUnderTheProgramsKey) {
    TempConfigFolder folder;
    CAppParams saved;
    saved.m_bOnErrorShowBox = false;
    saved.m_bOnErrorOpenFile = true;
    saved.m_strEditorPathName = "/usr/bin/nano";
    saved.m_strEditorParams = "+{n},1 {f}";
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(folder.readFile("Software/Orveda/Orveda OVExec module.ini"), "[AppParams]\n"
                                                                           "OnErrorShowBox=0\n"
                                                                           "OnErrorOpenFile=1\n"
                                                                           "EditorPathName=/usr/bin/nano\n"
                                                                           "EditorParams=+{n},1 {f}\n");
    // A second object is used so that the values can come only from the file; all four differ from
    // what Load gives for an empty folder.
    CAppParams loaded;
    loaded.Load();
    EXPECT_FALSE(loaded.m_bOnErrorShowBox);
    EXPECT_TRUE(loaded.m_bOnErrorOpenFile);
    EXPECT_EQ(loaded.m_strEditorPathName, "/usr/bin/nano");
    EXPECT_EQ(loaded.m_strEditorParams, "+{n},1 {f}");
}

TEST(AppParams, ALoadReadsTheFileOnce) {
    TempConfigFolder folder;
    folder.writeFile("Software/Orveda/Orveda OVExec module.ini", "[AppParams]\nOnErrorOpenFile=1\n");
    // The counter starts after the file is written, so it sees only what Load opens. Three of the
    // four values are missing here, and looking for them must not open the file again.
    const FileOpenCounter opens((folder.path() / "Software/Orveda/Orveda OVExec module.ini").string());
    CAppParams params;
    params.Load();
    EXPECT_EQ(opens.Take(), 1);
    EXPECT_TRUE(params.m_bOnErrorOpenFile);
}

TEST(AppParams, SaveReportsAKeyThatCannotBeWritten) {
    TempConfigFolder folder;
    // A plain file in the folder's place stops the write even when the tests run as root, which a
    // permission bit would not.
    folder.writeFile("Software/Orveda", "a file where the key's folder belongs");
    EXPECT_FALSE(CAppParams().Save());
}
