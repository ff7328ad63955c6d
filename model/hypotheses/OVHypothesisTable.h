#pragma once

// What the hypotheses of the two contingency-table procedures share (KL, COVHypothesisKL; SDKL, COVHypothesisDK)
// beyond the detail row and its cells: the row and the column literal, found in the task's KL row and column
// literals, the checks of their attributes against the versions the hypothesis was stored with, the "Row × Col"
// text, and the three sections by which the reports print a table of the hypothesis's size.

#include "model/hypotheses/OVHypothesisDetail.h"

#include <string>

class CKLCetnost;
class COVAttribute;
class COVKLLiteralSettings;
class COVTaskKL;

template <class DetailRecord>
class COVHypothesisTableOf : public COVHypothesisDetailOf<DetailRecord, COVKLLiteralSettings, 2> {
public:
    using Detail = DetailRecord;

    // The detail row is the record's of the procedure; the literals the task's KL literals that it names.
    COVHypothesisTableOf(COVTaskTop* pTask, CDBHypothesis* pRecord);

    COVKLLiteralSettings* GetRowLiteral() const { return this->GetLiteral(kRow); }
    COVKLLiteralSettings* GetColLiteral() const { return this->GetLiteral(kCol); }
    COVAttribute* GetRowAttribute() const { return this->GetLiteralAttribute(kRow); }
    COVAttribute* GetColAttribute() const { return this->GetLiteralAttribute(kCol); }
    // The attributes' records have the update versions that the hypothesis was stored with.
    bool IsRowAttributeUnchanged() const;
    bool IsColAttributeUnchanged() const;
    const COVTaskKL& GetKLTask() const;

    // Each cell with its row and column category, in percent of the table's sum, of its largest cell, of its row's
    // sum and of its column's sum; nothing unless both attributes are unchanged.
    void WriteKLTable(COutputASCII& document, const CKLCetnost& table) const;
    // Each row's sum, in percent of the table's sum; nothing for a redefined row attribute.
    void WriteRowSums(COutputASCII& document, const CKLCetnost& table) const;
    // Each column's sum likewise; nothing for a redefined column attribute.
    void WriteColSums(COutputASCII& document, const CKLCetnost& table) const;

protected:
    static constexpr std::size_t kRow = 0;
    static constexpr std::size_t kCol = 1;

    // The size of the tables, stored into a new detail row.
    virtual const CKLCetnost& GetShapeTable() const = 0;
    // The indent of the title line of each table section.
    virtual int GetSectionTitleIndent() const = 0;
    // The table's size, the two literals and their attributes' versions.
    void FillNewDetail(Detail& detail) const override;

    // "Income × Region": the attributes' names as results print them, "?" for a missing one.
    std::string GetAttributesText() const;
    // The two names in the style for names, "  ×  " between them.
    void AppendAttributesHighlights(CHypothesisHighlightArray& highlights) const;
    // "Row attribute" and "Column attribute" with their names, then an empty line.
    void WriteAttributeLines(COutputASCII& document) const;
    // The three sections of the table, each followed by an empty line.
    void WriteTableSections(COutputASCII& document, const CKLCetnost& table) const;

private:
    // The row sums (bRows) or the column sums.
    void WriteSums(COutputASCII& document, const CKLCetnost& table, bool bRows) const;
};
