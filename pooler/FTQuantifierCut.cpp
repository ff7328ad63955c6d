#include "pooler/FTQuantifierCut.h"

#include "kernel/FTCetnost.h"
#include "model/tasks/OVFTQuantifierSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "pooler/ChiSquareTail.h"
#include "pooler/QuantifierCut.h"

#include <cmath>

namespace {

enum QuantifierTypeID {
    kLowerCriticalImplication = 2,
    kUpperCriticalImplication = 3,
    kDoubleLowerCriticalImplication = 5,
    kDoubleUpperCriticalImplication = 6,
    kLowerCriticalEquivalence = 8,
    kUpperCriticalEquivalence = 9,
    kSimpleDeviation = 10,
    kFisher = 11,
    kChiSquare = 12,
    kAboveAverage = 15,
    kBelowAverage = 16,
    kSupport = 17,
    kBase = 18,
    kCeil = 19,
    kAFrequency = 20,
    kMin = 29,
};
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

// A test at level alpha rejects its null hypothesis when the probability of what was met is at most alpha; at
// level 0 it rejects nothing.
bool Rejects(double dProbability, double dAlpha) {
    return dAlpha > 0.0 && dProbability <= dAlpha;
}

double DiagonalProduct(const CFTCetnost& table) {
    return static_cast<double>(table.GetCell(0, 0)) * static_cast<double>(table.GetCell(1, 1));
}

double OffDiagonalProduct(const CFTCetnost& table) {
    return static_cast<double>(table.GetCell(0, 1)) * static_cast<double>(table.GetCell(1, 0));
}

// The alternative of the Fisher and chi-square tests: A and S occur together more often than apart.
bool PositivelyAssociated(const CFTCetnost& table) {
    return DiagonalProduct(table) > OffDiagonalProduct(table);
}

} // namespace

bool FTQuantifierHolds(const COVFTQuantifierSettings& quantifier, const CFTCetnost& table, double dValue) {
    if (std::isnan(dValue)) {
        return false;
    }
    const CDBFTQuantifierSettings& record = *quantifier.GetRecord();
    const double dAlpha = record.m_dParamAlfa;
    const long nCompareType = RowID(record.m_pCompareType);
    // The tests decide by their own definition: no compare type turns them around or weakens them. The value of
    // a lower bound is the upper tail of the binomial distribution, that of an upper bound the lower tail.
    switch (quantifier.GetTypeID()) {
    case kLowerCriticalImplication:
    case kDoubleLowerCriticalImplication:
    case kLowerCriticalEquivalence: return Rejects(dValue, dAlpha);
    case kUpperCriticalImplication:
    case kDoubleUpperCriticalImplication:
    case kUpperCriticalEquivalence: return !Rejects(dValue, dAlpha);
    case kSimpleDeviation: {
        // Without counterexamples any a*d > 0 deviates: e^delta may be beyond a double, and inf * 0 passes nothing.
        const double dOffDiagonal = OffDiagonalProduct(table);
        return dOffDiagonal == 0.0 ? DiagonalProduct(table) > 0.0
                                   : DiagonalProduct(table) > std::exp(record.m_dParamDelta) * dOffDiagonal;
    }
    case kFisher: return PositivelyAssociated(table) && Rejects(dValue, dAlpha);
    case kChiSquare:
        // In logarithms, as the tail of a strong association lies below what a double holds.
        return PositivelyAssociated(table) && dAlpha > 0.0 && LogChiSquareTail(dValue, 1) <= std::log(dAlpha);
    // The value shown stops at 0 where the lift passes 1; the rule is judged by the lift itself.
    case kAboveAverage: return CompareHolds(nCompareType, table.GetAvgDiff(), ThresholdOf(quantifier));
    case kBelowAverage: return CompareHolds(nCompareType, -table.GetAvgDiff(), ThresholdOf(quantifier));
    default: return CompareHolds(nCompareType, dValue, ThresholdOf(quantifier));
    }
}

long FTQuantifierLeastA(const COVFTQuantifierSettings& quantifier, long nConditionRows) {
    // The value passes when a / divisor passes the threshold, so a must pass threshold × divisor.
    return LeastCountAbove(ThresholdOf(quantifier) * DivisorOfA(quantifier, static_cast<double>(nConditionRows)),
                           RowID(quantifier.GetRecord()->m_pCompareType));
}
