/*
 * Computes the value of a 4ft quantifier on a contingency table, the least cell a it demands, and
 * the reading and changing of its settings. The free functions work on the record alone; the
 * wrapper adds what the record lacks, above all the comparison histogram, and hands both to
 * FTQuantifierValue. The numeric type identifier steers nearly everything: it picks the formula,
 * and also the record field that holds the threshold, so a new kind has to be entered in several
 * branch chains. The list functions at the end combine the single quantifiers of a task, for
 * instance into one required base.
 */
#include "model/tasks/OVFTQuantifierSettings.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "kernel/CFCetnost.h"
#include "kernel/FTCetnost.h"
#include "kernel/OVKvantifikator.h"
#include "model/FrequencyTableInputs.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/background/OVStoredPattern.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/tasks/DBFTQuantifierSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The numbers are identifiers of code table rows: IDOf reads them from the records and the FindDB
// lookups take them, so they cannot be renumbered here alone.
enum CompareTypeID { kGreater = 4, kGreaterOrEqual = 5, kLessOrEqual = 3 };
enum ValueTypeID { kRelCondition = 1, kRelAll = 2, kRelFrequencyMax = 3, kAbs = 4 };
enum QuantifierTypeID {
    kSimpleDeviation = 10,
    kSupport = 17,
    kBase = 18,
    kCeil = 19,
    kAFrequency = 20,
    kMin = 29,
    kParaSeparation = 40,
};

// What the histogram kinds compare with when neither a stored pattern nor an attribute's cards give a histogram.
constexpr int kEmptyHistogramSize = 10;

// Ten zero frequencies and no category rows. For an index from 0 to 9, kind 33 then yields -a and
// kinds 37 to 39 yield 0.
FTComparisonHistogram EmptyComparisonHistogram() {
    return {std::vector<double>(kEmptyHistogramSize, 0.0), {}};
}

bool IsHistogramKind(long nType) {
    return nType >= 33 && nType <= 39;
}

