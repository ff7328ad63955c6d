#include "pooler/FTQuantifierCut.h"

#include "model/tasks/OVFTQuantifierSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "pooler/QuantifierCut.h"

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
    return CompareHolds(RowID(quantifier.GetRecord()->m_pCompareType), dValue, ThresholdOf(quantifier));
}

long FTQuantifierLeastA(const COVFTQuantifierSettings& quantifier, long nConditionRows) {
    // The value passes when a / divisor passes the threshold, so a must pass threshold × divisor.
    return LeastCountAbove(ThresholdOf(quantifier) * DivisorOfA(quantifier, static_cast<double>(nConditionRows)),
                           RowID(quantifier.GetRecord()->m_pCompareType));
}
