/*
 * Shared base for hypotheses that relate a row attribute to a column attribute through a table of
 * frequencies, compiled here for the KL and DK detail records. The constructor finds the two
 * literals in the task through the detail row, and FillNewDetail records the table's shape,
 * literals and attribute versions for a new hypothesis. Those stored versions later decide whether
 * the tables may be printed: they label cells with the attributes' current categories, so a
 * section is left out once an attribute it needs has changed. The attribute names are written
 * regardless.
 */
#include "model/hypotheses/OVHypothesisTable.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/KLCetnost.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/tasks/OVTaskKL.h"

#include <algorithm>

namespace {

// The one-line text has one blank on each side of the sign, the highlights two.
constexpr char kTimes[] = " \xC3\x97 ";
constexpr char kTimesHighlight[] = "  \xC3\x97  ";

// The index is a row or column of the table, so it names the right category only while the
// attribute has the categories the table was computed with.
std::string CategoryName(const COVAttribute& attribute, int nIndex) {
    return attribute.GetCategories().GetAt(nIndex)->GetName();
}

} // namespace

template <class DetailRecord>
COVHypothesisTableOf<DetailRecord>::COVHypothesisTableOf(COVTaskTop* pTask, CDBHypothesis* pRecord)
    : COVHypothesisDetailOf<DetailRecord, COVKLLiteralSettings, 2>(pTask, pRecord) {
    // Without a detail row the literals are not set here. The this-> is required: the base class
    // depends on the template parameter, and a bare name would not be looked up in it.
    if (const Detail* pDetail = this->GetDetail()) {
        const COVTaskKL& task = GetKLTask();
        // The row literal is searched for among the task's row cedents only, and the column
        // literal among its column cedents.
        this->SetLiteral(
            kRow, FindLiteralSettingsByRecord<COVKLCedentSettings>(task.GetKLRowCedents(), pDetail->m_pRowLiteral));
        this->SetLiteral(
            kCol, FindLiteralSettingsByRecord<COVKLCedentSettings>(task.GetKLColCedents(), pDetail->m_pColLiteral));
    }
}

template <class DetailRecord> const COVTaskKL& COVHypothesisTableOf<DetailRecord>::GetKLTask() const {
    // Unchecked downcast: the owning task must be a COVTaskKL or a class derived from it, for
    // either detail type.
    return static_cast<const COVTaskKL&>(*this->GetTask());
}

template <class DetailRecord> bool COVHypothesisTableOf<DetailRecord>::IsRowAttributeUnchanged() const {
    const Detail* pDetail = this->GetDetail();
    // Compares with the version that FillNewDetail stored. With no detail row there is nothing to
    // compare, and the answer is false, which suppresses the tables.
    return pDetail != nullptr && this->IsUnchanged(kRow, pDetail->m_nQuantityRowUpdateVer);
}

template <class DetailRecord> bool COVHypothesisTableOf<DetailRecord>::IsColAttributeUnchanged() const {
    const Detail* pDetail = this->GetDetail();
    // Uses the column's own stored version, so the two attributes can go out of date
    // independently.
    return pDetail != nullptr && this->IsUnchanged(kCol, pDetail->m_nQuantityColUpdateVer);
}

template <class DetailRecord> void COVHypothesisTableOf<DetailRecord>::FillNewDetail(Detail& detail) const {
    const CKLCetnost& table = GetShapeTable();
    // A negative count is stored as 0, so -1 rows become 0.
    detail.m_nRows = std::max(table.GetRowCount(), 0);
    detail.m_nCols = std::max(table.GetColCount(), 0);
    detail.m_pRowLiteral = this->GetLiteralRecord(kRow);
    detail.m_pColLiteral = this->GetLiteralRecord(kCol);
    // Records the versions current at this moment; the later checks for a changed attribute rest
    // on them.
    detail.m_nQuantityRowUpdateVer = this->GetCurrentVersion(kRow);
    detail.m_nQuantityColUpdateVer = this->GetCurrentVersion(kCol);
}

