#pragma once

// The hypothesis of an RI4vi task: a four-fold rule evaluated on a first and on a second set of rows, each set
// described by cedents of its own.

#include "kernel/FourFoldPairCetnost.h"
#include "model/hypotheses/OVHypothesisFourFoldPair.h"
#include "persist/tasks/DBHypothesisDF.h"

class COVTaskDF;

struct SDFHypothesisTraits {
    using Detail = CDBHypothesisDF;
    using Pair = CDFCetnost;
    using Task = COVTaskDF;
    static constexpr std::string_view kFirstPrefix = "FirstSet";
    static constexpr std::string_view kSecondPrefix = "SecondSet";
    static constexpr std::string_view kSourceParam = "SDQuantifierSourceType";
    static constexpr const char* kArrayTag = "ZurExport.OVHypothesisDF.Array";
    static constexpr const char* kPairCaption = "Various interest measures from the four-fold tables:";
    static constexpr const char* kFirstValuesCaption = "Values from FIRST SET:";
    static constexpr const char* kSecondValuesCaption = "Values from SECOND SET:";
    static constexpr const char* kFirstSummary = "First Set Summary";
    static constexpr const char* kSecondSummary = "Second Set Summary";
};

// Instantiated once, with the operations, in the file of the template.
extern template class COVHypothesisFourFoldPairOf<SDFHypothesisTraits>;

class COVHypothesisDF : public COVHypothesisFourFoldPairOf<SDFHypothesisTraits> {
public:
    using COVHypothesisFourFoldPairOf::COVHypothesisFourFoldPairOf;

    // The antecedent, succedent, condition and the two sets.
    int GetLiteralCount() const override;
    // Antecedent >÷< succedent, the sets by the task's construction of the second set, and " / " condition.
    std::string GetText() const override;

protected:
    // The rule with " / " and the set's description, joined with the condition by " AND ".
    std::string GetTableText(bool bSecond) const override;
    // The antecedent and the succedent, then the two sets.
    void WriteCedentGroups(COutputASCII& document) const override;
};
