// The binding base: display texts, the parameter-table checks, method removal and typed values.
#include "binding/OVLuaBind.h"

#include "base/AppLog.h"
#include "binding/OVLuaClass.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVValue.h"
#include "model/OVValue.h"
#include "script/data/OVLuaMB.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <regex>
#include <string>
#include <vector>

namespace {

class CPlainBind : public COVLuaBind {
public:
    // Adds nothing to the base class, so the tests see the base's own behaviour and its display
    // name "OVBind".
    CPlainBind() : COVLuaBind(false) {}
};

class OVLuaBindTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strLogName = GetAppLogName();
        // The checks may write to the application log, so it is sent to a folder of the test;
        // TearDown puts the old name back while that folder still exists.
        SetAppLogName(m_folder.Path("app.log"));
        L = luaL_newstate();
    }

    void TearDown() override {
        lua_close(L);
        SetAppLogName(m_strLogName);
    }

    // Calls the function with the arguments protected; answers the text of its result or error.
    std::string Call(lua_CFunction function, const std::vector<int>& argumentTypes) {
        // Takes a plain C function, so the lambdas given to it cannot capture and have to reach
        // their data through static variables.
        lua_pushcfunction(L, function);
        for (int type : argumentTypes) {
            if (type == LUA_TTABLE)
                lua_newtable(L);
            else if (type == LUA_TSTRING)
                lua_pushstring(L, "text");
            else if (type == LUA_TNUMBER)
                lua_pushnumber(L, 5);
            else
                lua_pushnil(L);
        }
        // Exactly one value is left on the stack either way: the result, nil for a function that
        // returns nothing, or the error message.
        const int status = lua_pcall(L, static_cast<int>(argumentTypes.size()), 1, 0);
        std::string text = luaL_tolstring(L, -1, nullptr);
        // luaL_tolstring pushed the text on top of the value it describes, so two entries go. The
        // text was copied before, because Lua owns the original.
        lua_pop(L, 2);
        return (status == LUA_OK ? "ok " : "error ") + text;
    }

    lua_State* L = nullptr;

private:
    TempFolder m_folder;
    std::string m_strLogName;
};

TEST_F(OVLuaBindTest, DisplayTextsNameTheClassAndAddress) {
    const CPlainBind plain;
    EXPECT_TRUE(std::regex_match(plain.ToString(), std::regex("OVBind \\(0x[0-9a-f]+\\)")));
    EXPECT_TRUE(std::regex_match(COVLuaMB::Get().ToString(), std::regex("namespace OVNamespace \\(0x[0-9a-f]+\\)")));
    // A number stands where the wrapped object is expected, and the display text then names the
    // class as empty instead of raising an error.
    EXPECT_EQ(Call([](lua_State* L) { return OVLuaClass<COVLuaOVWrap>::ToString(L); }, {LUA_TNUMBER}),
              "ok Empty object (OVWrap)");
}

TEST_F(OVLuaBindTest, ParameterTablesAreCheckedByPosition) {
    static const CPlainBind object;
    // When the check refuses its argument it raises a Lua error and the lines after it do not run,
    // so "table" comes back only for an accepted table.
    const auto required = [](lua_State* L) {
        object.CheckParamsTable(L, -1, "COVLuaTest::Call");
        lua_pushstring(L, "table");
        return 1;
    };
    const auto optional = [](lua_State* L) {
        lua_pushboolean(L, object.CheckOptionalParamsTable(L, -1, "COVLuaTest::Call"));
        return 1;
    };
    // The message ends with the object's address, which changes from run to run, so the expected
    // text is built from the object itself.
    const std::string refused =
        "error *** Error: COVLuaTest::Call - parameters must be passed as a table - " + object.ToString();
    const struct {
        lua_CFunction function;
        std::vector<int> arguments;
        std::string result;
    } cases[] = {
        {required, {LUA_TTABLE}, "ok table"},
        {required, {LUA_TSTRING}, refused},
        {required, {}, refused},
        {optional, {}, "ok false"},
        {optional, {LUA_TNUMBER, LUA_TTABLE}, "ok true"},
        {optional, {LUA_TNIL}, refused},
    };
    // The table is looked for at the top of the stack, so a number before it does no harm. For an
    // optional table, no argument at all means false, but an explicit nil is refused like any
    // other wrong type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(Call(c.function, c.arguments), c.result);
    }
}

TEST_F(OVLuaBindTest, RemoveMethodDropsEveryRowOfTheNameInAnyCase) {
    const auto rows = [](std::vector<const char*> names) {
        COVLuaBind::MethodArray methods;
        // Only the name matters to the removal, so the other fields are filled with placeholders.
        for (const char* name : names)
            methods.push_back({name, nullptr, "X", nullptr, nullptr, nullptr, nullptr, ""});
        return methods;
    };
    const auto names = [](const COVLuaBind::MethodArray& methods) {
        std::vector<std::string> result;
        for (const auto& row : methods)
            result.push_back(row.name);
        return result;
    };
    COVLuaBind::MethodArray methods = rows({"a", "onAdd", "b", "ONADD", "c"});
    COVLuaBind::RemoveMethod(methods, "missing");
    EXPECT_EQ(names(methods), (std::vector<std::string>{"a", "onAdd", "b", "ONADD", "c"}));
    // "onadd" takes out both "onAdd" and "ONADD", apart as they are, and the remaining rows keep
    // their order.
    COVLuaBind::RemoveMethod(methods, "onadd");
    EXPECT_EQ(names(methods), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(OVLuaBindTest, TypedValuesBecomePlainScriptValues) {
    // Holds the value for the next call, since the function below can neither capture nor receive
    // a C++ pointer as an argument.
    static const COVValue* pValue = nullptr;
    const auto push = [](lua_State* L) {
        COVLuaOVValue::push(L, pValue);
        return 1;
    };
    const COVValueNum integer(7);
    const COVValueFloat floating(0.25);
    const COVValueStr text("x");
    const COVValueBool boolean(true);
    // Still holds 7 but is marked null, so the expected nil shows that the mark wins over the
    // stored number.
    COVValueNum nullInteger(7);
    nullInteger.SetNull(true);
    // A date is not supported as a script value, yet a null one gives nil: null is dealt with
    // before the type is looked at.
    COVValueDBDate nullDate;
    nullDate.SetNull(true);
    const COVValueDBDate date;
    const struct {
        const COVValue* value;
        std::string result;
    } cases[] = {
        {nullptr, "ok nil"},
        {&integer, "ok 7"},
        {&floating, "ok 0.25"},
        {&text, "ok x"},
        {&boolean, "ok true"},
        {&nullInteger, "ok nil"},
        {&nullDate, "ok nil"},
        {&date,
         "error *** Error: COVLuaOVValue::push - unsuported data type 'DateTime' - " + COVLuaOV::Get().ToString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Set before each call, as the pushed function reads it when it runs. The pointer refers
        // to locals that outlive the loop.
        pValue = c.value;
        EXPECT_EQ(Call(push, {}), c.result);
    }
}

} // namespace
