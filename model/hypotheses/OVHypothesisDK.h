#pragma once

// The hypothesis of an SDKL task: the contingency tables of a row and a column attribute on a first and on a second
// set of rows under a common condition, rebuilt from the cell rows of "tiDKFrequencyI" (cedent type 5 the first
// set, 6 the second). Its values by name, export arrays and JSON are the base's; it writes its text report.

#include "kernel/DKCetnost.h"
#include "model/hypotheses/OVHypothesisTable.h"

class COVHypothesisDK : public COVHypothesisTableOf<CDBHypothesisDK> {
public:
    using COVHypothesisTableOf::COVHypothesisTableOf;

    // The literals of the first set, the second set and the condition, and 2.
    int GetLiteralCount() const override;
    // "Income × Region : Age(young) × Sex(f) / District(north)".
    std::string GetText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;

    // The attributes, the cedents, the quantifiers, the nine values of the pair and the seventeen of each table,
    // then four blocks of table sections: the absolute differences, the differences of relative frequencies, the
    // first table and the second.
    void WriteReport(COutputASCII& document) const override;
    // The nine values of the pair and the seventeen of each table.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    // The pair's values, then each table's under the set's name.
    std::vector<SReportValueTable> GetValueTables() const override;
    // The first set's table, " | ", the second set's.
    std::optional<std::string> GetFrequencyText() const override;

    const CDKCetnost& GetPair() const { return m_pair; }
    CDKCetnost& GetPair() { return m_pair; }

protected:
    // Both tables; positions without a cell stay 0.
    void LoadCells(const Detail& detail) override;
    // The first table's cells, then the second's, each row by row.
    bool InsertCells(Detail& detail) const override;
    const CKLCetnost& GetShapeTable() const override { return m_pair.GetFirst(); }
    int GetSectionTitleIndent() const override { return 1; }

private:
    CDKCetnost m_pair;
};
