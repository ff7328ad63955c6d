// Multi-value fields as scripts meet them: ovexec running mc_fields.lua of tests/scripts on six baskets imported
// from text, their bought items gathered in one field (one basket without items, one whose Bread is empty): the
// items unpacked into columns, the metabase opened again, the table initialised, two item columns categorised and
// a 4ft task over them run in the pooler.
#include "tests/base/TempFolder.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OVLuaMCFieldsTest, UnpackedItemsAreColumnsToMineAfterAReopen) {
    TempFolder folder;
    ScopedOdbcIni odbcIni{folder.Path("odbc.ini")};
    folder.WriteFile("baskets.txt", "Shop;Milk;Bread;Beer\nA;1;0;2\nB;0;1;1\nA;1;1;0\nC;1;;1\nB;2;0;0\nC\n");
    folder.WriteFile("baskets.meta", "Shop;Milk;Bread;Beer\ntext;integer;integer;integer\n\n;Items;Items;Items\n");
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/mc_fields.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, {
                                          "unpacked: Milk=3/1,Bread=3/1,Beer=3/1",
                                          "init: ok",
                                          "initialized: true 6",
                                          "milk: true 0 2 0.8333",
                                          // The empty item and the basket without items count only in the average.
                                          "bread: true 0 1 0.3333",
                                          "frequencies: 0=1,1=3,2=1",
                                          // Each rule holds in its one basket; one milk comes with either bread.
                                          "rules: Solved Milk(2) >÷< Bread(0) | Milk(0) >÷< Bread(1)",
                                      });
}

} // namespace
