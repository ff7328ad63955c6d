#pragma once

// The intervals of one length that the equidistant creation of categories lays over a numeric column, planned from
// the bounds (given, or else the column's least and greatest value) and the length or the count: in whole numbers
// over a column of whole numbers, in single precision over one of reals. The creation walks the plan; a script call
// asks for it first, so that arguments of which no interval comes are refused while the old categories still stand.

#include <optional>
#include <string>

class COVDataColumn;
class COVValue;

struct SEqualIntervalsRequest {
    std::optional<double> from;
    std::optional<double> to;
    double valueMin = 0;
    double valueMax = 0;
    // 0: the count decides.
    double length = 0;
    int count = 0;
};

// Interval k runs from from + k × length to the length further.
struct SWholeIntervals {
    long long from = 0;
    long long length = 0;
    long long count = 0;
};

// Interval k ends at givenFrom + (k + 1) × length, the first starting at start; the last of a count closes at
// givenTo.
struct SRealIntervals {
    double givenFrom = 0;
    double givenTo = 0;
    double start = 0;
    double length = 0;
    int count = 0;
    bool byCount = false;
};

// The request of bounds (null: the column's) and a length or count over the column.
SEqualIntervalsRequest EqualIntervalsRequest(const COVDataColumn& column, const COVValue* pFrom, const COVValue* pTo,
                                             double dLength, int nCount);

SWholeIntervals PlanWholeIntervals(const SEqualIntervalsRequest& request);
SRealIntervals PlanRealIntervals(const SEqualIntervalsRequest& request);

// Why the request makes no interval over a column of the value subtype, naming the argument and its value; empty
// when it makes one, and for the subtypes that take no intervals at all.
std::string EqualIntervalsRefusal(long nSubType, const SEqualIntervalsRequest& request);
