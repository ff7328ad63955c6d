/*
 * Turns a hypothesis into a stored column of its task's data table. The name is settled first,
 * then the procedure's factory builds the column, and the insert, the statistics and the push
 * follow in that order.
 */
#include "script/tasks/HypothesisColumn.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/OVDataColumnHypoteza.h"
#include "model/OVDataTable.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/tasks/OVTaskTop.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/tasks/OVLuaHypothesis.h"

#include <lua.h>

int CreateHypothesisColumn(COVLuaHypothesis& wrap, lua_State* L, const char* callName,
                           HypothesisColumnFactory create) {
    // Checks the wrapper, so it must stand before the hypothesis is dereferenced on the next line.
    CWrapMethodCall call(L, wrap, "createDerivedDataColumn", kLevelCallChange);
    COVHypothesis& hypothesis = *wrap.GetHypothesis();
    wrap.CheckParamsTable(L, -1, callName);
    // The reader takes an empty text for a missing one, but a name given empty is the script's error.
    lua_getfield(L, -1, "name");
    const bool bNameGiven = !lua_isnil(L, -1);
    lua_pop(L, 1);
    std::string strName;
    if (!OVLuaTable::findKeyString(L, "name", strName)) {
        if (bNameGiven)
            wrap.RaiseError(L, std::string(callName) + " - data column name cannot be empty!");
        strName = COVDataColumnHypoteza::GetDefaultColumnName(hypothesis);
    }
    COVDataTable* pTable = hypothesis.GetTask()->GetDataTable();
    // A name given by the script passes through here too, so the stored name can differ from the
    // requested one.
    strName = pTable->GetColumns().MakeUniqueName(strName);
    COVDataColumn* pColumn = create(pTable, strName, hypothesis);
    if (!pColumn->Insert()) {
        // The column is released and deleted before the raise, because control does not come back
        // from it.
        pColumn->ReleaseDBObject();
        delete pColumn;
        wrap.RaiseError(L, std::string(callName) + " - error adding dataColumn '" + strName + "'");
    }
    pColumn->LoadStatInfo();
    OVLuaClass<COVLuaDataColumn>::Push(L, pColumn);
    return 1;
}
