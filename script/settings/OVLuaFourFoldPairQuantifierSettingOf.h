#pragma once

// The operations of the quantifier classes of the two procedures that compare four-fold tables, included by the
// file of each class, which instantiates them with its traits.

#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "persist/tasks/DBTask.h"
#include "script/settings/OVLuaFourFoldPairQuantifierSetting.h"
#include "script/settings/QuantifierSettingRows.h"
#include "script/settings/SettingArguments.h"
#include "script/tasks/OVLuaTask.h"

#include <optional>

namespace FourFoldPairQuantifierRows {

inline constexpr char kValue[] = "Value";
inline constexpr char kPTask[] = "pTask";
inline constexpr char kGetTask[] = "getTask";
inline constexpr char kN[] = "n";
inline constexpr char kCode[] = "Code";
inline constexpr char kCOV[] = "COV";
inline constexpr char kCOVLua[] = "COVLua";
inline constexpr char kQuantifierType[] = "QuantifierType";
inline constexpr char kQuantifierValueType[] = "QuantifierValueType";
inline constexpr char kSettingNew[] = "QuantifierSetting::new";
inline constexpr char kNoTask[] = "QuantifierSetting::new - no Task";
inline constexpr char kSpecified[] = " specified";
inline constexpr char kLinkStart[] = "<a href=\"Task";
inline constexpr char kLinkMiddle[] = ".html\">Task";
inline constexpr char kLinkEnd[] = "</a>";
inline constexpr char kSourceNoun[] = "source the quantifier is evaluated on";
inline constexpr int kDefaultSourceType = 6;
// Of a measure of one table, which has no value at the default source: the table of absolute differences, whose
// a-frequency is the absolute difference of the two a-frequencies.
inline constexpr int kOneTableDefaultSourceType = 3;
inline constexpr int kDefaultCompareType = 5;
inline constexpr int kDefaultValueType = 4;

// The names and messages of a procedure, made from its label.
template <class Traits> struct CNames {
    static constexpr const char* kQuantifierTypeName = kJoinedText<Traits::kLabel, kQuantifierType>;
    static constexpr const char* kValueTypeName = kJoinedText<Traits::kLabel, kQuantifierValueType>;
    static constexpr const char* kTaskKey = kJoinedText<kPTask, Traits::kLabel>;
    static constexpr const char* kTypeKey = kJoinedText<kN, kQuantifierTypeName, kCode>;
    static constexpr const char* kSourceKey = kJoinedText<kN, Traits::kSourceType, kCode>;
    static constexpr const char* kValueKey = kJoinedText<kN, kValueTypeName, kCode>;
    static constexpr const char* kNoTaskText =
        kJoinedText<kCOVLua, Traits::kLabel, kNoTask, Traits::kLabel, kSpecified>;
    static constexpr const char* kPrefix = kJoinedText<kCOV, Traits::kLabel, kSettingNew>;
    static constexpr const char* kTaskGetter = kJoinedText<kGetTask, Traits::kLabel>;
    static constexpr const char* kTaskLink =
        kJoinedText<kLinkStart, Traits::kLabel, kLinkMiddle, Traits::kLabel, kLinkEnd>;
};

template <class Traits> struct CRows {
    using W = COVLuaFourFoldPairQuantifierSettingOf<Traits>;
    using Wrap = COVLuaOVWrap;
    using M = typename Traits::Model;
    using R = typename Traits::Record;
    using Shared = CQuantifierSettingRows<W, R, M>;
    using Names = CNames<Traits>;
    // The threshold is written into its column as it comes, but it is a finite number: a run compares with it.
    using Threshold = typename Shared::template Threshold<
        &Wrap::GetValue<&R::m_dValuePar>,
        &Wrap::SetFiniteDouble<&WriteField<&R::m_dValuePar>, kValue, QuantifierRowTexts::kThresholdValue>>;

    static std::vector<COVLuaBind::SPropertyRefType> Properties() {
        return JoinRows<COVLuaBind::SPropertyRefType>(Threshold::Property("float", Shared::kThresholdText),
                                                      Shared::OrderNoteProperties());
    }

    static std::vector<COVLuaBind::SMethodRefType> Methods() {
        return JoinRows<COVLuaBind::SMethodRefType>(
            COVLuaBind::SMethodRefType{Names::kTaskGetter, LuaMember(&W::GetTask), W::kClassName, nullptr, nullptr,
                                       Names::kTaskLink, nullptr, "Returns the task the quantifier belongs to"},
            Shared::template QuantifierTypeMethods<Names::kQuantifierTypeName, &M::SetQuantifierType,
                                                   Traits::kFindQuantifierType>(),
            CodeMethodRows<W, Traits::kSourceType, kSourceNoun, &CodeRowOf<&R::m_pSourceType>, Traits::kSetSourceType,
                           Traits::kFindSourceType>(),
            Shared::template CompareTypeMethods<&M::SetQuantifierCompareType>(),
            Shared::template ValueTypeMethods<Names::kValueTypeName, &M::SetQuantifierValueType,
                                              Traits::kFindValueType>(),
            Threshold::Methods("float"), Shared::NoteOrderMethods());
    }
};

} // namespace FourFoldPairQuantifierRows

