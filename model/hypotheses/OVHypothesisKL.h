#pragma once

// The hypothesis of a KL task: the contingency table of a row and a column attribute over the rows that satisfy its
// condition, rebuilt from the cell rows of "tiKLFrequencyI". It writes itself as text and JSON and writes its text
// report; its values by name and export arrays are the base's.

#include "kernel/KLCetnost.h"
#include "model/hypotheses/OVHypothesisTable.h"

class COVHypothesisKL : public COVHypothesisTableOf<CDBHypothesisKL> {
public:
    using COVHypothesisTableOf::COVHypothesisTableOf;

    // The condition's literals and 2.
    int GetLiteralCount() const override;
    // "Income × Region: frequencies / Sex(m)".
    std::string GetText() const override;
    std::string GetJSONText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;
    // The same task type, table, row attribute and column attribute, and the base's equality.
    bool IsEqual(const COVHypothesis& other) const override;

    // The attributes, the aggregate function, the condition, the quantifiers, the seventeen values of the table and
    // its sections (the table, its row sums and its column sums, as far as the attributes are unchanged).
    void WriteReport(COutputASCII& document) const override;
    // The seventeen values of the table.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    std::vector<SReportValueTable> GetValueTables() const override;
    std::optional<std::string> GetFrequencyText() const override;

    const CKLCetnost& GetTable() const { return m_table; }
    CKLCetnost& GetTable() { return m_table; }

protected:
    void LoadCells(const Detail& detail) override;
    // Row by row, each cell rounded half away from zero; cells of 0 too.
    bool InsertCells(Detail& detail) const override;
    const CKLCetnost& GetShapeTable() const override { return m_table; }
    int GetSectionTitleIndent() const override { return 0; }

private:
    CKLCetnost m_table;
};
