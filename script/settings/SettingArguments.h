#pragma once

// The named arguments that the constructors of the settings classes share, read in the order each constructor
// names them: the owning task, a code-table row with or without a default, the threshold and the order. A refused
// argument raises
// "<prefix> - unknown <key> of <code>" (or the reader's own error for a missing required code).

#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"

#include <optional>
#include <string>

struct lua_State;

// The task under key, an object of the task wrapper that gives it with get; none raises the message.
template <class TaskWrap, class Task>
Task* ReadTaskArgument(lua_State* L, const char* key, Task* (TaskWrap::*get)() const, const char* message) {
    TaskWrap* pWrap = nullptr;
    Task* pTask = nullptr;
    if (OVLuaTable::findKeyPtr(L, key, pWrap) && pWrap)
        pTask = (pWrap->*get)();
    if (!pTask)
        RaiseScriptError(L, message);
    return pTask;
}

// The row of the code under key; when the key is one that may be left out and is absent, the row of the default.
template <class Row>
Row* ReadCodeArgument(lua_State* L, const char* prefix, const char* key, Row* (*find)(long),
                      std::optional<int> defaultCode = std::nullopt) {
    int code = defaultCode.value_or(0);
    OVLuaTable::findKeyLong(L, key, code);
    Row* pRow = find(code);
    if (!pRow)
        RaiseScriptError(L, std::string(prefix) + " - unknown " + key + " of " + std::to_string(code));
    return pRow;
}

// dThresholdValue when given and not the undefined value; an infinite one is refused.
std::optional<double> ReadThresholdArgument(lua_State* L, const char* prefix);
// nOrder, -1 (after the last) when absent.
int ReadOrderArgument(lua_State* L);
