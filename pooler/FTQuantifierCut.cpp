#include "pooler/FTQuantifierCut.h"

#include "model/tasks/OVFTQuantifierSettings.h"
#include "persist/codes/CompareTypeRangeValue.h"
#include "persist/tasks/DBFTQuantifierSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum QuantifierTypeID { kSupport = 17, kBase = 18, kCeil = 19, kAFrequency = 20, kMin = 29 };
enum ValueTypeID { kRelCondition = 1, kRelAll = 2, kAbs = 4 };

long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

bool IsRelativeBaseOrCeil(const COVFTQuantifierSettings& quantifier) {
    const long nType = quantifier.GetTypeID();
    return (nType == kBase || nType == kCeil) && quantifier.GetRecord()->m_bParamRelativ;
}

// The threshold on the scale of the quantifier's value: a relative BASE or CEIL keeps its threshold in percent of
// the rows, while its value is the share of the rows.
double ThresholdOf(const COVFTQuantifierSettings& quantifier) {
    const double dThreshold = quantifier.GetThreshold();
    return IsRelativeBaseOrCeil(quantifier) ? dThreshold / 100.0 : dThreshold;
}

// What the quantifier's value divides a by, for the kinds whose value is a (or, for MIN, at most a) over a number
// that the condition fixes; 0 for the kinds whose value sets a no lower bound.
double DivisorOfA(const COVFTQuantifierSettings& quantifier, double dConditionRows) {
    const CDBFTQuantifierSettings& record = *quantifier.GetRecord();
    switch (quantifier.GetTypeID()) {
    case kSupport: return dConditionRows;
    case kBase:
    case kCeil: return record.m_bParamRelativ ? dConditionRows : 1.0;
    case kAFrequency:
    case kMin:
        switch (RowID(record.m_pValueType)) {
        case kRelCondition: return dConditionRows / 100.0;
        case kRelAll: return static_cast<double>(record.GetTaskRecordCount()) / 100.0;
        case kAbs: return 1.0;
        default: return 0.0;
        }
    default: return 0.0;
    }
}

} // namespace

bool FTQuantifierHolds(const COVFTQuantifierSettings& quantifier, double dValue) {
    if (std::isnan(dValue)) {
        return false;
    }
    const double dThreshold = ThresholdOf(quantifier);
    switch (RowID(quantifier.GetRecord()->m_pCompareType)) {
    case CompareType::Equal: return dValue == dThreshold;
    case CompareType::Less: return dValue < dThreshold;
    case CompareType::LessOrEqual: return dValue <= dThreshold;
    case CompareType::Greater: return dValue > dThreshold;
    case CompareType::GreaterOrEqual: return dValue >= dThreshold;
    case CompareType::NotEqual: return dValue != dThreshold;
    default: return false;
    }
}

long FTQuantifierLeastA(const COVFTQuantifierSettings& quantifier, long nConditionRows) {
    const long nCompare = RowID(quantifier.GetRecord()->m_pCompareType);
    if (nCompare != CompareType::Greater && nCompare != CompareType::GreaterOrEqual) {
        return 0;
    }
    // The value passes when a / divisor passes the threshold, so a must pass threshold × divisor.
    const double dBound = ThresholdOf(quantifier) * DivisorOfA(quantifier, static_cast<double>(nConditionRows));
    if (!(dBound > 0.0)) {
        return 0;
    }
    // A bound beyond any row count cuts everything, as this one does; an infinite threshold is one.
    const double dCap = static_cast<double>(std::numeric_limits<int>::max());
    // The product may come out a little above the bound the value's own division meets; the slack keeps the
    // cut from refusing a rule the test takes.
    const double dSlack = 1e-9 * std::max(1.0, dBound);
    const double dLeast =
        nCompare == CompareType::Greater ? std::floor(dBound - dSlack) + 1.0 : std::ceil(dBound - dSlack);
    return static_cast<long>(std::min(dLeast, dCap));
}
