/*
 * Turns a KL or SDKL quantifier's record into a number for a contingency table or a pair of
 * tables, and edits that record. GetValue maps the type id to a Statistic, reads the rectangle and
 * scale from the record, and passes them to MeasureStatistic with an adapter for one table or for
 * a pair at a source. The KL side first transforms the table, and answers pattern differences
 * itself against a table from GetPatternTable. Setters skip unchanged values; those that replace a
 * code table row go through ChangeKeyed, while the bounds and the Kendall flag are written in
 * place.
 */
#include "model/tasks/OVKLQuantifierSettings.h"

#include "base/Numbers.h"
#include "kernel/DKCetnost.h"
#include "kernel/KLCetnost.h"
#include "model/FrequencyTableInputs.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/background/OVStoredPattern.h"
#include "model/tasks/OVKLCedentSettings.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/tasks/DBKLSettings.h"

#include <cmath>
#include <stdexcept>

namespace {

// The statistics a quantifier of either procedure may take; the two procedures number their types differently.
enum class Statistic {
    // Also the answer for type ids outside the lookup arrays; MeasureStatistic gives 0 for it.
    kNone,
    kSum,
    kMin,
    kMax,
    kAvg,
    kChiSquare,
    kFncS,
    kConditionalEntropy,
    kInformationDependence,
    kMutualInformation,
    kKendall,
    kAIC,
    kCramerV,
    // The three pattern differences need a second table, so MeasureStatistic has no case for them.
    // COVKLQuantifierSettings::GetValue must catch them first, and the SDKL array lists none of
    // them.
    kPattDiffSum,
    kPattDiffMin,
    kPattDiffMax,
};

using enum Statistic;

// By the row of "tsKLQuantifierType": Some, Variation, FncR and User have no statistic.
constexpr Statistic kKLStatistics[] = {
    kNone,
    kSum,
    kMin,
    kMax,
    kAvg,
    kNone,
    kNone,
    kChiSquare,
    kFncS,
    kNone,
    kConditionalEntropy,
    kInformationDependence,
    kNone,
    kMutualInformation,
    kKendall,
    kAIC,
    kCramerV,
    kPattDiffSum,
    kPattDiffMin,
    kPattDiffMax,
};
// By the row of "tsDKQuantifierType": User, Variation, Some and FncR have no statistic.
constexpr Statistic kDKStatistics[] = {
    kNone,
    kSum,
    kNone,
    kNone,
    kMin,
    kMax,
    kAvg,
    kNone,
    kChiSquare,
    kFncS,
    kNone,
    kConditionalEntropy,
    kInformationDependence,
    kMutualInformation,
    kKendall,
    kAIC,
    kCramerV,
};

// The array index is the type id, so the position of an entry is its meaning: id 4 is the average
// for KL but the minimum for SDKL. The bounds check turns an id past the end, such as 20 for KL,
// into kNone instead of a read outside the array.
template <std::size_t N> Statistic StatisticOf(const Statistic (&statistics)[N], long nType) {
    return nType >= 0 && nType < static_cast<long>(N) ? statistics[nType] : kNone;
}

// Row ids that GetScale compares with; any other id, and a missing row (0), leaves frequencies
// undivided.
enum ValueType : long { kRelCondition = 1, kRelAll = 2, kRelFrequencyMax = 3 };
// Row ids for TransformTable, numbered apart from ValueType: relative to the condition is 2 here
// but 1 there, so the two enums can't be swapped.
enum TableValueType : long { kTableRelCondition = 2, kTableRelRow = 3, kTableRelCol = 4 };

// Side of the empty pattern table along a dimension whose cedents yield no attribute.
constexpr int kPatternFallbackSize = 10;

// The 0 for a missing row matches no enumerator of the two value type enums and selects kNone in
// both statistic arrays, so a quantifier with unset rows is still evaluated: value 0 without a
// type, scale 1 without a value type.
long IDOf(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

std::string ShortNameOf(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strShortName : std::string();
}

// The statistic of a table, or of a pair at a source, over the rectangle; the frequency types divided by the
// scale, the average also by the rectangle's cells.
template <class Measure>
double MeasureStatistic(Statistic statistic, SKLRect rect, const CKLCetnost& shape, bool bAbsoluteTau, double dScale,
                        const Measure& measure) {
    // Only the sum, minimum, maximum and average use dScale; the other statistics ignore the
    // quantifier's value type. dScale must not be 0, which GetScale ensures.
    switch (statistic) {
    case kSum:
        return measure.Sum(rect) / dScale;
    case kMin:
        return measure.Min(rect) / dScale;
    case kMax:
        return measure.Max(rect) / dScale;
    case kAvg: {
        // The rectangle may hold negative percentage bounds, from which no cell count can be
        // taken, so a copy is resolved against the shape first. The measure still gets the
        // original rectangle.
        SKLRect resolved = rect;
        shape.ResolveRange(resolved);
        const long nCells =
            static_cast<long>(resolved.nRow2 - resolved.nRow1 + 1) * (resolved.nCol2 - resolved.nCol1 + 1);
        // With rows 0 to 1 and columns 0 to 2 there are 2 * 3 = 6 cells, so a sum of 120 at scale
        // 2 gives 120 / 6 / 2 = 10. A rectangle that resolves to no cells divides by 1 instead of
        // 0.
        return measure.Sum(rect) / static_cast<double>(nCells > 0 ? nCells : 1) / dScale;
    }
    case kChiSquare:
        return measure.ChiSquare(rect);
    case kFncS:
        return measure.FncS(rect);
    case kConditionalEntropy:
        return measure.ConditionalEntropy(rect);
    case kInformationDependence:
        return measure.InformationDependence(rect);
    case kMutualInformation:
        return measure.MutualInformation(rect);
    case kKendall:
        return measure.KendallTauB(rect, bAbsoluteTau);
    case kAIC:
        return measure.AIC(rect);
    case kCramerV:
        return measure.CramerV(rect);
    // Reached by kNone and by the pattern differences.
    default:
        return 0.0;
    }
}

// Adapter that lets MeasureStatistic read a single table through the same member names as
// PairMeasure. A statistic added to the switch needs a member in both classes, since the template
// is instantiated with each.
class TableMeasure {
public:
    explicit TableMeasure(const CKLCetnost& table) : m_table(table) {}
    double Sum(SKLRect rect) const { return m_table.GetSum(rect); }
    double Min(SKLRect rect) const { return m_table.GetMin(rect); }
    double Max(SKLRect rect) const { return m_table.GetMax(rect); }
    double ChiSquare(SKLRect rect) const { return m_table.GetChiSquare(rect); }
    double FncS(SKLRect rect) const { return m_table.GetFncS(rect); }
    double ConditionalEntropy(SKLRect rect) const { return m_table.GetConditionalEntropy(rect); }
    double InformationDependence(SKLRect rect) const { return m_table.GetInformationDependence(rect); }
    double MutualInformation(SKLRect rect) const { return m_table.GetMutualInformation(rect); }
    double KendallTauB(SKLRect rect, bool bAbsolute) const { return m_table.GetKendallTauB(rect, bAbsolute); }
    double AIC(SKLRect rect) const { return m_table.GetAIC(rect); }
    double CramerV(SKLRect rect) const { return m_table.GetCramerV(rect); }

private:
    // Held by reference, so the table must outlive the adapter; GetValue passes the adapter as a
    // temporary over its local table.
    const CKLCetnost& m_table;
};

// Adapter for a pair of tables: the source is fixed at construction and added to each call, so
// MeasureStatistic needs no notion of sources. It refers to the pair without owning it.
class PairMeasure {
public:
    PairMeasure(const CDKCetnost& pair, long nSource) : m_pair(pair), m_nSource(nSource) {}
    double Sum(SKLRect rect) const { return m_pair.GetSum(m_nSource, rect); }
    double Min(SKLRect rect) const { return m_pair.GetMin(m_nSource, rect); }
    double Max(SKLRect rect) const { return m_pair.GetMax(m_nSource, rect); }
    double ChiSquare(SKLRect rect) const { return m_pair.GetChiSquare(m_nSource, rect); }
    double FncS(SKLRect rect) const { return m_pair.GetFncS(m_nSource, rect); }
    double ConditionalEntropy(SKLRect rect) const { return m_pair.GetConditionalEntropy(m_nSource, rect); }
    double InformationDependence(SKLRect rect) const { return m_pair.GetInformationDependence(m_nSource, rect); }
    double MutualInformation(SKLRect rect) const { return m_pair.GetMutualInformation(m_nSource, rect); }
    double KendallTauB(SKLRect rect, bool bAbsolute) const { return m_pair.GetKendallTauB(m_nSource, rect, bAbsolute); }
    double AIC(SKLRect rect) const { return m_pair.GetAIC(m_nSource, rect); }
    double CramerV(SKLRect rect) const { return m_pair.GetCramerV(m_nSource, rect); }

private:
    const CDKCetnost& m_pair;
    long m_nSource;
};

// The category count of the attribute of the first literal of the partial cedents, 10 without one.
int FirstLiteralCategoryCount(const CSortOVSettingsOrderArray& cedents) {
    const COVKLLiteralSettings* pLiteral = FindFirstCedentLiteral<COVKLCedentSettings>(cedents);
    const COVAttribute* pAttribute = pLiteral != nullptr ? pLiteral->GetAttribute() : nullptr;
    // The fallback covers a missing literal or attribute only; an attribute with no categories
    // gives 0.
    return pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : kPatternFallbackSize;
}

} // namespace

// ---- Shared

template <class Record> long COVContingencyQuantifierSettingsOf<Record>::GetTypeID() const {
    return IDOf(GetRecord()->m_pQuantifierType);
}

template <class Record> std::string COVContingencyQuantifierSettingsOf<Record>::GetRangeText() const {
    const Record& record = *GetRecord();
    // Only this exact combination, from the first cell to -100 percent both ways, reads as "all";
    // a rectangle that covers the table by explicit indexes is written out in numbers.
    if (record.m_nFromRow == 0 && record.m_nFromCol == 0 && record.m_nToRow == -100 && record.m_nToCol == -100) {
        return "all";
    }
    // The table resolves percentages only when both closing bounds are negative; the text says what it resolves.
    const bool bPercent = record.m_nToRow < 0 && record.m_nToCol < 0;
    // Percentages are stored negated and indexes from zero. Bounds 0, 0, -50, -50 become
    // "0:0..50:50 %", while 0, 0, 4, 4 become "1:1..5:5".
    const int nSign = bPercent ? -1 : 1;
    const int nShift = bPercent ? 0 : 1;
    return std::to_string(nSign * record.m_nFromRow + nShift) + ":" +
           std::to_string(nSign * record.m_nFromCol + nShift) + ".." +
           std::to_string(nSign * record.m_nToRow + nShift) + ":" + std::to_string(nSign * record.m_nToCol + nShift) +
           (bPercent ? " %" : "");
}

// Gives the bounds as stored, with percentages still negative; they are resolved later against the
// table being measured.
template <class Record> SKLRect COVContingencyQuantifierSettingsOf<Record>::GetRect() const {
    const Record& record = *GetRecord();
    return {record.m_nFromRow, record.m_nFromCol, record.m_nToRow, record.m_nToCol};
}

// Returns the divisor that turns a frequency into a percentage of the chosen base. With dSum 250
// and kRelCondition the scale is 2.5, so a frequency of 50 becomes 20. The caller supplies the sum
// and maximum because they depend on the table or source being measured.
template <class Record> double COVContingencyQuantifierSettingsOf<Record>::GetScale(double dSum, double dMax) const {
    double dScale = 1.0;
    switch (IDOf(GetRecord()->m_pValueType)) {
    case kRelCondition:
        dScale = dSum / 100.0;
        break;
    case kRelAll: {
        // Without a task or a data table the count is 0, which ends as scale 1 below.
        const COVDataTable* pTable = m_pTask != nullptr ? m_pTask->GetDataTable() : nullptr;
        dScale = (pTable != nullptr ? pTable->GetRecordCount() : 0) / 100.0;
        break;
    }
    case kRelFrequencyMax:
        dScale = dMax / 100.0;
        break;
    default:
        break;
    }
    // An empty table or an all-zero maximum would make the scale 0; returning 1 keeps the division
    // defined and leaves the frequency unscaled.
    return IsDoubleZero(dScale) ? 1.0 : dScale;
}

// Rows are compared by pointer, so setting the current row again neither moves the object in its
// list nor notes a change. The record is altered only inside ChangeKeyed, as the list must not
// hold the object while a keyed field changes.
template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetCompareType(CDBCompareType* pRow) {
    if (GetRecord()->m_pCompareType == pRow) {
        return;
    }
    ChangeKeyed([&] { GetRecord()->SetCompareType(pRow); });
    AddChangeParam("CompareType", ShortNameOf(pRow));
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetValueType(CDBCodeTableRow* pRow) {
    if (GetRecord()->m_pValueType == pRow) {
        return;
    }
    ChangeKeyed([&] { GetRecord()->SetValueType(pRow); });
    AddChangeParam("ValueType", ShortNameOf(pRow));
}

// Shared by the four bound setters, which choose the field by member pointer. The value must fit
// in 32 bits, as the record stores it narrowed while the change entry takes it as passed. Bounds
// are not checked against each other or against a table here.
template <class Record>
void COVContingencyQuantifierSettingsOf<Record>::SetBound(std::int32_t Record::*pField, long nValue,
                                                          const char* pszChange) {
    if (GetRecord()->*pField != nValue) {
        GetRecord()->*pField = static_cast<std::int32_t>(nValue);
        AddChangeParamInt(pszChange, nValue);
    }
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetFromRow(long nRow) {
    SetBound(&Record::m_nFromRow, nRow, "FromRow");
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetToRow(long nRow) {
    SetBound(&Record::m_nToRow, nRow, "ToRow");
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetFromCol(long nCol) {
    SetBound(&Record::m_nFromCol, nCol, "FromCol");
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetToCol(long nCol) {
    SetBound(&Record::m_nToCol, nCol, "ToCol");
}

template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetValue(double dValue) {
    SetPlainDouble(GetRecord()->m_dValuePar, dValue, "Value");
}

// The flag matters only when the type is Kendall's tau-b; it is stored and noted whatever the
// current type is.
template <class Record> void COVContingencyQuantifierSettingsOf<Record>::SetKendalAbsValueTauB(bool bAbsolute) {
    if (GetRecord()->m_bKendalAbsValueTauB != bAbsolute) {
        GetRecord()->m_bKendalAbsValueTauB = bAbsolute;
        AddChangeParamInt("KendalAbsValueTauB", bAbsolute ? 1 : 0);
    }
}

// The template's members are defined in this source file, so other files link against these two
// instantiations; a further record type would need its own line here.
template class COVContingencyQuantifierSettingsOf<CDBKLQuantifierSettings>;
template class COVContingencyQuantifierSettingsOf<CDBDKQuantifierSettings>;

// ---- KL

COVKLQuantifierSettings::COVKLQuantifierSettings(COVTaskKL* pTask, CDBKLQuantifierType* pType,
                                                 CDBCompareType* pCompareType, CDBKLQuantifierValueType* pValueType,
                                                 long nIDOffset, long nOrder)
    : COVContingencyQuantifierSettingsOf(
          new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID() + nIDOffset, pTask->GetRecord(), pType,
                                      pCompareType, pValueType, pTask->GetKLQuantifiers().NewOrder(nOrder)),
          pTask, &pTask->GetKLQuantifiers()) {}

// The stored pattern is looked up from the record once, at construction, and then takes precedence
// over the attributes in GetPatternTable.
COVKLQuantifierSettings::COVKLQuantifierSettings(COVTaskKL* pTask, CDBKLQuantifierSettings* pRecord)
    : COVContingencyQuantifierSettingsOf(pRecord, pTask, &pTask->GetKLQuantifiers()),
      m_pStoredPattern(FindStoredPattern(pRecord->m_pStoredPattern)) {}

// Returns a new table and leaves the argument unchanged. GetValue applies it to the measured table
// and GetPatternTable to the pattern, so both sides of a pattern difference are in the same units.
CKLCetnost COVKLQuantifierSettings::TransformTable(const CKLCetnost& table) const {
    switch (IDOf(GetRecord()->m_pKLTableValueType)) {
    case kTableRelCondition:
        return table.MakePercentTable(static_cast<long>(table.GetTotal()));
    case kTableRelRow:
        return table.MakeRowPercentTable();
    case kTableRelCol:
        return table.MakeColPercentTable();
    default:
        return table;
    }
}

// Tries the stored pattern, then the two attributes' category cards, then an empty table sized
// from the task's first row and column literals. Normalization comes before TransformTable, so a
// row or column percentage is taken of the already normalized pattern.
CKLCetnost COVKLQuantifierSettings::GetPatternTable(const COVAttribute* pRowAttribute,
                                                    const COVAttribute* pColAttribute) const {
    const CDBKLQuantifierSettings& record = *GetRecord();
    CKLCetnost pattern;
    if (m_pStoredPattern != nullptr) {
        pattern = CKLCetnost::CKLCetnostFromPattern(m_pStoredPattern->GetTable());
    } else if (pRowAttribute != nullptr && pColAttribute != nullptr &&
               const_cast<COVAttribute*>(pRowAttribute)->EnsureBitStrings() &&
               const_cast<COVAttribute*>(pColAttribute)->EnsureBitStrings()) {
        pattern.FromAttributes(GetCategoryCards(*pRowAttribute), GetCategoryCards(*pColAttribute), nullptr);
    } else {
        // Returns at once, so the empty table is neither normalized nor transformed.
        return CKLCetnost(FirstLiteralCategoryCount(GetTask()->GetKLRowCedents()),
                          FirstLiteralCategoryCount(GetTask()->GetKLColCedents()));
    }
    if (record.m_bPatternNormalizeFlag) {
        pattern = pattern.MakePercentTable(static_cast<long>(pattern.GetTotal()));
    }
    return TransformTable(pattern);
}

double COVKLQuantifierSettings::GetValue(const CKLCetnost& table, const COVAttribute* pRowAttribute,
                                         const COVAttribute* pColAttribute) const {
    const CDBKLQuantifierSettings& record = *GetRecord();
    // Everything below reads the transformed table, including the total and maximum that set the
    // scale.
    const CKLCetnost working = TransformTable(table);
    const Statistic statistic = StatisticOf(kKLStatistics, GetTypeID());
    switch (statistic) {
    // Pattern differences use neither the scale nor the value type. The pattern is rebuilt on each
    // call, and only for these three statistics.
    case kPattDiffSum:
        return working.GetPatternDiffSum(GetPatternTable(pRowAttribute, pColAttribute), GetRect());
    case kPattDiffMin:
        return working.GetPatternDiffMin(GetPatternTable(pRowAttribute, pColAttribute), GetRect());
    case kPattDiffMax:
        return working.GetPatternDiffMax(GetPatternTable(pRowAttribute, pColAttribute), GetRect());
    default:
        // The scale comes from the total and maximum of the whole working table, not of the
        // rectangle, so a sum over part of the table is a share of the full table.
        return MeasureStatistic(statistic, GetRect(), working, record.m_bKendalAbsValueTauB,
                                GetScale(working.GetTotal(), working.GetMaxAll()), TableMeasure(working));
    }
}

void CSortOVKLQuantifierSettingsOrderArray::MergeGenerationInfo(const CSortOVKLQuantifierSettingsOrderArray& other) {
    // Checked before the loop so that a refused merge leaves this list untouched. Quantifiers are
    // paired by position; extra ones at the end of the other list are ignored.
    if (other.GetSize() < GetSize()) {
        throw std::invalid_argument("the other task has fewer KL quantifiers");
    }
    for (int i = 0; i < GetSize(); ++i) {
        MergeGenerationHints(*GetQuantifierAt(i)->GetRecord(), *other.GetQuantifierAt(i)->GetRecord());
    }
}

// ---- SDKL

COVDKQuantifierSettings::COVDKQuantifierSettings(COVTaskDK* pTask, CDBDKQuantifierType* pType,
                                                 CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                                                 CDBDKQuantifierValueType* pValueType, long nIDOffset, long nOrder)
    : COVContingencyQuantifierSettingsOf(new CDBDKQuantifierSettings(CDBDKQuantifierSettings::NewID() + nIDOffset,
                                                                     pTask->GetRecord(), pType, pSourceType,
                                                                     pCompareType, pValueType,
                                                                     pTask->GetDKQuantifiers().NewOrder(nOrder)),
                                         pTask, &pTask->GetDKQuantifiers()) {}

COVDKQuantifierSettings::COVDKQuantifierSettings(COVTaskDK* pTask, CDBDKQuantifierSettings* pRecord)
    : COVContingencyQuantifierSettingsOf(pRecord, pTask, &pTask->GetDKQuantifiers()) {}

long COVDKQuantifierSettings::GetSourceTypeID() const {
    return IDOf(GetRecord()->m_pSourceType);
}

double COVDKQuantifierSettings::GetValue(const CDKCetnost& pair) const {
    const long nSource = GetSourceTypeID();
    // The first table supplies the shape for the pair, both for this whole range and for the cell
    // count of the average. The scale is taken over the whole range at the quantifier's own
    // source, while the statistic uses the record's rectangle.
    const SKLRect whole = pair.GetFirst().GetWhole();
    return MeasureStatistic(
        StatisticOf(kDKStatistics, GetTypeID()), GetRect(), pair.GetFirst(), GetRecord()->m_bKendalAbsValueTauB,
        GetScale(pair.GetSum(nSource, whole), pair.GetMax(nSource, whole)), PairMeasure(pair, nSource));
}

// The new type also changes which statistic GetValue picks; the bounds, threshold and other
// settings stay as they were.
void COVKLQuantifierSettings::SetQuantifierType(CDBKLQuantifierType* pRow) {
    if (GetRecord()->m_pQuantifierType == pRow) {
        return;
    }
    ChangeKeyed([&] { GetRecord()->SetQuantifierType(pRow); });
    AddChangeParam("QuantifierType", ShortNameOf(pRow));
}
