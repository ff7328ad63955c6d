#pragma once

#include "persist/DBColumnArray.h"
#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"
#include "persist/data/RecordMessages.h"

#include <memory>

// The index of this very record in a sorted array, or -1: found by bisection, else by a walk, for a record whose
// sort key changed after it was added or that shares its key with another. A task's thousands of results leave
// their lists one by one, so the walk must stay the exception.
inline int FindRecordIndex(const CSortObArray& array, const CObject* pRecord) {
    const int nIndex = array.Find(pRecord);
    if (nIndex >= 0 && array.GetAt(nIndex) == pRecord) {
        return nIndex;
    }
    return array.CExtObArray::Find(pRecord);
}

// The owning array of one metabase table, typed to its record class (persist/data/DBRecordOf.h): it names
// itself after the record class, makes its records, loads the table with the record class's columns and finds
// records by ID. A table whose references to its own or to later rows need a link pass derives and overrides
// LinkLoadedRows; every other table uses the template as it is.
template <class Record, class Base = CSortDBObjectArray> class CSortDBRecordArray : public Base {
public:
    using RecordType = Record;

    CSortDBRecordArray() { this->SetTable(Record::kObjectType, Record::kTableName); }

    Record* GetAt(int nIndex) const { return static_cast<Record*>(this->GetRecordAt(nIndex)); }
    Record* FindByID(long nID) const { return static_cast<Record*>(CSortDBObjectArray::FindByID(nID)); }
    Record* LookupByID(long nID) const { return FindByID(nID); }

    // A new record of the table, belonging to the table's database.
    CDBObject* NewObject() const override {
        auto* pRecord = new Record;
        pRecord->SetDatabase(this->GetDatabase());
        return pRecord;
    }
    Record* NewRecord() const { return static_cast<Record*>(NewObject()); }
    // A built-in row: a new record of the ID, its columns set by fill, stored once (and so held by the table); a
    // record that could not be stored is freed.
    template <class Fill> void InsertNewRow(long nID, Fill fill) {
        std::unique_ptr<Record> pRecord(NewRecord());
        pRecord->SetID(nID);
        fill(*pRecord);
        if (pRecord->DBInsertBuiltIn(BuiltInRowKey::ID)) {
            pRecord.release();
        }
    }
    int GetDataGroup() const override { return Record::kDataGroup; }
    // The rows, their links to their owners, the built-in rows, then the link pass.
    bool DBLoadTable() override {
        CDBColumnArray columns(this->GetDatabase());
        Record::DefineTableColumns(columns);
        return this->DBLoad(columns) && LinkLoadedRows();
    }

protected:
    virtual bool LinkLoadedRows() { return true; }
};

// A list of records that belong to one owner (the columns of a data table, the users of a group): sorted by ID
// on CSortDBObjectArray, by name on CSortDBObjectNameArray; it never owns them.
template <class Record, class Base = CSortDBObjectArray> class CSortDBChildArray : public Base {
public:
    CSortDBChildArray() { this->SetOwning(false); }

    Record* GetAt(int nIndex) const { return static_cast<Record*>(this->CExtObArray::GetAt(nIndex)); }
    void AddChild(Record* pRecord) { this->AddSorted(pRecord); }
    // Whether every child may be deleted, asked in order with the owner's flag; the first refusal ends the
    // questions, and with the flag set the owner adds its refusal, logged and shown unless the program is quiet.
    bool AllCanDelete(bool bShowMessage, const char* pszRefusal) const {
        for (int i = 0; i < this->GetSize(); ++i) {
            if (!GetAt(i)->CanDelete(bShowMessage)) {
                if (bShowMessage) {
                    ShowRecordMessage(RecordMessageRule::LoggedAndBoxed, pszRefusal);
                }
                return false;
            }
        }
        return true;
    }
    // By identity: another record of the same ID or name is not this one.
    void RemoveChild(const Record* pRecord) {
        if (const int nIndex = FindRecordIndex(*this, pRecord); nIndex >= 0) {
            this->RemoveAt(nIndex);
        }
    }
};

template <class Record> using CSortDBChildNameArray = CSortDBChildArray<Record, CSortDBObjectNameArray>;