// A null row reads as 0, which no case label uses, so the switches on it take their default
// branch.
long IDOf(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

bool IsBaseOrCeil(long nType) {
    return nType == kBase || nType == kCeil;
}

// The kinds whose threshold is kept in m_dParamDelta; kSimpleDeviation keeps its there too, but is
// tested separately.
bool IsDeltaKind(long nType) {
    return nType == 15 || nType == 16 || nType == 31 || nType == 32;
}

// The quantifier object of the kinds the kernel evaluates, or null.
std::unique_ptr<COVKvantifikator> MakeKvantifikator(long nType, int nModul, double p) {
    // Kinds 2, 3, 5, 6, 8 and 9 are also given p. A null result tells FTQuantifierValue to work
    // out the value itself.
    switch (nType) {
    case 1: return std::make_unique<COVConfidence>(nModul);
    case 4: return std::make_unique<COVDConfidence>(nModul);
    case 7: return std::make_unique<COVEConfidence>(nModul);
    case 17: return std::make_unique<COVSupport>(nModul);
    case 2: return std::make_unique<COVLBound>(nModul, p);
    case 3: return std::make_unique<COVUBound>(nModul, p);
    case 5: return std::make_unique<COVDLBound>(nModul, p);
    case 6: return std::make_unique<COVDUBound>(nModul, p);
    case 8: return std::make_unique<COVELBound>(nModul, p);
    case 9: return std::make_unique<COVEUBound>(nModul, p);
    case 11: return std::make_unique<COVFisher>(nModul);
    case 12: return std::make_unique<COVChiKvadrat>(nModul);
    default: return nullptr;
    }
}

// The divisor that turns a frequency into a percentage of the chosen whole, or 1 for absolute
// values and a missing value type. With 200 rows in the data and kRelAll the scale is 2, so a
// frequency of 40 becomes 20.
double Scale(const CDBFTQuantifierSettings& settings, const CFTCetnost& table, long nRowCount) {
    switch (IDOf(settings.m_pValueType)) {
    case kRelCondition: return static_cast<double>(table.GetCell(2, 2)) / 100.0;
    case kRelAll: return static_cast<double>(nRowCount) / 100.0;
    case kRelFrequencyMax: return table.GetMaxCell() / 100.0;
    default: return 1.0;
    }
}

// A frequency over the scale; 0 for a scale of 0, so that an empty table or data table divides by nothing.
double Scaled(double dFrequency, double dScale) {
    return dScale == 0.0 ? 0.0 : dFrequency / dScale;
}

// Compares the histogram's entry at nIndex with the rule's own cells. Kind 33 uses plain a, kinds
// 34 to 36 the share a / (a + b), and kinds 37 to 39 divide both sides by the rows of the
// category. For frequencies 30, 50, 20, index 1, a = 10 and b = 30, the entry's share is 0.5 and
// the rule's 0.25: kind 34 gives 0.25, kind 36 gives 2.
double HistogramComparison(const CDBFTQuantifierSettings& settings, long nType, const CFTCetnost& table, int nIndex,
                           const FTComparisonHistogram* pHistogram) {
    const FTComparisonHistogram empty = EmptyComparisonHistogram();
    const FTComparisonHistogram& source = pHistogram != nullptr ? *pHistogram : empty;
    // An index outside the histogram has no entry to compare, which is told apart from a
    // difference of 0 by the undefined value.
    if (nIndex < 0 || nIndex >= static_cast<int>(source.frequencies.size())) {
        return kUndefinedDouble;
    }
    double dTotal = 0.0;
    for (const double dFrequency : source.frequencies) {
        dTotal += dFrequency;
    }
    double h = source.frequencies[static_cast<std::size_t>(nIndex)];
    if (settings.m_bPatternNormalizeFlag) {
        h = dTotal == 0.0 ? 0.0 : h / dTotal;
    }
    const double a = static_cast<double>(table.GetCell(0, 0));
    const double aPlusB = static_cast<double>(table.GetCell(0, 2));
    double dBase = 0.0;
    if (nType == 33) {
        dBase = a;
    } else if (nType <= 36) {
        if (aPlusB == 0.0) {
            return 0.0;
        }
        dBase = a / aPlusB;
        // The other side is a share, so h must be one as well. Without the flag it is still a raw
        // frequency here; with the flag it was divided above, and a second division would shrink
        // it wrongly.
        if (!settings.m_bPatternNormalizeFlag) {
            h = dTotal == 0.0 ? 0.0 : h / dTotal;
        }
    } else {
        // The category rows come from the attribute and may be fewer than the frequencies, or
        // absent, so their index needs its own check; a category without rows would divide by
        // zero.
        if (nIndex >= static_cast<int>(source.categoryRows.size()) ||
            source.categoryRows[static_cast<std::size_t>(nIndex)] <= 0) {
            return 0.0;
        }
        const double k = static_cast<double>(source.categoryRows[static_cast<std::size_t>(nIndex)]);
        dBase = a / k;
        h /= k;
    }
    // Three forms repeat in both groups: the signed difference, its absolute value (35, 38) and
    // the ratio (36, 39), which is 0 when the rule's side is zero. Kind 33 takes the signed
    // difference.
    switch (nType) {
    case 35:
    case 38: return std::fabs(h - dBase);
    case 36:
    case 39: return IsDoubleZero(dBase) ? 0.0 : h / dBase;
    default: return h - dBase;
    }
}

// A number of rows, cut toward zero, from a product of a threshold: NaN gives none, and a number that no count of
// rows reaches (an infinite threshold among them) gives the largest count.
long RowsOf(double dValue) {
    // NaN must be caught first: it compares false with both limits, so the clamp would hand it on
    // to the cast, whose result is undefined for it.
    if (std::isnan(dValue)) {
        return 0;
    }
    // The limit is that of int, not long, so the cast fits also where long has only 32 bits.
    constexpr double dMax = std::numeric_limits<int>::max();
    return static_cast<long>(std::clamp(dValue, -dMax, dMax));
}

} // namespace

