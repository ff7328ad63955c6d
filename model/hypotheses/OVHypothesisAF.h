#pragma once

// The hypothesis of an Ra4ze task: an action rule whose antecedent and succedent may carry variable parts that
// change from the state before to the state after an action, evaluated on the four-fold table of each state.

#include "kernel/FourFoldPairCetnost.h"
#include "model/hypotheses/OVHypothesisFourFoldPair.h"
#include "persist/tasks/DBHypothesisDF.h"

class COVTaskAF;

struct SAFHypothesisTraits {
    using Detail = CDBHypothesisAF;
    using Pair = CAFCetnost;
    using Task = COVTaskAF;
    static constexpr std::string_view kFirstPrefix = "StateBefore";
    static constexpr std::string_view kSecondPrefix = "StateAfter";
    static constexpr std::string_view kSourceParam = "ACQuantifierSourceType";
    static constexpr const char* kArrayTag = "ZurExport.OVHypothesisAF.Array";
    static constexpr const char* kPairCaption = "Various interest measures from the four-fold tables:";
    static constexpr const char* kFirstValuesCaption = "Values from STATE BEFORE:";
    static constexpr const char* kSecondValuesCaption = "Values from STATE AFTER:";
    static constexpr const char* kFirstSummary = "State Before Summary";
    static constexpr const char* kSecondSummary = "State After Summary";
};

// Instantiated once, with the operations, in the file of the template.
extern template class COVHypothesisFourFoldPairOf<SAFHypothesisTraits>;

class COVHypothesisAF : public COVHypothesisFourFoldPairOf<SAFHypothesisTraits> {
public:
    using COVHypothesisFourFoldPairOf::COVHypothesisFourFoldPairOf;

    // The antecedent, succedent, condition and the four variable parts.
    int GetLiteralCount() const override;
    // Each role with its action part "(before -> after)", ">÷<" between them, and " / " condition.
    std::string GetText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;
    // A copy of the pair of tables.
    CAFCetnost GetAFCetnost() const { return GetPair(); }

protected:
    // The rule of one state: each role with its variable part of the state joined by " && ".
    std::string GetTableText(bool bSecond) const override;
    // The antecedent with its variable parts, then the succedent with its.
    void WriteCedentGroups(COutputASCII& document) const override;

private:
    std::string RoleText(HypothesisRole main, HypothesisRole before, HypothesisRole after) const;
    void AppendRoleHighlights(CHypothesisHighlightArray& highlights, HypothesisRole main, HypothesisRole before,
                              HypothesisRole after) const;
};
