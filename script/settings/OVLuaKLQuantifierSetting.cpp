#include "script/settings/OVLuaKLQuantifierSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/tasks/OVKLQuantifierSettings.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBKLSettings.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskKL.h"

#include <lua.h>

#include <optional>

namespace {

constexpr const char* kClass = COVLuaKLQuantifierSetting::kClassName;
constexpr char kFromRow[] = "FromRow";
constexpr char kToRow[] = "ToRow";
constexpr char kFromCol[] = "FromCol";
constexpr char kToCol[] = "ToCol";
constexpr char kThresholdValue[] = "ThresholdValue";
constexpr char kKendall[] = "KendalAbsValueTauB";
constexpr char kOrder[] = "Order";
constexpr char kNote[] = "Note";
constexpr char kQuantifierType[] = "KLQuantifierType";
constexpr char kCompareType[] = "CompareType";
constexpr char kValueType[] = "KLQuantifierValueType";
constexpr int kDefaultCompareType = 5;
constexpr int kDefaultValueType = 4;

bool IsRangeRelative(const CDBWrap& quantifier) {
    return static_cast<const COVKLQuantifierSettings&>(quantifier).GetRecord()->IsRangeRelative();
}

// The threshold is a finite number: a run compares the table's statistic with it.
using W = COVLuaKLQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBKLQuantifierSettings;
using M = COVKLQuantifierSettings;
constexpr auto kGetFromRow = &Wrap::GetValue<&R::m_nFromRow>;
constexpr auto kSetFromRow = &Wrap::SetInteger<&M::SetFromRow, kFromRow>;
constexpr auto kGetToRow = &Wrap::GetValue<&R::m_nToRow>;
constexpr auto kSetToRow = &Wrap::SetInteger<&M::SetToRow, kToRow>;
constexpr auto kGetFromCol = &Wrap::GetValue<&R::m_nFromCol>;
constexpr auto kSetFromCol = &Wrap::SetInteger<&M::SetFromCol, kFromCol>;
constexpr auto kGetToCol = &Wrap::GetValue<&R::m_nToCol>;
constexpr auto kSetToCol = &Wrap::SetInteger<&M::SetToCol, kToCol>;
constexpr auto kGetThreshold = &Wrap::GetValue<&R::m_dValuePar>;
constexpr auto kSetThreshold = &Wrap::SetFiniteDouble<&M::SetValue, kThresholdValue>;
constexpr auto kIsKendall = &Wrap::GetValue<&R::m_bKendalAbsValueTauB>;
constexpr auto kSetKendall = &Wrap::SetBool<&M::SetKendalAbsValueTauB, kKendall>;
constexpr auto kIsHint = &Wrap::GetValue<&R::m_bGenerationInfoFlag>;
constexpr auto kGetHintMin = &Wrap::GetValue<&R::m_dGenerationInfoValueMin>;
constexpr auto kGetHintMax = &Wrap::GetValue<&R::m_dGenerationInfoValueMax>;
constexpr auto kGetOrder = &Wrap::GetValue<&R::m_nOrd>;
constexpr auto kSetOrder = &Wrap::SetInteger<&M::SetSettingsOrder, kOrder>;
constexpr auto kGetNote = &Wrap::GetValue<&R::m_strNotice>;
constexpr auto kSetNote = &Wrap::SetText<&WriteField<&R::m_strNotice>, kNote>;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FromRow", LuaMember(kGetFromRow), LuaMember(kSetFromRow), kClass, "integer",
     "First row of the range; a negative number is a relative position in percent"},
    {"ToRow", LuaMember(kGetToRow), LuaMember(kSetToRow), kClass, "integer",
     "Last row of the range; a negative number is a relative position in percent"},
    {"FromCol", LuaMember(kGetFromCol), LuaMember(kSetFromCol), kClass, "integer",
     "First column of the range; a negative number is a relative position in percent"},
    {"ToCol", LuaMember(kGetToCol), LuaMember(kSetToCol), kClass, "integer",
     "Last column of the range; a negative number is a relative position in percent"},
    {"RangeRelFlag", LuaMember(&Wrap::GetValue<&IsRangeRelative>), nullptr, kClass, "boolean",
     "The range of columns is relative (FromCol or ToCol is negative)"},
    {"ThresholdValue", LuaMember(kGetThreshold), LuaMember(kSetThreshold), kClass, "float",
     "Threshold the value of the quantifier is compared with"},
    {"KendallTauBAbsValueFlag", LuaMember(kIsKendall), LuaMember(kSetKendall), kClass, "boolean",
     "Kendall's tau-b is taken as its absolute value"},
    {"GenerationHintFlag", LuaMember(kIsHint), nullptr, kClass, "boolean",
     "Hints from the last run of the task are available"},
    {"GenerationHintValueMin", LuaMember(kGetHintMin), nullptr, kClass, "float",
     "The lowest value of the quantifier that the last run of the task found"},
    {"GenerationHintValueMax", LuaMember(kGetHintMax), nullptr, kClass, "float",
     "The highest value of the quantifier that the last run of the task found"},
    {"Order", LuaMember(kGetOrder), LuaMember(kSetOrder), kClass, "integer",
     "Position among the quantifiers of the task"},
    {"Note", LuaMember(kGetNote), LuaMember(kSetNote), kClass, "string", "A note on the quantifier"},
};