template <class DetailRecord> std::string COVHypothesisTableOf<DetailRecord>::GetAttributesText() const {
    // Row attribute first, then column; the highlights below keep the same order.
    return this->GetLiteralAttributeName(kRow) + kTimes + this->GetLiteralAttributeName(kCol);
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::AppendAttributesHighlights(CHypothesisHighlightArray& highlights) const {
    highlights.AddName(this, this->GetLiteralAttributeName(kRow));
    // The sign is added as plain text, so only the two attribute names are marked as names.
    highlights.AddPlain(this, kTimesHighlight);
    highlights.AddName(this, this->GetLiteralAttributeName(kCol));
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteAttributeLines(COutputASCII& document) const {
    // Needs no version check, because it prints attribute names and no categories.
    document.AddColumns2("Row attribute", this->GetLiteralAttributeName(kRow), 1);
    document.AddColumns2("Column attribute", this->GetLiteralAttributeName(kCol), 1);
    document.AddEmptyLine();
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteTableSections(COutputASCII& document, const CKLCetnost& table) const {
    // The empty lines are written even when a section leaves itself out, so a report with changed
    // attributes keeps its gaps.
    WriteKLTable(document, table);
    document.AddEmptyLine();
    WriteRowSums(document, table);
    document.AddEmptyLine();
    WriteColSums(document, table);
    document.AddEmptyLine();
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteKLTable(COutputASCII& document, const CKLCetnost& table) const {
    // Both attributes label each line, so a change in either one is enough to drop the whole
    // table; otherwise counts could stand beside the wrong categories.
    if (!IsRowAttributeUnchanged() || !IsColAttributeUnchanged()) {
        return;
    }
    document.AddIndentedLine("Contingency table", GetSectionTitleIndent());
    document.AddIndentedLine("Row\tCol\tFrequency\t% of Sum\t% of Max\t% of RowSum\t% of ColSum", 1);
    const COVAttribute& rows = *GetRowAttribute();
    const COVAttribute& cols = *GetColAttribute();
    // Total and maximum hold for the whole table and are fetched once; the row sum is fetched once
    // per row.
    const double dSum = table.GetTotal();
    const double dMax = table.GetMaxAll();
    for (int i = 0; i < table.GetRowCount(); ++i) {
        const double dRowSum = table.GetRowSum(i);
        for (int j = 0; j < table.GetColCount(); ++j) {
            const double dCell = table.GetAt(i, j);
            // One line per cell, row by row. A cell of 5 with total 50, maximum 20, row sum 10 and
            // column sum 25 shows 10, 25, 50 and 20 percent.
            document.AddIndentedLine(CategoryName(rows, i) + "\t" + CategoryName(cols, j) + "\t" +
                                         FormatDoubleTrim(dCell, 1) + "\t" + FormatPercent(dCell, dSum, 1) + "\t" +
                                         FormatPercent(dCell, dMax, 1) + "\t" + FormatPercent(dCell, dRowSum, 1) +
                                         "\t" + FormatPercent(dCell, table.GetColSum(j), 1),
                                     1);
        }
    }
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteRowSums(COutputASCII& document, const CKLCetnost& table) const {
    // Rows and columns share WriteSums; the flag picks the attribute, the count, the sums and the
    // captions together.
    WriteSums(document, table, true);
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteColSums(COutputASCII& document, const CKLCetnost& table) const {
    WriteSums(document, table, false);
}

template <class DetailRecord>
void COVHypothesisTableOf<DetailRecord>::WriteSums(COutputASCII& document, const CKLCetnost& table, bool bRows) const {
    // Only the attribute being listed has to be unchanged. After a change to the column attribute
    // the row sums are still printed, while the full table and the column sums are not.
    if (!(bRows ? IsRowAttributeUnchanged() : IsColAttributeUnchanged())) {
        return;
    }
    document.AddIndentedLine(bRows ? "Contingency table -- row sum" : "Contingency table -- col sum",
                             GetSectionTitleIndent());
    document.AddIndentedLine(bRows ? "Row\tFrequency\t% of Sum" : "Col\tFrequency\t% of Sum", 1);
    const COVAttribute& attribute = *(bRows ? GetRowAttribute() : GetColAttribute());
    const int nCount = bRows ? table.GetRowCount() : table.GetColCount();
    // Rows and columns add up to the same total, so one divisor serves both: a sum of 10 in a
    // total of 40 shows 25 percent.
    const double dTotal = table.GetTotal();
    for (int i = 0; i < nCount; ++i) {
        const double dSum = bRows ? table.GetRowSum(i) : table.GetColSum(i);
        document.AddIndentedLine(
            CategoryName(attribute, i) + "\t" + FormatDoubleTrim(dSum, 1) + "\t" + FormatPercent(dSum, dTotal, 1), 1);
    }
}

// The member definitions are in this source file, so other files can link only to the types
// instantiated here. A further detail record needs its own line, or its users fail at link time.
template class COVHypothesisTableOf<CDBHypothesisKL>;
template class COVHypothesisTableOf<CDBHypothesisDK>;
