#pragma once

// The hypothesis of an SDCF task: the histograms of one attribute on a first and on a second set of rows under a
// common condition, rebuilt from the cell rows of "tiDCFrequencyI" (cedent type 5 the first set, 6 the second).
// Its values by name and its JSON are the base's; it writes its text report.

#include "kernel/DCCetnost.h"
#include "model/hypotheses/OVHypothesisHistogram.h"
#include "persist/tasks/DBHypothesisKL.h"

class COVHypothesisDC : public COVHypothesisHistogramOf<CDBHypothesisDC> {
public:
    using COVHypothesisHistogramOf::COVHypothesisHistogramOf;

    // The literals of the first set, the second set and the condition, and 2.
    int GetLiteralCount() const override;
    // "Age : Income(low) × Region(r1) / Sex(m)".
    std::string GetText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;

    void WriteReport(COutputASCII& document) const override;
    // The nine values of the pair and the twelve of each histogram.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    // The pair's values, then each histogram's under the set's name.
    std::vector<SReportValueTable> GetValueTables() const override;
    // The first set's histogram, " | ", the second set's.
    std::optional<std::string> GetFrequencyText() const override;
    // The histogram's counts and percentages by category; nothing for a redefined attribute.
    void WriteHistogramTable(COutputASCII& document, const CCFCetnost& histogram) const;

    const CDCCetnost& GetPair() const { return m_pair; }
    CDCCetnost& GetPair() { return m_pair; }

protected:
    // Both histograms; a set without cells has a histogram of zeros.
    void LoadCells(const Detail& detail) override;
    bool InsertCells(Detail& detail) const override;
    int GetColumnCount() const override { return std::max(m_pair.GetSize(), 0); }

private:
    CDCCetnost m_pair;
};
