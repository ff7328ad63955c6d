/*
 * Lets scripts inspect a data column: its distinct values, histogram, row values, type codes,
 * formula and statistics. The array methods load from the database into local containers, raise an
 * error when the load fails, and then copy the result into new Lua tables whose indexes start at
 * 1. The short getters read the attached column or its record directly. SetFormula is the one
 * member here that changes the column, and it writes to the record.
 */
#include "script/data/OVLuaDataColumn.h"

#include "base/ExtObArray.h"
#include "base/LongArray.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOVValue.h"
#include "binding/OVLuaTable.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "model/OVValueArray.h"
#include "persist/data/DBDataColumn.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaLookup.h"

#include <lua.h>

#include <algorithm>

namespace {

constexpr const char* kClass = COVLuaDataColumn::kClassName;
constexpr int kHistogramBinsDefault = 100;
// Larger requests are lowered to this without an error: nSize = 50000 gives the same request as
// 10000.
constexpr int kHistogramBinsMax = 10000;

// The argument must be a COVDataColumn that has a record, as neither the cast nor the dereference
// is checked. The three row functions below rest on this.
const CDBDataColumn& RecordOf(const CDBWrap& column) {
    return *static_cast<const COVDataColumn&>(column).GetRecord();
}
// This and the next two functions are template arguments of GetCode, so they must keep one
// signature; each picks the record's pointer to one kind of subtype row.
const CDBObjectList* ValueSubTypeRow(const CDBWrap& column) {
    return RecordOf(column).m_pValueSubType;
}
const CDBObjectList* ColumnSubTypeRow(const CDBWrap& column) {
    return RecordOf(column).m_pSubType;
}
const CDBObjectList* DatePartRow(const CDBWrap& column) {
    return RecordOf(column).m_pDatePartSubType;
}

using W = COVLuaDataColumn;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"DataTable", LuaMember(&W::GetDataTable), nullptr, kClass, "DataTable", "The data table of this column"},
    {"Formula", LuaMember(&W::GetFormula), LuaMember(&W::SetFormula), kClass, "string",
     "The formula of an expression column, the definition of the column for the other kinds"},
};

