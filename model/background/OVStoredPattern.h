#pragma once

// A stored pattern in the model: a named table of frequencies that a user keeps as background knowledge, and
// with which the pattern quantifiers of CF and KL tasks compare the histograms and contingency tables they meet.
// It holds its cells as a contingency table in memory and stores each as a row of its own.

#include "base/TypedObArray.h"
#include "kernel/KLCetnost.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "model/SortDBWrapArray.h"

#include <string>

class CDBObject;
class CDBStoredPattern;
class CRecordTransaction;
class COVStoredPattern;
class COVUser;

// By name without regard to case, then by identifier.
using CSortOVStoredPatternNameArray = CTypedObArray<COVStoredPattern, CSortDBWrapNameArray>;

class COVStoredPattern : public COVRootMember<CDBWrapName> {
public:
    // A new pattern of the current user with the table's size and frequencies; the caller inserts it.
    COVStoredPattern(const std::string& strName, const CKLCetnost& table);
    // Of a loaded record: the owner is the root's user that wraps the record's user; the table is empty until
    // InitFromDB.
    explicit COVStoredPattern(CDBStoredPattern* pRecord);

    // Stores the pattern's row and one row per cell, the frequency rounded to the nearest integer (halves away
    // from zero), all or nothing: when a cell cannot be stored the pattern's row goes again and the answer is
    // false, since a pattern with cells missing would compare as if they were 0.
    bool Insert() override;
    // The cell rows and the pattern's row, all or nothing; the object stays registered when they cannot go.
    bool Delete() override;
    // Attach; with at least one row and one column, the table of that size holds each cell row's frequency at its
    // row and column.
    bool InitFromDB() override;

    // A stored copy with the same name, size, labels, item names and cells, owned by the current user; null when
    // it cannot be stored, and then nothing of it stays.
    COVStoredPattern* Clone();

    CDBStoredPattern* GetRecord() const;
    COVUser* GetOwner() const { return m_pOwner; }
    const CKLCetnost& GetTable() const { return m_table; }

protected:
    CSortObArray& RootArray() const override;

private:
    // One row per cell, each stored within the transaction; false at the first that cannot be.
    bool WriteCells(CRecordTransaction& transaction);

    COVUser* m_pOwner;
    CKLCetnost m_table;
};

// The root's stored pattern that wraps the record, or none.
COVStoredPattern* FindStoredPattern(const CDBObject* pRecord);
