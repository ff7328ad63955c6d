#pragma once

// The quantifiers of CF and SDCF tasks: a characteristic of a histogram over a range of its columns, compared with
// a threshold. A CF quantifier ("tdCFQuantifier") measures the hypothesis's histogram, scaled first as its
// histogram value type says, and may compare it with a pattern histogram; an SDCF quantifier ("tdDCQuantifier")
// measures the pair of histograms where its source type says. Both twin their record, sit in their task's list
// by Order and give their value on a hypothesis.

#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"

#include <string>
#include <string_view>

class CCFCetnost;
class CDBCFQuantifierSettings;
class CDBDCQuantifierSettings;
class CDCCetnost;
class COVAttribute;
class COVStoredPattern;
class COVTaskCF;
class COVTaskDC;

// What the quantifiers of both procedures share: the column range and its text, the steps and the setters of
// the shared columns. Record is CDBCFQuantifierSettings or CDBDCQuantifierSettings.
template <class Record> class COVHistogramQuantifierSettingsOf : public COVSettingsOrder {
public:
    COVHistogramQuantifierSettingsOf(Record* pRecord, COVTaskCF* pTask, CSortOVSettingsOrderArray* pList)
        : COVSettingsOrder(pRecord, pList), m_pTask(pTask) {}

    Record* GetRecord() const { return static_cast<Record*>(m_pDBObject); }
    COVTaskCF* GetTask() const { return m_pTask; }
    long GetTypeID() const;

    // "all" for the whole range; "20..50 %" for a relative one; "3..5" (1-based) for columns.
    std::string GetQuantifierRangeText() const;

    // Keyed (the object leaves its list around the change): the change with the row's short name.
    void SetCompareType(CDBCompareType* pRow);
    void SetValueType(CDBCodeTableRow* pRow);
    void SetStepCountType(CDBCodeTableRow* pRow);
    void SetStepSizeType(CDBCodeTableRow* pRow);
    // Plain; nothing when equal (the doubles by IsEqualDouble).
    void SetFromCol(long nCol);
    void SetToCol(long nCol);
    void SetValue(double dValue);
    void SetStepSize(double dStepSize);
    void SetStepsConsecutive(bool bConsecutive);

protected:
    void SetKeyedRow(CDBCodeTableRow* Record::*pField, CDBCodeTableRow* pRow, std::string_view strChange);

private:
    COVTaskCF* m_pTask;
};

class COVCFQuantifierSettings : public COVHistogramQuantifierSettingsOf<CDBCFQuantifierSettings> {
public:
    // A new quantifier of the task: the whole histogram of absolute frequencies, threshold 5; order -1 after the
    // last one. Not stored.
    COVCFQuantifierSettings(COVTaskCF* pTask, CDBCFQuantifierType* pType, CDBCompareType* pCompareType,
                            CDBCFQuantifierValueType* pValueType, long nIDOffset, long nOrder);
    // Of a loaded record; its stored pattern is the root's pattern that wraps the record's.
    COVCFQuantifierSettings(COVTaskCF* pTask, CDBCFQuantifierSettings* pRecord);

    // The pattern the pattern-difference types compare with; none for a new quantifier.
    COVStoredPattern* GetStoredPattern() const { return m_pStoredPattern; }

    // "CFQuantifierStep": "A" for the step counts, "N" for the others; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // The characteristic of the histogram, whose columns are the attribute's categories.
    double GetValue(const CCFCetnost& histogram, const COVAttribute* pAttribute) const;
    // The histogram scaled as the histogram value type says: a copy, percent of its total, or percent of each
    // category's rows in the whole data.
    CCFCetnost TransformHistogram(const CCFCetnost& histogram, const COVAttribute* pAttribute) const;
    // The stored pattern's histogram, else the attribute's over all rows, each normalised and scaled as the
    // quantifier says; else all zeros, as many as the task's first CF literal has categories (10 without one).
    CCFCetnost GetPatternHistogram(const COVAttribute* pAttribute) const;
    // The step-count type's name for the step counts, else the value type's.
    std::string GetValueScaleName() const;

    // Keyed; the change "HistogramValueType".
    void SetHistogramValueType(CDBCFQuantifierHistogramValueType* pRow);
    // Keyed; the change "QuantifierType". The other settings stay as they are.
    void SetQuantifierType(CDBCFQuantifierType* pRow);

private:
    COVStoredPattern* m_pStoredPattern = nullptr;
};

class COVDCQuantifierSettings : public COVHistogramQuantifierSettingsOf<CDBDCQuantifierSettings> {
public:
    // A new quantifier of the task: the whole histograms, threshold 5; order -1 after the last one. Not stored.
    COVDCQuantifierSettings(COVTaskDC* pTask, CDBDCQuantifierType* pType, CDBSDQuantifierSourceType* pSourceType,
                            CDBCompareType* pCompareType, CDBDCQuantifierValueType* pValueType, long nIDOffset,
                            long nOrder);
    COVDCQuantifierSettings(COVTaskDC* pTask, CDBDCQuantifierSettings* pRecord);

    long GetSourceTypeID() const;
    // The characteristic of the pair at the quantifier's source.
    double GetValue(const CDCCetnost& pair, const COVAttribute* pAttribute) const;
};

// A task's quantifiers of one procedure, by Order.
template <class Quantifier> class CSortOVHistogramQuantifierSettingsOrderArray : public CSortOVSettingsOrderArray {
public:
    Quantifier* GetQuantifierAt(int nIndex) const { return static_cast<Quantifier*>(GetAt(nIndex)); }
};

class CSortOVCFQuantifierSettingsOrderArray
    : public CSortOVHistogramQuantifierSettingsOrderArray<COVCFQuantifierSettings> {
public:
    // Widens each quantifier's range of values met during generation by the other list's at the same position.
    // The other list must be at least as long: a shorter one throws std::invalid_argument.
    void MergeGenerationInfo(const CSortOVCFQuantifierSettingsOrderArray& other);
};

using CSortOVDCQuantifierSettingsOrderArray = CSortOVHistogramQuantifierSettingsOrderArray<COVDCQuantifierSettings>;