// Expands to three table entries that differ only in the part of the row they return. Name
// "ValueSubType", for example, yields getValueSubTypeCode, getValueSubTypeName and
// getValueSubTypeKey. The last entry has no comma of its own, because the comma after each use in
// kMethods supplies it.
#define OV_CODE_GETTERS(Name, Row, What)                                                                               \
    {"get" Name "Code",                                                                                                \
     LuaMember(&Wrap::GetCode<&Row, Wrap::CodeID>),                                                                    \
     kClass,                                                                                                           \
     nullptr,                                                                                                          \
     nullptr,                                                                                                          \
     "integer",                                                                                                        \
     nullptr,                                                                                                          \
     "Returns the code of the " What},                                                                                 \
        {"get" Name "Name",                                                                                            \
         LuaMember(&Wrap::GetCode<&Row, Wrap::CodeName>),                                                              \
         kClass,                                                                                                       \
         nullptr,                                                                                                      \
         nullptr,                                                                                                      \
         "string",                                                                                                     \
         nullptr,                                                                                                      \
         "Returns the name of the " What},                                                                             \
    {                                                                                                                  \
        "get" Name "Key", LuaMember(&Wrap::GetCode<&Row, Wrap::CodeKey>), kClass, nullptr, nullptr, "string", nullptr, \
            "Returns the unique key of the " What                                                                      \
    }

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getDistinctValueCount", LuaMember(&W::GetDistinctValueCount), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of distinct values, NULL included"},
    {"prepareDistinctValueArray", LuaMember(&W::PrepareDistinctValueArray), kClass, nullptr, nullptr, "luaTable",
     "two arrays: the values and their frequencies",
     "Returns two values: the array of the distinct values (NULL included, as an empty index) and the array of "
     "their frequencies, in the same order: <code>local values, frequencies = column:prepareDistinctValueArray()"
     "</code>"},
    {"prepareHistogramArray", LuaMember(&W::PrepareHistogramArray), kClass, "luaTable", nullptr, "luaTable", nullptr,
     "Returns the frequencies of the numeric values in nSize equal bins"},
    {"prepareDataArray", LuaMember(&W::PrepareDataArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns every value of the column, row by row"},
    {"getDataTable", LuaMember(&W::GetDataTable), kClass, nullptr, nullptr, "DataTable", nullptr,
     "Returns the data table of this column"},
    {"isReady", LuaMember(&W::IsReady), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when the column exists in the analysed database"},
    {"isPrimaryKeyPart", LuaMember(&W::IsPrimaryKeyPart), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when the column is part of the primary key"},
    OV_CODE_GETTERS("ValueSubType", ValueSubTypeRow, "type of the values"),
    OV_CODE_GETTERS("DataColumnSubType", ColumnSubTypeRow, "kind of the column"),
    OV_CODE_GETTERS("DatePartSubType", DatePartRow, "part of a date the column holds"),
    {"getFormula", LuaMember(&W::GetFormula), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Formula\">Formula</a> property"},
    {"setFormula", LuaMember(&W::SetFormula), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Formula\">Formula</a> property"},
    {"getMin", LuaMember(&W::GetMin), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the minimal value in this column"},
    {"getMax", LuaMember(&W::GetMax), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the maximal value in this column"},
    {"getAvg", LuaMember(&W::GetAvg), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the average of values in this column"},
    {"getStDev", LuaMember(&W::GetStDev), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the population standard deviation of values in this column: the square root of the mean squared "
     "difference from the average, divided by the number of values, not by one less"},
};

#undef OV_CODE_GETTERS

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaDataColumn::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaDataColumn::OwnMethods() {
    return kMethods;
}

COVLuaDataColumn::COVLuaDataColumn(lua_State* L, COVDataColumn* pColumn) : COVLuaOVWrapName(L) {
    Attach(pColumn);
    SetNameReadOnly(true);
}

COVDataColumn* COVLuaDataColumn::GetColumn() const {
    return static_cast<COVDataColumn*>(m_pObject);
}

// Common loader of the two distinct-value methods. It opens the call scope itself, which is why
// the callers pass their script name and open none. Both arrays are filled in step: frequencies[i]
// belongs to values[i]. Reaching the limit of kValueListMax is no failure: the method logs a
// warning and the caller goes on with what was loaded.
void COVLuaDataColumn::LoadDistinctValues(lua_State* L, const char* method, CSortOVValueArray& values,
                                          CLongArray& frequencies) {
    CWrapMethodCall call(L, *this, method, kLevelCallChange);
    bool bLimit = false;
    if (!GetColumn()->LoadDistinctValues(values, frequencies, true, COVDataColumn::kValueListMax, bLimit))
        RaiseError(L, "Could not read values from database");
    if (bLimit)
        LogWarning(L,
                   "Too many distinct values in column '" + GetColumn()->GetName() + "'. Not all values were counted!");
}

// Loads the whole list and counts it, so the cost is that of prepareDistinctValueArray. When the
// loader reports its limit, the result is the number of values loaded, not of those in the column.
int COVLuaDataColumn::GetDistinctValueCount(lua_State* L) {
    CSortOVValueArray values;
    CLongArray frequencies;
    LoadDistinctValues(L, "getDistinctValueCount", values, frequencies);
    lua_pushinteger(L, values.GetSize());
    return 1;
}

int COVLuaDataColumn::PrepareDistinctValueArray(lua_State* L) {
    CSortOVValueArray values;
    CLongArray frequencies;
    LoadDistinctValues(L, "prepareDistinctValueArray", values, frequencies);
    const int nCount = values.GetSize();
    // The two result tables and the element being stored take three slots; the fourth is spare.
    CheckStack(L, 4);
    lua_createtable(L, nCount, 0);
    lua_createtable(L, nCount, 0);
    // By the description in kMethods, a NULL value is an empty index in the first table. The
    // frequency table gets an integer at each index, so its length is the reliable one for a
    // script to loop over.
    for (int i = 0; i < nCount; ++i) {
        COVLuaOVValue::push(L, values[i]);
        // With the value on top, the frequency table is at -2 and the value table at -3.
        // lua_rawseti pops the value, so for the frequency pushed next its own table is at -2. For
        // i = 0 both writes go to index 1.
        lua_rawseti(L, -3, i + 1);
        lua_pushinteger(L, frequencies[i]);
        lua_rawseti(L, -2, i + 1);
    }
    return 2;
}

// @@luafnc: prepareHistogramArray
// @@luaname: nSize;integer;number of bins (at most 10000);100
int COVLuaDataColumn::PrepareHistogramArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareHistogramArray", kLevelCallChange);
    COVDataColumn* pColumn = GetColumn();
    const long nType = pColumn->GetValueSubType();
    // The type is tested before the arguments are read, so a column that is neither integer nor
    // float gives this error whatever nSize says.
    if (nType != COVValue::SubTypeInteger && nType != COVValue::SubTypeFloat)
        RaiseError(L, "Could not create histogram for column '" + pColumn->GetName() +
                          "'. Histograms are available for numeric values only.");
    CheckParamsTable(L, -1, "COVLuaDataColumn::PrepareHistogramArray");
    int nSize = kHistogramBinsDefault;
    // A missing nSize leaves the default of 100 bins in place.
    OVLuaTable::findKeyLong(L, "nSize", nSize);
    // Must come before the cap below, which bounds nSize only from above: std::min would let -5
    // through unchanged.
    if (nSize < 0)
        RaiseError(L, "COVLuaDataColumn::PrepareHistogramArray - invalid nSize of " + std::to_string(nSize));
    nSize = std::min(nSize, kHistogramBinsMax);
    CSortOVValueArray values;
    CLongArray frequencies;
    CDoubleArray rowValues;
    CLongArray histogram;
    bool bLimit = false;
    // Only the histogram is used afterwards; the value list, frequencies and row values are passed
    // because the call takes them as well.
    if (!pColumn->LoadValueList(true, values, frequencies, true, COVDataColumn::kValueListMax, bLimit, false, rowValues,
                                true, histogram, nSize))
        RaiseError(L, "Could not read values from database");
    // The table is sized from the histogram that came back rather than from nSize, so the loop
    // stays within the array whatever number of bins the loader made.
    const int nBins = histogram.GetSize();
    CheckStack(L, 3);
    lua_createtable(L, nBins, 0);
    for (int i = 0; i < nBins; ++i) {
        lua_pushinteger(L, histogram[i]);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

// Unlike the distinct-value methods, this gives one entry per row, repeats included, in the order
// in which LoadValues delivers them. When the limit of kRowValuesMax is reached, the script gets
// the rows read so far and the log gets a warning.
int COVLuaDataColumn::PrepareDataArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareDataArray", kLevelCallChange);
    CExtObArray values;
    bool bLimit = false;
    if (!GetColumn()->LoadValues(values, true, COVDataColumn::kRowValuesMax, bLimit))
        RaiseError(L, "Could not read values from database");
    if (bLimit)
        LogWarning(L, "Too many rows in column '" + GetColumn()->GetName() + "'. Not all values were read!");
    const int nCount = values.GetSize();
    CheckStack(L, 3);
    lua_createtable(L, nCount, 0);
    for (int i = 0; i < nCount; ++i) {
        // CExtObArray does not carry the element type, so the cast relies on LoadValues putting
        // COVValue objects into it.
        COVLuaOVValue::push(L, static_cast<const COVValue*>(values[i]));
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

int COVLuaDataColumn::GetDataTable(lua_State* L) {
    // The short getters open no CWrapMethodCall scope; they call CheckValid themselves, and it has
    // to come before the first use of the column.
    CheckValid(L);
    OVLuaClass<COVLuaDataTable>::Push(L, GetColumn()->GetDataTable());
    return 1;
}

int COVLuaDataColumn::IsReady(lua_State* L) {
    CheckValid(L);
    lua_pushboolean(L, GetColumn()->IsReady());
    return 1;
}

int COVLuaDataColumn::IsPrimaryKeyPart(lua_State* L) {
    CheckValid(L);
    // A position of -1 means that the column is outside the primary key; any other value counts as
    // part of it, 0 included.
    lua_pushboolean(L, GetColumn()->GetRecord()->m_nPrimaryKeyPosition != -1);
    return 1;
}

// Expressions and queries have a formula of their own; a database field is named by its table and name.
int COVLuaDataColumn::GetFormula(lua_State* L) {
    CheckValid(L);
    const COVDataColumn* pColumn = GetColumn();
    // The order of the tests matters: a column that is a formula or a query answers with its own
    // formula even if it would also pass IsDBField. A database field "Shop" of the table "Sales"
    // gives "Sales.Shop", and what is left falls back to its definition.
    if (pColumn->IsFormula() || pColumn->IsQuery())
        PushText(L, pColumn->GetFormula());
    else if (pColumn->IsDBField())
        PushText(L, pColumn->GetDataTable()->GetName() + "." + pColumn->GetName());
    else
        PushText(L, pColumn->GetDefinition());
    return 1;
}

int COVLuaDataColumn::SetFormula(lua_State* L) {
    CheckValid(L);
    size_t length = 0;
    // Takes the top of the stack. lua_isstring also accepts numbers, so 5 is stored as the text
    // "5". Nil, a table or an empty stack gives an empty text, which clears the stored formula.
    const char* text = lua_gettop(L) > 0 && lua_isstring(L, -1) ? lua_tolstring(L, -1, &length) : "";
    // Built with the explicit length so that a zero byte inside the text survives for the check
    // that follows. From the pointer alone the string would end at that byte, and the check would
    // have nothing to find.
    const std::string strFormula(text, length);
    RefuseNulByte(L, strFormula, "The text given to " + CNamedArgumentScope::CalledFunction());
    // Opened after the zero-byte check, as the trace line contains the formula itself.
    CLuaCallLogScope scope(L, PropertyTraceName("Formula") + ": " + strFormula, kLevelCallLookup);
    // Written straight into the record, whatever kind of column it is. For a plain database field
    // GetFormula still answers with the table and column name, not with this text.
    GetColumn()->GetRecord()->m_strFormula = strFormula;
    // The assignment above goes directly to a field of the record, so the change has to be
    // announced separately.
    SetChanged();
    return 0;
}

// The minimum, like the maximum and the average below, is pushed as a floating-point number for
// integer columns too.
int COVLuaDataColumn::GetMin(lua_State* L) {
    CheckValid(L);
    lua_pushnumber(L, GetColumn()->GetValueMin());
    return 1;
}

int COVLuaDataColumn::GetMax(lua_State* L) {
    CheckValid(L);
    lua_pushnumber(L, GetColumn()->GetValueMax());
    return 1;
}

int COVLuaDataColumn::GetAvg(lua_State* L) {
    CheckValid(L);
    lua_pushnumber(L, GetColumn()->GetValueAvg());
    return 1;
}

// The standard deviation that the statistics keep, not the average the name was once bound to.
int COVLuaDataColumn::GetStDev(lua_State* L) {
    CheckValid(L);
    // Read from the record, while the three getters above ask the column. By the description in
    // kMethods the divisor is the number of values: 2 and 4 have the average 3 and squared
    // differences 1 and 1, which gives 1, where dividing by one less would give about 1.41.
    lua_pushnumber(L, GetColumn()->GetRecord()->m_dValueVariability);
    return 1;
}
