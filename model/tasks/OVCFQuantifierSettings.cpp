/*
 * Measures a histogram, or a pair of them, the way a quantifier's record asks, and applies edits
 * to that record. A CF quantifier scales the histogram first, answers the medians and pattern
 * differences itself and hands the other types to SharedValue; an SDCF quantifier passes its pair
 * there unscaled. SharedValue reads its numbers through HistogramReading, whose two adapters
 * forward to the CF histogram or to the chosen source of the pair, so the arithmetic of bases,
 * steps and shares is written once. Setters do nothing when the value is the same; those that
 * change a code-table row do it inside ChangeKeyed, the others write directly.
 */
#include "model/tasks/OVCFQuantifierSettings.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "kernel/CFCetnost.h"
#include "kernel/DCCetnost.h"
#include "model/FrequencyTableInputs.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/background/OVStoredPattern.h"
#include "model/tasks/OVCFCedentSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/tasks/DBCFSettings.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Rows of the code tables that the values depend on; both procedures number them alike.
enum QuantifierType : long {
    kSum = 1,
    kMin = 2,
    kMax = 3,
    kAvg = 4,
    kVariationRatio = 8,
    kNominalVariation = 9,
    kDiscreteOrdinaryVariation = 10,
    // Types 11 to 16 become the cardinal kinds 0 to 5 by subtracting this value, so their ids must
    // stay contiguous: type 13 is kind 2.
    kArithmeticAverage = 11,
    kAsymmetry = 16,
    kStepsUp = 17,
    kStepsDown = 18,
    kMedianIA = 19,
    kMedianIR = 20,
    kPattDiffSum = 21,
    kPattDiffMin = 22,
    kPattDiffMax = 23,
};
// A missing row or another id leaves the value absolute.
enum ValueType : long { kRelCondition = 1, kRelAll = 2, kRelFrequencyMax = 3 };
// With a missing row or another id the histogram is used as it is.
enum HistogramValueType : long { kHistogramRelCondition = 2, kHistogramRelCategory = 3 };
// With a missing row or another id the value is the plain number of steps.
enum StepCountType : long { kCountRelRange = 2, kCountRelAll = 3 };
enum StepSizeType : long {
    kStepAbs = 1,
    // The one step type that is measured as a fraction, through the relative step methods; the
    // others end up as a difference in the histogram's own units.
    kStepRelFrequencyPrev = 2,
    kStepRelAll = 3,
    kStepRelCondition = 4,
    kStepRelFrequencyMax = 5,
};

// Columns of the all-zero pattern when no literal with an attribute can tell the number of
// categories.
constexpr int kPatternFallbackSize = 10;

