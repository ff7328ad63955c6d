// Scripts from tests/scripts run through the script runner with the test classes of
// TestBindings registered after the program's own, checking the lines the scripts log.
#include "base/AppLog.h"
#include "base/Numbers.h"
#include "base/QuietMode.h"
#include "base/UiBackend.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVWrap.h"
#include "host/AppState.h"
#include "host/OVLuaExec.h"
#include "host/RegisterClasses.h"
#include "tests/base/TempFolder.h"
#include "tests/binding/TestBindings.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OVLuaBindingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The quiet flag, the log name and the script path are global to the program, so they are
        // saved here and put back in TearDown. Quiet mode is on because some scripts cause
        // warnings that ask "Continue?", and nobody is there to answer a box.
        m_bQuiet = g_bQuietMode;
        g_bQuietMode = true;
        m_strLogName = GetAppLogName();
        SetAppLogName(m_folder.Path("app.log"));
        m_strScriptPath = g_AppState.scriptPath;
        // Has to be in place before a script runs, because the scripts create and use these test
        // classes.
        SetExtraRegistration(&RegisterTestBindings);
        // Auto-save belongs to the class and not to a script or an object, so each test starts
        // from the same setting, whatever the one before it left behind.
        COVLuaOVWrap::SetAutoSave(true);
    }

    void TearDown() override {
        // The hook goes first, so that later runs no longer register the test classes, and then
        // the shared test model is emptied for the next test.
        SetExtraRegistration(nullptr);
        CTestModel::Get().Clear();
        g_AppState.scriptPath = m_strScriptPath;
        SetAppLogName(m_strLogName);
        g_bQuietMode = m_bQuiet;
    }

    // Runs the script as the Run button does and answers its log history without indentation.
    std::vector<std::string> Run(const char* name) {
        g_AppState.scriptPath = std::string(kTestScriptsDir) + "/" + name;
        COVLuaExec exec;
        // Starts as false, so a run that never reports its outcome counts as failed.
        bool succeeded = false;
        exec.Prepare();
        exec.ScriptExec(g_AppState.scriptPath, &succeeded);
        exec.Finish();
        // Only an EXPECT, because a fatal check cannot be used in a function that returns a value.
        // The history is still handed back after a failure, and ExpectInOrder can then print it.
        EXPECT_TRUE(succeeded);
        std::vector<std::string> lines;
        // An empty or blank line has no first non-space character. The smaller of that position
        // and the line's size then gives an empty text, where substr would otherwise throw. A line
        // such as "  add: 8" becomes "add: 8".
        for (const std::string& line : COVLuaOV::Get().GetLogHistory())
            lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        return lines;
    }

    // Every expected line appears in the history, in this order.
    static void ExpectInOrder(const std::vector<std::string>& history, const std::vector<std::string>& expected) {
        // The first history line that may still match. Lines in between are passed over: with the
        // history a, x, b and the expected a, b, it goes from 0 to 1 and then to 3. Two equal
        // expected lines need two lines in the history, as each match moves it on.
        size_t next = 0;
        for (const std::string& line : expected) {
            size_t at = next;
            while (at < history.size() && history[at] != line)
                ++at;
            EXPECT_LT(at, history.size()) << "missing or out of order: " << line;
            // After a missing line the position stays where it was, so one gap does not make the
            // lines after it fail as well.
            if (at < history.size())
                next = at + 1;
        }
        // Also true for a failure from before this call, such as a script that did not succeed, so
        // the whole history is printed in that case too.
        if (HasFailure())
            for (const std::string& line : history)
                ADD_FAILURE() << "history: " << line;
    }

private:
    TempFolder m_folder;
    bool m_bQuiet = false;
    std::string m_strLogName;
    std::string m_strScriptPath;
};

