#pragma once

#include <string>

// The rule of every link pass, which resolves a reference stored as an identifier once the referenced table
// is loaded: -1 is no reference; a found row is the reference; an ID of 0 that no row has counts as no
// reference; any other ID that no row has stops the pass, which reports the missing row and answers false.
enum class LinkOutcome { NoReference, Linked, Missing };

template <class Array, class Record> LinkOutcome LinkByID(const Array& table, long nID, Record*& pRecord) {
    if (nID == -1) {
        return LinkOutcome::NoReference;
    }
    if (Record* pFound = table.LookupByID(nID)) {
        pRecord = pFound;
        return LinkOutcome::Linked;
    }
    return nID == 0 ? LinkOutcome::NoReference : LinkOutcome::Missing;
}

// The stop of a link pass: the "Could not find the referenced ..." message is logged and shown unless the
// program runs quietly. Answers false, for the pass to return.
bool ReportMissingReference(const std::string& strMessage);
