#pragma once

// What the hypotheses of the attribute-driven procedures share (the histograms of CF and SDCF, the contingency tables
// of KL and SDKL): the procedure's detail row with its cell rows, the literal settings whose attributes the tables
// count (one for a histogram, the row and the column one for a table), the check that such an attribute was not
// redefined since the hypothesis was stored, and the storing, loading and deleting of the cells.

#include "model/hypotheses/OVHypothesis.h"
#include "persist/tasks/DBHypothesisKL.h"

#include <array>
#include <cstddef>
#include <cstdint>

class COVAttribute;

template <class DetailRecord, class Literal, std::size_t LiteralCount>
class COVHypothesisDetailOf : public COVHypothesis {
public:
    using Detail = DetailRecord;

    using COVHypothesis::COVHypothesis;

    // The hypothesis, then the detail row (made when it has none) and its cells; a detail row that cannot be stored
    // is deleted again and forgotten, a cell that cannot be stored ends the insert (the cells stored before stay).
    // False then.
    bool Insert() override;
    // The hypothesis, then the detail row, whose failure to be written is not reported. Cells are never rewritten.
    bool Update() override;
    // The cells, the detail row, then the hypothesis.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // The base's load, then the tables from the detail row's cells.
    bool InitFromDB() override;
    // By the Order of the two hypotheses' literals, one after the other.
    int CompareDetail(const COVHypothesis& other) const override;
    // The base's, then the data column of each literal's attribute.
    void CollectDataColumns(CSortObArray& columns) const override;

    Detail* GetDetail() const { return GetRecord()->*Detail::kHeaderLink; }

protected:
    Literal* GetLiteral(std::size_t nIndex) const { return m_literals[nIndex]; }
    void SetLiteral(std::size_t nIndex, Literal* pLiteral) { m_literals[nIndex] = pLiteral; }
    // The attribute of the literal, null without one.
    COVAttribute* GetLiteralAttribute(std::size_t nIndex) const;
    // The attribute's name as results print it; "?" without one.
    std::string GetLiteralAttributeName(std::size_t nIndex) const;
    // The literal's record, for a new detail row.
    auto* GetLiteralRecord(std::size_t nIndex) const {
        return m_literals[nIndex] != nullptr ? m_literals[nIndex]->GetRecord() : nullptr;
    }
    // The attribute's update version now, 0 without one.
    std::int32_t GetCurrentVersion(std::size_t nIndex) const;
    // The attribute's record has the update version that the hypothesis was stored with.
    bool IsUnchanged(std::size_t nIndex, std::int32_t nStoredVersion) const;

    // The shape, literals and attribute versions of a detail row made for a hypothesis that has none.
    virtual void FillNewDetail(Detail& detail) const = 0;
    // The tables sized by the detail row and filled from its cells.
    virtual void LoadCells(const Detail& detail) = 0;
    // One new cell row per cell of the tables, each stored; false at the first that cannot be stored.
    virtual bool InsertCells(Detail& detail) const = 0;

private:
    std::array<Literal*, LiteralCount> m_literals{};
};

// Stores a new cell; one that cannot be stored is deleted again.
template <class Cell> bool InsertCell(Cell* pCell) {
    if (pCell->DBInsert()) {
        return true;
    }
    pCell->DBDelete();
    delete pCell;
    return false;
}