// Kernel kinds are settled first and are the only ones to use nModul; one whose Prepare refuses
// the row count has the undefined value. The rest are computed from the cells, and only kinds 20
// to 30, 41 and 42 apply the scale. nIndex and pHistogram matter to the histogram kinds alone, and
// a null histogram there means the empty one.
double FTQuantifierValue(const CDBFTQuantifierSettings& settings, const CFTCetnost& table, int nIndex,
                         const FTComparisonHistogram* pHistogram, int nModul) {
    const long nType = IDOf(settings.m_pQuantifierType);
    const long nRowCount = settings.GetTaskRecordCount();
    if (std::unique_ptr<COVKvantifikator> pKvantifikator = MakeKvantifikator(nType, nModul, settings.m_dParamP)) {
        return pKvantifikator->Prepare(nRowCount) ? pKvantifikator->GetValue(table) : kUndefinedDouble;
    }
    const double a = static_cast<double>(table.GetCell(0, 0));
    const double b = static_cast<double>(table.GetCell(0, 1));
    const double c = static_cast<double>(table.GetCell(1, 0));
    const double d = static_cast<double>(table.GetCell(1, 1));
    const double n = a + b + c + d;
    const double x = Scale(settings, table, nRowCount);
    switch (nType) {
    // The ratio has no value without b·c; the pooler decides the rule by the products themselves.
    case kSimpleDeviation: return b * c == 0.0 ? 0.0 : a * d / (b * c);
    case 14: return a + b == 0.0 ? 0.0 : b / (a + b);
    case 15: return table.GetAboveAverage();
    case 16: return table.GetBelowAverage();
    case 31: return table.GetAvgDiff();
    case 32: return table.GetOutsideAverage();
    case kBase:
    case kCeil:
        // The relative form is a fraction of the table, not a percentage: a = 30 of n = 200 gives
        // 0.15.
        if (settings.m_bParamRelativ) {
            return n == 0.0 ? 0.0 : a / n;
        }
        return a;
    case 20: return Scaled(a, x);
    case 21: return Scaled(b, x);
    case 22: return Scaled(c, x);
    case 23: return Scaled(d, x);
    case 24: return Scaled(a + b, x);
    case 25: return Scaled(c + d, x);
    case 26: return Scaled(a + c, x);
    case 27: return Scaled(b + d, x);
    case 28: return Scaled(n, x);
    case 29: return Scaled(table.GetMinCell(), x);
    case 30: return Scaled(table.GetMaxCell(), x);
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39: return HistogramComparison(settings, nType, table, nIndex, pHistogram);
    // With a = 20 and b + c = 30 the value is 0.5. For a = 0 the quotient does not exist, and the
    // sum of the other cells stands in.
    case kParaSeparation: return a != 0.0 ? (b + c) / a - 1.0 : b + c + d;
    case 41: return Scaled(a + d, x);
    case 42: return Scaled(b + c, x);
    default: return 0.0;
    }
}

// The least a that a rule needs to meet this quantifier, or 0 where the settings give no such
// bound. Of 250 rows, BASE with beta 5 asks for 12.5, rounded up to 13, whereas support with p
// 0.05 is cut to 12. Beta is a percentage here, p a fraction.
long FTQuantifierRequiredA(const CDBFTQuantifierSettings& settings) {
    const long nType = IDOf(settings.m_pQuantifierType);
    const double dRowCount = static_cast<double>(settings.GetTaskRecordCount());
    switch (nType) {
    case kSupport: return RowsOf(dRowCount * settings.m_dParamP);
    case kBase:
        return settings.m_bParamRelativ ? RowsOf(std::ceil(dRowCount * settings.m_dParamBeta / 100.0))
                                        : RowsOf(settings.m_dParamAlfa);
    case kAFrequency:
    case kMin: {
        const long nCompare = IDOf(settings.m_pCompareType);
        // Only a lower limit on the value can bound a from below; under the other comparisons a
        // may be 0.
        if (nCompare != kGreater && nCompare != kGreaterOrEqual) {
            return 0;
        }
        // A percentage of the condition or of the largest cell depends on the single table, so
        // nothing can be fixed in advance and the bound stays 0.
        const long nValueType = IDOf(settings.m_pValueType);
        const long nRequired = nValueType == kRelAll ? RowsOf(dRowCount * settings.m_dValuePar / 100.0)
                               : nValueType == kAbs  ? RowsOf(settings.m_dValuePar)
                                                     : 0;
        // A strict comparison needs one row more: above 12, and equally above 12.5 after the cut,
        // means at least 13.
        return nRequired + (nCompare == kGreater ? 1 : 0);
    }
    default: return 0;
    }
}

