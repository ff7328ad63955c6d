#include "script/settings/OVLuaFTQuantifierSetting.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskFT.h"

#include <lua.h>

#include <optional>

namespace {

constexpr const char* kClass = COVLuaFTQuantifierSetting::kClassName;
constexpr char kThresholdValue[] = "ThresholdValue";
constexpr char kParamP[] = "ParamP";
constexpr char kParamAlfa[] = "ParamAlfa";
constexpr char kParamBeta[] = "ParamBeta";
constexpr char kParamDelta[] = "ParamDelta";
constexpr char kParamRelativ[] = "ParamRelativ";
constexpr char kParamBASECEILAbs[] = "ParamBASECEILAbs";
constexpr char kParamBASECEILRel[] = "ParamBASECEILRel";
constexpr char kOrder[] = "Order";
constexpr char kNote[] = "Note";
constexpr char kQuantifierType[] = "FTQuantifierType";
constexpr char kCompareType[] = "CompareType";
constexpr char kValueType[] = "FTQuantifierValueType";
constexpr int kDefaultCompareType = 5;
constexpr int kDefaultValueType = 4;

const COVFTQuantifierSettings& QuantifierOf(const CDBWrap& quantifier) {
    return static_cast<const COVFTQuantifierSettings&>(quantifier);
}
const CDBObjectList* QuantifierTypeRow(const CDBWrap& quantifier) {
    return QuantifierOf(quantifier).GetRecord()->m_pQuantifierType;
}
const CDBObjectList* CompareTypeRow(const CDBWrap& quantifier) {
    return QuantifierOf(quantifier).GetRecord()->m_pCompareType;
}
const CDBObjectList* ValueTypeRow(const CDBWrap& quantifier) {
    return QuantifierOf(quantifier).GetRecord()->m_pValueType;
}
double Threshold(const CDBWrap& quantifier) {
    return QuantifierOf(quantifier).GetThreshold();
}

COVTask* TaskOfRecord(const CDBTask* pRecord) {
    return pRecord ? static_cast<COVTask*>(g_OVMetabase.GetAllTasks().FindID(pRecord->GetID())) : nullptr;
}

// The threshold and the parameters are finite numbers: a run compares values with them and counts rows from them.
using W = COVLuaFTQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBFTQuantifierSettings;
using M = COVFTQuantifierSettings;
constexpr auto kGetThreshold = &Wrap::GetValue<&Threshold>;
constexpr auto kSetThreshold = &Wrap::SetFiniteDouble<&M::SetThreshold, kThresholdValue>;
constexpr auto kGetParamP = &Wrap::GetValue<&R::m_dParamP>;
constexpr auto kSetParamP = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamP>, kParamP>;
constexpr auto kGetParamAlfa = &Wrap::GetValue<&R::m_dParamAlfa>;
constexpr auto kSetParamAlfa = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamAlfa>, kParamAlfa>;
constexpr auto kGetParamBeta = &Wrap::GetValue<&R::m_dParamBeta>;
constexpr auto kSetParamBeta = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamBeta>, kParamBeta>;
constexpr auto kGetParamDelta = &Wrap::GetValue<&R::m_dParamDelta>;
constexpr auto kSetParamDelta = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamDelta>, kParamDelta>;
constexpr auto kIsRelative = &Wrap::GetValue<&R::m_bParamRelativ>;
constexpr auto kSetRelative = &Wrap::SetBool<&M::SetRelativeFlag, kParamRelativ>;
constexpr auto kSetBASECEILAbs = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamAlfa>, kParamBASECEILAbs>;
constexpr auto kSetBASECEILRel = &Wrap::SetFiniteDouble<&WriteField<&R::m_dParamBeta>, kParamBASECEILRel>;
constexpr auto kIsHint = &Wrap::GetValue<&R::m_bGenerationInfoFlag>;
constexpr auto kGetHintMin = &Wrap::GetValue<&R::m_dGenerationInfoValueMin>;
constexpr auto kGetHintMax = &Wrap::GetValue<&R::m_dGenerationInfoValueMax>;
constexpr auto kGetOrder = &Wrap::GetValue<&R::m_nOrd>;
constexpr auto kSetOrder = &Wrap::SetInteger<&M::SetSettingsOrder, kOrder>;
constexpr auto kGetNote = &Wrap::GetValue<&R::m_strNotice>;
constexpr auto kSetNote = &Wrap::SetText<&WriteField<&R::m_strNotice>, kNote>;

const COVLuaBind::SPropertyRefType kProperties[] = {
    {"ThresholdValue", LuaMember(kGetThreshold), LuaMember(kSetThreshold), kClass, "float",
     "Threshold the value of the quantifier is compared with; kept in the parameter its type uses"},
    {"ParamP", LuaMember(kGetParamP), LuaMember(kSetParamP), kClass, "float", "The p parameter"},
    {"ParamAlpha", LuaMember(kGetParamAlfa), LuaMember(kSetParamAlfa), kClass, "float", "The alpha parameter"},
    {"ParamBeta", LuaMember(kGetParamBeta), LuaMember(kSetParamBeta), kClass, "float", "The beta parameter"},
    {"ParamDelta", LuaMember(kGetParamDelta), LuaMember(kSetParamDelta), kClass, "float", "The delta parameter"},
    {"ParamBASECEILRelativeFlag", LuaMember(kIsRelative), LuaMember(kSetRelative), kClass, "boolean",
     "The threshold of BASE and CEIL is relative (ParamBASECEILRel), else absolute (ParamBASECEILAbs)"},
    {"ParamBASECEILAbs", LuaMember(kGetParamAlfa), LuaMember(kSetBASECEILAbs), kClass, "float",
     "Absolute threshold of BASE and CEIL (the same value as ParamAlpha)"},
    {"ParamBASECEILRel", LuaMember(kGetParamBeta), LuaMember(kSetBASECEILRel), kClass, "float",
     "Relative threshold of BASE and CEIL in percent (the same value as ParamBeta)"},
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
    {"getTaskFT", LuaMember(&W::GetTaskFT), kClass, nullptr, nullptr, "<a href=\"TaskFT.html\">TaskFT</a>", nullptr,
     "Returns the task the quantifier belongs to"},
    {"getFTQuantifierTypeCode", LuaMember(&Wrap::GetCode<&QuantifierTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the <a href=\"codes.html#FTQuantifierType\">quantifier type</a>"},
    {"getFTQuantifierTypeName", LuaMember(&Wrap::GetCode<&QuantifierTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the <a href=\"codes.html#FTQuantifierType\">quantifier type</a>"},
    {"getFTQuantifierTypeKey", LuaMember(&Wrap::GetCode<&QuantifierTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the <a href=\"codes.html#FTQuantifierType\">quantifier type</a>"},
    {"setFTQuantifierTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetQuantifierType, &FindDBFTQuantifierTypeInMainMetabase, kQuantifierType>), kClass,
     "integer", nullptr, nullptr, nullptr, "Sets the <a href=\"codes.html#FTQuantifierType\">quantifier type</a>"},
    {"getCompareTypeCode", LuaMember(&Wrap::GetCode<&CompareTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeName", LuaMember(&Wrap::GetCode<&CompareTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getCompareTypeKey", LuaMember(&Wrap::GetCode<&CompareTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"setCompareTypeCode", LuaMember(&Wrap::SetCode<&M::SetCompareType, &FindDBCompareType, kCompareType>), kClass,
     "integer", nullptr, nullptr, nullptr,
     "Sets the <a href=\"codes.html#CompareType\">comparison with the threshold</a>"},
    {"getFTQuantifierValueTypeCode", LuaMember(&Wrap::GetCode<&ValueTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr,
     "Returns the code of the <a href=\"codes.html#FTQuantifierValueType\">kind of the threshold</a>"},
    {"getFTQuantifierValueTypeName", LuaMember(&Wrap::GetCode<&ValueTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr,
     "Returns the name of the <a href=\"codes.html#FTQuantifierValueType\">kind of the threshold</a>"},
    {"getFTQuantifierValueTypeKey", LuaMember(&Wrap::GetCode<&ValueTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr,
     "Returns the unique key of the <a href=\"codes.html#FTQuantifierValueType\">kind of the threshold</a>"},
    {"setFTQuantifierValueTypeCode",
     LuaMember(&Wrap::SetCode<&M::SetValueType, &FindDBFTQuantifierValueType, kValueType>), kClass, "integer", nullptr,
     nullptr, nullptr, "Sets the <a href=\"codes.html#FTQuantifierValueType\">kind of the threshold</a>"},
    {"getThresholdValue", LuaMember(kGetThreshold), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"setThresholdValue", LuaMember(kSetThreshold), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ThresholdValue\">ThresholdValue</a> property"},
    {"getParamP", LuaMember(kGetParamP), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamP\">ParamP</a> property"},
    {"setParamP", LuaMember(kSetParamP), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamP\">ParamP</a> property"},
    {"getParamAlpha", LuaMember(kGetParamAlfa), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamAlpha\">ParamAlpha</a> property"},
    {"setParamAlpha", LuaMember(kSetParamAlfa), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamAlpha\">ParamAlpha</a> property"},
    {"getParamBeta", LuaMember(kGetParamBeta), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamBeta\">ParamBeta</a> property"},
    {"setParamBeta", LuaMember(kSetParamBeta), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamBeta\">ParamBeta</a> property"},
    {"getParamDelta", LuaMember(kGetParamDelta), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamDelta\">ParamDelta</a> property"},
    {"setParamDelta", LuaMember(kSetParamDelta), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamDelta\">ParamDelta</a> property"},
    {"isParamBASECEILRelativeFlag", LuaMember(kIsRelative), kClass, nullptr, nullptr, "boolean", nullptr,
     "Returns the value of <a href=\"#ParamBASECEILRelativeFlag\">ParamBASECEILRelativeFlag</a> property"},
    {"setParamBASECEILRelativeFlag", LuaMember(kSetRelative), kClass, "boolean", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamBASECEILRelativeFlag\">ParamBASECEILRelativeFlag</a> property"},
    {"getParamBASECEILAbs", LuaMember(kGetParamAlfa), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamBASECEILAbs\">ParamBASECEILAbs</a> property"},
    {"setParamBASECEILAbs", LuaMember(kSetBASECEILAbs), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamBASECEILAbs\">ParamBASECEILAbs</a> property"},
    {"getParamBASECEILRel", LuaMember(kGetParamBeta), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ParamBASECEILRel\">ParamBASECEILRel</a> property"},
    {"setParamBASECEILRel", LuaMember(kSetBASECEILRel), kClass, "float", nullptr, nullptr, nullptr,
     "Sets the value of <a href=\"#ParamBASECEILRel\">ParamBASECEILRel</a> property"},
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

std::span<const COVLuaBind::SPropertyRefType> COVLuaFTQuantifierSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTQuantifierSetting::OwnMethods() {
    return kMethods;
}

// The type change's rule (BASE and CEIL force their comparison) is not applied here: the compare type is the one
// read. A threshold is stored by the threshold rule, which for BASE and CEIL makes it absolute.
// @@luafnc: new
// @@luaname: pTaskFT;TaskFT;the 4ft task that gets the quantifier
// @@luaname: nFTQuantifierTypeCode;integer;quantifier type
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal
// @@luaname: nFTQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
COVLuaFTQuantifierSetting::COVLuaFTQuantifierSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVLuaTaskFT* pTaskWrap = nullptr;
    COVTask4ft* pTask = nullptr;
    if (OVLuaTable::findKeyPtr(L, "pTaskFT", pTaskWrap, false) && pTaskWrap)
        pTask = pTaskWrap->GetTask4ft();
    if (!pTask)
        RaiseScriptError(L, "COVLuaFTQuantifierSetting::new - no TaskFT specified");
    constexpr const char* kPrefix = "COVFTQuantifierSetting::new";
    auto* pType = ReadCodeArgument(L, kPrefix, "nFTQuantifierTypeCode", &FindDBFTQuantifierTypeInMainMetabase);
    auto* pCompareType = ReadCodeArgument(L, kPrefix, "nCompareTypeCode", &FindDBCompareType, kDefaultCompareType);
    auto* pValueType =
        ReadCodeArgument(L, kPrefix, "nFTQuantifierValueTypeCode", &FindDBFTQuantifierValueType, kDefaultValueType);
    const std::optional<double> threshold = ReadThresholdArgument(L, kPrefix);
    auto* pQuantifier = new COVFTQuantifierSettings(&pTask->GetQuantifiers(), pTask->GetRecord(), pType, pCompareType,
                                                    pValueType, 0, ReadOrderArgument(L));
    if (threshold)
        pQuantifier->SetThreshold(*threshold);
    Attach(pQuantifier);
}

COVLuaFTQuantifierSetting::COVLuaFTQuantifierSetting(lua_State* L, COVFTQuantifierSettings* pQuantifier)
    : COVLuaOVWrap(L) {
    Attach(pQuantifier);
}

COVFTQuantifierSettings* COVLuaFTQuantifierSetting::GetQuantifier() const {
    return static_cast<COVFTQuantifierSettings*>(m_pObject);
}

// The quantifier does not point to its task's model object: the task is the one whose record it names.
int COVLuaFTQuantifierSetting::GetTaskFT(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, TaskOfRecord(GetQuantifier()->GetRecord()->m_pTask));
    return 1;
}
