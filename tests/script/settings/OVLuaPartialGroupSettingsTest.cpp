// The partial groups and attribute settings of the CF, KL, ETree and MCluster tasks in ov.tasks.settings as scripts
// meet them: ovexec running tests/scripts/task_settings_groups.lua and task_settings_attributes.lua on the loans
// metabase with a task of each of these procedures beside the 4ft one. Settings are made, changed, found, refused
// and deleted, and what was stored is read back after the script's reload.
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/script/settings/ProcedureTaskScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks four procedures with the same expectations by building the texts and SQL conditions from
// one table, kProcedures. Each test runs one script, walks the table once to assemble the whole
// expected log, and walks it again to query the stored rows. What differs between procedures sits
// in small maps keyed by the procedure's two letters, or in lines added after the loops. The order
// of the table matters, because the expected log is a single list and the script has to log the
// procedures in that same order. RunScript and Stored come from the base fixture, so the class
// itself only gives the suite its name.
class OVLuaPartialGroupSettingsTest : public ProcedureTaskScriptTest {};

// The tables of one procedure's groups and attribute settings, and the cedent type of the groups a script makes.
struct SProcedureTables {
    // Serves as a building block as well as a label: "CF" becomes CFPartialGroupSetting,
    // CFAttributeSetting and pTaskCF, and it is the key into the maps inside the tests.
    const char* procedure;
    const char* groups;
    // The key column of the groups table. The settings table has a column of the same name that
    // points to the group, so the attribute test uses this name in conditions on both tables.
    const char* groupID;
    const char* settings;
    const char* settingID;
    int cedentType;
};

// A further procedure needs more than a row here: the maps task, cedentType and refusedID are read
// with at(), which throws for a missing key. For KL the table holds the row type 10; the column
// type 11 is checked separately.
constexpr SProcedureTables kProcedures[] = {
    {"CF", "tdCFCedentD", "CFCedentDID", "tdCFLiteralD", "CFLiteralDID", 9},
    {"KL", "tdKLCedentD", "KLCedentDID", "tdKLLiteralD", "KLLiteralDID", 10},
    {"ET", "tdETCedentD", "ETCedentDID", "tdETLiteralD", "ETLiteralDID", 12},
    {"MC", "tdMCCedentD", "MCCedentDID", "tdMCLiteralD", "MCLiteralDID", 14},
};

// Gives a condition that finds an attribute by its name, so the row checks need not know the IDs
// in tmQuantity. The name is put between single quotes as it is, so it must not contain one, and
// it has to match a single attribute for the comparison to work.
std::string Attribute(const std::string& name) {
    return "QuantityID = (SELECT QuantityID FROM tmQuantity WHERE Name = '" + name + "')";
}