// Display texts have the form name, class and ID, so "'made' (TestThing, ID= 100)" is the first
// object created here, and the child created after it has 101. An object whose name changes shows
// the new one with the same ID, as "'renamed' (TestThing, ID= 100)" does.
TEST_F(OVLuaBindingRunTest, ObjectsAreCreatedReadWrittenAndInherited) {
    // Mistakes are treated in two ways. A misspelt property, an object of another class under
    // "pOther" or the text 'five' for a number are logged and the script goes on, with the value
    // left at 0 in the last case. A missing table or name, and a class that scripts may not
    // create, raise an error. With the metabase closed, OVWrapName keeps that refusal, while
    // TestResult and TestThing report the closed metabase instead.
    ExpectInOrder(
        Run("binding_objects.lua"),
        {
            "alias: false true",
            "new: 100 made 5 10 5 'made' (TestThing, ID= 100) true",
            "set: 7 1",
            "named: renamed a note 'renamed' (TestThing, ID= 100) 3",
            "read-only: error Property TestThing.ID is read-only!",
            "read-only own: error Property TestThing.Twice is read-only!",
            "method: error Trying to set the method [getName] of class [TestThing]",
            // A misspelt property changes nothing, and says so.
            "* Warning: class [TestThing] has no property [unknown]; the assignment has no effect",
            "unknown: nil nil",
            "hidden: nil nil nil TestThing",
            "bound: false 7 7 10",
            "child: kid 2 20 child 101 'kid' (TestChild, ID= 101)",
            "derived: true false true",
            "OVLuaTable::findKeyPtr - value of key 'pOther' is not an object of class TestThing",
            "not derived: ok false",
            "no table: error *** Error: COVLuaTestThing::IsSame - parameters must be passed as a table - 'renamed' "
            "(TestThing, ID= 100)",
            "no name: error *** Error: OVLuaTable::findKeyString - value of key 'name' not found or has an invalid "
            "type",
            "not a table: error *** Error: COVLuaTestThing::new - parameters must be passed as a table",
            "OVLuaTable::findKeyLong - TestThing: the value 'five' of key 'nValue' is not an integer; the key is "
            "ignored",
            "mistyped: 0",
            "OVWrap: error *** Error: An object of class 'OVWrap' could not be created from Lua-script",
            "OVWrapName: error *** Error: An object of class 'OVWrapName' could not be created from Lua-script",
            "TestResult: error *** Error: An object of class 'TestResult' could not be created from Lua-script",
            "Category: error *** Error: An object of class 'Category' could not be created from Lua-script",
            "closed OVWrapName: error *** Error: An object of class 'OVWrapName' could not be created from Lua-script",
            "closed TestResult: error *** Error: No metabase is opened - call ov.metabase.open() first - namespace "
            "OVNamespace (address)",
            "closed TestThing: error *** Error: No metabase is opened - call ov.metabase.open() first - namespace "
            "OVNamespace (address)",
        });
}

// An accepted assignment first logs the property's full name and, for plain values, the new value.
// A refused one changes nothing: after the invalid code 9 the kind is still 2, and after the texts
// with a NUL byte the label is still 12 and the name still alpha. The byte is logged as a
// backslash and a zero, so the expected lines hold those two characters and no real NUL.
TEST_F(OVLuaBindingRunTest, SettersOfEachKindTraceCheckAndStore) {
    // The number that is too large is stopped by Lua's own argument check, so its message lacks
    // the "*** Error" of the bindings. Names are made unique by a counter: alpha is taken, so the
    // next objects become "alpha (01)" and "alpha (02)". The warning about it ends in "Continue?",
    // which quiet mode answers without a box. Yes and no are taken from YesNoText, so the lines
    // follow the program's own wording.
    ExpectInOrder(
        Run("binding_setters.lua"),
        {
            "ov.test.TestThing.Value: 7",
            "ov.test.TestThing.Flag: " + YesNoText(true),
            "ov.test.TestThing.Label: 12",
            "ov.test.TestThing.Kind: 2",
            "ov.test.TestThing.m_pPartner",
            "set: 7 true 12 2 beta 5",
            "ov.test.TestThing.Flag: " + YesNoText(false),
            "bad code: error *** Error: Invalid code 9 for 'Kind' - 'alpha' (TestThing, ID= 1)",
            "result as thing: error *** Error: SetOVWrap parameter (TestResult (ID= 10)) is not an object of class "
            "TestThing - 'alpha' (TestThing, ID= 1)",
            "number as thing: error *** Error: SetOVWrap parameter (Empty object (TestThing)) is not an object of "
            "class TestThing - 'alpha' (TestThing, ID= 1)",
            "huge value: error bad argument #1 to '__newindex' (number has no integer value)",
            "kept: 2 beta false 7",
            "nul label: error *** Error: The text given to TestThing.Label holds a NUL byte ('a\\0b'), where a "
            "stored text or a file name would end",
            "nul name: error *** Error: The text given to OVWrapName.setName holds a NUL byte ('dup\\0one'), where "
            "a stored text or a file name would end",
            "nul new: error *** Error: OVLuaTable::findKeyString - the value of key 'name' given to TestThing.new "
            "holds a NUL byte ('dup\\0two'), where a stored text or a file name would end",
            "nul kept: 12 alpha",
            "derived: kid",
            "cleared: nil 8",
            "ov.test.TestThing.add: 'alpha' (TestThing, ID= 1)",
            "add: 8",
            "ov.test.TestThing.onUpdate: 'alpha' (TestThing, ID= 1)",
            "ov.test.TestThing.create",
            "* Warning: COVLuaTestThing::new - name has to be changed to 'alpha (01)' to be unique Continue?",
            "unique: alpha (01) alpha (02)",
            "array: 7 alpha kid alpha (02)",
        });
}

