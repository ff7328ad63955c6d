#include "script/settings/OVLuaCFQuantifierSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/tasks/OVCFQuantifierSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBCFSettings.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskCF.h"

#include <lua.h>

#include <optional>

namespace {

constexpr const char* kClass = COVLuaCFQuantifierSetting::kClassName;
constexpr char kFromCol[] = "FromCol";
constexpr char kToCol[] = "ToCol";
constexpr char kThresholdValue[] = "ThresholdValue";
constexpr char kStepsConsecutive[] = "StepsConsecutive";
constexpr char kStepSize[] = "StepSize";
constexpr char kOrder[] = "Order";
constexpr char kNote[] = "Note";
constexpr char kQuantifierType[] = "CFQuantifierType";
constexpr char kHistogramValueType[] = "CFQuantifierHistogramValueType";
constexpr char kCompareType[] = "CompareType";
constexpr char kValueType[] = "CFQuantifierValueType";
constexpr char kStepCountType[] = "CFQuantifierStepCountType";
constexpr char kStepSizeType[] = "CFQuantifierStepSizeType";
constexpr int kDefaultCompareType = 5;
constexpr int kDefaultValueType = 4;

bool IsRangeRelative(const CDBWrap& quantifier) {
    return static_cast<const COVCFQuantifierSettings&>(quantifier).GetRecord()->IsRangeRelative();
}

// The threshold is a finite number: a run compares the histogram's characteristic with it.
using W = COVLuaCFQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBCFQuantifierSettings;
using M = COVCFQuantifierSettings;
constexpr auto kGetFromCol = &Wrap::GetValue<&R::m_nFromCol>;
constexpr auto kSetFromCol = &Wrap::SetInteger<&M::SetFromCol, kFromCol>;
constexpr auto kGetToCol = &Wrap::GetValue<&R::m_nToCol>;
constexpr auto kSetToCol = &Wrap::SetInteger<&M::SetToCol, kToCol>;
constexpr auto kGetThreshold = &Wrap::GetValue<&R::m_dValuePar>;
constexpr auto kSetThreshold = &Wrap::SetFiniteDouble<&M::SetValue, kThresholdValue>;
constexpr auto kIsConsecutive = &Wrap::GetValue<&R::m_bStepsConsecutiveFlag>;
constexpr auto kSetConsecutive = &Wrap::SetBool<&M::SetStepsConsecutive, kStepsConsecutive>;
constexpr auto kGetStepSize = &Wrap::GetValue<&R::m_dStepSize>;
constexpr auto kSetStepSize = &Wrap::SetDouble<&M::SetStepSize, kStepSize>;
constexpr auto kIsHint = &Wrap::GetValue<&R::m_bGenerationInfoFlag>;
constexpr auto kGetHintMin = &Wrap::GetValue<&R::m_dGenerationInfoValueMin>;
constexpr auto kGetHintMax = &Wrap::GetValue<&R::m_dGenerationInfoValueMax>;
constexpr auto kGetOrder = &Wrap::GetValue<&R::m_nOrd>;
constexpr auto kSetOrder = &Wrap::SetInteger<&M::SetSettingsOrder, kOrder>;
constexpr auto kGetNote = &Wrap::GetValue<&R::m_strNotice>;
constexpr auto kSetNote = &Wrap::SetText<&WriteField<&R::m_strNotice>, kNote>;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FromCol", LuaMember(kGetFromCol), LuaMember(kSetFromCol), kClass, "integer",
     "First histogram column of the range; a negative number is a relative position in percent"},
    {"ToCol", LuaMember(kGetToCol), LuaMember(kSetToCol), kClass, "integer",
     "Last histogram column of the range; a negative number is a relative position in percent"},
    {"RangeRelFlag", LuaMember(&Wrap::GetValue<&IsRangeRelative>), nullptr, kClass, "boolean",
     "The range of columns is relative (ToCol is negative)"},
    {"ThresholdValue", LuaMember(kGetThreshold), LuaMember(kSetThreshold), kClass, "float",
     "Threshold the value of the quantifier is compared with"},
    {"StepsConsecutiveFlag", LuaMember(kIsConsecutive), LuaMember(kSetConsecutive), kClass, "boolean",
     "The threshold applies to the longest uninterrupted sequence of steps"},
    {"StepSize", LuaMember(kGetStepSize), LuaMember(kSetStepSize), kClass, "float", "Minimal size of a step"},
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
    {"getTaskCF", LuaMember(&W::GetTaskCF), kClass, nullptr, nullptr, "<a href=\"TaskCF.html\">TaskCF</a>", nullptr,
     "Returns the task the quantifier belongs to"},
    {"getCFQuantifierTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pQuantifierType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CFQuantifierType\">quantifier type</a>"},
    {"getCFQuantifierTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pQuantifierType>, Wrap::CodeName>), kClass,
     nullptr, nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CFQuantifierType\">quantifier type</a>"},
    {"getCFQuantifierTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pQuantifierType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CFQuantifierType\">quantifier type</a>"},
    {"setCFQuantifierTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetQuantifierType, &FindDBCFQuantifierType, kQuantifierType>), kClass, "integer",
     nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#CFQuantifierType\">quantifier type</a>"},
    {"getCFQuantifierHistogramValueTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pHistogramValueType>, Wrap::CodeID>), kClass,
     nullptr, nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CFQuantifierHistogramValueType\">scaling of the histogram</a>"},
    {"getCFQuantifierHistogramValueTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pHistogramValueType>, Wrap::CodeName>), kClass,
     nullptr, nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CFQuantifierHistogramValueType\">scaling of the histogram</a>"},
    {"getCFQuantifierHistogramValueTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pHistogramValueType>, Wrap::CodeKey>), kClass,
     nullptr, nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CFQuantifierHistogramValueType\">scaling of the "
     "histogram</a>"},
    {"setCFQuantifierHistogramValueTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetHistogramValueType, &FindDBCFQuantifierHistogramValueType, kHistogramValueType>),
     kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CFQuantifierHistogramValueType\">scaling of the histogram</a>"},
    {"getFromCol", LuaMember(kGetFromCol), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FromCol\">FromCol</a> property"},
    {"setFromCol", LuaMember(kSetFromCol), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#FromCol\">FromCol</a> property"},
    {"getToCol", LuaMember(kGetToCol), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#ToCol\">ToCol</a> property"},
    {"setToCol", LuaMember(kSetToCol), kClass, "integer", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ToCol\">ToCol</a> property"},
    {"getCompareTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pCompareType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pCompareType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pCompareType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"setCompareTypeCode", LuaMember(&Wrap::SetCode<&M::SetCompareType, &FindDBCompareType, kCompareType>), kClass,
     "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getThresholdValue", LuaMember(kGetThreshold), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"setThresholdValue", LuaMember(kSetThreshold), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"getCFQuantifierValueTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pValueType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CFQuantifierValueType\">kind of the threshold</a>"},
    {"getCFQuantifierValueTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pValueType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CFQuantifierValueType\">kind of the threshold</a>"},
    {"getCFQuantifierValueTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pValueType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CFQuantifierValueType\">kind of the threshold</a>"},
    {"setCFQuantifierValueTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetValueType, &FindDBCFQuantifierValueType, kValueType>), kClass, "integer", nullptr,
     nullptr, nullptr, "Sets the <a href=\"codes.html#CFQuantifierValueType\">kind of the threshold</a>"},
    {"getCFQuantifierStepCountTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepCountType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CFQuantifierStepCountType\">units of the step count</a>"},
    {"getCFQuantifierStepCountTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepCountType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CFQuantifierStepCountType\">units of the step count</a>"},
    {"getCFQuantifierStepCountTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepCountType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CFQuantifierStepCountType\">units of the step count</a>"},
    {"setCFQuantifierStepCountTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetStepCountType, &FindDBCFQuantifierStepCountType, kStepCountType>), kClass,
     "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CFQuantifierStepCountType\">units of the step count</a>"},
    {"getStepSize", LuaMember(kGetStepSize), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#StepSize\">StepSize</a> property"},
    {"setStepSize", LuaMember(kSetStepSize), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#StepSize\">StepSize</a> property"},
    {"isStepsConsecutiveFlag", LuaMember(kIsConsecutive), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#StepsConsecutiveFlag\">StepsConsecutiveFlag</a> property"},
    {"setStepsConsecutiveFlag", LuaMember(kSetConsecutive), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#StepsConsecutiveFlag\">StepsConsecutiveFlag</a> property"},
    {"getCFQuantifierStepSizeTypeCode",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepSizeType>, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CFQuantifierStepSizeType\">units of the minimal step size</a>"},
    {"getCFQuantifierStepSizeTypeName",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepSizeType>, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the name of the <a href=\"codes.html#CFQuantifierStepSizeType\">units of the minimal step size</a>"},
    {"getCFQuantifierStepSizeTypeKey",
     LuaMember(&Wrap::GetCode<&CodeRowOf<&CDBCFQuantifierSettings::m_pStepSizeType>, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#CFQuantifierStepSizeType\">units of the minimal step "
     "size</a>"},
    {"setCFQuantifierStepSizeTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetStepSizeType, &FindDBCFQuantifierStepSizeType, kStepSizeType>), kClass, "integer",
     nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CFQuantifierStepSizeType\">units of the minimal step size</a>"},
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

std::span<const COVLuaBind::SPropertyRefType> COVLuaCFQuantifierSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaCFQuantifierSetting::OwnMethods() {
    return kMethods;
}

// The histogram scaling, the range and the steps start as the model makes them.
// @@luafnc: new
// @@luaname: pTaskCF;TaskCF;the CF task that gets the quantifier
// @@luaname: nCFQuantifierTypeCode;integer;quantifier type
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal
// @@luaname: nCFQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
COVLuaCFQuantifierSetting::COVLuaCFQuantifierSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaTaskCF* pTaskWrap = nullptr;
    COVTaskCF* pTask = nullptr;
    if (OVLuaTable::findKeyPtr(L, "pTaskCF", pTaskWrap, false) && pTaskWrap)
        pTask = pTaskWrap->GetTaskCF();
    if (!pTask)
        RaiseScriptError(L, "COVLuaCFQuantifierSetting::new - no TaskCF specified");
    constexpr const char* kPrefix = "COVCFQuantifierSetting::new";
    auto* pType = ReadCodeArgument(L, kPrefix, "nCFQuantifierTypeCode", &FindDBCFQuantifierType);
    auto* pCompareType = ReadCodeArgument(L, kPrefix, "nCompareTypeCode", &FindDBCompareType, kDefaultCompareType);
    auto* pValueType =
        ReadCodeArgument(L, kPrefix, "nCFQuantifierValueTypeCode", &FindDBCFQuantifierValueType, kDefaultValueType);
    const std::optional<double> threshold = ReadThresholdArgument(L, kPrefix);
    auto* pQuantifier = new COVCFQuantifierSettings(pTask, pType, pCompareType, pValueType, 0, ReadOrderArgument(L));
    // Stored as given: the tolerant comparison is for changes.
    if (threshold)
        pQuantifier->GetRecord()->m_dValuePar = *threshold;
    Attach(pQuantifier);
}

COVLuaCFQuantifierSetting::COVLuaCFQuantifierSetting(lua_State* L, COVCFQuantifierSettings* pQuantifier)
    : COVLuaOVWrap(L) {
    Attach(pQuantifier);
}

COVCFQuantifierSettings* COVLuaCFQuantifierSetting::GetQuantifier() const {
    return static_cast<COVCFQuantifierSettings*>(m_pObject);
}

int COVLuaCFQuantifierSetting::GetTaskCF(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetQuantifier()->GetTask());
    return 1;
}
