#include "host/AppParams.h"

#include "tests/platform/registry/TempConfigFolder.h"
#include "tests/support/FileOpenCounter.h"

#include <gtest/gtest.h>

TEST(AppParams, MissingValuesGiveTheDefaults) {
    TempConfigFolder folder;
    CAppParams params;
    params.m_bOnErrorShowBox = false;
    params.m_bOnErrorOpenFile = true;
    params.Load();
    EXPECT_TRUE(params.m_bOnErrorShowBox);
    EXPECT_FALSE(params.m_bOnErrorOpenFile);
    EXPECT_EQ(params.m_strEditorPathName, "/usr/bin/vi");
    EXPECT_EQ(params.m_strEditorParams, "+{n} {f}");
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
    const FileOpenCounter opens((folder.path() / "Software/Orveda/Orveda OVExec module.ini").string());
    CAppParams params;
    params.Load();
    EXPECT_EQ(opens.Take(), 1);
    EXPECT_TRUE(params.m_bOnErrorOpenFile);
}

TEST(AppParams, SaveReportsAKeyThatCannotBeWritten) {
    TempConfigFolder folder;
    folder.writeFile("Software/Orveda", "a file where the key's folder belongs");
    EXPECT_FALSE(CAppParams().Save());
}