const COVLuaBind::SMethodRefType kMethods[] = {
    {"getTaskKL", LuaMember(&W::GetTaskKL), kClass, nullptr, nullptr, "<a href=\"TaskKL.html\">TaskKL</a>", nullptr,
     "Returns the task the quantifier belongs to"},
    {"getKLQuantifierTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pQuantifierType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#KLQuantifierType\">quantifier type</a>"},
    {"getKLQuantifierTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pQuantifierType>, Wrap::CodeName>), kClass,
     nullptr, nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#KLQuantifierType\">quantifier type</a>"},
    {"getKLQuantifierTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pQuantifierType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#KLQuantifierType\">quantifier type</a>"},
    {"setKLQuantifierTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetQuantifierType, &FindDBKLQuantifierType, kQuantifierType>), kClass, "integer",
     nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#KLQuantifierType\">quantifier type</a>"},
    {"getFromRow", LuaMember(kGetFromRow), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FromRow\">FromRow</a> property"},
    {"setFromRow", LuaMember(kSetFromRow), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#FromRow\">FromRow</a> property"},
    {"getToRow", LuaMember(kGetToRow), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#ToRow\">ToRow</a> property"},
    {"setToRow", LuaMember(kSetToRow), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ToRow\">ToRow</a> property"},
    {"getFromCol", LuaMember(kGetFromCol), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FromCol\">FromCol</a> property"},
    {"setFromCol", LuaMember(kSetFromCol), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#FromCol\">FromCol</a> property"},
    {"getToCol", LuaMember(kGetToCol), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#ToCol\">ToCol</a> property"},
    {"setToCol", LuaMember(kSetToCol), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ToCol\">ToCol</a> property"},
    {"getCompareTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pCompareType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pCompareType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pCompareType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"setCompareTypeCode", LuaMember(&Wrap::SetCode<&M::SetCompareType, &FindDBCompareType, kCompareType>), kClass,
     "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getThresholdValue", LuaMember(kGetThreshold), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"setThresholdValue", LuaMember(kSetThreshold), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"getKLQuantifierValueTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pValueType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#KLQuantifierValueType\">kind of the threshold</a>"},
    {"getKLQuantifierValueTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pValueType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#KLQuantifierValueType\">kind of the threshold</a>"},
    {"getKLQuantifierValueTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBKLQuantifierSettings::m_pValueType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#KLQuantifierValueType\">kind of the threshold</a>"},
    {"setKLQuantifierValueTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetValueType, &FindDBKLQuantifierValueType, kValueType>), kClass, "integer", nullptr,
     nullptr, nullptr, "Sets the <a href=\"codes.html#KLQuantifierValueType\">kind of the threshold</a>"},
    {"isKendallTauBAbsValueFlag", LuaMember(kIsKendall), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#KendallTauBAbsValueFlag\">KendallTauBAbsValueFlag</a> property"},
    {"setKendallTauBAbsValueFlag", LuaMember(kSetKendall), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#KendallTauBAbsValueFlag\">KendallTauBAbsValueFlag</a> property"},
    {"isGenerationHintFlag", LuaMember(kIsHint), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#GenerationHintFlag\">GenerationHintFlag</a> property"},
    {"getGenerationHintValueMin", LuaMember(kGetHintMin), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#GenerationHintValueMin\">GenerationHintValueMin</a> property"},
    {"getGenerationHintValueMax", LuaMember(kGetHintMax), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#GenerationHintValueMax\">GenerationHintValueMax</a> property"},
    {"getNote", LuaMember(kGetNote), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Note\">Note</a> property"},
    {"setNote", LuaMember(kSetNote), kClass, "string", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Note\">Note</a> property"},
    {"getOrder", LuaMember(kGetOrder), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#Order\">Order</a> property"},
    {"setOrder", LuaMember(kSetOrder), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#Order\">Order</a> property"},
};

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaKLQuantifierSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaKLQuantifierSetting::OwnMethods() {
    return kMethods;
}

// The ranges and the Kendall flag start as the model makes them.
// @@luafnc: new
// @@luaname: pTaskKL;TaskKL;the KL task that gets the quantifier
// @@luaname: nKLQuantifierTypeCode;integer;quantifier type
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal
// @@luaname: nKLQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
COVLuaKLQuantifierSetting::COVLuaKLQuantifierSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaTaskKL* pTaskWrap = nullptr;
    COVTaskKL* pTask = nullptr;
    if (OVLuaTable::findKeyPtr(L, "pTaskKL", pTaskWrap, false) && pTaskWrap)
        pTask = pTaskWrap->GetTaskKL();
    if (!pTask)
        RaiseScriptError(L, "COVLuaKLQuantifierSetting::new - no TaskKL specified");
    constexpr const char* kPrefix = "COVKLQuantifierSetting::new";
    auto* pType = ReadCodeArgument(L, kPrefix, "nKLQuantifierTypeCode", &FindDBKLQuantifierType);
    auto* pCompareType = ReadCodeArgument(L, kPrefix, "nCompareTypeCode", &FindDBCompareType, kDefaultCompareType);
    auto* pValueType =
        ReadCodeArgument(L, kPrefix, "nKLQuantifierValueTypeCode", &FindDBKLQuantifierValueType, kDefaultValueType);
    const std::optional<double> threshold = ReadThresholdArgument(L, kPrefix);
    auto* pQuantifier = new COVKLQuantifierSettings(pTask, pType, pCompareType, pValueType, 0, ReadOrderArgument(L));
    // Stored as given: the tolerant comparison is for changes.
    if (threshold)
        pQuantifier->GetRecord()->m_dValuePar = *threshold;
    Attach(pQuantifier);
}

COVLuaKLQuantifierSetting::COVLuaKLQuantifierSetting(lua_State* L, COVKLQuantifierSettings* pQuantifier)
    : COVLuaOVWrap(L) {
    Attach(pQuantifier);
}

COVKLQuantifierSettings* COVLuaKLQuantifierSetting::GetQuantifier() const {
    return static_cast<COVKLQuantifierSettings*>(m_pObject);
}

int COVLuaKLQuantifierSetting::GetTaskKL(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetQuantifier()->GetTask());
    return 1;
}
