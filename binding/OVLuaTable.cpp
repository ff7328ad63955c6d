#include "binding/OVLuaTable.h"

#include "base/ExtObArray.h"
#include "base/Numbers.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVWrap.h"
#include "binding/RaiseScriptError.h"
#include "model/DBWrap.h"
#include "model/OVValue.h"
#include "platform/odbc/OdbcConnectionString.h"

#include <lauxlib.h>
#include <lua.h>

#include <climits>

namespace {

constexpr int kLevelBadEntry = 1;

std::string Prefix(const char* reader) {
    return std::string("OVLuaTable::") + reader;
}

// Whether the reader takes the key as one that a script may leave out: as the documentation of the function being
// called marks it, or as the caller asks, which reports a missing required key itself. The program must not read
// a key that the documentation does not name: the page would hide it, and no one could tell whether it is required.
bool TakesAsOptional(lua_State* L, const char* reader, const char* key, OVLuaTable::EMissing missing) {
    const SNamedArgumentMark* pMark = CNamedArgumentScope::FindMark(key);
    if (!pMark)
        RaiseScriptError(L, Prefix(reader) + " - " + CNamedArgumentScope::CalledFunction() + " reads the key '" + key +
                                "', which its documentation does not name");
    return pMark->optional || missing == OVLuaTable::CallerReports;
}

// Pushes the entry of the key from the parameter table on the top of the stack. Reading it may run script code
// (the table's __index), which may close or reload the metabase under the method that reads: every method reads
// its arguments here, so the call ends here, before it uses a model object that it took before the read.
void PushEntry(lua_State* L, const char* reader, const char* key) {
    if (!lua_istable(L, -1))
        RaiseScriptError(L, Prefix(reader) + " - no table at top of the stack");
    const std::uint64_t nChanges = COVLuaOVWrap::GetModelChangeCount();
    lua_getfield(L, -1, key);
    if (COVLuaOVWrap::GetModelChangeCount() != nChanges)
        RaiseScriptError(L, Prefix(reader) + " - reading the key '" + key + "' changed the metabase");
}

// The interpreter's text of a string or number on the top of the stack, "<nil>" for anything else.
std::string EntryText(lua_State* L) {
    size_t length = 0;
    const char* text = lua_isstring(L, -1) ? lua_tolstring(L, -1, &length) : nullptr;
    return text && length > 0 ? std::string(text, length) : std::string("<nil>");
}

void LogParameter(const std::string& line) {
    if (COVLuaOV::Get().IsLogParamValues())
        COVLuaOV::Get().LogIndented(line, 0, 1);
}

// The script function whose arguments are read, as the calling line names it, after the class of the object it
// is called on: "Attribute.autoCreateIntervalEquifrequency".
std::string CalledFunctionName(lua_State* L) {
    lua_Debug call{};
    const char* name = lua_getstack(L, 0, &call) && lua_getinfo(L, "n", &call) ? call.name : nullptr;
    const COVLuaOVWrap* pSelf = lua_gettop(L) > 0 ? TestObjectOfClass(L, 1, COVLuaOVWrap::kClassName) : nullptr;
    return (pSelf ? pSelf->GetClassName() + std::string(".") : std::string()) + (name ? name : "?");
}

// A present entry of the wrong type is the script's mistake: it is logged, so that an argument ignored for its
// type does not pass for an argument left out. The entry is on the top of the stack.
void LogRejectedEntry(lua_State* L, const char* reader, const char* key, const char* expected) {
    if (lua_isnil(L, -1))
        return;
    // The type name first: taking the text turns a number on the stack into a string.
    const int type = lua_type(L, -1);
    const std::string typeName = luaL_typename(L, -1);
    const std::string value = type == LUA_TSTRING   ? "'" + EntryText(L) + "'"
                              : type == LUA_TNUMBER ? EntryText(L)
                                                    : typeName;
    COVLuaOV::Get().Log(Prefix(reader) + " - " + CalledFunctionName(L) + ": the value " + value + " of key '" + key +
                            "' is not " + expected + "; the key is ignored",
                        kLevelBadEntry);
}

// Pops the rejected entry; raises for a required one, logs and answers false for an optional one.
bool RejectEntry(lua_State* L, const char* reader, const char* key, bool bOptional, const char* expected) {
    if (bOptional)
        LogRejectedEntry(L, reader, key, expected);
    const std::string text = EntryText(L);
    lua_pop(L, 1);
    if (!bOptional)
        RaiseScriptError(L, Prefix(reader) + " - value of key '" + key + "' not found or has an invalid type ('" +
                                text + "')");
    return false;
}

// A number that fits the 32-bit integer it is truncated to; NaN and larger values do not.
bool IsIntegerRange(double value) {
    return value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0;
}

} // namespace