// A wrapper whose object is gone stays usable as a value but refuses work: its ID shows as -1 and
// a thing's name as '?'. Reloading the results invalidates the result wrappers only, as the line
// with "alpha 3" after it shows.
TEST_F(OVLuaBindingRunTest, WrappersAreSharedCollectedAndInvalidated) {
    // Begins with a space because it follows directly on the closing bracket of a display text.
    const std::string noLongerValid = " no longer valid (probably after an ov.metabase.reload() occured)";
    // The order of the last lines matters. While the metabase is closed, that is the error
    // reported; once it is open again, the old wrapper is still invalid, and only pushing the
    // object anew gives one that works, here for gamma.
    ExpectInOrder(Run("binding_lifetime.lua"),
                  {
                      "shared: 1 1 1 false",
                      "first collected: 0 1 0",
                      "last collected: 0 1",
                      "bound method: beta 1",
                      "forced: nil 0 gamma",
                      "emptied: error Internal error, no object given!",
                      "result members: nil nil nil nil function",
                      "result 1: error *** Error: TestResult (ID= -1)" + noLongerValid,
                      "result 2: error *** Error: TestResult (ID= -1)" + noLongerValid,
                      "result 3: error *** Error: TestResult (ID= -1)" + noLongerValid,
                      "after results reload: alpha 3",
                      "destroyed: error *** Error: '?' (TestThing, ID= -1)" + noLongerValid,
                      "closed: error *** Error: No metabase is opened - call ov.metabase.open() first - namespace "
                      "OVNamespace (address)",
                      "reopened: error *** Error: '?' (TestThing, ID= -1)" + noLongerValid,
                      "pushed again: 0 1 gamma",
                  });
}

// With auto-save on, the binding stores changes itself and refuses an explicit onAdd. Without it,
// a new object has the ID 0 until it is added: "unsaved: false 0 0" turns into "added: true 101
// 101", as 100 went to 'made' before it.
TEST_F(OVLuaBindingRunTest, ChangesAreStoredAtOnceOrOnRequest) {
    // A failing database raises an error that names the action, be it adding, updating or
    // deleting. After a successful deletion the wrapper is no longer valid and shows '?' and -1.
    // An empty name only brings a warning, and the object keeps the name beta.
    ExpectInOrder(
        Run("binding_storing.lua"),
        {
            "explicit onAdd: error *** Error: An explicit call to onAdd while auto-metabase change is on - 'made' "
            "(TestThing, ID= 100)",
            "previous: true",
            "unsaved: false 0 0",
            "added: true 101 101",
            "updated: 1",
            "canDel: false true",
            "locked: error *** Error: 'gamma' (TestThing, ID= 3) cannot be deleted",
            "broken add: error *** Error: Database error adding object - 'broken' (TestThing, ID= 4)",
            "broken update: error *** Error: Database error updating object - 'broken' (TestThing, ID= 4)",
            "broken del: error *** Error: Database error deleting object - 'broken' (TestThing, ID= 4)",
            "deleted: error *** Error: '?' (TestThing, ID= -1) no longer valid (probably after an ov.metabase.reload() "
            "occured)",
            "* Warning: COVLuaOVWrapName::SetName - no name specified - 'beta' (TestThing, ID= 2) Continue?",
            "empty name: beta",
        });
    // The setting outlives the script, so it has to be on again once the run is over.
    EXPECT_TRUE(COVLuaOVWrap::IsAutoSave());
}

