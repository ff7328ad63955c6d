#pragma once

// The grid of a question pattern: its rows and columns are attribute groups, and each cell (grid item) pairs a
// row group with a column group and holds the analytic questions made for it.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "model/zeq/OVZeqGroup.h"

class CDBZeqPatternGridCol;
class CDBZeqPatternGridItem;
class CDBZeqPatternGridRow;
class COVAttributeGroup;
class COVZeqPattern;

// A row or a column of the grid: the attribute group placed on it and its position.
template <class Record> class COVZeqPatternGridLineOf : public CDBWrap {
public:
    // A new line of the pattern; not stored.
    COVZeqPatternGridLineOf(COVZeqPattern* pPattern, COVAttributeGroup* pGroup, long nOrd);
    // Of a loaded record: the group is the root's group that wraps the record's.
    COVZeqPatternGridLineOf(COVZeqPattern* pPattern, Record* pRecord);

    // Still in its pattern's rows (columns).
    bool IsValid() const override;
    // Into (out of) its pattern's rows (columns).
    void Attach() override;
    void Detach() override;

    Record* GetRecord() const { return static_cast<Record*>(GetDBObject()); }
    COVZeqPattern* GetPattern() const { return m_pPattern; }
    COVAttributeGroup* GetAttributeGroup() const { return m_pAttributeGroup; }
    // A line of the target pattern with this one's group and position; not stored.
    COVZeqPatternGridLineOf* CreateCopy(COVZeqPattern* pTarget) const;

private:
    COVZeqPattern* m_pPattern;
    COVAttributeGroup* m_pAttributeGroup;
};

using COVZeqPatternGridRow = COVZeqPatternGridLineOf<CDBZeqPatternGridRow>;
using COVZeqPatternGridCol = COVZeqPatternGridLineOf<CDBZeqPatternGridCol>;

// By the record's position, then identifier; owns its lines.
template <class Line> class CSortOVZeqPatternGridLineOrderArray : public CTypedObArray<Line, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return this->FindIDLinear(nID, nIndex); }
};

using CSortOVZeqPatternGridRowOrderArray = CSortOVZeqPatternGridLineOrderArray<COVZeqPatternGridRow>;
using CSortOVZeqPatternGridColOrderArray = CSortOVZeqPatternGridLineOrderArray<COVZeqPatternGridCol>;

class COVZeqPatternGridItem : public CDBWrap {
public:
    // Of a loaded record, or of a new one that the caller made for the pattern: the groups are the root's
    // groups that wrap the record's.
    COVZeqPatternGridItem(COVZeqPattern* pPattern, CDBZeqPatternGridItem* pRecord);

    // The questions of the cell leave it first, each stored without it.
    bool Delete() override;
    bool IsValid() const override;
    // Into (out of) its pattern's grid items.
    void Attach() override;
    void Detach() override;

    CDBZeqPatternGridItem* GetRecord() const;
    COVZeqPattern* GetPattern() const { return m_pPattern; }
    COVAttributeGroup* GetRowGroup() const { return m_pRowGroup; }
    COVAttributeGroup* GetColGroup() const { return m_pColGroup; }
    const CSortOVZeqNameArray& GetQuestions() const { return m_questions; }
    // Called by the questions' Attach and Detach.
    void AddQuestion(COVZeq* pZeq);
    void RemoveQuestion(const COVZeq* pZeq);

    // A cell of the pattern and row group with this one's column group, state and texts; not stored.
    COVZeqPatternGridItem* CloneFor(COVZeqPattern* pPattern, COVAttributeGroup* pRowGroup) const;

private:
    COVZeqPattern* m_pPattern;
    COVAttributeGroup* m_pRowGroup;
    COVAttributeGroup* m_pColGroup;
    CSortOVZeqNameArray m_questions;
};

// By identifier; owns its cells.
using CSortOVZeqPatternGridItemArray = CTypedObArray<COVZeqPatternGridItem, CSortDBWrapArray>;
