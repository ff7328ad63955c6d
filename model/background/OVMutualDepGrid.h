#pragma once

// The grids in which mutual dependencies are viewed: a named group of attributes laid out as rows and columns.
// Which dependency fills a cell follows from the attributes of the dependencies.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVAttribute.h"
#include "model/OVRootMember.h"
#include "model/SortDBWrapArray.h"

class CDBMutualInfluenceGridCol;
class CDBMutualInfluenceGridGroup;
class CDBMutualInfluenceGridRow;
class COVMutualDepGridGroup;

// A row or a column of a grid: the attribute placed on it and its position.
template <class Record, COVAttribute::EBackgroundList AttributeList> class COVMutualDepGridLineOf : public CDBWrap {
public:
    // The attribute is the root's attribute that wraps the record's.
    COVMutualDepGridLineOf(COVMutualDepGridGroup* pGroup, Record* pRecord);

    // Into (out of) the group's rows (columns) and the attribute's grid rows (columns).
    void Attach() override;
    void Detach() override;
    // It has a group and is in the group's list.
    bool IsValid() const override;

    Record* GetRecord() const { return static_cast<Record*>(GetDBObject()); }
    COVMutualDepGridGroup* GetGroup() const { return m_pGroup; }
    COVAttribute* GetAttribute() const { return m_pAttribute; }

private:
    COVMutualDepGridGroup* m_pGroup;
    COVAttribute* m_pAttribute;
};

using COVMutualDepGridRow = COVMutualDepGridLineOf<CDBMutualInfluenceGridRow, COVAttribute::GridRows>;
using COVMutualDepGridCol = COVMutualDepGridLineOf<CDBMutualInfluenceGridCol, COVAttribute::GridColumns>;

// By the record's order number, then identifier; owns its lines.
template <class Line> class CSortOVMutualDepGridLineOrderArray : public CTypedObArray<Line, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return this->FindIDLinear(nID, nIndex); }
};

using CSortOVMutualDepGridRowOrderArray = CSortOVMutualDepGridLineOrderArray<COVMutualDepGridRow>;
using CSortOVMutualDepGridColOrderArray = CSortOVMutualDepGridLineOrderArray<COVMutualDepGridCol>;

class COVMutualDepGridGroup : public COVRootMember<CDBWrapName> {
public:
    explicit COVMutualDepGridGroup(CDBMutualInfluenceGridGroup* pRecord);

    // The rows, then the columns, then its own row.
    bool Delete() override;
    // Attach, then one row per row record and one column per column record.
    bool InitFromDB() override;

    CDBMutualInfluenceGridGroup* GetRecord() const;
    CSortOVMutualDepGridRowOrderArray& GetRows() { return m_rows; }
    const CSortOVMutualDepGridRowOrderArray& GetRows() const { return m_rows; }
    CSortOVMutualDepGridColOrderArray& GetCols() { return m_cols; }
    const CSortOVMutualDepGridColOrderArray& GetCols() const { return m_cols; }

protected:
    CSortObArray& RootArray() const override;

private:
    CSortOVMutualDepGridRowOrderArray m_rows;
    CSortOVMutualDepGridColOrderArray m_cols;
};

// By name without regard to case, then by identifier; owns the groups.
using CSortOVMutualDepGridGroupNameArray = CTypedObArray<COVMutualDepGridGroup, CSortDBWrapNameArray>;
