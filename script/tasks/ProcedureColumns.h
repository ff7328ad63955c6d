#pragma once

// The parameters of a procedure's task live in its procedure row (taTaskAF, taTaskET, ...), not in the task
// record that a wrapper's plain getters read. These functions reach a column of that row for the property rows of
// the task classes: Task is the model class whose GetProcedureRecord gives the row, Column the row's member.
//
//   {"TreeDepthMax", LuaMember(&W::GetValue<&ProcedureColumn<COVTaskET, &CDBTaskET::m_nTreeDepthMax>>), ...}

#include "binding/OVLuaMembers.h"

// The value of the column; the value-initialised one for a task without its row (a loaded task always has it,
// since a task whose row is missing does not load).
template <class Task, auto Column>
typename OVLuaMembers::FieldOf<decltype(Column)>::Value ProcedureColumn(const CDBWrap& task) {
    const auto* pProcedure = static_cast<const Task&>(task).GetProcedureRecord();
    return pProcedure ? pProcedure->*Column : typename OVLuaMembers::FieldOf<decltype(Column)>::Value{};
}

// The code-table row the column refers to, for the getters of a code property; null without one.
template <class Task, auto Column> const CDBObjectList* ProcedureCodeRow(const CDBWrap& task) {
    const auto* pProcedure = static_cast<const Task&>(task).GetProcedureRecord();
    return pProcedure ? pProcedure->*Column : nullptr;
}

// The free setter of a parameter that the model writes without a setter of its own: the column takes the value.
template <class Task, auto Column>
void WriteProcedureColumn(CDBWrap& task, typename OVLuaMembers::FieldOf<decltype(Column)>::Value value) {
    if (auto* pProcedure = static_cast<Task&>(task).GetProcedureRecord())
        pProcedure->*Column = value;
}
