#pragma once

// A join of a view in the model: the twin of one "tmMatrixJoin" row, naming the relationship through which the
// view joins two of its tables. The view owns its joins.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

class CDBDataJoin;
class COVDataTable;
class COVRelationship;

class COVDataJoin : public CDBWrap {
public:
    // The relationship is the root's relationship that wraps the record's relationship, or none.
    COVDataJoin(COVDataTable* pDataTable, CDBDataJoin* pRecord);

    // Into (out of) the table's joins.
    void Attach() override;
    void Detach() override;
    // Still among the table's joins.
    bool IsValid() const override;

    CDBDataJoin* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    COVRelationship* GetRelationship() const { return m_pRelationship; }

private:
    COVDataTable* m_pDataTable;
    COVRelationship* m_pRelationship;
};

// By the owning table's name, the relationship's parent table's name and its son table's name (case ignored),
// then by identifier.
class CSortOVDataJoinNameArray : public CTypedObArray<COVDataJoin, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    // The first join whose relationship has the table as its parent or son table, or null.
    COVDataJoin* FindJoinByTable(const COVDataTable* pTable) const;
};