// pTaskList must not be null, because the order is asked of it while the record is still being
// built.
COVFTQuantifierSettings::COVFTQuantifierSettings(CSortOVSettingsOrderArray* pTaskList, CDBTask* pTask,
                                                 CDBFTQuantifierType* pType, CDBCompareType* pCompareType,
                                                 CDBFTQuantifierValueType* pValueType, long nIDOffset, long nOrder)
    : COVSettingsOrder(new CDBFTQuantifierSettings(CDBFTQuantifierSettings::NewID() + nIDOffset, pTask, pType,
                                                   pCompareType, pValueType, pTaskList->NewOrder(nOrder)),
                       pTaskList) {}

// The record's pattern is resolved to its model object once, at loading; GetComparisonHistogram
// prefers it to the attribute.
COVFTQuantifierSettings::COVFTQuantifierSettings(CSortOVSettingsOrderArray* pTaskList, CDBFTQuantifierSettings* pRecord)
    : COVSettingsOrder(pRecord, pTaskList), m_pStoredPattern(FindStoredPattern(pRecord->m_pStoredPattern)) {}

CDBFTQuantifierSettings* COVFTQuantifierSettings::GetRecord() const {
    return static_cast<CDBFTQuantifierSettings*>(m_pDBObject);
}

long COVFTQuantifierSettings::GetTypeID() const {
    return IDOf(GetRecord()->m_pQuantifierType);
}

// As the callers read them, flag 0 stands for P, flag 2 for alfa and flag 4 for delta. Without a
// quantifier type all five stay false.
void COVFTQuantifierSettings::UsedParams(bool (&bUsed)[5]) const {
    std::fill(std::begin(bUsed), std::end(bUsed), false);
    if (const CDBFTQuantifierType* pType = GetRecord()->m_pQuantifierType) {
        pType->GetUsedParams(bUsed[0], bUsed[1], bUsed[2], bUsed[3], bUsed[4], GetRecord());
    }
}

