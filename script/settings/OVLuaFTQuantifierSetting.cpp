#include "script/settings/OVLuaFTQuantifierSetting.h"

#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"
#include "script/settings/QuantifierSettingRows.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskFT.h"

#include <optional>

namespace {

constexpr char kParamP[] = "ParamP";
constexpr char kParamAlpha[] = "ParamAlpha";
constexpr char kParamAlfa[] = "ParamAlfa";
constexpr char kParamBeta[] = "ParamBeta";
constexpr char kParamDelta[] = "ParamDelta";
constexpr char kRelativeFlag[] = "ParamBASECEILRelativeFlag";
constexpr char kParamRelativ[] = "ParamRelativ";
constexpr char kParamBASECEILAbs[] = "ParamBASECEILAbs";
constexpr char kParamBASECEILRel[] = "ParamBASECEILRel";
constexpr char kQuantifierType[] = "FTQuantifierType";
constexpr char kValueType[] = "FTQuantifierValueType";
constexpr int kDefaultCompareType = 5;
// A ceiling keeps the rules at or below it, as a type change to it sets.
constexpr long kCeilType = 19;
constexpr int kCeilCompareType = 3;
constexpr int kDefaultValueType = 4;

double ThresholdOf(const CDBWrap& quantifier) {
    return static_cast<const COVFTQuantifierSettings&>(quantifier).GetThreshold();
}

COVTask* TaskOfRecord(const CDBTask* pRecord) {
    return pRecord ? static_cast<COVTask*>(g_OVMetabase.GetAllTasks().FindID(pRecord->GetID())) : nullptr;
}

// The threshold and the parameters are finite numbers: a run compares values with them and counts rows from them.
using W = COVLuaFTQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBFTQuantifierSettings;
using M = COVFTQuantifierSettings;
using Rows = CQuantifierSettingRows<W, R, M>;
using Hints = CQuantifierHintRows<W, R>;
// A parameter written straight into its column; Trace names it in the trace.
template <const char* Name, auto Field, const char* Trace = Name>
using Param = CPropertyRows<W, Name, &Wrap::GetValue<Field>, &Wrap::SetFiniteDouble<&WriteField<Field>, Trace>>;
using Threshold = Rows::Threshold<&Wrap::GetValue<&ThresholdOf>,
                                  &Wrap::SetFiniteDouble<&M::SetThreshold, QuantifierRowTexts::kThresholdValue>>;
using ParamP = Param<kParamP, &R::m_dParamP>;
using ParamAlpha = Param<kParamAlpha, &R::m_dParamAlfa, kParamAlfa>;
using ParamBeta = Param<kParamBeta, &R::m_dParamBeta>;
using ParamDelta = Param<kParamDelta, &R::m_dParamDelta>;
using Relative = CPropertyRows<W, kRelativeFlag, &Wrap::GetValue<&R::m_bParamRelativ>,
                               &Wrap::SetBool<&M::SetRelativeFlag, kParamRelativ>>;
using BASECEILAbs = Param<kParamBASECEILAbs, &R::m_dParamAlfa>;
using BASECEILRel = Param<kParamBASECEILRel, &R::m_dParamBeta>;

const auto kProperties = JoinRows<COVLuaBind::SPropertyRefType>(
    Threshold::Property("float", "Threshold the value of the quantifier is "
                                 "compared with; kept in the parameter its "
                                 "type uses"),
    ParamP::Property("float", "The p parameter"), ParamAlpha::Property("float", "The alpha parameter"),
    ParamBeta::Property("float", "The beta parameter"), ParamDelta::Property("float", "The delta parameter"),
    Relative::Property("boolean", "The threshold of BASE and CEIL is relative "
                                  "(ParamBASECEILRel), else absolute (ParamBASECEILAbs)"),
    BASECEILAbs::Property("float", "Absolute threshold of BASE and CEIL (the same value as ParamAlpha)"),
    BASECEILRel::Property("float", "Relative threshold of BASE and CEIL in "
                                   "percent (the same value as ParamBeta)"),
    Hints::Properties(), Rows::OrderNoteProperties());

const auto kMethods = JoinRows<COVLuaBind::SMethodRefType>(
    COVLuaBind::SMethodRefType{"getTaskFT", LuaMember(&W::GetTaskFT), W::kClassName, nullptr, nullptr,
                               "<a href=\"TaskFT.html\">TaskFT</a>", nullptr,
                               "Returns the task the quantifier belongs to"},
    Rows::QuantifierTypeMethods<kQuantifierType, &M::SetQuantifierType, &FindDBFTQuantifierTypeInMainMetabase>(),
    Rows::CompareTypeMethods<&M::SetCompareType>(),
    Rows::ValueTypeMethods<kValueType, &M::SetValueType, &FindDBFTQuantifierValueType>(), Threshold::Methods("float"),
    ParamP::Methods("float"), ParamAlpha::Methods("float"), ParamBeta::Methods("float"), ParamDelta::Methods("float"),
    Relative::Methods("boolean"), BASECEILAbs::Methods("float"), BASECEILRel::Methods("float"), Hints::Methods(),
    Rows::NoteOrderMethods());

} // namespace

std::span<const COVLuaBind::SPropertyRefType> COVLuaFTQuantifierSetting::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaFTQuantifierSetting::OwnMethods() {
    return kMethods;
}

// A compare type given is the one kept; without one the quantifier compares as a type change to its type sets
// (CEIL "<=", any other ">="). A threshold is stored by the threshold rule, which for BASE and CEIL makes it absolute.
// @@luafnc: new
// @@luaname: pTaskFT;TaskFT;the 4ft task that gets the quantifier
// @@luaname: nFTQuantifierTypeCode;integer;quantifier type
// @@luaname: nCompareTypeCode;integer;comparison of the value with the threshold;5: greater or equal (CEIL: 3, less or equal)
// @@luaname: nFTQuantifierValueTypeCode;integer;kind of the threshold;4: absolute
// @@luaname: dThresholdValue;float;the threshold;not set
// @@luaname: nOrder;integer;position among the quantifiers of the task;-1: after the last
COVLuaFTQuantifierSetting::COVLuaFTQuantifierSetting(lua_State* L) : COVLuaOVWrap(L) {
    COVTask4ft* pTask = ReadTaskArgument(L, "pTaskFT", &COVLuaTaskFT::GetTask4ft,
                                         "COVLuaFTQuantifierSetting::new - no TaskFT specified");
    constexpr const char* kPrefix = "COVFTQuantifierSetting::new";
    auto* pType = ReadCodeArgument(L, kPrefix, "nFTQuantifierTypeCode", &FindDBFTQuantifierTypeInMainMetabase);
    const int nDefaultCompareType =
        pType != nullptr && pType->GetID() == kCeilType ? kCeilCompareType : kDefaultCompareType;
    auto* pCompareType = ReadCodeArgument(L, kPrefix, "nCompareTypeCode", &FindDBCompareType, nDefaultCompareType);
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
