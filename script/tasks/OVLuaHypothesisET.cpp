#include "script/tasks/OVLuaHypothesisET.h"

#include "binding/OVLuaMembers.h"
#include "model/OVDataColumnHypotezaET.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "script/tasks/HypothesisColumn.h"

namespace {

constexpr const char* kClass = COVLuaHypothesisET::kClassName;

// The classification count: the rows covered, and of them the rows of the most frequent class of their leaf.
const CETCetnost& QualityOf(const CDBWrap& hypothesis) {
    return static_cast<const COVHypothesisET&>(hypothesis).GetQuality();
}

int FrequencyTotal(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetAll();
}

int FrequencyClass(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetCorrect();
}

double Quality(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetAccuracy();
}

using W = COVLuaHypothesisET;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), nullptr, kClass, "float",
     "Number of rows the hypothesis covers"},
    {"FrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), nullptr, kClass, "float",
     "Number of rows that belong to the most frequent class in their leaf"},
    {"Quality", LuaMember(&Wrap::GetValue<&Quality>), nullptr, kClass, "float",
     "FrequencyClass / FrequencyTotal; undefined when FrequencyTotal is 0"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"createDerivedDataColumn", LuaMember(&W::CreateDerivedDataColumn), kClass, "luaTable", nullptr,
     "<a href=\"DataColumn.html\">DataColumn</a>", nullptr,
     "Creates a column of the task's data table whose value in a row is the class the hypothesis gives the row, "
     "as the position from 1 of that category among the class attribute's categories; name is optional"},
    {"getFrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyTotal\">FrequencyTotal</a> property"},
    {"getFrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyClass\">FrequencyClass</a> property"},
    {"getQuality", LuaMember(&Wrap::GetValue<&Quality>), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#Quality\">Quality</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisET::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisET::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisET::COVLuaHypothesisET(lua_State* L, COVHypothesisET* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

// @@luafnc: createDerivedDataColumn
// @@luaname: name;string;the name of the new column;the hypothesis's column name
int COVLuaHypothesisET::CreateDerivedDataColumn(lua_State* L) {
    return CreateHypothesisColumn(
        *this, L, "COVLuaHypothesisET::CreateDerivedDataColumn",
        [](COVDataTable* pTable, const std::string& strName, COVHypothesis& hypothesis) -> COVDataColumn* {
            return new COVDataColumnHypotezaET(pTable, strName, &static_cast<COVHypothesisET&>(hypothesis));
        });
}
