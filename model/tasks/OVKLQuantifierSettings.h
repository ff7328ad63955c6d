#pragma once

// The quantifiers of KL and SDKL tasks: a statistic of a rectangle of rows and columns of a contingency table,
// compared with a threshold. A KL quantifier ("tdKLQuantifier") measures the hypothesis's table, converted first
// as its table value type says, and may compare it with a pattern table; an SDKL quantifier ("tdDKQuantifier")
// measures the pair of tables where its source type says. Both twin their record, sit in their task's list by
// Order and give their value on a hypothesis.

#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"

#include <string>

class CDBDKQuantifierSettings;
class CDBKLQuantifierSettings;
class CDKCetnost;
class CKLCetnost;
class COVAttribute;
class COVStoredPattern;
class COVTaskDK;
class COVTaskKL;
struct SKLRect;

// What the quantifiers of both procedures share: the rectangle and its text and the setters of the shared
// columns. Record is CDBKLQuantifierSettings or CDBDKQuantifierSettings.
template <class Record> class COVContingencyQuantifierSettingsOf : public COVSettingsOrder {
public:
    COVContingencyQuantifierSettingsOf(Record* pRecord, COVTaskKL* pTask, CSortOVSettingsOrderArray* pList)
        : COVSettingsOrder(pRecord, pList), m_pTask(pTask) {}

    Record* GetRecord() const { return static_cast<Record*>(m_pDBObject); }
    COVTaskKL* GetTask() const { return m_pTask; }
    long GetTypeID() const;

    // "all" for the whole table; "0:10..50:100 %" for a percentage rectangle (both closing bounds negative);
    // "1:1..5:10" (1-based rows and columns) otherwise.
    std::string GetRangeText() const;
    // The rectangle as the table's positions.
    SKLRect GetRect() const;

    // Keyed (the object leaves its list around the change): the change with the row's short name.
    void SetCompareType(CDBCompareType* pRow);
    void SetValueType(CDBCodeTableRow* pRow);
    // Plain; nothing when equal (the threshold by IsEqualDouble).
    void SetFromRow(long nRow);
    void SetToRow(long nRow);
    void SetFromCol(long nCol);
    void SetToCol(long nCol);
    void SetValue(double dValue);
    void SetKendalAbsValueTauB(bool bAbsolute);

protected:
    // The divisor of the frequency types: the sum of the scaled table, the data's rows or its largest cell, each
    // in percent, else 1. A divisor of 0 counts as 1, so that an empty table gives its plain frequencies rather
    // than infinities.
    double GetScale(double dSum, double dMax) const;

private:
    void SetBound(std::int32_t Record::*pField, long nValue, const char* pszChange);

    COVTaskKL* m_pTask;
};

class COVKLQuantifierSettings : public COVContingencyQuantifierSettingsOf<CDBKLQuantifierSettings> {
public:
    // A new quantifier of the task: the whole table of absolute frequencies, threshold 5; order -1 after the last
    // one. Not stored.
    COVKLQuantifierSettings(COVTaskKL* pTask, CDBKLQuantifierType* pType, CDBCompareType* pCompareType,
                            CDBKLQuantifierValueType* pValueType, long nIDOffset, long nOrder);
    // Of a loaded record; its stored pattern is the root's pattern that wraps the record's.
    COVKLQuantifierSettings(COVTaskKL* pTask, CDBKLQuantifierSettings* pRecord);

    // The pattern the pattern-difference types compare with; none for a new quantifier.
    COVStoredPattern* GetStoredPattern() const { return m_pStoredPattern; }

    // The statistic of the hypothesis's table over the rectangle; the attributes serve the pattern types only.
    double GetValue(const CKLCetnost& table, const COVAttribute* pRowAttribute,
                    const COVAttribute* pColAttribute) const;
    // The table converted as the table value type says: a copy, or in percent of its total, of each row's sum or
    // of each column's sum.
    CKLCetnost TransformTable(const CKLCetnost& table) const;
    // The stored pattern's table, else the two attributes' table over all rows, each normalised and converted as
    // the quantifier says; else zeros, as many rows and columns as the task's first row and column literals have
    // categories (10 without one).
    CKLCetnost GetPatternTable(const COVAttribute* pRowAttribute, const COVAttribute* pColAttribute) const;

    // Keyed; the change "QuantifierType". The other settings stay as they are.
    void SetQuantifierType(CDBKLQuantifierType* pRow);

private:
    COVStoredPattern* m_pStoredPattern = nullptr;
};

class COVDKQuantifierSettings : public COVContingencyQuantifierSettingsOf<CDBDKQuantifierSettings> {
public:
    // A new quantifier of the task: the whole tables, threshold 5; order -1 after the last one. Not stored.
    COVDKQuantifierSettings(COVTaskDK* pTask, CDBDKQuantifierType* pType, CDBSDQuantifierSourceType* pSourceType,
                            CDBCompareType* pCompareType, CDBDKQuantifierValueType* pValueType, long nIDOffset,
                            long nOrder);
    COVDKQuantifierSettings(COVTaskDK* pTask, CDBDKQuantifierSettings* pRecord);

    long GetSourceTypeID() const;
    // The statistic of the pair at the quantifier's source over the rectangle.
    double GetValue(const CDKCetnost& pair) const;
};

// A task's quantifiers of one procedure, by Order.
template <class Quantifier> class CSortOVContingencyQuantifierSettingsOrderArray : public CSortOVSettingsOrderArray {
public:
    Quantifier* GetQuantifierAt(int nIndex) const { return static_cast<Quantifier*>(GetAt(nIndex)); }
};

class CSortOVKLQuantifierSettingsOrderArray
    : public CSortOVContingencyQuantifierSettingsOrderArray<COVKLQuantifierSettings> {
public:
    // Widens each quantifier's range of values met during generation by the other list's at the same position.
    // The other list must be at least as long: a shorter one throws std::invalid_argument.
    void MergeGenerationInfo(const CSortOVKLQuantifierSettingsOrderArray& other);
};

using CSortOVDKQuantifierSettingsOrderArray = CSortOVContingencyQuantifierSettingsOrderArray<COVDKQuantifierSettings>;