// A user who would decline every question: a warning from the collector must neither ask nor stop
// the script, since no script call is there to stop.
class CDecliningUi : public HeadlessUiBackend {
public:
    int ShowMessageBox(const std::string&, MessageIcon, MessageButtons) override {
        // Counted before the refusal, so that a question can be noticed even if its answer had no
        // visible effect.
        ++m_nAsked;
        return IDNO;
    }
    int m_nAsked = 0;
};

TEST_F(OVLuaBindingRunTest, UnsavedChangesOfACollectedObjectAreOnlyLogged) {
    CDecliningUi ui;
    InstallUiBackend(&ui);
    // Quiet mode would answer a question without asking the backend, and the count below would be
    // 0 for the wrong reason. TearDown puts the flag back.
    g_bQuietMode = false;
    const std::vector<std::string> history = Run("binding_unsaved.lua");
    // The backend is a local object, so it is taken out as soon as the script has run and before
    // the checks.
    InstallUiBackend(nullptr);
    // The warning lacks the "Continue?" of the warnings that ask, and the line after it shows that
    // the script went on past the collection.
    ExpectInOrder(history, {
                               "* Warning: 'alpha' (TestThing, ID= 1) changes not saved into database",
                               "after collection: 0",
                           });
    EXPECT_EQ(ui.m_nAsked, 0);
}

