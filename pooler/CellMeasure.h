#pragma once

// What a cell of a histogram or a contingency table holds: the count of its rows, or the aggregate function of a
// numeric attribute's values over them (NULL values passed over; a cell without a value holds 0). The value is
// rounded half away from zero as soon as it is made, so that the quantifiers judge the very cells that are stored.

#include <string>
#include <vector>

class CKartaVlastnostiBit;
class CDBObject;
class COVAttribute;

// The rows of tsAggregateType.
enum class AggregateFunction { Count = 1, Sum = 2, Min = 3, Max = 4, Avg = 5 };

class CellMeasure {
public:
    // Counts rows.
    CellMeasure() = default;
    // Aggregates the value of each card row (NaN for a row without one).
    CellMeasure(AggregateFunction function, std::vector<double> rowValues);

    bool Counts() const { return m_function == AggregateFunction::Count; }
    // The cell of the rows in both cards; work is a card of their size that the aggregates use.
    double Of(const CKartaVlastnostiBit& rows, const CKartaVlastnostiBit& category, CKartaVlastnostiBit& work) const;

private:
    AggregateFunction m_function = AggregateFunction::Count;
    std::vector<double> m_rowValues;
};

// The measure of a task's cells from its aggregate type (a row of tsAggregateType; COUNT without one) and
// aggregate attribute, whose column's values are read once in key order for the nRecords card rows. False with the
// reason when the task names no attribute to aggregate, its column is not numeric or its values cannot be read.
bool PrepareCellMeasure(const CDBObject* pAggregateType, COVAttribute* pAggregate, int nRecords,
                        const std::string& strTaskName, CellMeasure& measure, std::string& strError);