// A missing row gives 0, which matches none of the enumerators above, so the switches on it take
// their default.
long IDOf(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// A missing row gives an empty text, so a setter can also report that a row was cleared.
std::string ShortNameOf(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strShortName : std::string();
}

// What the value of a quantifier reads of its histogram or pair, whatever the procedure.
class HistogramReading {
public:
    virtual ~HistogramReading() = default;
    virtual int Size() const = 0;
    // Rewrites both bounds in place as real column indexes; SharedValue then counts the columns as
    // nEnd - nStart + 1.
    virtual void Resolve(int& nStart, int& nEnd) const = 0;
    // SharedValue passes the record's bounds here as they are stored, so they may still be negated
    // percentages; an implementation must accept both forms.
    virtual double Sum(int nStart, int nEnd) const = 0;
    virtual double Min(int nStart, int nEnd) const = 0;
    virtual double Max(int nStart, int nEnd) const = 0;
    // The variation measures (types 8 to 10) and the cardinal ones (kinds 0 to 5).
    virtual double Variation(long nType) const = 0;
    virtual double Cardinal(int nKind) const = 0;
    // With bRelative set, dStep is a fraction (0.25 for 25 %); otherwise it is a difference
    // between frequencies. bLongest carries the record's flag for consecutive steps.
    virtual int Steps(bool bUp, bool bRelative, int nStart, int nEnd, double dStep, bool bLongest) const = 0;
    // The largest frequency that a step of type RelFrequencyMax is a share of.
    virtual double StepMax() const = 0;

    double SumAll() const { return Sum(0, Size() - 1); }
    double MaxAll() const { return Max(0, Size() - 1); }
};

// Keeps a reference to the histogram and a plain pointer to the attribute, so it must not outlive
// either; GetValue builds it as a temporary for a single call.
class HistogramOfCF : public HistogramReading {
public:
    HistogramOfCF(const CCFCetnost& histogram, const COVAttribute* pAttribute)
        : m_histogram(histogram), m_pAttribute(pAttribute) {}
    int Size() const override { return m_histogram.GetSize(); }
    void Resolve(int& nStart, int& nEnd) const override { m_histogram.ResolveRange(nStart, nEnd); }
    double Sum(int nStart, int nEnd) const override { return m_histogram.GetSum(nStart, nEnd); }
    double Min(int nStart, int nEnd) const override { return m_histogram.GetMin(nStart, nEnd); }
    double Max(int nStart, int nEnd) const override { return m_histogram.GetMax(nStart, nEnd); }
    double Variation(long nType) const override {
        return nType == kVariationRatio     ? m_histogram.GetVariationRatio()
               : nType == kNominalVariation ? m_histogram.GetNominalVariation()
                                            : m_histogram.GetDiscreteOrdinalVariation();
    }
    double Cardinal(int nKind) const override {
        // The categories' numbers are fetched here and not in the constructor, so that only the
        // cardinal types need them.
        return m_histogram.GetCardinalValue(nKind, GetCategoryNumericValues(m_pAttribute));
    }
    int Steps(bool bUp, bool bRelative, int nStart, int nEnd, double dStep, bool bLongest) const override {
        if (bRelative) {
            return bUp ? m_histogram.GetStepsUpRelative(nStart, nEnd, dStep, bLongest)
                       : m_histogram.GetStepsDownRelative(nStart, nEnd, dStep, bLongest);
        }
        return bUp ? m_histogram.GetStepsUp(nStart, nEnd, dStep, bLongest)
                   : m_histogram.GetStepsDown(nStart, nEnd, dStep, bLongest);
    }
    double StepMax() const override { return m_histogram.GetMaxAll(); }

private:
    const CCFCetnost& m_histogram;
    const COVAttribute* m_pAttribute;
};

// Reads the pair at one source, which goes along with each sum, extreme, variation, cardinal value
// and step count. Like the CF adapter it only refers to its inputs and must not outlive them.
class HistogramOfDC : public HistogramReading {
public:
    HistogramOfDC(const CDCCetnost& pair, long nSource, const COVAttribute* pAttribute)
        : m_pair(pair), m_nSource(nSource), m_pAttribute(pAttribute) {}
    int Size() const override { return m_pair.GetSize(); }
    // The range is resolved on the first histogram whatever the source, which relies on both
    // histograms having the same columns.
    void Resolve(int& nStart, int& nEnd) const override { m_pair.GetFirst().ResolveRange(nStart, nEnd); }
    double Sum(int nStart, int nEnd) const override { return m_pair.GetSum(m_nSource, nStart, nEnd); }
    double Min(int nStart, int nEnd) const override { return m_pair.GetMin(m_nSource, nStart, nEnd); }
    double Max(int nStart, int nEnd) const override { return m_pair.GetMax(m_nSource, nStart, nEnd); }
    double Variation(long nType) const override {
        return nType == kVariationRatio     ? m_pair.GetVariationRatio(m_nSource)
               : nType == kNominalVariation ? m_pair.GetNominalVariation(m_nSource)
                                            : m_pair.GetDiscreteOrdinalVariation(m_nSource);
    }
    double Cardinal(int nKind) const override {
        return m_pair.GetCardinalValue(m_nSource, nKind, GetCategoryNumericValues(m_pAttribute));
    }
    int Steps(bool bUp, bool bRelative, int nStart, int nEnd, double dStep, bool bLongest) const override {
        if (bRelative) {
            return bUp ? m_pair.GetStepsUpRelative(m_nSource, nStart, nEnd, dStep, bLongest)
                       : m_pair.GetStepsDownRelative(m_nSource, nStart, nEnd, dStep, bLongest);
        }
        return bUp ? m_pair.GetStepsUp(m_nSource, nStart, nEnd, dStep, bLongest)
                   : m_pair.GetStepsDown(m_nSource, nStart, nEnd, dStep, bLongest);
    }
    // Of both histograms, whatever the source.
    double StepMax() const override { return m_pair.GetMaxBoth(); }

private:
    const CDCCetnost& m_pair;
    long m_nSource;
    const COVAttribute* m_pAttribute;
};

// A missing task or table gives 0 records. SharedValue then finds a zero base for kRelAll and
// falls back to the absolute value, while a step relative to all records becomes 0.
long RecordCountOf(const COVTaskCF* pTask) {
    const COVDataTable* pTable = pTask != nullptr ? pTask->GetDataTable() : nullptr;
    return pTable != nullptr ? pTable->GetRecordCount() : 0;
}

// A share m of the whole n in percent. A range of one category, or an attribute of one category, has no
// neighbours to step between: its share is undefined, so that no threshold takes it (0 would pass a "<=").
// An empty range has no steps: 0.
double StepShare(int nSteps, long nWhole) {
    if (nWhole == 0) {
        return kUndefinedDouble;
    }
    // nWhole counts the gaps between neighbours, not the columns: 2 steps over five columns have
    // nWhole 4 and give 50. A negative whole comes from an empty range or an attribute without
    // categories.
    return nWhole > 0 ? static_cast<double>(nSteps) / static_cast<double>(nWhole) * 100.0 : 0.0;
}

// The value of the types that both procedures share (1 to 4 and 8 to 18); 0 for any other.
template <class Record>
double SharedValue(const Record& record, const HistogramReading& histogram, long nRecordCount, int nCategories) {
    const long nType = IDOf(record.m_pQuantifierType);
    // The base is one percent of the reference amount, so dividing by it yields percent: a sum of
    // 30 in a histogram that totals 120 has the base 1.2 and gives 25.
    double dBase = 1.0;
    switch (IDOf(record.m_pValueType)) {
    case kRelCondition:
        // The total covers the whole histogram, not just the quantifier's columns, so a sum over a
        // part of them reads as its share of the whole.
        dBase = histogram.SumAll() / 100.0;
        break;
    case kRelAll:
        dBase = static_cast<double>(nRecordCount) / 100.0;
        break;
    case kRelFrequencyMax:
        dBase = histogram.MaxAll() / 100.0;
        break;
    default:
        break;
    }
    // An empty histogram or an unknown record count would make the divisions below divide by zero;
    // with the base 1 the value stays absolute instead.
    if (IsDoubleZero(dBase)) {
        dBase = 1.0;
    }
    // The resolved copies serve only to count columns, for the average and for the share of steps.
    // The histogram's methods below get the bounds as the record stores them.
    int nFrom = record.m_nFromCol;
    int nTo = record.m_nToCol;
    histogram.Resolve(nFrom, nTo);
    switch (nType) {
    case kSum:
        return histogram.Sum(record.m_nFromCol, record.m_nToCol) / dBase;
    case kMin:
        return histogram.Min(record.m_nFromCol, record.m_nToCol) / dBase;
    case kMax:
        return histogram.Max(record.m_nFromCol, record.m_nToCol) / dBase;
    case kAvg: {
        // Columns 2 to 4 count as 3, so a sum of 60 averages to 20 before the base is applied. A
        // range that ends just before it starts counts 0 and is divided by 1.
        const int nCount = nTo - nFrom + 1;
        return histogram.Sum(record.m_nFromCol, record.m_nToCol) / (nCount == 0 ? 1 : nCount) / dBase;
    }
    // The variation measures, like the cardinal ones in the default case, ignore both the column
    // range and the base.
    case kVariationRatio:
    case kNominalVariation:
    case kDiscreteOrdinaryVariation:
        return histogram.Variation(nType);
    // The step counts leave the switch for the code below; the other types have returned by then.
    case kStepsUp:
    case kStepsDown:
        break;
    default:
        // Type 11 gives kind 0 and type 16 gives kind 5. The bounds also keep types this function
        // does not know away from Cardinal, and those give 0.
        return nType >= kArithmeticAverage && nType <= kAsymmetry
                   ? histogram.Cardinal(static_cast<int>(nType - kArithmeticAverage))
                   : 0.0;
    }
    // Turns the record's step size into what Steps expects: a fraction for kStepRelFrequencyPrev,
    // a difference between frequencies for the other types.
    const long nStepSizeType = IDOf(record.m_pStepSizeType);
    double dStep = record.m_dValuePar;
    switch (nStepSizeType) {
    case kStepAbs:
        dStep = record.m_dStepSize;
        break;
    case kStepRelFrequencyPrev:
        // Not multiplied by a frequency here, because the previous column's frequency changes from
        // step to step; a size of 25 is passed on as 0.25.
        dStep = record.m_dStepSize / 100.0;
        break;
    case kStepRelAll:
        // With 200 records in the task's table, a step size of 5 asks for a difference of 10.
        dStep = static_cast<double>(nRecordCount) * record.m_dStepSize / 100.0;
        break;
    case kStepRelCondition:
        // For an SDCF pair this total is read at the quantifier's source, whereas the maximum in
        // the next case is taken over both histograms.
        dStep = histogram.SumAll() * record.m_dStepSize / 100.0;
        break;
    case kStepRelFrequencyMax:
        dStep = histogram.StepMax() * record.m_dStepSize / 100.0;
        break;
    default:
        break;
    }
    // A negative step size counts as 0.
    dStep = std::max(dStep, 0.0);
    // The relative flag must agree with the switch above: only kStepRelFrequencyPrev leaves a
    // fraction in dStep.
    const int nSteps = histogram.Steps(nType == kStepsUp, nStepSizeType == kStepRelFrequencyPrev, record.m_nFromCol,
                                       record.m_nToCol, dStep, record.m_bStepsConsecutiveFlag);
    double dValue = nSteps;
    switch (IDOf(record.m_pStepCountType)) {
    case kCountRelRange:
        // The resolved bounds are needed here, since stored percentages would give a wrong number
        // of gaps. Columns 2 to 6 have 4 gaps, so 3 steps give 75.
        dValue = StepShare(nSteps, nTo - nFrom);
        break;
    case kCountRelAll:
        // Measured against the gaps of the whole attribute, so a narrow range cannot reach 100
        // even if it steps at every column.
        dValue = StepShare(nSteps, nCategories - 1);
        break;
    default:
        break;
    }
    // A NaN is handed back as it is; any other negative result becomes 0.
    return IsNaNDouble(dValue) ? dValue : std::max(dValue, 0.0);
}

// The default covers a missing attribute: GetValue passes the histogram's size,
// GetPatternHistogram passes -1 to recognise the case.
int CategoryCountOf(const COVAttribute* pAttribute, int nDefault) {
    return pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : nDefault;
}

} // namespace