// A required key that is missing or of a wrong type raises an error; an optional one is logged, if
// it is there but unusable, and keeps its default, such as -1 or "default". Object pointers are
// milder: a wrong class or type is logged and gives none. When the caller reports by itself, a
// missing key gives false without a line in the log, but an unusable one is still logged.
TEST_F(OVLuaBindingRunTest, ArgumentReadersConvertRejectAndLog) {
    // Begins with the quote that closes the key's name, so "value of key 'n" and this text make
    // one sentence.
    const std::string invalid = "' not found or has an invalid type";
    // Whole numbers are cut towards zero, so 3.9 gives 3 and -3.9 gives -3, and the text "12" is
    // read as 12. 1e+20 lies beyond a 64-bit integer and is refused, not clipped. Booleans are
    // strict: neither the number 1 nor the text 'true' is taken. An array with a wrong item
    // answers false but keeps what was read before it, here one object. Reading a key that the
    // documentation does not name is an error in itself.
    ExpectInOrder(
        Run("binding_readers.lua"),
        {
            "long 3.9: ok true 3",
            "long -3.9: ok true -3",
            "long text: ok true 12",
            "long boolean: error *** Error: OVLuaTable::findKeyLong - value of key 'n" + invalid + " ('<nil>')",
            "long huge: error *** Error: OVLuaTable::findKeyLong - value of key 'n" + invalid + " ('1e+20')",
            "long missing optional: ok false -1",
            "OVLuaTable::findKeyLong - ?: the value 1e+20 of key 'n' is not an integer; the key is ignored",
            "long huge optional: ok false -1",
            "long no table: error *** Error: OVLuaTable::findKeyLong - no table at top of the stack",
            "d= 0.250",
            "double text: ok true 0.25",
            "double missing: error *** Error: OVLuaTable::findKeyDouble - value of key 'd" + invalid + " ('<nil>')",
            "b= " + YesNoText(true),
            "bool: ok true true",
            "bool number: error *** Error: OVLuaTable::findKeyBool - value of key 'b" + invalid + " ('1')",
            "OVLuaTable::findKeyBool - ?: the value 'true' of key 'b' is not a boolean; the key is ignored",
            "bool text optional: ok false false",
            "s= '12'",
            "string number: ok true 12",
            "OVLuaTable::findKeyString - value of key 's' is empty ('')",
            "string empty: ok false ",
            "string table: error *** Error: OVLuaTable::findKeyString - value of key 's" + invalid,
            "OVLuaTable::findKeyString - ?: the value table of key 's' is not a text; the key is ignored",
            "string table optional: ok false default",
            "a= array of 0 items",
            "array empty: ok true 0",
            "a= array of 3 items",
            "array objects: ok true 3",
            "OVLuaTable::findKeyArray - invalid item type in array 'a' (number, 1)",
            "array number: ok false 1",
            "OVLuaTable::findKeyArray - item in array 'a' is not an object of class OVWrap",
            "array detached: ok false 0",
            "array missing: error *** Error: OVLuaTable::findKeyArray - value of key 'a" + invalid + " ('<nil>')",
            "p= 'kid' (TestChild, ID= 100)",
            "ptr derived: ok true 'kid' (TestChild, ID= 100)",
            "OVLuaTable::findKeyPtr - value of key 'p' is not an object of class TestThing",
            "ptr other class: ok false none",
            "OVLuaTable::findKeyPtr - value of key 'p" + invalid,
            "ptr number: ok false none",
            "OVLuaTable::findKeyPtr - value of key 'p' is not an object of class TestThing",
            "ptr detached: ok false none",
            "value integer: ok true 7",
            "value float: ok true 0.5",
            "value string: ok true x",
            "value boolean: ok true false",
            "value empty optional: ok false nil",
            "value date: error *** Error: OVLuaTable::findKeyOVValue - unsupported type of value 'DateTime' - "
            "namespace OVNamespace (address)",
            "long missing, the caller reports: ok false -1",
            "OVLuaTable::findKeyLong - ?: the value 'five' of key 'n' is not an integer; the key is ignored",
            "long text, the caller reports: ok false -1",
            "long undocumented: error *** Error: OVLuaTable::findKeyLong - ov.test.read reads the key 'n', which its "
            "documentation does not name",
            "ptr undocumented: error *** Error: OVLuaTable::findKeyPtr - ov.test.read reads the key 'p', which its "
            "documentation does not name",
        });
}

// The functions behind the script classes expect certain objects, classes and row numbers, but the
// debug library lets a script call them with others. Each must then end in an ordinary Lua error
// that names what was lacking. A file handle is a userdata as well, so being one is not enough to
// pass as an object, and a plain thing is refused by a method of its child class.
TEST_F(OVLuaBindingRunTest, GlueRefusesWhatTheDebugLibraryHandsIt) {
    // Shared by the lines in which the object itself is wrong, and placed after the label of the
    // case.
    const std::string noObject = ": error Internal error, no object given!";
    // Row numbers are tried too large, with a fraction and as NaN, which compares false with any
    // bound and so needs a test of its own. The last line uses ordinary objects once more, to show
    // that the refusals left the bindings working.
    ExpectInOrder(Run("binding_hostile.lua"),
                  {
                      "collect a file" + noObject,
                      "property of a file" + noObject,
                      "method of a file" + noObject,
                      "set a property of a file" + noObject,
                      "child method of a thing" + noObject,
                      "namespace as a number: error Internal error, no such namespace!",
                      "namespace as a class: error Internal error, no such namespace!",
                      "function row huge: error Internal error, no such function!",
                      "function row fraction: error Internal error, no such function!",
                      "function row nan: error Internal error, no such function!",
                      "constructor class as a number: error Internal error, no such class!",
                      "index class as a namespace: error Internal error, no such class!",
                      "bound method on a file" + noObject,
                      "bound method row huge: error Internal error, no such method!",
                      "bound method class as a namespace: error Internal error, no such class!",
                      "property row fraction: error Internal error, no such property!",
                      "property row nan: error Internal error, no such property!",
                      "method row huge: error Internal error, no such method!",
                      "after: alpha alpha 4",
                  });
}

} // namespace
