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