bool OVLuaTable::findKeyLong(lua_State* L, const char* key, int& nValue, EMissing missing) {
    const bool bOptional = TakesAsOptional(L, "findKeyLong", key, missing);
    PushEntry(L, "findKeyLong", key);
    if (!lua_isnumber(L, -1) || !IsIntegerRange(lua_tonumber(L, -1)))
        return RejectEntry(L, "findKeyLong", key, bOptional, "an integer");
    nValue = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    LogParameter(std::string(key) + "= " + std::to_string(nValue));
    return true;
}

bool OVLuaTable::findKeyDouble(lua_State* L, const char* key, double& dValue, EMissing missing) {
    const bool bOptional = TakesAsOptional(L, "findKeyDouble", key, missing);
    PushEntry(L, "findKeyDouble", key);
    if (!lua_isnumber(L, -1))
        return RejectEntry(L, "findKeyDouble", key, bOptional, "a number");
    dValue = lua_tonumber(L, -1);
    lua_pop(L, 1);
    LogParameter(std::string(key) + "= " + FormatDouble(dValue, 3));
    return true;
}

bool OVLuaTable::findKeyBool(lua_State* L, const char* key, bool& bValue, EMissing missing) {
    const bool bOptional = TakesAsOptional(L, "findKeyBool", key, missing);
    PushEntry(L, "findKeyBool", key);
    if (lua_type(L, -1) != LUA_TBOOLEAN)
        return RejectEntry(L, "findKeyBool", key, bOptional, "a boolean");
    bValue = lua_toboolean(L, -1);
    lua_pop(L, 1);
    LogParameter(std::string(key) + "= " + YesNoText(bValue));
    return true;
}

