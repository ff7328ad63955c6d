/*
 * Turns fetched dates into integer parts and derives the range of each part from the statistics of
 * the source date column. SetValueFromVariant sends a fetched date through ComputeDatePart, while
 * LoadStatInfo takes a range from PartRange and stores it in the record. Both rely on the source
 * column's stored minimum for the earliest date, so that column's statistics must be current
 * first.
 */
#include "model/OVDataColumnDatePart.h"

#include "base/Calendar.h"
#include "base/TimeLog.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/DBVariant.h"
#include "persist/DayNumber.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <cmath>

namespace {

// ISO weekday of the date, then counted from the first day of the week.
int WeekdayFrom(int nIsoWeekday, int nWeekStart) {
    // The result is 0 for the first day of the week and 6 for the last. With weeks from Sunday
    // (6), Monday (1) gives (1 - 6 + 13) % 7 = 1 and Sunday (7) gives 14 % 7 = 0. The added 13
    // keeps the dividend positive, as % would otherwise return a negative remainder.
    return (nIsoWeekday - nWeekStart + 6 + 7) % 7;
}

// The range of a part over the earliest and latest dates; no value where the stored range stays.
struct SPartRange {
    double dMin;
    double dMax;
};

std::optional<SPartRange> PartRange(long nDatePart, const SDate& earliest, const SDate& latest, double dSourceMin,
                                    double dSourceMax) {
    using C = COVDataColumn;
    switch (nDatePart) {
    case C::DatePartYear:
        return SPartRange{static_cast<double>(earliest.year), static_cast<double>(latest.year)};
    case C::DatePartMonth:
        // The months bound the range only within one year: November 2020 to February 2021 would
        // give 11 to 2, so the full range is used instead. The day part below needs the same year
        // and the same month for the same reason.
        if (earliest.year == latest.year) {
            return SPartRange{static_cast<double>(earliest.month), static_cast<double>(latest.month)};
        }
        return SPartRange{1, 12};
    case C::DatePartDay:
        if (earliest.year == latest.year && earliest.month == latest.month) {
            return SPartRange{static_cast<double>(earliest.day), static_cast<double>(latest.day)};
        }
        return SPartRange{1, 31};
    case C::DatePartHour:
        return SPartRange{0, 24};
    case C::DatePartMin:
    case C::DatePartSec:
        return SPartRange{0, 59};
    case C::DatePartDayOfWeek:
        return SPartRange{1, 7};
    case C::DatePartDayOfYear:
        return SPartRange{1, 366};
    case C::DatePartWeekOfYear:
        // Week 54 occurs when a leap year starts on the last day of a week: (6 + 365) / 7 + 1 =
        // 54.
        return SPartRange{1, 54};
    case C::DatePartQuarter:
        return SPartRange{1, 4};
    case C::DatePartDayOfRange:
        // Both ends count: day numbers 100 to 109 give the range 1 to 10.
        return SPartRange{1, dSourceMax - dSourceMin + 1};
    case C::DatePartMonthOfRange:
        return SPartRange{1, static_cast<double>(MonthsBetween(earliest, latest) + 1)};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<int> ComputeDatePart(long nDatePart, const SDateTime& dateTime, int nWeekStart, const SDate& earliest) {
    using C = COVDataColumn;
    const int nYear = dateTime.year;
    const int nMonth = dateTime.month;
    const int nDay = dateTime.day;
    switch (nDatePart) {
    case C::DatePartYear:
        return nYear;
    case C::DatePartMonth:
        return nMonth;
    case C::DatePartDay:
        return nDay;
    case C::DatePartHour:
        return static_cast<int>(dateTime.hour);
    case C::DatePartMin:
        return static_cast<int>(dateTime.minute);
    case C::DatePartSec:
        return static_cast<int>(dateTime.second);
    case C::DatePartDayOfWeek:
        return WeekdayFrom(DayOfWeek(nYear, nMonth, nDay), nWeekStart) + 1;
    case C::DatePartDayOfYear:
        return DayOfYear(nYear, nMonth, nDay) + 1;
    case C::DatePartWeekOfYear:
        // Week 1 is the one holding 1 January, however short. If the year starts on a Wednesday
        // and weeks on Monday, the offset is 2: 5 January gives (2 + 4) / 7 + 1 = 1, and 6 January
        // gives (2 + 5) / 7 + 1 = 2.
        return (WeekdayFrom(DayOfWeek(nYear, 1, 1), nWeekStart) + DayOfYear(nYear, nMonth, nDay)) / 7 + 1;
    case C::DatePartQuarter:
        // Integer division groups the months by three: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1
        // = 2.
        return (nMonth - 1) / 3 + 1;
    case C::DatePartDayOfRange: {
        SDate date;
        date.Set(nYear, nMonth, nDay);
        return static_cast<int>(DaysBetween(earliest, date)) + 1;
    }
    case C::DatePartMonthOfRange:
        // The earliest month itself is number 1. Counted from November 2020, February 2021 gives
        // 12 + 2 - 11 + 1 = 4.
        return (nYear - earliest.year) * 12 + nMonth - earliest.month + 1;
    default:
        return std::nullopt;
    }
}

COVDataColumnDatePart::COVDataColumnDatePart(COVDataTable* pDataTable, const std::string& strBaseName,
                                             COVDataColumn* pSource, COVDataColumn* pParent, long nDatePart)
    : COVDataColumnSQLBase(pDataTable, strBaseName + "." + FindDBDatePartSubType(nDatePart)->m_strName, KindDatePart,
                           ValueSubType::Integer, pParent, nDatePart) {
    GetRecord()->m_strFormula = strBaseName;
    SetSourceColumn(pSource);
}

std::string COVDataColumnDatePart::GetSQLExpression() const {
    return SourceFieldExpression();
}

SDate COVDataColumnDatePart::GetEarliestDate() const {
    // Without a source column both this and the latest date come from day number 0, so they
    // coincide.
    return DayNumberToDate(std::round(m_pSource != nullptr ? m_pSource->GetValueMin() : 0.0));
}

SDate COVDataColumnDatePart::GetLatestDate() const {
    return DayNumberToDate(std::round(m_pSource != nullptr ? m_pSource->GetValueMax() : 0.0));
}

void COVDataColumnDatePart::SetValueFromVariant(COVValue& value, const CDBVariant& field) const {
    // An unknown part and a field that is no date both end as an empty optional, and so as NULL.
    const std::optional<int> part =
        field.type == DBVariantType::Date
            ? ComputeDatePart(GetDatePart(), field.dateValue,
                              static_cast<int>(GetMainMetabase().GetParams().GetWeekStartIndex()), GetEarliestDate())
            : std::nullopt;
    if (part) {
        value.SetDouble(*part);
    } else {
        value.SetNull(true);
    }
}

bool COVDataColumnDatePart::LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop,
                                               int nMax, bool& bLimit) {
    // These two arrays only fill parameters of LoadValueList and are dropped on return; the caller
    // gets the values, the frequencies and bLimit.
    CDoubleArray noRowValues;
    CLongArray noHistogram;
    return LoadValueList(true, values, frequencies, bStop, nMax, bLimit, false, noRowValues, false, noHistogram, 0);
}

bool COVDataColumnDatePart::LoadStatInfo() {
    CTimeLogScope timeLog("COVDataColumnDatePart::LoadStatInfo " + GetName(), true);
    m_bPrepared = false;
    ClearValues();
    CDBDataColumn* pRecord = GetRecord();
    const double dSourceMin = m_pSource != nullptr ? m_pSource->GetValueMin() : 0.0;
    const double dSourceMax = m_pSource != nullptr ? m_pSource->GetValueMax() : 0.0;
    // For a part without a range the stored minimum and maximum stay, and the average below is
    // taken from them.
    if (const std::optional<SPartRange> range =
            PartRange(GetDatePart(), GetEarliestDate(), GetLatestDate(), dSourceMin, dSourceMax)) {
        pRecord->m_dValueMin = range->dMin;
        pRecord->m_dValueMax = range->dMax;
    }
    // No rows are read here, so the average is just the middle of the range, 6.5 for months 1 to
    // 12, and the two figures below are set to -1 instead of being computed.
    pRecord->m_dValueAvg = (pRecord->m_dValueMin + pRecord->m_dValueMax) / 2;
    pRecord->m_dValueModus = -1;
    pRecord->m_dValueVariability = -1;
    return Update();
}
