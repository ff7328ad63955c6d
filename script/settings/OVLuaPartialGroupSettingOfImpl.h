#pragma once

// The members of the partial-group family (OVLuaPartialGroupSettingOf.h), included only by the file of each
// member, which instantiates the template for its traits.

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBCedentType.h"
#include "script/data/OVLuaAttribute.h"
#include "script/settings/NoteOrderRows.h"
#include "script/settings/OVLuaPartialGroupSettingOf.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PartialGroupRows {

inline constexpr char kName[] = "Name";
inline constexpr const char* kDefaultName = "Attributes";

// "<a href="TaskCF.html">TaskCF</a>": the type text of a member that is an object of the class.
inline std::string ClassLink(const std::string& className) {
    return "<a href=\"" + className + ".html\">" + className + "</a>";
}

// The texts of a member's rows that are made of its class names; they live as long as the program.
struct SNames {
    std::string task, taskLink, getTask, count, array, find, attributeLink;
};

template <class Traits> const SNames& NamesOf() {
    static const SNames names = [] {
        const std::string task = Traits::TaskWrap::kClassName;
        const std::string attribute = Traits::AttributeWrap::kClassName;
        return SNames{task,
                      ClassLink(task),
                      "get" + task,
                      "get" + attribute + "Count",
                      "prepare" + attribute + "Array",
                      "find" + attribute,
                      ClassLink(attribute)};
    }();
    return names;
}

} // namespace PartialGroupRows

template <class Traits>
std::span<const COVLuaBind::SPropertyRefType> COVLuaPartialGroupSettingOf<Traits>::OwnProperties() {
    using namespace PartialGroupRows;
    using W = COVLuaPartialGroupSettingOf<Traits>;
    using R = typename Traits::Record;
    static const std::vector<SPropertyRefType> rows = [] {
        const SNames& names = NamesOf<Traits>();
        constexpr auto getName = &W::template GetValue<&R::m_strName>;
        constexpr auto setName = &W::template SetText<&Cedent::SetCedentSettingsName, kName>;
        std::vector<SPropertyRefType> own = {
            {names.task.c_str(), LuaMember(&W::GetTask), nullptr, kClassName, names.taskLink.c_str(),
             "The task the partial group belongs to"},
            {"Name", LuaMember(getName), LuaMember(setName), kClassName, "string", "Name of the partial group"},
            {"Description", LuaMember(getName), LuaMember(setName), kClassName, "string",
             "The same as <a href=\"#Name\">Name</a> (an older name of the property)"},
            NoteOrderRows::SRowsOf<R, Cedent>::Note(kClassName, "A note on the partial group"),
        };
        const auto extra = Traits::ExtraProperties();
        own.insert(own.end(), extra.begin(), extra.end());
        own.push_back(NoteOrderRows::SRowsOf<R, Cedent>::Order(
            kClassName, "Position among the task's partial groups of the same cedent type"));
        return own;
    }();
    return rows;
}

template <class Traits>
std::span<const COVLuaBind::SMethodRefType> COVLuaPartialGroupSettingOf<Traits>::OwnMethods() {
    using namespace PartialGroupRows;
    using W = COVLuaPartialGroupSettingOf<Traits>;
    using R = typename Traits::Record;
    static const std::vector<SMethodRefType> rows = [] {
        const SNames& names = NamesOf<Traits>();
        constexpr auto cedentType = &CodeRowOf<&R::m_pCedentType>;
        constexpr auto getName = &W::template GetValue<&R::m_strName>;
        constexpr auto setName = &W::template SetText<&Cedent::SetCedentSettingsName, kName>;
        std::vector<SMethodRefType> own = {
            {names.count.c_str(), LuaMember(&W::GetAttributeSettingCount), kClassName, nullptr, nullptr, "integer",
             nullptr, "Returns the number of the attribute settings of the partial group"},
            {names.array.c_str(), LuaMember(&W::PrepareAttributeSettingArray), kClassName, nullptr, nullptr,
             "luaTable", nullptr, "Returns an array of the attribute settings of the partial group"},
            {names.find.c_str(), LuaMember(&W::FindAttributeSetting), kClassName, "luaTable", nullptr,
             names.attributeLink.c_str(), "or nil",
             "Looks up an attribute setting of the partial group by its nID, else the first one on pAttribute"},
            {names.getTask.c_str(), LuaMember(&W::GetTask), kClassName, nullptr, nullptr, names.taskLink.c_str(),
             nullptr, "Returns the task the partial group belongs to"},
            {"getCedentTypeCode", LuaMember(&W::template GetCode<cedentType, CodeID>), kClassName, nullptr, nullptr,
             "integer", nullptr, "Returns the code of the <a href=\"codes.html#CedentType\">cedent type</a>"},
            {"getCedentTypeName", LuaMember(&W::template GetCode<cedentType, CodeName>), kClassName, nullptr, nullptr,
             "string", nullptr, "Returns the name of the <a href=\"codes.html#CedentType\">cedent type</a>"},
            {"getCedentTypeKey", LuaMember(&W::template GetCode<cedentType, CodeKey>), kClassName, nullptr, nullptr,
             "string", nullptr, "Returns the unique key of the <a href=\"codes.html#CedentType\">cedent type</a>"},
            {"getName", LuaMember(getName), kClassName, nullptr, nullptr, "string", nullptr,
             "Returns the value of <a href=\"#Name\">Name</a> property"},
            {"setName", LuaMember(setName), kClassName, "string", nullptr, nullptr, nullptr,
             "Sets the value of <a href=\"#Name\">Name</a> property"},
            {"getDescription", LuaMember(getName), kClassName, nullptr, nullptr, "string", nullptr,
             "Returns the value of <a href=\"#Name\">Name</a> property"},
            {"setDescription", LuaMember(setName), kClassName, "string", nullptr, nullptr, nullptr,
             "Sets the value of <a href=\"#Name\">Name</a> property"},
        };
        using Rows = NoteOrderRows::SRowsOf<R, Cedent>;
        const auto extra = Traits::ExtraMethods();
        for (const auto& part : {Rows::NoteMethods(kClassName), std::vector<SMethodRefType>(extra.begin(), extra.end()),
                                 Rows::OrderMethods(kClassName)})
            own.insert(own.end(), part.begin(), part.end());
        return own;
    }();
    return rows;
}

