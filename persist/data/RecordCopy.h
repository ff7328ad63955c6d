#pragma once

// The copy of a record's columns into another record of the same class, driven by the class's column rows: a
// class's copy makes the new record with its new-row constructor (which gives the new ID, the owners and the
// defaults of a new row) and takes every other column from the source, except the columns it names as kept,
// which keep what the constructor gave them (the user, a note, the use counts). Both records are of one class.

#include <initializer_list>
#include <span>
#include <string_view>

class CDBObject;

void CopyRecordColumns(const CDBObject& source, CDBObject& copy, std::span<const std::string_view> kept);
inline void CopyRecordColumns(const CDBObject& source, CDBObject& copy, std::initializer_list<std::string_view> kept) {
    CopyRecordColumns(source, copy, std::span(kept.begin(), kept.size()));
}

// A new record of the class with a new ID and the columns of the source but for the kept ones. Not stored.
template <class Record> Record* NewRecordCopy(const Record& source, std::initializer_list<std::string_view> kept) {
    auto* pCopy = new Record;
    pCopy->SetID(Record::NewID());
    CopyRecordColumns(source, *pCopy, kept);
    return pCopy;
}

// Stores a copy; one that cannot be stored is freed, and the answer is false.
template <class Record> bool StoreCopy(Record* pCopy) {
    if (pCopy->DBInsert()) {
        return true;
    }
    delete pCopy;
    return false;
}

// Stores the copy that make gives of each record of the list, in the list's order; the first that cannot be
// stored is freed and ends the copies with false, those stored before it stay.
template <class List, class Make> bool StoreCopies(const List& source, Make make) {
    for (int i = 0; i < source.GetSize(); ++i) {
        if (!StoreCopy(make(*source.GetAt(i)))) {
            return false;
        }
    }
    return true;
}