// ---- Shared

template <class Record> long COVHistogramQuantifierSettingsOf<Record>::GetTypeID() const {
    return IDOf(GetRecord()->m_pQuantifierType);
}

template <class Record> std::string COVHistogramQuantifierSettingsOf<Record>::GetQuantifierRangeText() const {
    const Record& record = *GetRecord();
    // The pair 0 and -100 stands for the whole histogram. It has to be tested first, because the
    // next test would also take it and print it as a percentage range.
    if (record.m_nFromCol == 0 && record.m_nToCol == -100) {
        return "all";
    }
    // A negative upper bound marks a relative range whose bounds are stored as negated
    // percentages: -20 and -50 print as "20..50 %".
    if (record.m_nToCol < 0) {
        return std::to_string(-record.m_nFromCol) + ".." + std::to_string(-record.m_nToCol) + " %";
    }
    // Columns are stored from 0 and shown from 1, so 2 and 4 print as "3..5".
    return std::to_string(record.m_nFromCol + 1) + ".." + std::to_string(record.m_nToCol + 1);
}

// Shared by the setters whose column is a plain row pointer, which pField selects. Rows are
// compared by address, and clearing a row is a change like any other, reported with an empty name.
template <class Record>
void COVHistogramQuantifierSettingsOf<Record>::SetKeyedRow(CDBCodeTableRow* Record::*pField, CDBCodeTableRow* pRow,
                                                           std::string_view strChange) {
    if (GetRecord()->*pField == pRow) {
        return;
    }
    ChangeKeyed([&] { GetRecord()->*pField = pRow; });
    AddChangeParam(strChange, ShortNameOf(pRow));
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetCompareType(CDBCompareType* pRow) {
    if (GetRecord()->m_pCompareType == pRow) {
        return;
    }
    // Goes through the record's own setter and not through SetKeyedRow, which assigns a field
    // directly.
    ChangeKeyed([&] { GetRecord()->SetCompareType(pRow); });
    AddChangeParam("CompareType", ShortNameOf(pRow));
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetValueType(CDBCodeTableRow* pRow) {
    SetKeyedRow(&Record::m_pValueType, pRow, "ValueType");
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetStepCountType(CDBCodeTableRow* pRow) {
    SetKeyedRow(&Record::m_pStepCountType, pRow, "StepCountType");
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetStepSizeType(CDBCodeTableRow* pRow) {
    SetKeyedRow(&Record::m_pStepSizeType, pRow, "StepSizeType");
}

// Negative values are legal, being percentages. The two bounds are set one at a time, so between
// this call and SetToCol the record can hold one bound in each form.
template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetFromCol(long nCol) {
    if (GetRecord()->m_nFromCol != nCol) {
        GetRecord()->m_nFromCol = static_cast<std::int32_t>(nCol);
        AddChangeParamInt("FromCol", nCol);
    }
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetToCol(long nCol) {
    if (GetRecord()->m_nToCol != nCol) {
        GetRecord()->m_nToCol = static_cast<std::int32_t>(nCol);
        AddChangeParamInt("ToCol", nCol);
    }
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetValue(double dValue) {
    SetPlainDouble(GetRecord()->m_dValuePar, dValue, "Value");
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetStepSize(double dStepSize) {
    SetPlainDouble(GetRecord()->m_dStepSize, dStepSize, "StepSize");
}

template <class Record> void COVHistogramQuantifierSettingsOf<Record>::SetStepsConsecutive(bool bConsecutive) {
    if (GetRecord()->m_bStepsConsecutiveFlag != bConsecutive) {
        GetRecord()->m_bStepsConsecutiveFlag = bConsecutive;
        // The flag is reported as the number 1 or 0.
        AddChangeParamInt("StepsConsecutive", bConsecutive ? 1 : 0);
    }
}

// The template's members are defined in this source file, so other sources can link only to the
// instantiations listed here; a further record class needs a line of its own.
template class COVHistogramQuantifierSettingsOf<CDBCFQuantifierSettings>;
template class COVHistogramQuantifierSettingsOf<CDBDCQuantifierSettings>;

// ---- CF

COVCFQuantifierSettings::COVCFQuantifierSettings(COVTaskCF* pTask, CDBCFQuantifierType* pType,
                                                 CDBCompareType* pCompareType, CDBCFQuantifierValueType* pValueType,
                                                 long nIDOffset, long nOrder)
    : COVHistogramQuantifierSettingsOf(new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID() + nIDOffset,
                                                                   pTask->GetRecord(), pType, pCompareType, pValueType,
                                                                   pTask->GetCFQuantifiers().NewOrder(nOrder)),
                                       pTask, &pTask->GetCFQuantifiers()) {}

COVCFQuantifierSettings::COVCFQuantifierSettings(COVTaskCF* pTask, CDBCFQuantifierSettings* pRecord)
    : COVHistogramQuantifierSettingsOf(pRecord, pTask, &pTask->GetCFQuantifiers()),
      m_pStoredPattern(FindStoredPattern(pRecord->m_pStoredPattern)) {}

bool COVCFQuantifierSettings::GetParam(std::string& strText, std::string_view strName) {
    // The name is matched without regard to case, and it is tested before the base sees it because
    // it is computed from the type and is not a column of the record.
    if (CompareNoCase(strName, "CFQuantifierStep") == 0) {
        strText = GetTypeID() == kStepsUp || GetTypeID() == kStepsDown ? "A" : "N";
        return true;
    }
    return COVHistogramQuantifierSettingsOf::GetParam(strText, strName);
}

CCFCetnost COVCFQuantifierSettings::TransformHistogram(const CCFCetnost& histogram,
                                                       const COVAttribute* pAttribute) const {
    // Always works on a copy, so the caller's histogram stays as it was; GetValue and
    // GetPatternHistogram both come through here, which keeps a histogram and its pattern on the
    // same scale.
    switch (IDOf(GetRecord()->m_pHistogramValueType)) {
    case kHistogramRelCondition:
        return histogram.MakePercentTable(static_cast<long>(histogram.GetTotal()));
    case kHistogramRelCategory:
        // Each column is divided by its own category's row count: a frequency of 10 in a category
        // of 40 rows becomes 25. Without an attribute there are no row counts, and the histogram
        // stays unscaled.
        return pAttribute != nullptr ? histogram.MakeCategoryPercentTable(GetCategoryRowCounts(*pAttribute))
                                     : histogram;
    default:
        return histogram;
    }
}

CCFCetnost COVCFQuantifierSettings::GetPatternHistogram(const COVAttribute* pAttribute) const {
    const CDBCFQuantifierSettings& record = *GetRecord();
    CCFCetnost pattern;
    // A stored pattern takes precedence over the attribute, which is only tried when there is
    // none.
    if (m_pStoredPattern != nullptr) {
        pattern =
            CCFCetnost::CCFCetnostFromPattern(m_pStoredPattern->GetTable(), m_pStoredPattern->GetRecord()->m_nCols);
    } else if (pAttribute != nullptr && const_cast<COVAttribute*>(pAttribute)->EnsureBitStrings()) {
        // The cards are read only after EnsureBitStrings has succeeded in the condition above. It
        // is not a const method, hence the cast there.
        pattern.FromAttribute(GetCategoryCards(*pAttribute), nullptr);
    } else {
        const COVCFLiteralSettings* pLiteral = FindFirstCedentLiteral<COVCFCedentSettings>(GetTask()->GetCFCedents());
        // -1 means that there is no literal or that it has no attribute, and selects the fallback
        // size. An attribute with no categories gives 0 and so an empty pattern, not ten columns.
        const int nCount = pLiteral != nullptr ? CategoryCountOf(pLiteral->GetAttribute(), -1) : -1;
        // Returns before normalising and scaling, so the pattern is plain zeros.
        return CCFCetnost(nCount == -1 ? kPatternFallbackSize : nCount);
    }
    // Normalising comes before the scaling by histogram value type, so that scaling then works on
    // percentages: frequencies 5 and 15 enter it as 25 and 75.
    if (record.m_bPatternNormalizeFlag) {
        pattern = pattern.MakePercentTable(static_cast<long>(pattern.GetTotal()));
    }
    return TransformHistogram(pattern, pAttribute);
}

double COVCFQuantifierSettings::GetValue(const CCFCetnost& histogram, const COVAttribute* pAttribute) const {
    const CDBCFQuantifierSettings& record = *GetRecord();
    // A share of each category's rows needs the categories' cards. The pooler has them; a script that reads a
    // hypothesis after the run may not, and without them every share would read 0. Cards that cannot be built
    // leave the shares unknown.
    if (IDOf(record.m_pHistogramValueType) == kHistogramRelCategory && pAttribute != nullptr &&
        !const_cast<COVAttribute*>(pAttribute)->EnsureBitStrings()) {
        // Undefined rather than 0, so that a missing basis is not taken for a measured share.
        return kUndefinedDouble;
    }
    // Everything below reads the scaled copy, so a value type relative to the histogram's total or
    // maximum takes its base from the scaled columns too.
    const CCFCetnost scaled = TransformHistogram(histogram, pAttribute);
    switch (GetTypeID()) {
    case kMedianIA:
        // The medians are taken over all columns; the record's range plays no part in them.
        return scaled.GetMedianIndex(0, scaled.GetSize() - 1);
    case kMedianIR:
        return scaled.GetMedianRelAll();
    case kPattDiffSum:
        // The pattern is built anew on each call, so a change of the normalise flag or the
        // histogram value type takes effect at once.
        return scaled.GetPatternDiffSum(GetPatternHistogram(pAttribute), record.m_nFromCol, record.m_nToCol);
    case kPattDiffMin:
        return scaled.GetPatternDiffMin(GetPatternHistogram(pAttribute), record.m_nFromCol, record.m_nToCol);
    case kPattDiffMax:
        return scaled.GetPatternDiffMax(GetPatternHistogram(pAttribute), record.m_nFromCol, record.m_nToCol);
    default:
        // The adapter is a temporary over the local copy and lives until this call returns.
        // Without an attribute the histogram's own size stands in for the number of categories.
        return SharedValue(record, HistogramOfCF(scaled, pAttribute), RecordCountOf(GetTask()),
                           CategoryCountOf(pAttribute, scaled.GetSize()));
    }
}

std::string COVCFQuantifierSettings::GetValueScaleName() const {
    const CDBCFQuantifierSettings& record = *GetRecord();
    // Step counts are scaled by their step-count type and ignore the value type, so the name comes
    // from the row that SharedValue applies to the result. It is the full name, where the change
    // reports use the short one; a missing row gives an empty text.
    const CDBCodeTableRow* pRow =
        GetTypeID() == kStepsUp || GetTypeID() == kStepsDown ? record.m_pStepCountType : record.m_pValueType;
    return pRow != nullptr ? pRow->m_strName : std::string();
}

void COVCFQuantifierSettings::SetHistogramValueType(CDBCFQuantifierHistogramValueType* pRow) {
    if (GetRecord()->m_pHistogramValueType == pRow) {
        return;
    }
    // Like the compare type, this row is set through the record's own setter.
    ChangeKeyed([&] { GetRecord()->SetHistogramValueType(pRow); });
    AddChangeParam("HistogramValueType", ShortNameOf(pRow));
}

void COVCFQuantifierSettings::SetQuantifierType(CDBCFQuantifierType* pRow) {
    SetKeyedRow(&CDBCFQuantifierSettings::m_pQuantifierType, pRow, "QuantifierType");
}

void CSortOVCFQuantifierSettingsOrderArray::MergeGenerationInfo(const CSortOVCFQuantifierSettingsOrderArray& other) {
    // Checked before the loop, so that a list that is too short leaves all quantifiers unchanged.
    if (other.GetSize() < GetSize()) {
        throw std::invalid_argument("the other task has fewer CF quantifiers");
    }
    for (int i = 0; i < GetSize(); ++i) {
        // Quantifiers are paired by position alone, without comparing their types, so both lists
        // must hold the same quantifiers in the same order. Extra ones at the end of the other
        // list are ignored.
        MergeGenerationHints(*GetQuantifierAt(i)->GetRecord(), *other.GetQuantifierAt(i)->GetRecord());
    }
}

// ---- SDCF

COVDCQuantifierSettings::COVDCQuantifierSettings(COVTaskDC* pTask, CDBDCQuantifierType* pType,
                                                 CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                                                 CDBDCQuantifierValueType* pValueType, long nIDOffset, long nOrder)
    : COVHistogramQuantifierSettingsOf(new CDBDCQuantifierSettings(CDBDCQuantifierSettings::NewID() + nIDOffset,
                                                                   pTask->GetRecord(), pType, pSourceType, pCompareType,
                                                                   pValueType,
                                                                   pTask->GetDCQuantifiers().NewOrder(nOrder)),
                                       pTask, &pTask->GetDCQuantifiers()) {}

// The base class keeps the task as a COVTaskCF, so COVTaskDC has to derive from it; the list is
// the task's own one of SDCF quantifiers.
COVDCQuantifierSettings::COVDCQuantifierSettings(COVTaskDC* pTask, CDBDCQuantifierSettings* pRecord)
    : COVHistogramQuantifierSettingsOf(pRecord, pTask, &pTask->GetDCQuantifiers()) {}

// Gives 0 without a source row, and GetValue passes that number on to the pair as it is.
long COVDCQuantifierSettings::GetSourceTypeID() const {
    return IDOf(GetRecord()->m_pSourceType);
}

// No scaling by histogram value type takes place here. The medians and pattern differences (types
// 19 to 23) are handled only by the CF class, so those ids give 0.
double COVDCQuantifierSettings::GetValue(const CDCCetnost& pair, const COVAttribute* pAttribute) const {
    return SharedValue(*GetRecord(), HistogramOfDC(pair, GetSourceTypeID(), pAttribute), RecordCountOf(GetTask()),
                       CategoryCountOf(pAttribute, pair.GetSize()));
}
