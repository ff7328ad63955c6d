#pragma once

// The members that every quantifier class of ov.tasks.settings has under the same names, with the same behaviour
// and documentation: the quantifier type, the comparison with the threshold and the kind of the threshold as code
// properties, the threshold, the note and the order, and the hints of the last run where the record keeps them. W is
// the wrapper class, R the record and M the model class of the quantifier; each class places these rows among its
// own.

#include "binding/OVLuaMemberRows.h"
#include "persist/codes/CodeTableLookups.h"

namespace QuantifierRowTexts {
inline constexpr char kCompareType[] = "CompareType";
inline constexpr char kCompareNoun[] = "comparison with the threshold";
inline constexpr char kTypeNoun[] = "quantifier type";
inline constexpr char kValueTypeNoun[] = "kind of the threshold";
inline constexpr char kThresholdValue[] = "ThresholdValue";
inline constexpr char kGenerationHintFlag[] = "GenerationHintFlag";
inline constexpr char kGenerationHintValueMin[] = "GenerationHintValueMin";
inline constexpr char kGenerationHintValueMax[] = "GenerationHintValueMax";
inline constexpr char kOrder[] = "Order";
inline constexpr char kNote[] = "Note";
inline constexpr char kFromCol[] = "FromCol";
inline constexpr char kToCol[] = "ToCol";
inline constexpr char kRangeRelFlag[] = "RangeRelFlag";
} // namespace QuantifierRowTexts

template <class W, class R, class M> struct CQuantifierSettingRows {
    using Wrap = COVLuaOVWrap;

    // The code property Name (FTQuantifierType, CFQuantifierType ...) of the quantifier type.
    template <const char* Name, auto Setter, auto Find> static auto QuantifierTypeMethods() {
        return CodeMethodRows<W, Name, QuantifierRowTexts::kTypeNoun, &CodeRowOf<&R::m_pQuantifierType>, Setter,
                              Find>();
    }
    // The code property CompareType; Setter is the model's setter of the row.
    template <auto Setter> static auto CompareTypeMethods() {
        using namespace QuantifierRowTexts;
        return CodeMethodRows<W, kCompareType, kCompareNoun, &CodeRowOf<&R::m_pCompareType>, Setter,
                              &FindDBCompareType>();
    }
    // The code property Name (FTQuantifierValueType ...) of the kind of the threshold: absolute or relative.
    template <const char* Name, auto Setter, auto Find> static auto ValueTypeMethods() {
        return CodeMethodRows<W, Name, QuantifierRowTexts::kValueTypeNoun, &CodeRowOf<&R::m_pValueType>, Setter,
                              Find>();
    }

    // ThresholdValue, read by Get and written by Set.
    template <auto Get, auto Set> using Threshold = CPropertyRows<W, QuantifierRowTexts::kThresholdValue, Get, Set>;
    static constexpr const char* kThresholdText = "Threshold the value of the quantifier is compared with";

    // Order and Note close the property rows; the methods give Note before Order.
    using Order = CPropertyRows<W, QuantifierRowTexts::kOrder, &Wrap::GetValue<&R::m_nOrd>,
                                &Wrap::SetInteger<&M::SetSettingsOrder, QuantifierRowTexts::kOrder>>;
    using Note = CPropertyRows<W, QuantifierRowTexts::kNote, &Wrap::GetValue<&R::m_strNotice>,
                               &Wrap::SetText<&WriteField<&R::m_strNotice>, QuantifierRowTexts::kNote>>;
    static std::vector<COVLuaBind::SPropertyRefType> OrderNoteProperties() {
        return {Order::Property("integer", "Position among the quantifiers of the task"),
                Note::Property("string", "A note on the quantifier")};
    }
    static std::vector<COVLuaBind::SMethodRefType> NoteOrderMethods() {
        return JoinRows<COVLuaBind::SMethodRefType>(Note::Methods("string"), Order::Methods("integer"));
    }
};

// The read-only hints that the last run of the task left, for the quantifiers whose record keeps them.
template <class W, class R> struct CQuantifierHintRows {
    using Wrap = COVLuaOVWrap;
    using Flag = CPropertyRows<W, QuantifierRowTexts::kGenerationHintFlag, &Wrap::GetValue<&R::m_bGenerationInfoFlag>>;
    using Min =
        CPropertyRows<W, QuantifierRowTexts::kGenerationHintValueMin, &Wrap::GetValue<&R::m_dGenerationInfoValueMin>>;
    using Max =
        CPropertyRows<W, QuantifierRowTexts::kGenerationHintValueMax, &Wrap::GetValue<&R::m_dGenerationInfoValueMax>>;

    static std::vector<COVLuaBind::SPropertyRefType> Properties() {
        return {Flag::Property("boolean", "Hints from the last run of the task are available"),
                Min::Property("float", "The lowest value of the quantifier that the last run of the task found"),
                Max::Property("float", "The highest value of the quantifier that the last run of the task found")};
    }
    static std::vector<COVLuaBind::SMethodRefType> Methods() {
        return JoinRows<COVLuaBind::SMethodRefType>(Flag::Methods("boolean"), Min::Methods("float"),
                                                    Max::Methods("float"));
    }
};

// The range of columns of the CF and KL quantifiers: FromCol and ToCol, where a negative end is a relative position
// in percent, and the read-only RangeRelFlag, which the record's own rule answers.
template <class W, class R, class M> struct CQuantifierColumnRangeRows {
    using Wrap = COVLuaOVWrap;
    static bool IsRangeRelative(const CDBWrap& quantifier) {
        return static_cast<const M&>(quantifier).GetRecord()->IsRangeRelative();
    }
    using FromCol = CPropertyRows<W, QuantifierRowTexts::kFromCol, &Wrap::GetValue<&R::m_nFromCol>,
                                  &Wrap::SetInteger<&M::SetFromCol, QuantifierRowTexts::kFromCol>>;
    using ToCol = CPropertyRows<W, QuantifierRowTexts::kToCol, &Wrap::GetValue<&R::m_nToCol>,
                                &Wrap::SetInteger<&M::SetToCol, QuantifierRowTexts::kToCol>>;
    using RangeRel = CPropertyRows<W, QuantifierRowTexts::kRangeRelFlag, &Wrap::GetValue<&IsRangeRelative>>;
};
