#pragma once

// What the hypotheses of the two histogram procedures share (CF, COVHypothesisCF; SDCF, COVHypothesisDC): the
// procedure's detail row with its frequency rows, the CF literal whose attribute the histogram counts, the check
// that the attribute was not redefined since the hypothesis was stored, and the storing of the cells.

#include "model/hypotheses/OVHypothesis.h"
#include "persist/data/RecordTransaction.h"

#include <string>

class COVAttribute;
class COVCFLiteralSettings;
class COVTaskCF;

template <class DetailRecord> class COVHypothesisHistogramOf : public COVHypothesis {
public:
    using Detail = DetailRecord;

    // The detail row is the record's of the procedure; the literal the task's CF literal that it names.
    COVHypothesisHistogramOf(COVTaskTop* pTask, CDBHypothesis* pRecord);

    // The hypothesis, then the detail row (made when it has none) and one cell row per column; a detail row that
    // cannot be stored is deleted again and forgotten, a cell that cannot be stored ends the insert (the cells
    // stored before stay). False then.
    bool Insert() override;
    // The hypothesis, then the detail row, whose failure to be written is not reported. Cells are never rewritten.
    bool Update() override;
    // The cells, the detail row, then the hypothesis.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // By the Order of the two hypotheses' literals.
    int CompareDetail(const COVHypothesis& other) const override;
    // The base's, then the histogram attribute's data column.
    void CollectDataColumns(CSortObArray& columns) const override;

    Detail* GetDetail() const { return GetRecord()->*Detail::kHeaderLink; }
    COVCFLiteralSettings* GetHistogramLiteral() const { return m_pLiteral; }
    COVAttribute* GetHistogramAttribute() const;
    // The attribute's name as results print it; "?" without one.
    std::string GetHistogramAttributeName() const;
    // The attribute's record has the update version that the hypothesis was stored with.
    bool IsAttributeUnchanged() const;
    const COVTaskCF& GetCFTask() const;

protected:
    // The cell rows of the histograms, each stored; false at the first that cannot be stored.
    virtual bool InsertCells(Detail& detail) const = 0;
    // Deletes and frees the detail row's cells; false when one could not be deleted.
    virtual bool DeleteCells(Detail& detail) const = 0;
    // The number of the histogram's columns, stored into a new detail row.
    virtual int GetColumnCount() const = 0;

private:
    COVCFLiteralSettings* m_pLiteral = nullptr;
};

// Deletes the cells of the list, first to last, each freed; false when one could not be deleted.
template <class Cells> bool DeleteCellList(Cells& cells) {
    while (cells.GetSize() > 0) {
        auto* pCell = cells.GetAt(0);
        if (!pCell->DBDelete()) {
            return false;
        }
        CRecordTransaction::Dispose(pCell);
    }
    return true;
}

// Stores a new cell; one that cannot be stored is deleted again.
template <class Cell> bool InsertCell(Cell* pCell) {
    if (pCell->DBInsert()) {
        return true;
    }
    pCell->DBDelete();
    delete pCell;
    return false;
}
