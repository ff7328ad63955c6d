#pragma once

// A part of a date as a data column of its own: the year, month, day, hour, minute, second, day of the week,
// day of the year, week of the year or quarter of the dates of a source column, or the day or month counted from
// the source column's earliest date. The database delivers the date; the program computes the part. Every date
// column gets its twelve parts when the synchronisation finds it.

#include "model/OVDataColumnSQLBase.h"

#include "base/DateTime.h"

#include <optional>
#include <string>

// The part of the date as an integer; no value for the row NotSet or an unknown row. The week starts on the day
// of nWeekStart (0 Monday .. 6 Sunday); the range parts count from the earliest date.
std::optional<int> ComputeDatePart(long nDatePart, const SDateTime& dateTime, int nWeekStart, const SDate& earliest);

class COVDataColumnDatePart : public COVDataColumnSQLBase {
public:
    // A new part: named base name "." the part's name (Birth.Year), an integer column whose Formula is the base
    // name, with the source column set in the model and in the record.
    COVDataColumnDatePart(COVDataTable* pDataTable, const std::string& strBaseName, COVDataColumn* pSource,
                          COVDataColumn* pParent, long nDatePart);
    COVDataColumnDatePart(COVDataTable* pDataTable, CDBDataColumn* pRecord) : COVDataColumnSQLBase(pDataTable, pRecord) {}

    // The parent's expression in a view, else the source date column of the table (Formula), quoted.
    std::string GetSQLExpression() const override;
    bool IsDerived() const override { return true; }
    bool IsDatePart() const override { return true; }
    // The range of the part over the source column's earliest and latest dates, with no statement run; the
    // ready flag stays as it is.
    bool LoadStatInfo() override;
    bool HasStatisticsStatement() const override { return false; }
    // The part of the fetched date; NULL for a NULL or a field that is no date.
    void SetValueFromVariant(COVValue& value, const CDBVariant& field) const override;
    // From the values read in key order, as the database delivers dates, not parts.
    bool LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                            bool& bLimit) override;

    // The earliest and latest dates of the source column, its stored statistics rounded to whole days.
    SDate GetEarliestDate() const;
    SDate GetLatestDate() const;
};
