/*
 * Gives Lua scripts one quantifier of a CF task to create, read and change. Two constant tables
 * describe the script members, joined from row templates that are parameterised with this wrapper,
 * the database record and the model class. Values are read from fields of the record, while the
 * setters named here are member functions of the model. The script constructor reads its
 * arguments, makes a model object and attaches it, and the other constructor attaches a quantifier
 * that exists already. Later calls reach the attached object through GetQuantifier.
 */
#include "script/settings/OVLuaCFQuantifierSetting.h"

#include "model/tasks/OVCFQuantifierSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBCFSettings.h"
#include "script/settings/QuantifierSettingRows.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskCF.h"

#include <optional>

namespace {

// These names are arrays because each is passed as a template argument, which a string literal
// cannot be. The property row is keyed by this one, while its setter is given kStepsConsecutive.
constexpr char kStepsConsecutiveFlag[] = "StepsConsecutiveFlag";
constexpr char kStepsConsecutive[] = "StepsConsecutive";
constexpr char kStepSize[] = "StepSize";
constexpr char kQuantifierType[] = "CFQuantifierType";
constexpr char kHistogramValueType[] = "CFQuantifierHistogramValueType";
constexpr char kHistogramNoun[] = "scaling of the histogram";
constexpr char kValueType[] = "CFQuantifierValueType";
constexpr char kStepCountType[] = "CFQuantifierStepCountType";
constexpr char kStepCountNoun[] = "units of the step count";
constexpr char kStepSizeType[] = "CFQuantifierStepSizeType";
constexpr char kStepSizeNoun[] = "units of the minimal step size";
// Codes used when a script leaves out the comparison or the kind of threshold. The quantifier type
// has no such fallback.
constexpr int kDefaultCompareType = 5;
constexpr int kDefaultValueType = 4;

using W = COVLuaCFQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBCFQuantifierSettings;
using M = COVCFQuantifierSettings;
using Rows = CQuantifierSettingRows<W, R, M>;
using Hints = CQuantifierHintRows<W, R>;
using Range = CQuantifierColumnRangeRows<W, R, M>;
// The threshold is a finite number: a run compares the histogram's characteristic with it.
using Threshold = Rows::Threshold<&Wrap::GetValue<&R::m_dValuePar>,
                                  &Wrap::SetFiniteDouble<&M::SetValue, QuantifierRowTexts::kThresholdValue>>;
using Consecutive = CPropertyRows<W, kStepsConsecutiveFlag, &Wrap::GetValue<&R::m_bStepsConsecutiveFlag>,
                                  &Wrap::SetBool<&M::SetStepsConsecutive, kStepsConsecutive>>;
using StepSize =
    CPropertyRows<W, kStepSize, &Wrap::GetValue<&R::m_dStepSize>, &Wrap::SetDouble<&M::SetStepSize, kStepSize>>;

// The span handed out by OwnProperties points into this object, so it has to stay at namespace
// scope. Range::RangeRel is joined here only as a property; kMethods takes no rows from it.
const auto kProperties = JoinRows<COVLuaBind::SPropertyRefType>(
    Range::FromCol::Property("integer", "First histogram column of the range; a negative number is a relative "
                                        "position in percent"),
    Range::ToCol::Property("integer", "Last histogram column of the range; a negative number is a relative "
                                      "position in percent"),
    Range::RangeRel::Property("boolean", "The range of columns is relative (ToCol is negative)"),
    Threshold::Property("float", Rows::kThresholdText),
    Consecutive::Property("boolean", "The threshold applies to the longest uninterrupted sequence of steps"),
    StepSize::Property("float", "Minimal size of a step"), Hints::Properties(), Rows::OrderNoteProperties());

// The coded choices, such as the histogram scaling or the units of the step count, are joined as
// methods and not as properties. Each CodeMethodRows ties a code name to the accessor of the
// record's row, the model's setter and the lookup from code to row, so these arguments must be
// changed together.
const auto kMethods = JoinRows<COVLuaBind::SMethodRefType>(
    COVLuaBind::SMethodRefType{"getTaskCF", LuaMember(&W::GetTaskCF), W::kClassName, nullptr, nullptr,
                               "<a href=\"TaskCF.html\">TaskCF</a>", nullptr,
                               "Returns the task the quantifier belongs to"},
    Rows::QuantifierTypeMethods<kQuantifierType, &M::SetQuantifierType, &FindDBCFQuantifierType>(),
    CodeMethodRows<W, kHistogramValueType, kHistogramNoun, &CodeRowOf<&R::m_pHistogramValueType>,
                   &M::SetHistogramValueType, &FindDBCFQuantifierHistogramValueType>(),
    Range::FromCol::Methods("integer"), Range::ToCol::Methods("integer"),
    Rows::CompareTypeMethods<&M::SetCompareType>(), Threshold::Methods("float"),
    Rows::ValueTypeMethods<kValueType, &M::SetValueType, &FindDBCFQuantifierValueType>(),
    CodeMethodRows<W, kStepCountType, kStepCountNoun, &CodeRowOf<&R::m_pStepCountType>, &M::SetStepCountType,
                   &FindDBCFQuantifierStepCountType>(),
    StepSize::Methods("float"), Consecutive::Methods("boolean"),
    CodeMethodRows<W, kStepSizeType, kStepSizeNoun, &CodeRowOf<&R::m_pStepSizeType>, &M::SetStepSizeType,
                   &FindDBCFQuantifierStepSizeType>(),
    Hints::Methods(), Rows::NoteOrderMethods());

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
    // The task, the codes and the threshold are read before the model object is made, so an error
    // raised by one of them comes before any quantifier exists.
    COVTaskCF* pTask = ReadTaskArgument(L, "pTaskCF", &COVLuaTaskCF::GetTaskCF,
                                        "COVLuaCFQuantifierSetting::new - no TaskCF specified");
    constexpr const char* kPrefix = "COVCFQuantifierSetting::new";
    auto* pType = ReadCodeArgument(L, kPrefix, "nCFQuantifierTypeCode", &FindDBCFQuantifierType);
    auto* pCompareType = ReadCodeArgument(L, kPrefix, "nCompareTypeCode", &FindDBCompareType, kDefaultCompareType);
    auto* pValueType =
        ReadCodeArgument(L, kPrefix, "nCFQuantifierValueTypeCode", &FindDBCFQuantifierValueType, kDefaultValueType);
    // An empty optional differs from a threshold of 0: a given 0 is written to the record below,
    // while a missing argument leaves the value that the model's constructor put there.
    const std::optional<double> threshold = ReadThresholdArgument(L, kPrefix);
    auto* pQuantifier = new COVCFQuantifierSettings(pTask, pType, pCompareType, pValueType, 0, ReadOrderArgument(L));
    // Stored as given: the tolerant comparison is for changes.
    if (threshold)
        pQuantifier->GetRecord()->m_dValuePar = *threshold;
    // Attached last, when the threshold is already in the record.
    Attach(pQuantifier);
}

// Wraps a quantifier the caller already has: no script arguments are read and no model object is
// made.
COVLuaCFQuantifierSetting::COVLuaCFQuantifierSetting(lua_State* L, COVCFQuantifierSettings* pQuantifier)
    : COVLuaOVWrap(L) {
    Attach(pQuantifier);
}

// The cast is unchecked and relies on both constructors attaching a COVCFQuantifierSettings. It
// needs the complete class, which the header only declares.
COVCFQuantifierSettings* COVLuaCFQuantifierSetting::GetQuantifier() const {
    return static_cast<COVCFQuantifierSettings*>(m_pObject);
}

// The validity check must come before GetQuantifier is dereferenced. The returned 1 tells Lua that
// one result is on the stack.
int COVLuaCFQuantifierSetting::GetTaskCF(lua_State* L) {
    CheckValid(L);
    COVLuaTask::Push(L, GetQuantifier()->GetTask());
    return 1;
}
