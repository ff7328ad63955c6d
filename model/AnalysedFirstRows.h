#pragma once

// Aggregate statements over the analysed data read side by side: each gives one row (the statistics of a
// column), and over a large table each is a whole scan, so a table of many columns is measured in about the time
// of its slowest column rather than the sum of all.

#include "persist/DBVariant.h"

#include <string>
#include <vector>

// A statement and the column kinds (persist/DBValue.h) its fields are fetched in.
struct SAnalysedStatement {
    std::string strSQL;
    std::vector<int> fieldKinds;
};

// The first row of a statement, or why there is none: the driver's text (empty when the result had no row).
struct SAnalysedFirstRow {
    bool bRead = false;
    std::vector<CDBVariant> fields;
    std::string strError;
};

class CAnalysedQuery;

// The first row of the statement, run by the query.
SAnalysedFirstRow ReadFirstRow(CAnalysedQuery& query, const SAnalysedStatement& statement);

// The first row of each statement, at the same place. Side by side, the shared statement of the analysed data
// takes a share of them in this thread and the rest run each on a read-only connection of its own in a thread of
// its own, as many as the machine runs at once, and one that fails there is read again on the shared statement;
// otherwise, or where no further connection opens, all run one after another on the shared statement.
std::vector<SAnalysedFirstRow> ReadFirstRows(const std::vector<SAnalysedStatement>& statements, bool bSideBySide);
