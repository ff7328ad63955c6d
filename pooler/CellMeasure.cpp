/*
 * Computes the cells of a table, either as a count of shared rows or as an aggregate over one
 * number per card row. PrepareCellMeasure must come first: it checks the task's function and
 * attribute, reads the column once and leaves a measure that owns the numbers. Of then works from
 * those numbers and the cards alone, using the caller's work card for the intersection, so no cell
 * goes back to the data.
 */
#include "pooler/CellMeasure.h"

#include "base/ExtObArray.h"
#include "kernel/KartaVlastnostiBit.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVValue.h"
#include "persist/DBObject.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>

CellMeasure::CellMeasure(AggregateFunction function, std::vector<double> rowValues)
    : m_function(function), m_rowValues(std::move(rowValues)) {}

double CellMeasure::Of(const CKartaVlastnostiBit& rows, const CKartaVlastnostiBit& category,
                       CKartaVlastnostiBit& work) const {
    if (Counts()) {
        // A count needs neither the row values nor the work card, which stays as it was.
        return CKartaVlastnostiBit::CountAnd(rows, category);
    }
    work.CopyFrom(rows);
    work.And(category);
    double dSum = 0;
    double dMin = std::numeric_limits<double>::infinity();
    double dMax = -dMin;
    long nValues = 0;
    // Rows beyond the shorter of the two are passed over, which keeps both the card and the values
    // within bounds.
    const int nRecords = std::min<int>(work.GetRecordCount(), static_cast<int>(m_rowValues.size()));
    for (int r = 0; r < nRecords; ++r) {
        const double dValue = m_rowValues[r];
        if (std::isnan(dValue) || !work.Contains(r)) {
            continue;
        }
        dSum += dValue;
        dMin = std::min(dMin, dValue);
        dMax = std::max(dMax, dValue);
        ++nValues;
    }
    // Without this the average would divide by zero and the extremes would stay infinite.
    if (nValues == 0) {
        return 0;
    }
    double dCell = dSum;
    switch (m_function) {
    case AggregateFunction::Min:
        dCell = dMin;
        break;
    case AggregateFunction::Max:
        dCell = dMax;
        break;
    case AggregateFunction::Avg:
        dCell = dSum / static_cast<double>(nValues);
        break;
    default:
        break;
    }
    // The average of 2 and 3 is 2.5 and is stored as 3; that of -2 and -3 becomes -3.
    return std::round(dCell);
}

namespace {

// The value of each card row: card row c holds data row c + the attribute's shift; NaN for a row without a
// finite number.
bool ReadRowValues(COVAttribute& aggregate, COVDataColumn& column, int nRecords, std::vector<double>& rowValues) {
    CExtObArray values;
    bool bLimit = false;
    if (!column.LoadValues(values, false, 0, bLimit)) {
        return false;
    }
    const long long nShift = aggregate.GetRecord()->m_nItemShift;
    rowValues.assign(nRecords, std::numeric_limits<double>::quiet_NaN());
    for (int c = 0; c < nRecords; ++c) {
        // With a shift of 2, card row 0 takes data row 2. A row that falls outside the column
        // keeps its NaN, and the sum is made in long long so that a large shift cannot overflow an
        // int.
        const long long nRow = c + nShift;
        if (nRow < 0 || nRow >= values.GetSize()) {
            continue;
        }
        const auto* pValue = static_cast<const COVValue*>(values.GetAt(static_cast<int>(nRow)));
        // Infinities are dropped along with the non-numeric values, since a single one would spoil
        // every sum or average it entered.
        if (pValue != nullptr && pValue->IsNumeric() && std::isfinite(pValue->GetDouble())) {
            rowValues[c] = pValue->GetDouble();
        }
    }
    return true;
}

} // namespace

bool PrepareCellMeasure(const CDBObject* pAggregateType, COVAttribute* pAggregate, int nRecords,
                        const std::string& strTaskName, CellMeasure& measure, std::string& strError) {
    const long nType =
        pAggregateType != nullptr ? pAggregateType->GetID() : static_cast<long>(AggregateFunction::Count);
    // Settled before the attribute is looked at, so a counting task needs no aggregate attribute;
    // the assignment also drops the values of an earlier measure.
    if (nType == static_cast<long>(AggregateFunction::Count)) {
        measure = CellMeasure();
        return true;
    }
    // The range test relies on the codes from Sum to Avg being consecutive, 2 to 5, and makes the
    // cast at the end valid.
    if (nType < static_cast<long>(AggregateFunction::Sum) || nType > static_cast<long>(AggregateFunction::Avg)) {
        strError = FormatRecordMessage("The task '%s' has no known aggregate function", strTaskName.c_str());
        return false;
    }
    COVDataColumn* pColumn = pAggregate != nullptr ? pAggregate->GetDataColumn() : nullptr;
    if (pColumn == nullptr) {
        strError = FormatRecordMessage("The task '%s' aggregates no attribute of its data table", strTaskName.c_str());
        return false;
    }
    const long nSubType = pColumn->GetValueSubType();
    if (nSubType != ValueSubType::Integer && nSubType != ValueSubType::Float) {
        strError = FormatRecordMessage("The aggregate attribute '%s' of the task '%s' is not numeric",
                                       pAggregate->GetName().c_str(), strTaskName.c_str());
        return false;
    }
    std::vector<double> rowValues;
    if (!ReadRowValues(*pAggregate, *pColumn, nRecords, rowValues)) {
        strError = FormatRecordMessage("The values of the aggregate attribute '%s' could not be read",
                                       pAggregate->GetName().c_str());
        return false;
    }
    // The measure is replaced only on success; after a refusal it is as the caller passed it.
    measure = CellMeasure(static_cast<AggregateFunction>(nType), std::move(rowValues));
    return true;
}
