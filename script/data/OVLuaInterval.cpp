#include "script/data/OVLuaInterval.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaOVValue.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVInterval.h"
#include "model/OVValue.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBCategory.h"
#include "script/data/OVLuaCategory.h"
#include "script/data/OVLuaCategoryInterval.h"

#include <lua.h>

#include <memory>

namespace {

constexpr const char* kClass = COVLuaInterval::kClassName;

const CDBObjectList* LeftBracketRow(const CDBWrap& interval) {
    return static_cast<const COVInterval&>(interval).GetRecord()->m_pLeftBracketType;
}
const CDBObjectList* RightBracketRow(const CDBWrap& interval) {
    return static_cast<const COVInterval&>(interval).GetRecord()->m_pRightBracketType;
}

using W = COVLuaInterval;
using Wrap = COVLuaOVWrap;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"CategoryInterval", LuaMember(&W::GetCategoryInterval), nullptr, kClass, "CategoryInterval",
     "The interval category this interval belongs to"},
    {"ValueFrom", LuaMember(&W::GetValueFrom), nullptr, kClass, "same type as its attribute",
     "Left (starting) value of the interval"},
    {"ValueTo", LuaMember(&W::GetValueTo), nullptr, kClass, "same type as its attribute",
     "Right (ending) value of the interval"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getCategoryInterval", LuaMember(&W::GetCategoryInterval), kClass, nullptr, nullptr, "CategoryInterval",
     nullptr, "Returns the value of <a href=\"#CategoryInterval\">CategoryInterval</a> property"},
    {"getValueFrom", LuaMember(&W::GetValueFrom), kClass, nullptr, nullptr, "same type as its attribute", nullptr,
     "Returns the left value of the interval. Could be 'nil' for -infinity."},
    {"setValueFrom", LuaMember(&W::SetValueFrom), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Sets the left value of the interval (bInfinity, value)"},
    {"getValueTo", LuaMember(&W::GetValueTo), kClass, nullptr, nullptr, "same type as its attribute", nullptr,
     "Returns the right value of the interval. Could be 'nil' for +infinity."},
    {"setValueTo", LuaMember(&W::SetValueTo), kClass, "luaTable", nullptr, nullptr, nullptr,
     "Sets the right value of the interval (bInfinity, value)"},
    {"getLeftBracketTypeCode", LuaMember(&Wrap::GetCode<&LeftBracketRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the left bracket"},
    {"getLeftBracketTypeName", LuaMember(&Wrap::GetCode<&LeftBracketRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the left bracket"},
    {"getLeftBracketTypeKey", LuaMember(&Wrap::GetCode<&LeftBracketRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the key of the left bracket"},
    {"setLeftBracketTypeCode", LuaMember(&W::SetLeftBracketTypeCode), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the left bracket: 1 the border value is included, 2 it is not"},
    {"getRightBracketTypeCode", LuaMember(&Wrap::GetCode<&RightBracketRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the right bracket"},
    {"getRightBracketTypeName", LuaMember(&Wrap::GetCode<&RightBracketRow, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr, "Returns the name of the right bracket"},
    {"getRightBracketTypeKey", LuaMember(&Wrap::GetCode<&RightBracketRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the key of the right bracket"},
    {"setRightBracketTypeCode", LuaMember(&W::SetRightBracketTypeCode), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the right bracket: 1 the border value is included, 2 it is not"},
};

const CDBValueSubType* SubTypeOf(const COVCategoryInterval& category) {
    return category.GetAttribute()->GetValueSubType();
}

// The key as a value of the category's attribute's subtype; null when an empty text gives none. The reader
// raises its own errors for an absent or mistyped value.
std::unique_ptr<COVValue> ReadBoundValue(lua_State* L, const COVCategoryInterval& category, const char* key) {
    const CDBValueSubType* pSubType = SubTypeOf(category);
    std::unique_ptr<COVValue> pValue;
    OVLuaTable::findKeyOVValue(L, key, pSubType ? pSubType->GetID() : 0,
                               pSubType ? pSubType->m_strKeyName : std::string("?"), pValue);
    return pValue;
}

// An empty value of the category's type that stands for the infinity.
std::unique_ptr<COVValue> InfiniteValue(const COVCategoryInterval& category, long nInfinity) {
    std::unique_ptr<COVValue> pValue(COVValue::CreateValue(SubTypeOf(category)));
    if (pValue) {
        pValue->SetNull(false);
        pValue->SetInfinityType(nInfinity);
    }
    return pValue;
}

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaInterval::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaInterval::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: pCategoryInterval;CategoryInterval;the interval category that gets the interval
// @@luaname: valueFrom;value;the left bound, of the attribute's type (needed unless bInfinityFrom)
// @@luaname: bInfinityFrom;boolean;the left bound is minus infinity;false
// @@luaname: valueTo;value;the right bound, of the attribute's type (needed unless bInfinityTo)
// @@luaname: bInfinityTo;boolean;the right bound is plus infinity;false
COVLuaInterval::COVLuaInterval(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaCategoryInterval* pWrap = nullptr;
    if (!OVLuaTable::findKeyPtr(L, "pCategoryInterval", pWrap) || !pWrap)
        RaiseScriptError(L, "COVLuaInterval::new - no CategoryInterval specified");
    COVCategoryInterval& category = *pWrap->GetIntervalCategory();
    bool bInfinityFrom = false;
    bool bInfinityTo = false;
    OVLuaTable::findKeyBool(L, "bInfinityFrom", bInfinityFrom);
    std::unique_ptr<COVValue> pFrom =
        bInfinityFrom ? InfiniteValue(category, COVValue::InfinityMinus) : ReadBoundValue(L, category, "valueFrom");
    if (!pFrom)
        RaiseScriptError(L, "COVLuaInterval::new - no valueFrom specified");
    OVLuaTable::findKeyBool(L, "bInfinityTo", bInfinityTo);
    std::unique_ptr<COVValue> pTo =
        bInfinityTo ? InfiniteValue(category, COVValue::InfinityPlus) : ReadBoundValue(L, category, "valueTo");
    if (!pTo)
        RaiseScriptError(L, "COVLuaInterval::new - no valueTo specified");
    Attach(COVInterval::COVIntervalNew(&category, pFrom.release(), pTo.release()));
}

COVLuaInterval::COVLuaInterval(lua_State* L, COVInterval* pInterval) : COVLuaOVWrap(L) {
    Attach(pInterval);
}

COVInterval* COVLuaInterval::GetInterval() const {
    return static_cast<COVInterval*>(m_pObject);
}

int COVLuaInterval::GetCategoryInterval(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaCategoryInterval>::Push(L, GetInterval()->GetCategory());
    return 1;
}

int COVLuaInterval::PushBound(lua_State* L, bool bFrom, const char* method) {
    CWrapMethodCall call(L, *this, method, kLevelCallLookup);
    const COVValue* pBound = bFrom ? GetInterval()->GetFrom() : GetInterval()->GetTo();
    if (pBound && !pBound->IsInfinite())
        COVLuaOVValue::push(L, pBound);
    else
        lua_pushnil(L);
    return 1;
}

int COVLuaInterval::GetValueFrom(lua_State* L) {
    return PushBound(L, true, "getValueFrom");
}

int COVLuaInterval::GetValueTo(lua_State* L) {
    return PushBound(L, false, "getValueTo");
}

// @@luafnc: setValueFrom
// @@luaname: bInfinity;boolean;the left bound is minus infinity (the value is then ignored);false
// @@luaname: value;value;the left bound, of the attribute's type
int COVLuaInterval::SetValueFrom(lua_State* L) {
    return SetBound(L, true);
}

// @@luafnc: setValueTo
// @@luaname: bInfinity;boolean;the right bound is plus infinity (the value is then ignored);false
// @@luaname: value;value;the right bound, of the attribute's type
int COVLuaInterval::SetValueTo(lua_State* L) {
    return SetBound(L, false);
}

int COVLuaInterval::SetBound(lua_State* L, bool bFrom) {
    const char* method = bFrom ? "setValueFrom" : "setValueTo";
    CWrapMethodCall call(L, *this, method, kLevelCallLookup);
    COVInterval* pInterval = GetInterval();
    bool bInfinity = false;
    OVLuaTable::findKeyBool(L, "bInfinity", bInfinity);
    std::unique_ptr<COVValue> pValue;
    if (bInfinity) {
        // The infinity replaces the bound; the number stored with it stays as it was.
        pValue.reset(CreateValueCopy(bFrom ? *pInterval->GetFrom() : *pInterval->GetTo()));
        pValue->SetNull(false);
        pValue->SetInfinityType(bFrom ? COVValue::InfinityMinus : COVValue::InfinityPlus);
    } else {
        pValue = ReadBoundValue(L, *pInterval->GetCategory(), "value");
        if (!pValue)
            RaiseScriptError(L, std::string("COVLuaInterval::") + method + " - no value specified");
    }
    if (bFrom)
        pInterval->SetFrom(*pValue);
    else
        pInterval->SetTo(*pValue);
    SetChanged();
    // Without a new stamp the attribute would go on answering its old overlap check and cache file.
    NoteCategoriesChanged(*pInterval->GetCategory()->GetAttribute());
    return 0;
}

int COVLuaInterval::SetLeftBracketTypeCode(lua_State* L) {
    return SetBracket(L, true);
}

int COVLuaInterval::SetRightBracketTypeCode(lua_State* L) {
    return SetBracket(L, false);
}

// The code setter of a bracket: the model takes the bracket by its code, so the row is only looked up to refuse
// a code that the table does not hold.
int COVLuaInterval::SetBracket(lua_State* L, bool bLeft) {
    CheckValid(L);
    const char* property = bLeft ? "LeftBracketType" : "RightBracketType";
    const int nCode = CheckLastArgumentInteger(L);
    CLuaCallLogScope scope(L, PropertyTraceName(property) + ": " + std::to_string(nCode), kLevelCallLookup);
    if (!FindDBBracketTypeInMainMetabase(nCode))
        RaiseError(L, "Invalid code " + std::to_string(nCode) + " for '" + property + "'");
    if (bLeft)
        GetInterval()->SetLeftBracket(nCode);
    else
        GetInterval()->SetRightBracket(nCode);
    SetChanged();
    NoteCategoriesChanged(*GetInterval()->GetCategory()->GetAttribute());
    return 0;
}
