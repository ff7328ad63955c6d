#pragma once

#include "binding/OVLuaClass.h"

#include <memory>
#include <string>

class CExtObArray;
class COVValue;

// Readers of named arguments: script functions that take more than a value or two receive one
// table of named entries (nCount, dThreshold, bCloseLeft, pDataTable, name...). Each reader fetches
// one entry of the table on the top of the stack, checks its type and converts it. Whether the entry
// is required is what the documentation of the function being called marks (CNamedArgumentScope), so
// the pages and the readers cannot disagree; reading a key that the documentation does not name is a
// fault of the program, raised as a script error. A required entry that is missing or mistyped is a
// script error (or a logged false where noted); an optional one answers false and leaves the
// caller's default. Values read are logged while the `ov` namespace logs parameter values. Every
// reader leaves the stack as it found it.
class OVLuaTable {
public:
    // Who reports a required entry that is missing or mistyped: the reader by its own rule, or the
    // caller, with a message of its own, after the reader answered false as for an optional entry.
    enum EMissing { ReaderReports, CallerReports };

    // A number, or a text that converts to one, truncated toward zero.
    static bool findKeyLong(lua_State* L, const char* key, int& nValue, EMissing missing = ReaderReports);
    static bool findKeyDouble(lua_State* L, const char* key, double& dValue, EMissing missing = ReaderReports);
    // A text or a number. An empty required text is logged and answered false, without an error.
    static bool findKeyString(lua_State* L, const char* key, std::string& strValue, EMissing missing = ReaderReports);
    // A boolean only.
    static bool findKeyBool(lua_State* L, const char* key, bool& bValue, EMissing missing = ReaderReports);
    // A new typed value of the subtype (code and name of a value-subtype row) read by the reader of
    // that kind; pValue changes only when a value was read.
    static bool findKeyOVValue(lua_State* L, const char* key, int nSubType, const std::string& strSubTypeName,
                               std::unique_ptr<COVValue>& pValue, EMissing missing = ReaderReports);
    // A table of objects of any registered class: their model objects are appended in the table's
    // order. A bad item is logged and answered false; the objects before it stay appended.
    static bool findKeyArray(lua_State* L, const char* key, CExtObArray& objects, EMissing missing = ReaderReports);
    // An object of class T or of a class registered as derived from it. pWrap is null after an
    // object of another class; a missing or wrong entry is logged and answered false.
    template <class T> static bool findKeyPtr(lua_State* L, const char* key, T*& pWrap) {
        COVLuaOVWrap* pFound = pWrap;
        const bool bRead = findKeyObject(L, key, T::kClassName, pFound);
        pWrap = static_cast<T*>(pFound);
        return bRead;
    }

private:
    // pWrap is written only when the entry is a userdata.
    static bool findKeyObject(lua_State* L, const char* key, const char* className, COVLuaOVWrap*& pWrap);
};
