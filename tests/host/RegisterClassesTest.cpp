// The fixed registration of every script run, checked in a bare interpreter state.
#include "host/RegisterClasses.h"

#include "base/AppLog.h"
#include "binding/OVLuaOVNamespace.h"
#include "binding/OVLuaOVWrap.h"
#include "host/ScriptClassRegistry.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives each test a new Lua state with the standard libraries, but registers nothing by itself: a
// test calls Register first, and the helpers below rely on that.
class RegisterClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The former log name is kept so that TearDown can restore it; otherwise later tests would
        // log into a folder that goes away with this fixture.
        m_strLogName = GetAppLogName();
        SetAppLogName(m_folder.Path("app.log"));
        L = luaL_newstate();
        luaL_openlibs(L);
    }

    void TearDown() override {
        // The registrations are reached through static calls that take no Lua state, so they are
        // reset here separately from closing it.
        COVLuaOVNamespace::ResetRegistration();
        COVLuaOVWrap::ResetRegistration();
        lua_close(L);
        SetAppLogName(m_strLogName);
    }

    // Registers in a protected call; answers whether the stack was left as it was.
    bool Register() {
        COVLuaOVNamespace::ResetRegistration();
        COVLuaOVWrap::ResetRegistration();
        // The lambda captures nothing, as a lua_CFunction must. Run through lua_pcall, an error
        // raised by the registration becomes a failed expectation instead of a panic that ends the
        // test program.
        lua_pushcfunction(L, [](lua_State* state) {
            const int top = lua_gettop(state);
            // The name "a" is given twice on purpose: the later value wins, which a test reads
            // back as ov.ScriptParam.a being 2.
            RegisterClasses(state, {"a", "a"}, {"1", "2"});
            // The top is read before the boolean is pushed, so the result itself does not count as
            // a change.
            lua_pushboolean(state, lua_gettop(state) == top);
            return 1;
        });
        // Success leaves the boolean on the stack and failure leaves the message, so there is one
        // value to pop either way.
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
        const bool balanced = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return balanced;
    }

    // Evaluates a Lua expression and returns its value as text. Going through tostring makes nil,
    // booleans and tables readable too, where lua_tostring alone would give a null pointer.
    std::string Eval(const std::string& expression) {
        EXPECT_EQ(luaL_dostring(L, ("return tostring(" + expression + ")").c_str()), LUA_OK) << lua_tostring(L, -1);
        // Copied before the pop, since Lua may free a string once it is off the stack.
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    // The number a class metatable holds for a member name, or -1.
    lua_Integer MetatableEntry(const char* className, const char* name) {
        // The class must be registered: for an unknown name this pushes nil, and indexing nil
        // outside a protected call would end the program.
        luaL_getmetatable(L, className);
        lua_getfield(L, -1, name);
        // The type is tested first, so a missing member gives -1 rather than the 0 that
        // lua_tointeger returns for it, which is a valid entry.
        const lua_Integer entry = lua_type(L, -1) == LUA_TNUMBER ? lua_tointeger(L, -1) : -1;
        lua_pop(L, 2);
        return entry;
    }

    // Lists the method rows in registration order, inherited ones included. The class must be
    // registered, as the record is used without a null test.
    static std::vector<std::string> MethodNames(const char* className) {
        std::vector<std::string> names;
        for (const auto& row : *COVLuaOVWrap::FindRegistration(className)->methods)
            names.push_back(row.name);
        return names;
    }

    // A test may close this state and put a new one here; TearDown closes whichever is current.
    lua_State* L = nullptr;

private:
    TempFolder m_folder;
    std::string m_strLogName;
};

TEST_F(RegisterClassesTest, RegistersEveryNamespaceAndClassInOrderWithoutTouchingTheStack) {
    EXPECT_TRUE(Register());
    std::vector<std::string> paths;
    for (const auto& record : COVLuaOVNamespace::GetRegistrations())
        paths.push_back(record.path);
    // The order matters as well as the names: a parent such as "ov.tasks" comes before
    // "ov.tasks.settings".
    EXPECT_EQ(paths, (std::vector<std::string>{"ov", "ov.metabase", "ov.data", "ov.explore", "ov.prepro", "ov.analysis",
                                               "ov.tasks", "ov.tasks.settings", "ov.tasks.results", "ov.domain"}));

    const auto& classes = COVLuaOVWrap::GetRegistrations();
    // An assertion, because front and back below need a list that is not empty. The count has to
    // be changed along with the set of registered classes.
    ASSERT_EQ(classes.size(), 50u);
    EXPECT_STREQ(classes.front().className, "OVWrap");
    EXPECT_STREQ(classes.front().namespacePath, "ov");
    EXPECT_STREQ(classes.back().className, "MutualInfluence");
    EXPECT_STREQ(classes.back().namespacePath, "ov.domain");
    // Every base class is registered before the classes derived from it.
    for (size_t index = 1; index < classes.size(); ++index) {
        SCOPED_TRACE(classes[index].className);
        // The search covers only the rows before this one, so a base registered later counts as
        // missing. Row 0, the root OVWrap, has none before it and is left out.
        bool baseBefore = false;
        for (size_t before = 0; before < index; ++before)
            baseBefore = baseBefore || std::string(classes[before].className) == classes[index].baseClassName;
        EXPECT_TRUE(baseBefore);
    }

    EXPECT_EQ(Eval("type(ov.prepro.Attribute)"), "function");
    EXPECT_EQ(Eval("type(ov.mb) == 'table' and ov.mb ~= ov.metabase"), "true");
    EXPECT_EQ(Eval("type(ov.codes)"), "table");
    EXPECT_EQ(Eval("ov.ScriptParam.a"), "2");
    EXPECT_EQ(Eval("type(ov.log)"), "function");
    // A function adds 1 and anything else 100, so "16" means sixteen functions and nothing more;
    // fifteen functions and one table would give 115.
    EXPECT_EQ(Eval("(function() local n = 0 for _, f in pairs(ov.tasks.settings) do "
                   "n = n + (type(f) == 'function' and 1 or 100) end return n end)()"),
              "16");
}