// Group 1 is left as it was made, group 2 is deleted and group 3 is changed, for each procedure
// alike. That fixed pattern lets one set of row checks serve all four.
TEST_P(OVLuaPartialGroupSettingsTest, ScriptsDefineThePartialGroupsOfEachProcedure) {
    const RunResult run = RunScript("task_settings_groups.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    std::vector<std::string> expected;
    for (const SProcedureTables& tables : kProcedures) {
        const std::string p = tables.procedure;
        // Only the "no task" text uses this prefix. For KL that error is reported under COVKL, for
        // the others under COVLua and the letters, while the "no table" text has COVLua for all
        // four.
        const std::string lua = p == "KL" ? "COVKL" : "COVLua" + p;
        // The same kind of exception for the look-up of attribute settings: CF reports it under
        // COVLuaCF, and KL, ET and MC under COV and their letters.
        const std::string finder = p == "CF" ? "COVLuaCF" : "COV" + p;
        const std::string group = p + "PartialGroupSetting";
        // Each entry ends with the task's ID a second time, since the script logs both the task
        // object and the plain number. The IDs are those of the tasks the base fixture stores, so
        // a change in its order of tasks has to be followed here.
        const std::map<std::string, std::string> task = {{"CF", "'Amounts' (TaskCF, ID= 2) 2"},
                                                         {"KL", "'Regions' (TaskKL, ID= 3) 3"},
                                                         {"ET", "'Tree' (TaskET, ID= 6) 6"},
                                                         {"MC", "'Clusters' (TaskMC, ID= 7) 7"}};
        // The number must agree with cedentType in kProcedures, which the row check uses; here it
        // stands beside the name the script reads for it.
        const std::map<std::string, std::string> cedentType = {
            {"CF", "9 CFAttribute"}, {"KL", "10 KLAttributeRow"}, {"ET", "12 ETAttribute"}, {"MC", "14 MCAttribute"}};
        // For ET the first line becomes "ET new: ETPartialGroupSetting (ID= 1) Attributes - 1 12
        // ETAttribute 'Tree' (TaskET, ID= 6) 6". The text about the pTask key carries no label of
        // its own and is expected between "no table" and "no task".
        const std::vector<std::string> lines = {
            p + " new: " + group + " (ID= 1) Attributes - 1 " + cedentType.at(p) + " " + task.at(p),
            p + " orders: 12 5 6",
            p + " changed: Named Described Described late 0",
            p + " empty: nil nil 0 0",
            p + " delete: true",
            p + " find no table: " + error + finder + "PartialGroupSetting::Find" + p +
                "AttributeSetting - parameters must be passed as a table - " + group + " (ID= 1)",
            p + " deleted: " + error + group +
                " (ID= -1) no longer valid (probably after an ov.metabase.reload() occured)",
            p + " no table: " + error + "COVLua" + group + "::new - parameters must be passed as a table",
            "OVLuaTable::findKeyPtr - value of key 'pTask" + p + "' is not an object of class Task" + p,
            p + " no task: " + error + lua + "PartialGroupSetting::new - no Task" + p + " specified",
        };
        // Appending block by block keeps the lines of one procedure together, in the order of
        // kProcedures.
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    // These cases exist for single procedures only, so they stand outside the loop and are
    // expected after the last procedure's block.
    const std::vector<std::string> tail = {
        // The column groups count their orders apart from the row groups; the only one may not go.
        "KL column: KLAttributeCol 1 false",
        "KL last column: " + error + "KLPartialGroupSetting (ID= 4) cannot be deleted",
        "KL type 9: " + error + "COVKLPartialGroupSetting::new - unknown nCedentTypeCode of 9",
        "KL no type: " + error +
            "OVLuaTable::findKeyLong - value of key 'nCedentTypeCode' not found or has an invalid type ('<nil>')",
        "MC lengths: 2 4 3 4 9 2",
        "unsaved: 4 2",
        "reloaded: 'Amounts' (TaskCF, ID= 2)",
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    // One call for the whole list also checks the order between the procedures, not just within
    // each of them.
    ExpectLoggedInOrder(run.logTexts, expected);

    for (const SProcedureTables& tables : kProcedures) {
        // The checks below are the same source lines for each procedure, so a failure message
        // needs the letters to tell which one it was.
        SCOPED_TRACE(tables.procedure);
        const std::string id = std::string(tables.groupID) + " = ";
        // Name, notice and order are those of the "new" line, "Attributes - 1", so the later work
        // on other groups must not have touched group 1.
        EXPECT_EQ(Stored(tables.groups, id +
                                            "1 AND Name = 'Attributes' AND Notice = '-' AND Ord = 1 AND "
                                            "CedentTypeID = " +
                                            std::to_string(tables.cedentType)),
                  1);
        EXPECT_EQ(Stored(tables.groups, id + "2"), 0);
        // Holds the last values of the "changed" line: the name Described, the notice "late" and
        // the order 0, which is stored as a value like others.
        EXPECT_EQ(Stored(tables.groups, id + "3 AND Name = 'Described' AND Notice = 'late' AND Ord = 0"), 1);
    }
    // The column group has order 1 although KL already has row groups, which shows the separate
    // counting in the store too.
    EXPECT_EQ(Stored("tdKLCedentD", "KLCedentDID = 4 AND CedentTypeID = 11 AND Ord = 1"), 1);
    // The "MC lengths" line starts with 2 and 4, the lengths of group 1, and ends with 9 and 2,
    // those of the group called Bounds. The second pair shows that a minimum above the maximum is
    // stored as given.
    EXPECT_EQ(Stored("tdMCCedentD", "MCCedentDID = 1 AND MinLen = 2 AND MaxLen = 4"), 1);
    EXPECT_EQ(Stored("tdMCCedentD", "MCCedentDID = 4 AND Name = 'Bounds' AND MinLen = 9 AND MaxLen = 2"), 1);
    // The "unsaved: 4 2" line gives this group's ID and order, and the row is expected in the
    // store with both.
    EXPECT_EQ(Stored("tdCFCedentD", "CFCedentDID = 4 AND Name = 'Unsaved' AND Ord = 2"), 1);
}

// Four settings are made in group 1 and one of them is deleted, and a second group is deleted
// together with its setting. The row checks then look for the survivors 1, 3 and 4 by attribute
// and order.
TEST_P(OVLuaPartialGroupSettingsTest, ScriptsPutAttributesIntoThePartialGroupsOfEachProcedure) {
    const RunResult run = RunScript("task_settings_attributes.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string error = "error *** Error: ";
    std::vector<std::string> expected;
    for (const SProcedureTables& tables : kProcedures) {
        const std::string p = tables.procedure;
        // The "new" line ends with the orders 1, 7, 8 and 7 of settings 1 to 4. Sorted by order
        // they come out as 1, 2, 4, 3, since 2 and 4 share order 7, and the "listed" line gives
        // this sequence after the count 4. The "moved" line then shows setting 1 with order 9.
        const std::vector<std::string> lines = {
            // Equal orders list by ID; an nID that matches nothing falls back to the attribute.
            p + " new: " + p + "AttributeSetting (ID= 1) Amount " + p + "1 1 - 1 7 8 7",
            p + " listed: 4 1 2 4 3 3 1 4 nil",
            p + " moved: 3 9 moved 1",
            p + " attributes: Region Paid 1",
            p + " delete: true",
            p + " group delete: 5 2",
        };
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    // The centre and weight properties are checked for MC alone, so these lines follow the four
    // common blocks.
    expected.push_back("MC centres: CatModus CatMean Mean 1 true 1");
    // Equal to 1 as measured values compare; 0 is true to a boolean setter.
    expected.push_back("MC changed: 1 1.5 -2 true false CatModus");
    expected.push_back("unsaved: 3 4");
    // The refused setters act on a setting whose ID depends on how many were made before it. CF
    // and ET have an extra setting 5 and MC has 5 and 6, as the row checks at the end show, so the
    // numbers differ by procedure.
    const std::map<std::string, int> refusedID = {{"CF", 6}, {"KL", 5}, {"ET", 6}, {"MC", 7}};
    for (const SProcedureTables& tables : kProcedures) {
        const std::string p = tables.procedure;
        const std::string setting = p + "AttributeSetting (ID= " + std::to_string(refusedID.at(p)) + ")";
        const std::string prefix = "COVLua" + p + "AttributeSetting::new - ";
        // Three wrong values give three texts: an object of another class is named with its ID, a
        // number appears as an empty object, and nil adds a hint about failed look-ups. In each
        // case the error ends with the setting whose setter was called.
        const std::vector<std::string> lines = {
            p + " wrong attribute: " + error + "SetOVWrap parameter (" + p +
                "PartialGroupSetting (ID= 2)) is not an object of class Attribute - " + setting,
            p + " number attribute: " + error +
                "SetOVWrap parameter (Empty object (Attribute)) is not an object of class Attribute - " + setting,
            p + " nil attribute: " + error + "SetOVWrap parameter (nil) is not an object of class Attribute: " + p +
                "AttributeSetting.setAttribute was given nil (a look-up that finds nothing gives nil) - " + setting,
            p + " no table: " + error + prefix + "parameters must be passed as a table",
            p + " no group: " + error + prefix + "no " + p + "PartialGroupSetting specified",
            p + " no attribute: " + error + prefix + "no Attribute specified",
        };
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    // Expected only after the refusals of all four procedures, so this push has to stay behind the
    // loop.
    expected.push_back("ET binarize 4: " + error +
                       "COVLuaETAttributeSetting::new - unknown nAttributeBinarizeTypeCode of 4");
    // The ID is the one refusedID holds for MC, written out; both have to change together.
    expected.push_back("MC centre 3: " + error + "Invalid code 3 for 'MCCenterType' - MCAttributeSetting (ID= 7)");
    // Lua's own argument check raises this error, so it comes without the "*** Error: " part and
    // names no setting.
    expected.push_back("MC weight text: error bad argument #1 to '__newindex' (number expected, got string)");
    expected.push_back("reloaded: 'Clusters' (TaskMC, ID= 7)");
    ExpectLoggedInOrder(run.logTexts, expected);

    for (const SProcedureTables& tables : kProcedures) {
        SCOPED_TRACE(tables.procedure);
        const std::string id = std::string(tables.settingID) + " = ";
        // Ties each surviving setting to group 1, so a row that kept its values but landed in
        // another group would not be counted.
        const std::string group = std::string(" AND ") + tables.groupID + " = 1";
        EXPECT_EQ(
            Stored(tables.settings, id + "1 AND " + Attribute("Amount") + " AND Notice = 'moved' AND Ord = 9" + group),
            1);
        // The orders 8 here and 7 for setting 4 are the ones given at creation. Moving setting 1
        // to order 9 must not renumber its neighbours.
        EXPECT_EQ(Stored(tables.settings, id + "3 AND " + Attribute("Region") + " AND Ord = 8" + group), 1);
        EXPECT_EQ(Stored(tables.settings, id + "4 AND " + Attribute("Paid") + " AND Ord = 7" + group), 1);
        // The deleted setting, and the deleted group with its setting; the IDs of deleted rows are taken again.
        EXPECT_EQ(Stored(tables.settings, id + "2 OR " + std::string(tables.groupID) + " = 2"), 0);
        // The group's own row has to go as well as the settings that pointed to it.
        EXPECT_EQ(Stored(tables.groups, std::string(tables.groupID) + " = 2"), 0);
    }
    EXPECT_EQ(Stored("tdCFLiteralD", "CFLiteralDID = 5 AND " + Attribute("Paid")), 1);
    // Settings 1 and 5 differ in their binarize type, 1 against 2, so the pair of checks shows
    // that the given code reaches the column instead of a fixed value.
    EXPECT_EQ(Stored("tdETLiteralD", "ETLiteralDID = 1 AND QuantityBinarizeTypeID = 1"), 1);
    EXPECT_EQ(Stored("tdETLiteralD", "ETLiteralDID = 5 AND QuantityBinarizeTypeID = 2"), 1);
    // The weights -2 here and 1.5 in the next check both appear in the "MC changed" line. A
    // negative weight is thus accepted and stored with its sign.
    EXPECT_EQ(Stored("tdMCLiteralD", "MCLiteralDID = 5 AND " + Attribute("Region") +
                                         " AND MCCenterTypeID = 2 AND CategoryFractionFlag = 0 AND Weight = -2"),
              1);
    EXPECT_EQ(Stored("tdMCLiteralD", "MCLiteralDID = 6 AND " + Attribute("Amount") +
                                         " AND MCCenterTypeID = 2 AND CategoryFractionFlag = 1 AND Weight = 1.5"),
              1);
}

// Both tests of this fixture take their parameter values from this line.
OV_METABASE_STORES(OVLuaPartialGroupSettingsTest);

} // namespace
