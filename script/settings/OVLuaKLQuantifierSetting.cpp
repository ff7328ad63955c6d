#include "script/settings/OVLuaKLQuantifierSetting.h"

#include "model/tasks/OVKLQuantifierSettings.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBKLSettings.h"
#include "script/settings/QuantifierSettingRows.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTaskKL.h"

#include <optional>

namespace {

constexpr char kFromRow[] = "FromRow";
constexpr char kToRow[] = "ToRow";
constexpr char kKendallFlag[] = "KendallTauBAbsValueFlag";
constexpr char kKendall[] = "KendalAbsValueTauB";
constexpr char kQuantifierType[] = "KLQuantifierType";
constexpr char kValueType[] = "KLQuantifierValueType";
constexpr int kDefaultCompareType = 5;
constexpr int kDefaultValueType = 4;

using W = COVLuaKLQuantifierSetting;
using Wrap = COVLuaOVWrap;
using R = CDBKLQuantifierSettings;
using M = COVKLQuantifierSettings;
using Rows = CQuantifierSettingRows<W, R, M>;
using Hints = CQuantifierHintRows<W, R>;
using FromRow =
    CPropertyRows<W, kFromRow, &Wrap::GetValue<&R::m_nFromRow>, &Wrap::SetInteger<&M::SetFromRow, kFromRow>>;
using ToRow = CPropertyRows<W, kToRow, &Wrap::GetValue<&R::m_nToRow>, &Wrap::SetInteger<&M::SetToRow, kToRow>>;
using Range = CQuantifierColumnRangeRows<W, R, M>;
// The threshold is a finite number: a run compares the table's statistic with it.
using Threshold = Rows::Threshold<&Wrap::GetValue<&R::m_dValuePar>,
                                  &Wrap::SetFiniteDouble<&M::SetValue, QuantifierRowTexts::kThresholdValue>>;
using Kendall = CPropertyRows<W, kKendallFlag, &Wrap::GetValue<&R::m_bKendalAbsValueTauB>,
                              &Wrap::SetBool<&M::SetKendalAbsValueTauB, kKendall>>;

const auto kProperties = JoinRows<COVLuaBind::SPropertyRefType>(
    FromRow::Property("integer", "First row of the range; a negative number is a relative position in percent"),
    ToRow::Property("integer", "Last row of the range; a negative number is a relative position in percent"),
    Range::FromCol::Property("integer", "First column of the range; a negative number is a relative position in "
                                        "percent"),
    Range::ToCol::Property("integer", "Last column of the range; a negative number is a relative position in "
                                      "percent"),
    Range::RangeRel::Property("boolean", "The range of columns is relative (FromCol or ToCol is negative)"),
    Threshold::Property("float", Rows::kThresholdText),
    Kendall::Property("boolean", "Kendall's tau-b is taken as its absolute value"), Hints::Properties(),
    Rows::OrderNoteProperties());

const auto kMethods = JoinRows<COVLuaBind::SMethodRefType>(
    COVLuaBind::SMethodRefType{"getTaskKL", LuaMember(&W::GetTaskKL), W::kClassName, nullptr, nullptr,
                               "<a href=\"TaskKL.html\">TaskKL</a>", nullptr,
                               "Returns the task the quantifier belongs to"},
    Rows::QuantifierTypeMethods<kQuantifierType, &M::SetQuantifierType, &FindDBKLQuantifierType>(),
    FromRow::Methods("integer"), ToRow::Methods("integer"), Range::FromCol::Methods("integer"),
    Range::ToCol::Methods("integer"), Rows::CompareTypeMethods<&M::SetCompareType>(), Threshold::Methods("float"),
    Rows::ValueTypeMethods<kValueType, &M::SetValueType, &FindDBKLQuantifierValueType>(), Kendall::Methods("boolean"),
    Hints::Methods(), Rows::NoteOrderMethods());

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
    COVTaskKL* pTask = ReadTaskArgument(L, "pTaskKL", &COVLuaTaskKL::GetTaskKL,
                                        "COVLuaKLQuantifierSetting::new - no TaskKL specified");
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