bool OVLuaTable::findKeyString(lua_State* L, const char* key, std::string& strValue, EMissing missing) {
    const bool bOptional = TakesAsOptional(L, "findKeyString", key, missing);
    PushEntry(L, "findKeyString", key);
    if (!lua_isstring(L, -1)) {
        if (bOptional)
            LogRejectedEntry(L, "findKeyString", key, "a text");
        lua_pop(L, 1);
        if (!bOptional)
            RaiseScriptError(L, "OVLuaTable::findKeyString - value of key '" + std::string(key) +
                                    "' not found or has an invalid type");
        return false;
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    strValue.assign(text, length);
    lua_pop(L, 1);
    RefuseNulByte(L, strValue,
                  Prefix("findKeyString") + " - the value of key '" + key + "' given to " +
                      CNamedArgumentScope::CalledFunction());
    if (!strValue.empty()) {
        // A text argument is often a connect text: its password stays out of the log.
        LogParameter(std::string(key) + "= '" + MaskNamedValue(key, strValue) + "'");
        return true;
    }
    if (!bOptional)
        COVLuaOV::Get().Log("OVLuaTable::findKeyString - value of key '" + std::string(key) + "' is empty ('')",
                            kLevelBadEntry);
    return false;
}

bool OVLuaTable::findKeyOVValue(lua_State* L, const char* key, int nSubType, const std::string& strSubTypeName,
                                std::unique_ptr<COVValue>& pValue, EMissing missing) {
    switch (nSubType) {
    case COVValue::SubTypeInteger: {
        int nValue = 0;
        if (!findKeyLong(L, key, nValue, missing))
            return false;
        pValue = std::make_unique<COVValueNum>(nValue);
        return true;
    }
    case COVValue::SubTypeFloat: {
        double dValue = 0;
        if (!findKeyDouble(L, key, dValue, missing))
            return false;
        pValue = std::make_unique<COVValueFloat>(dValue);
        return true;
    }
    case COVValue::SubTypeString: {
        std::string strValue;
        if (!findKeyString(L, key, strValue, missing))
            return false;
        pValue = std::make_unique<COVValueStr>(strValue);
        return true;
    }
    case COVValue::SubTypeBoolean: {
        bool bValue = false;
        if (!findKeyBool(L, key, bValue, missing))
            return false;
        pValue = std::make_unique<COVValueBool>(bValue);
        return true;
    }
    default:
        COVLuaOV::Get().RaiseError(L,
                                   "OVLuaTable::findKeyOVValue - unsupported type of value '" + strSubTypeName + "'");
    }
}

bool OVLuaTable::findKeyArray(lua_State* L, const char* key, CExtObArray& objects, EMissing missing) {
    const bool bOptional = TakesAsOptional(L, "findKeyArray", key, missing);
    PushEntry(L, "findKeyArray", key);
    if (!lua_istable(L, -1))
        return RejectEntry(L, "findKeyArray", key, bOptional, "a table of objects");
    int nCount = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // The stack holds the parameter table, the array, the item's key and the item.
        if (!lua_isuserdata(L, -1)) {
            // The type name first: taking the text turns a number on the stack into a string.
            const std::string type = luaL_typename(L, -1);
            size_t length = 0;
            const char* text = lua_isstring(L, -1) ? lua_tolstring(L, -1, &length) : "";
            const std::string line = "OVLuaTable::findKeyArray - invalid item type in array '" + std::string(key) +
                                     "' (" + type + ", " + std::string(text, length) + ")";
            lua_pop(L, 3);
            COVLuaOV::Get().Log(line, kLevelBadEntry);
            return false;
        }
        COVLuaOVWrap* pWrap = TestObjectOfClass(L, -1, COVLuaOVWrap::kClassName);
        if (!pWrap) {
            lua_pop(L, 3);
            COVLuaOV::Get().Log("OVLuaTable::findKeyArray - item in array '" + std::string(key) +
                                    "' is not an object of class " + COVLuaOVWrap::kClassName,
                                kLevelBadEntry);
            return false;
        }
        objects.Add(pWrap->GetObject());
        ++nCount;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    LogParameter(std::string(key) + "= array of " + std::to_string(nCount) + " items");
    return true;
}

bool OVLuaTable::findKeyObject(lua_State* L, const char* key, const char* className, COVLuaOVWrap*& pWrap) {
    // By its own rule this reader logs a required object that is missing and answers false; the caller raises.
    const bool bOptional = TakesAsOptional(L, "findKeyPtr", key, ReaderReports);
    PushEntry(L, "findKeyPtr", key);
    if (!lua_isuserdata(L, -1)) {
        if (!bOptional)
            COVLuaOV::Get().Log("OVLuaTable::findKeyPtr - value of key '" + std::string(key) +
                                    "' not found or has an invalid type",
                                kLevelBadEntry);
        else
            LogRejectedEntry(L, "findKeyPtr", key, (std::string("an object of class ") + className).c_str());
        lua_pop(L, 1);
        return false;
    }
    pWrap = TestObjectOfClass(L, -1, className);
    lua_pop(L, 1);
    if (!pWrap) {
        COVLuaOV::Get().Log("OVLuaTable::findKeyPtr - value of key '" + std::string(key) +
                                "' is not an object of class " + className,
                            kLevelBadEntry);
        return false;
    }
    LogParameter(std::string(key) + "= " + pWrap->ToString());
    return true;
}