// A member of one cedent type takes its row; the KL member reads the row or column type from nCedentTypeCode.
template <class Traits> COVLuaPartialGroupSettingOf<Traits>::COVLuaPartialGroupSettingOf(lua_State* L) : COVLuaOVWrap(L) {
    typename Traits::TaskWrap* pTaskWrap = nullptr;
    const std::string taskKey = "p" + PartialGroupRows::NamesOf<Traits>().task;
    if (!OVLuaTable::findKeyPtr(L, taskKey.c_str(), pTaskWrap) || !pTaskWrap)
        RaiseScriptError(L, Traits::kNoTask);
    CDBCedentType* pCedentType = FindDBCedentType(Traits::kCedentTypes[0]);
    if constexpr (std::size(Traits::kCedentTypes) > 1) {
        int nCedentType = 0;
        OVLuaTable::findKeyLong(L, "nCedentTypeCode", nCedentType);
        pCedentType = FindDBCedentType(nCedentType);
        if (!pCedentType || std::ranges::find(Traits::kCedentTypes, nCedentType) == std::end(Traits::kCedentTypes))
            RaiseScriptError(L, std::string(Traits::kCedentTypePrefix) + " - unknown nCedentTypeCode of " +
                                    std::to_string(nCedentType));
    }
    std::string strName;
    if (!OVLuaTable::findKeyString(L, "name", strName) || strName.empty())
        strName = PartialGroupRows::kDefaultName;
    const int nOrder = ReadOrderArgument(L);
    auto* pTask = static_cast<typename Traits::Task*>(pTaskWrap->GetObject());
    Attach(new Cedent(pTask, pCedentType, 0, strName, nOrder));
}

template <class Traits>
COVLuaPartialGroupSettingOf<Traits>::COVLuaPartialGroupSettingOf(lua_State* L, Cedent* pCedent) : COVLuaOVWrap(L) {
    Attach(pCedent);
}

template <class Traits> int COVLuaPartialGroupSettingOf<Traits>::GetTask(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetCedent()->GetTask());
    return 1;
}

template <class Traits> int COVLuaPartialGroupSettingOf<Traits>::GetAttributeSettingCount(lua_State* L) {
    CheckValid(L);
    lua_pushinteger(L, GetCedent()->GetLiterals().GetSize());
    return 1;
}

template <class Traits> int COVLuaPartialGroupSettingOf<Traits>::PrepareAttributeSettingArray(lua_State* L) {
    CWrapMethodCall call(L, *this, PartialGroupRows::NamesOf<Traits>().array.c_str(), kLevelCallLookup);
    return PushObjectArray<typename Traits::AttributeWrap, typename Traits::Literal>(*this, L,
                                                                                     GetCedent()->GetLiterals());
}

// An nID that matches no attribute setting falls back to pAttribute; of several settings on the attribute the one
// earliest in order is found.
template <class Traits> int COVLuaPartialGroupSettingOf<Traits>::FindAttributeSetting(lua_State* L) {
    CWrapMethodCall call(L, *this, PartialGroupRows::NamesOf<Traits>().find.c_str(), kLevelCallLookup);
    CheckParamsTable(L, -1, Traits::kFinderName);
    using Literal = typename Traits::Literal;
    const Cedent& cedent = *GetCedent();
    Literal* pLiteral = nullptr;
    int nID = 0;
    if (OVLuaTable::findKeyLong(L, "nID", nID))
        pLiteral = static_cast<Literal*>(cedent.GetLiterals().FindID(nID));
    COVLuaAttribute* pAttribute = nullptr;
    if (!pLiteral && OVLuaTable::findKeyPtr(L, "pAttribute", pAttribute) && pAttribute)
        for (int i = 0; i < cedent.GetLiterals().GetSize() && !pLiteral; ++i)
            if (cedent.GetLiteralAt(i)->GetAttribute() == pAttribute->GetAttribute())
                pLiteral = cedent.GetLiteralAt(i);
    if (!pLiteral)
        return 0;
    OVLuaClass<typename Traits::AttributeWrap>::Push(L, pLiteral);
    return 1;
}