// Three names are computed here, matched without regard to case; any other goes to the base class.
// All texts depend on the type, as one field can be the threshold of one kind and the significance
// level of another.
bool COVFTQuantifierSettings::GetParam(std::string& strText, std::string_view strName) {
    const CDBFTQuantifierSettings& record = *GetRecord();
    const long nType = GetTypeID();
    bool bUsed[5];
    UsedParams(bUsed);
    if (CompareNoCase(strName, "Extended") == 0) {
        strText = nType >= 20 && nType <= 30 ? "Y" : "N";
        return true;
    }
    if (CompareNoCase(strName, "Threshold") == 0) {
        // A kind of this group that uses alfa but not P shows alfa as its threshold, and
        // SignificanceLevel then reads the same field.
        const bool bPKind = (nType >= 1 && nType <= 6) || (nType >= 8 && nType <= 12) || nType == 14 || nType == 17;
        if (bPKind) {
            strText = bUsed[0] ? FormatDouble(record.m_dParamP, 6)
                      : bUsed[2] ? FormatDouble(record.m_dParamAlfa, 6)
                                 : "N/A";
        } else if (IsDeltaKind(nType)) {
            strText = FormatDouble(record.m_dParamDelta, 6);
        } else if (IsBaseOrCeil(nType)) {
            // Beta is stored as a percentage but shown as a fraction, so 5 reads as 0.05; the
            // absolute threshold in alfa is shown as it is.
            strText = FormatDouble(record.m_bParamRelativ ? record.m_dParamBeta / 100.0 : record.m_dParamAlfa, 6);
        } else {
            strText = FormatDouble(record.m_dValuePar, 6);
        }
        return true;
    }
    if (CompareNoCase(strName, "SignificanceLevel") == 0) {
        strText = IsDeltaKind(nType) || IsBaseOrCeil(nType) ? "N/A"
                  : bUsed[2]                                ? FormatDouble(record.m_dParamAlfa, 6)
                  : bUsed[4]                                ? FormatDouble(record.m_dParamDelta, 6)
                                                            : "N/A";
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

double COVFTQuantifierSettings::GetValue(const CFTCetnost& table, int nIndex, const COVAttribute* pAttribute,
                                         const CKartaVlastnosti* pCondition, int nModul) const {
    // Only the histogram kinds read a comparison histogram, so the others skip the work of
    // building one, which is done anew at each call.
    if (!IsHistogramKind(GetTypeID())) {
        return FTQuantifierValue(*GetRecord(), table, nIndex, nullptr, nModul);
    }
    const FTComparisonHistogram histogram = GetComparisonHistogram(pAttribute, pCondition);
    return FTQuantifierValue(*GetRecord(), table, nIndex, &histogram, nModul);
}

// The stored pattern comes first, then the prepared attribute's category cards, then the empty
// histogram. The condition narrows the counts only for the attribute, and only with
// m_bHistogramOnConditionFlag set.
FTComparisonHistogram COVFTQuantifierSettings::GetComparisonHistogram(const COVAttribute* pAttribute,
                                                                      const CKartaVlastnosti* pCondition) const {
    const bool bCardsReady = pAttribute != nullptr && pAttribute->IsPrepared();
    CCFCetnost histogram;
    if (m_pStoredPattern != nullptr) {
        histogram =
            CCFCetnost::CCFCetnostFromPattern(m_pStoredPattern->GetTable(), m_pStoredPattern->GetRecord()->m_nCols);
    } else if (bCardsReady) {
        histogram.FromAttribute(GetCategoryCards(*pAttribute),
                                GetRecord()->m_bHistogramOnConditionFlag ? pCondition : nullptr);
    } else {
        return EmptyComparisonHistogram();
    }
    FTComparisonHistogram comparison;
    for (int i = 0; i < histogram.GetSize(); ++i) {
        comparison.frequencies.push_back(histogram.GetAt(i));
    }
    // The rows are taken from the attribute even when the frequencies come from a stored pattern,
    // since kinds 37 to 39 divide by them. Without a prepared attribute the list stays empty and
    // those kinds give 0.
    if (bCardsReady) {
        const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
        for (int i = 0; i < categories.GetSize(); ++i) {
            comparison.categoryRows.push_back(categories.GetAt(i)->GetRowCount());
        }
    }
    return comparison;
}

// Returns the field as stored, so a relative BASE or CEIL gives beta as a percentage. The choice
// of field by kind must agree with SetThreshold.
double COVFTQuantifierSettings::GetThreshold() const {
    const CDBFTQuantifierSettings& record = *GetRecord();
    const long nType = GetTypeID();
    if ((nType >= 1 && nType <= 6) || nType == 8 || nType == 9 || nType == kSupport) {
        return record.m_dParamP;
    }
    if (nType == kSimpleDeviation || IsDeltaKind(nType)) {
        return record.m_dParamDelta;
    }
    if (nType == 11 || nType == 12) {
        return record.m_dParamAlfa;
    }
    if (nType == 14) {
        return record.m_dParamBeta;
    }
    if (IsBaseOrCeil(nType)) {
        return record.m_bParamRelativ ? record.m_dParamBeta : record.m_dParamAlfa;
    }
    return record.m_dValuePar;
}

void COVFTQuantifierSettings::SetThreshold(double dThreshold) {
    const long nType = GetTypeID();
    if ((nType >= 1 && nType <= 6) || nType == 8 || nType == 9 || nType == kSupport) {
        SetParamP(dThreshold);
    } else if (nType == kSimpleDeviation || IsDeltaKind(nType)) {
        SetParamDelta(dThreshold);
    } else if (nType == 11 || nType == 12) {
        SetParamAlfa(dThreshold);
    } else if (nType == 14) {
        SetParamBeta(dThreshold);
    } else if (IsBaseOrCeil(nType)) {
        // A threshold set this way is absolute: it goes to alfa, and the flag is cleared so that
        // GetThreshold reads alfa and not beta. A relative quantifier thus turns absolute.
        SetParamBASECEILAbs(dThreshold);
        SetRelativeFlag(false);
    } else {
        SetQuantifierValue(dThreshold);
    }
    AddChangeParamDouble("Threshold", dThreshold);
}

long COVFTQuantifierSettings::GetRequiredA() const {
    return FTQuantifierRequiredA(*GetRecord());
}

void COVFTQuantifierSettings::SetQuantifierType(CDBFTQuantifierType* pType) {
    CDBFTQuantifierSettings& record = *GetRecord();
    if (record.m_pQuantifierType == pType) {
        return;
    }
    ChangeKeyed([&] { record.m_pQuantifierType = pType; });
    AddChangeParam("Type", pType != nullptr ? pType->m_strShortName : std::string());
    // BASE is a lower limit and CEIL an upper one, so the comparison follows the type. Other kinds
    // keep the comparison they had, and setting the same type again returns above without touching
    // it.
    if (IDOf(pType) == kBase) {
        SetCompareType(FindDBCompareType(kGreaterOrEqual));
    } else if (IDOf(pType) == kCeil) {
        SetCompareType(FindDBCompareType(kLessOrEqual));
    }
}

void COVFTQuantifierSettings::SetCompareType(CDBCompareType* pCompareType) {
    CDBFTQuantifierSettings& record = *GetRecord();
    if (record.m_pCompareType == pCompareType) {
        return;
    }
    // The assignment is passed as a callback, so the base class decides what happens before and
    // after it.
    ChangeKeyed([&] { record.m_pCompareType = pCompareType; });
    AddChangeParam("CompareType", pCompareType != nullptr ? pCompareType->m_strShortName : std::string());
}

void COVFTQuantifierSettings::SetValueType(CDBFTQuantifierValueType* pValueType) {
    CDBFTQuantifierSettings& record = *GetRecord();
    if (record.m_pValueType == pValueType) {
        return;
    }
    ChangeKeyed([&] { record.SetValueType(pValueType); });
    AddChangeParam("ValueType", pValueType != nullptr ? pValueType->m_strShortName : std::string());
}

void COVFTQuantifierSettings::SetParamP(double dValue) {
    SetPlainDouble(GetRecord()->m_dParamP, dValue, "ParamP");
}

void COVFTQuantifierSettings::SetParamAlfa(double dValue) {
    SetPlainDouble(GetRecord()->m_dParamAlfa, dValue, "ParamAlfa");
}

void COVFTQuantifierSettings::SetParamBeta(double dValue) {
    SetPlainDouble(GetRecord()->m_dParamBeta, dValue, "ParamBeta");
}

void COVFTQuantifierSettings::SetParamDelta(double dValue) {
    SetPlainDouble(GetRecord()->m_dParamDelta, dValue, "ParamDelta");
}

void COVFTQuantifierSettings::SetParamBASECEILAbs(double dValue) {
    SetPlainDouble(GetRecord()->m_dParamAlfa, dValue, "ParamBASECEILAbs");
}

void COVFTQuantifierSettings::SetQuantifierValue(double dValue) {
    SetPlainDouble(GetRecord()->m_dValuePar, dValue, "Value");
}

// SetValueType returns early when the value type is already the wanted one, so the flag is set
// here in any case.
void COVFTQuantifierSettings::SetRelativeFlag(bool bRelative) {
    SetValueType(FindDBFTQuantifierValueType(bRelative ? kRelAll : kAbs));
    GetRecord()->m_bParamRelativ = bRelative;
}

// Writes most fields directly instead of through their setters and notes the threshold as one
// change at the end. Kinds 20 to 30 use m_dValuePar, and a kind outside the listed groups takes
// the threshold only if it uses P.
void COVFTQuantifierSettings::SetThresholdAndSignificance(double dThreshold, double dSignificance) {
    CDBFTQuantifierSettings& record = *GetRecord();
    const long nType = GetTypeID();
    bool bUsed[5];
    UsedParams(bUsed);
    if (IsDeltaKind(nType)) {
        record.m_dParamDelta = dThreshold;
    } else if (IsBaseOrCeil(nType)) {
        const long nValueType = IDOf(record.m_pValueType);
        // Any of the three relative value types counts, but SetRelativeFlag then replaces it by
        // kRelAll. The threshold arrives as a fraction, so 0.05 is stored as beta 5, while an
        // absolute 30 goes to alfa unchanged.
        const bool bRelative = nValueType == kRelCondition || nValueType == kRelAll || nValueType == kRelFrequencyMax;
        (bRelative ? record.m_dParamBeta : record.m_dParamAlfa) = bRelative ? 100.0 * dThreshold : dThreshold;
        SetRelativeFlag(bRelative);
    } else if (nType >= 20 && nType <= 30) {
        record.m_dValuePar = dThreshold;
    } else if (bUsed[0]) {
        record.m_dParamP = dThreshold;
    }
    // Kinds 15 to 32 other than support take no significance. For BASE, CEIL and the delta kinds
    // it would overwrite the alfa or delta that has just received the threshold.
    if (nType < 15 || nType == kSupport || nType > 32) {
        // The flags are asked for again because GetUsedParams is given the record, whose values
        // have changed since the first call.
        UsedParams(bUsed);
        if (bUsed[2]) {
            record.m_dParamAlfa = dSignificance;
        } else if (bUsed[4]) {
            record.m_dParamDelta = dSignificance;
        }
    }
    AddChangeParamDouble("ParamValue.Threshold", dThreshold);
}

void COVFTQuantifierSettings::SetDefaultParameters() {
    CDBFTQuantifierSettings& record = *GetRecord();
    if (record.m_pQuantifierType != nullptr) {
        record.m_pQuantifierType->SetDefaultParams(record);
    }
}

void COVFTQuantifierSettings::RefreshGenerationInfo() {
    GetRecord()->ReadGenerationInfo();
}

void COVFTQuantifierSettings::MergeGenerationInfo(const COVFTQuantifierSettings& other) {
    MergeGenerationHints(*GetRecord(), *other.GetRecord());
}

// Fills this list with the quantifiers of one type, or with all of them for a null type, and tells
// whether there are any. The source must be another list, as this one is emptied before the source
// is read.
bool CSortOVFTQuantifierSettingsOrderArray::SelectByType(const CSortOVFTQuantifierSettingsOrderArray& source,
                                                         const CDBFTQuantifierType* pType) {
    // The list only borrows its elements, so ownership is dropped before anything is removed or
    // added.
    SetOwning(false);
    RemoveAll();
    for (int i = 0; i < source.GetSize(); ++i) {
        COVFTQuantifierSettings* pQuantifier = source.GetQuantifierAt(i);
        if (pType == nullptr || pQuantifier->GetRecord()->m_pQuantifierType == pType) {
            AddToModelArray(*this, pQuantifier);
        }
    }
    return !IsEmpty();
}

// An empty list counts as implicational; a quantifier without a type makes the answer false.
bool CSortOVFTQuantifierSettingsOrderArray::AreAllImplicational() const {
    for (int i = 0; i < GetSize(); ++i) {
        const CDBFTQuantifierType* pType = GetQuantifierAt(i)->GetRecord()->m_pQuantifierType;
        if (pType == nullptr || !pType->IsImplicational()) {
            return false;
        }
    }
    return true;
}

void CSortOVFTQuantifierSettingsOrderArray::MergeGenerationInfo(const CSortOVFTQuantifierSettingsOrderArray& other) {
    // The other task's list runs parallel to this one but may be shorter; it is never read past its end.
    const int nCount = std::min(GetSize(), other.GetSize());
    // Quantifiers are paired by position alone, not by type, and those beyond the shorter list
    // keep their own information.
    for (int i = 0; i < nCount; ++i) {
        GetQuantifierAt(i)->MergeGenerationInfo(*other.GetQuantifierAt(i));
    }
}

// A rule has to meet every quantifier, so the strictest demand wins: 13 and 12 give 13. An empty
// list gives 0, and the result is never negative. The cast is unchecked, so the list may hold
// nothing but quantifier settings.
long GetRequiredBase(const CSortOVSettingsOrderArray& quantifiers) {
    long nRequired = 0;
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        nRequired = std::max(nRequired, static_cast<const COVFTQuantifierSettings*>(quantifiers.GetAt(i))->GetRequiredA());
    }
    return nRequired;
}