TEST_F(RegisterClassesTest, MetatablesMapInheritedAndOwnMembers) {
    Register();
    // Property entries count from 0 and method entries from 65536, so one number tells both the
    // kind and the position: onAdd is the first method, and getName, at 65536 + 5, follows the
    // five inherited ones.
    EXPECT_EQ(MetatableEntry("Attribute", "ID"), 0);
    EXPECT_EQ(MetatableEntry("Attribute", "Name"), 1);
    EXPECT_EQ(MetatableEntry("Attribute", "onAdd"), 65536);
    EXPECT_EQ(MetatableEntry("Attribute", "getName"), 65536 + 5);
    EXPECT_EQ(MetatableEntry("TaskFT", "getID"), 65536 + 4);
    EXPECT_EQ(MetatableEntry("Interval", "Name"), -1);

    // Results can be read, not stored or deleted: none of them has the base methods of storing.
    for (const char* pszClass : {"Hypothesis", "HypothesisFT", "HypothesisMC", "HypothesisDC", "FTLiteral"}) {
        const std::vector<std::string> names = MethodNames(pszClass);
        EXPECT_EQ(names.front(), "getID") << pszClass;
        for (const char* pszStoring : {"onAdd", "onDel", "onUpdate", "canDel"})
            EXPECT_EQ(std::count(names.begin(), names.end(), pszStoring), 0) << pszClass << " " << pszStoring;
    }
    // A cluster keeps them: the five inherited methods, then its own five.
    const std::vector<std::string> cluster = MethodNames("MCCluster");
    // Asserted before the fixed indexes below are used.
    ASSERT_EQ(cluster.size(), 10u);
    EXPECT_EQ(cluster[0], "onAdd");
    EXPECT_EQ(cluster[5], "getHypothesisMC");
    EXPECT_EQ(MetatableEntry("HypothesisFT", "onDel"), -1);
}

// Derivation is followed through several levels and without regard to case, so "ovwrap" matches; a
// class does not count as derived from itself.
TEST_F(RegisterClassesTest, ClassDerivationFollowsTheBaseNames) {
    Register();
    const auto* record = COVLuaOVWrap::FindRegistration("CategoryEnumeration");
    ASSERT_NE(record, nullptr);
    const struct {
        const char* name;
        bool derived;
    } cases[] = {
        {"Category", true}, {"OVWrapName", true}, {"ovwrap", true}, {"CategoryEnumeration", false}, {"Task", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(COVLuaOVWrap::IsClassDerivedFrom(*record, c.name), c.derived);
    }
}

TEST_F(RegisterClassesTest, ResetsEmptyTheRowsBetweenRuns) {
    Register();
    // The sizes are taken as plain numbers before the reset, which empties the rows they describe.
    const size_t methods = COVLuaOVWrap::FindRegistration("TaskFT")->methods->size();
    const size_t properties = COVLuaOVWrap::FindRegistration("TaskFT")->properties->size();
    COVLuaOVWrap::ResetRegistration();
    COVLuaOVNamespace::ResetRegistration();
    EXPECT_TRUE(COVLuaOVWrap::GetRegistrations().empty());
    EXPECT_TRUE(GetScriptClasses()[0].methods.empty());
    EXPECT_TRUE(COVLuaOVNamespace::GetRegistrations().empty());

    // The second run gets a new state, as the tables made in the first one would otherwise still
    // be there.
    lua_close(L);
    L = luaL_newstate();
    luaL_openlibs(L);
    Register();
    // Equal sizes show that the second run filled emptied rows; rows added to the old ones would
    // give larger counts.
    EXPECT_EQ(COVLuaOVWrap::FindRegistration("TaskFT")->methods->size(), methods);
    EXPECT_EQ(COVLuaOVWrap::FindRegistration("TaskFT")->properties->size(), properties);
}

} // namespace
