#pragma once

// The range of values each of a task's quantifiers met during a run, for the quantifiers whose settings ask for
// it (their generation-information flag): the run notes the value of such a quantifier on every table it tests,
// and the store writes the range into the quantifier's row, where the task reads it after the run.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

class QuantifierRanges {
public:
    void Reset(std::size_t nQuantifiers) { m_ranges.assign(nQuantifiers, Range{}); }

    // Whether all quantifiers hold, each tested by holds(i, value(i)); a quantifier that reports its range has its
    // value noted even after another has failed, the others are not asked then.
    template <class Reports, class Value, class Holds>
    bool AllHold(const Reports& reports, const Value& value, const Holds& holds) {
        bool bHolds = true;
        for (std::size_t i = 0; i < m_ranges.size(); ++i) {
            const bool bReports = reports(i);
            if (!bHolds && !bReports) {
                continue;
            }
            const double dValue = value(i);
            if (bReports && !std::isnan(dValue)) {
                Range& range = m_ranges[i];
                range.dMin = range.bAny ? std::min(range.dMin, dValue) : dValue;
                range.dMax = range.bAny ? std::max(range.dMax, dValue) : dValue;
                range.bAny = true;
            }
            bHolds = bHolds && holds(i, dValue);
        }
        return bHolds;
    }

    // Writes the range into the quantifier's record (which has the three generation-information members) when it
    // asks for one and the run met any value; false when the row could not be written.
    template <class Record> bool Store(std::size_t nQuantifier, Record& record) const {
        const Range& range = m_ranges.at(nQuantifier);
        if (!record.m_bGenerationInfoFlag || !range.bAny) {
            return true;
        }
        record.m_dGenerationInfoValueMin = range.dMin;
        record.m_dGenerationInfoValueMax = range.dMax;
        return record.DBUpdate();
    }

private:
    struct Range {
        bool bAny = false;
        double dMin = 0.0;
        double dMax = 0.0;
    };
    std::vector<Range> m_ranges;
};