template <class Traits>
std::span<const COVLuaBind::SPropertyRefType> COVLuaFourFoldPairQuantifierSettingOf<Traits>::OwnProperties() {
    static const auto rows = FourFoldPairQuantifierRows::CRows<Traits>::Properties();
    return rows;
}

template <class Traits>
std::span<const COVLuaBind::SMethodRefType> COVLuaFourFoldPairQuantifierSettingOf<Traits>::OwnMethods() {
    static const auto rows = FourFoldPairQuantifierRows::CRows<Traits>::Methods();
    return rows;
}

// The source type is read between the quantifier type and the comparison, so a wrong source type is reported before
// a wrong comparison. Without one, the quantifier is evaluated on the absolute difference of the two tables' values,
// or, for a type that the procedure measures on one table only, on the table of absolute differences: the default
// never makes a quantifier whose value is one constant, which a run refuses. A given threshold goes through the
// model's tolerant setter.
template <class Traits>
COVLuaFourFoldPairQuantifierSettingOf<Traits>::COVLuaFourFoldPairQuantifierSettingOf(lua_State* L) : COVLuaOVWrap(L) {
    using namespace FourFoldPairQuantifierRows;
    using Names = CNames<Traits>;
    auto* pTask = ReadTaskArgument(L, Names::kTaskKey, Traits::kTaskOf, Names::kNoTaskText);
    const char* prefix = Names::kPrefix;
    auto* pType = ReadCodeArgument(L, prefix, Names::kTypeKey, Traits::kFindQuantifierType);
    const bool bOneTable =
        pType != nullptr && FindFourFoldPairMeasure<typename Traits::Pair>(pType->GetID(), kDefaultSourceType) ==
                                FourFoldPairMeasure::NoneAtTheSource;
    auto* pSourceType = ReadCodeArgument(L, prefix, Names::kSourceKey, Traits::kFindSourceType,
                                         bOneTable ? kOneTableDefaultSourceType : kDefaultSourceType);
    auto* pCompareType = ReadCodeArgument(L, prefix, "nCompareTypeCode", &FindDBCompareType, kDefaultCompareType);
    auto* pValueType = ReadCodeArgument(L, prefix, Names::kValueKey, Traits::kFindValueType, kDefaultValueType);
    const std::optional<double> threshold = ReadThresholdArgument(L, prefix);
    auto* pQuantifier = new Model(&pTask->GetQuantifiers(), pTask->GetRecord(), pType, pSourceType, pCompareType,
                                  pValueType, 0, ReadOrderArgument(L));
    if (threshold)
        pQuantifier->SetQuantifierValue(*threshold);
    Attach(pQuantifier);
}

template <class Traits>
COVLuaFourFoldPairQuantifierSettingOf<Traits>::COVLuaFourFoldPairQuantifierSettingOf(lua_State* L, Model* pQuantifier)
    : COVLuaOVWrap(L) {
    Attach(pQuantifier);
}

// The quantifier does not point to its task's model object: the task is the one whose record it names.
template <class Traits> int COVLuaFourFoldPairQuantifierSettingOf<Traits>::GetTask(lua_State* L) {
    CheckValid(L);
    const CDBTask* pRecord = GetQuantifier()->GetRecord()->m_pTask;
    COVLuaTask::Push(L, pRecord ? static_cast<COVTask*>(g_OVMetabase.GetAllTasks().FindID(pRecord->GetID())) : nullptr);
    return 1;
}
