#pragma once

// What the ETree and MCluster hypotheses share: a script makes from the result a stored column of its task's data
// table whose value in a row is the class or the cluster the result gives the row.

#include <string>

class COVDataColumn;
class COVDataTable;
class COVHypothesis;
class COVLuaHypothesis;
struct lua_State;

// Makes the procedure's column of the hypothesis under the name given, not stored yet.
using HypothesisColumnFactory = COVDataColumn* (*)(COVDataTable* pTable, const std::string& strName,
                                                   COVHypothesis& hypothesis);

// createDerivedDataColumn{[name=]} of the wrapper of the hypothesis: the column under the name (by default the
// hypothesis's column name) made unique in the task's data table, stored at once and with its statistics
// computed, pushed as a DataColumn. callName names the call in the errors. A wrapper whose hypothesis is gone
// raises its validity error before anything is read of the hypothesis.
int CreateHypothesisColumn(COVLuaHypothesis& wrap, lua_State* L, const char* callName,
                           HypothesisColumnFactory create);
