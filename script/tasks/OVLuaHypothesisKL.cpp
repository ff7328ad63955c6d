/*
 * Lets a script read a contingency table: the settings of its row and column attributes, its size
 * and single cells. The two counts are free functions bound through the base wrapper's GetValue,
 * while the settings and the cells need members of this class, since they push wrapped objects or
 * take arguments. A script asks for the counts first and then passes zero-based indices below them
 * to getFrequency.
 */
#include "script/tasks/OVLuaHypothesisKL.h"

#include "binding/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesisKL.h"
#include "model/tasks/OVKLCedentSettings.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/tasks/HypothesisCells.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisKL::kClassName;

// The unchecked cast relies on the constructor taking only a COVHypothesisKL. The table is
// returned by reference, so asking for a count copies no cells.
const CKLCetnost& TableOf(const CDBWrap& hypothesis) {
    return static_cast<const COVHypothesisKL&>(hypothesis).GetTable();
}

int RowCount(const CDBWrap& hypothesis) {
    return TableOf(hypothesis).GetRowCount();
}

int ColCount(const CDBWrap& hypothesis) {
    return TableOf(hypothesis).GetColCount();
}

using W = COVLuaHypothesisKL;
using Wrap = COVLuaOVWrap;

// These getters push wrapper objects rather than numbers, so they are members of this class and
// not instances of GetValue.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"KLRowAttributeSetting", LuaMember(&W::GetKLRowAttributeSetting), nullptr, kClass,
     "<a href=\"KLAttributeSetting.html\">KLAttributeSetting</a>", "The settings of the row attribute"},
    {"KLColAttributeSetting", LuaMember(&W::GetKLColAttributeSetting), nullptr, kClass,
     "<a href=\"KLAttributeSetting.html\">KLAttributeSetting</a>", "The settings of the column attribute"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getRowCount", LuaMember(&Wrap::GetValue<&RowCount>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the rows of the contingency table"},
    {"getColCount", LuaMember(&Wrap::GetValue<&ColCount>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of the columns of the contingency table"},
    {"getFrequency", LuaMember(&W::GetFrequency), kClass, nullptr, nullptr, nullptr, nullptr,
     "Returns the frequency of the cell of the contingency table at the zero-based nRow and nCol"},
};

} // namespace

// The span points into the static table above, which therefore has to stay at namespace scope.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisKL::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisKL::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisKL::COVLuaHypothesisKL(lua_State* L, COVHypothesisKL* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

COVHypothesisKL* COVLuaHypothesisKL::GetHypothesisKL() const {
    return static_cast<COVHypothesisKL*>(m_pObject);
}

// The validity check comes first because the row literal is fetched through the wrapped
// hypothesis. The column getter differs only in the literal it takes, and both use the same
// wrapper class.
int COVLuaHypothesisKL::GetKLRowAttributeSetting(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaKLAttributeSetting>::Push(L, GetHypothesisKL()->GetRowLiteral());
    return 1;
}

int COVLuaHypothesisKL::GetKLColAttributeSetting(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaKLAttributeSetting>::Push(L, GetHypothesisKL()->GetColLiteral());
    return 1;
}

// @@luafnc: getFrequency
// @@luaname: nRow;integer;zero-based index of the row of the contingency table
// @@luaname: nCol;integer;zero-based index of the column of the contingency table
int COVLuaHypothesisKL::GetFrequency(lua_State* L) {
    // Validity is checked before the arguments, so a detached wrapper is reported as such even
    // when the parameters are wrong too.
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName("getFrequency"), kLevelCallLookup);
    constexpr const char* kCall = "COVLuaHypothesisKL::GetFrequency";
    CheckParamsTable(L, -1, kCall);
    // Both limits and the cell come from this one reference, so the indices are checked against
    // the very table that is read.
    const CKLCetnost& table = GetHypothesisKL()->GetTable();
    // The counts serve as upper limits for zero-based indices: in a table of 3 rows and 4 columns
    // the last cell is nRow 2, nCol 3. Passing the limits the other way round would go unnoticed
    // on square tables.
    const int nRow = ReadCellIndex(*this, L, kCall, "nRow", table.GetRowCount());
    const int nCol = ReadCellIndex(*this, L, kCall, "nCol", table.GetColCount());
    lua_pushnumber(L, table.GetAt(nRow, nCol));
    return 1;
}
