#pragma once

// One quantifier of an Ra4ze task ("tdAFQuantifier") or an RI4vi task ("tdDFQuantifier"): a measure of the rule's
// pair of four-fold tables, taken where its source type says (one table, a table derived from both, or the
// difference or ratio of the measure on each), compared with a threshold. The object twins its record, sits in
// its task's quantifier list by Order and gives its value on a hypothesis's pair of tables.

#include "base/Numbers.h"
#include "base/Texts.h"
#include "kernel/FourFoldPairCetnost.h"
#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/tasks/DBDFSettings.h"

#include <string>
#include <string_view>

// The measure of the quantifier type on the pair at the source type: the cell statistics, confidences and
// average measures the procedures test; the a-frequency is the a cell at the source (0 for sources 5 to 8);
// every other type gives 0.
double FourFoldPairQuantifierValue(long nType, long nSource, const CAFCetnost& pair);
double FourFoldPairQuantifierValue(long nType, long nSource, const CDFCetnost& pair);

// Whether the data decide that value in the procedure of the pair (CAFCetnost for Ra4ze, CDFCetnost for RI4vi): not
// for a type it does not measure, nor for a measure of one table (the a cell; in Ra4ze the cell statistics) at a
// source that combines the two tables' values, or at no source of the table. There the value is one constant on any
// pair of tables, so a threshold on it keeps every rule or none.
enum class FourFoldPairMeasure { OfTheData, NoneOfTheType, NoneAtTheSource };
template <class Pair> FourFoldPairMeasure FindFourFoldPairMeasure(long nType, long nSource);

template <class Record, class Pair> class COVFourFoldPairQuantifierSettingsOf : public COVSettingsOrder {
public:
    // A new quantifier of the task, in no list until Insert: identifier the next free one plus the offset, order
    // -1 after the list's last; threshold 5, p 0.9, the other parameters 0.
    COVFourFoldPairQuantifierSettingsOf(CSortOVSettingsOrderArray* pTaskList, CDBTask* pTask, CDBCodeTableRow* pType,
                                        CDBCodeTableRow* pSourceType, CDBCompareType* pCompareType,
                                        CDBCodeTableRow* pValueType, long nIDOffset, long nOrder)
        : COVSettingsOrder(new Record(Record::NewID() + nIDOffset, pTask, pType, pSourceType, pCompareType,
                                      pValueType, pTaskList->NewOrder(nOrder)),
                           pTaskList) {}
    // Of a loaded record; InitFromDB attaches it.
    COVFourFoldPairQuantifierSettingsOf(CSortOVSettingsOrderArray* pTaskList, Record* pRecord)
        : COVSettingsOrder(pRecord, pTaskList) {}

    Record* GetRecord() const { return static_cast<Record*>(m_pDBObject); }
    long GetTypeID() const { return IDOf(GetRecord()->m_pQuantifierType); }
    long GetSourceTypeID() const { return IDOf(GetRecord()->m_pSourceType); }

    // "Threshold": the threshold with six decimals; any other name is a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override {
        if (CompareNoCase(strName, "Threshold") == 0) {
            strText = FormatDouble(GetRecord()->m_dValuePar, 6);
            return true;
        }
        return CDBWrap::GetParam(strText, strName);
    }

    double GetValue(const Pair& pair) const { return FourFoldPairQuantifierValue(GetTypeID(), GetSourceTypeID(), pair); }

    // Keyed: the change "Type", "CompareType", "ValueType" with the row's short name.
    void SetQuantifierType(CDBCodeTableRow* pRow) {
        SetKeyedRow(GetRecord()->m_pQuantifierType, pRow, "Type", [&] { GetRecord()->SetQuantifierType(pRow); });
    }
    void SetQuantifierCompareType(CDBCompareType* pRow) {
        SetKeyedRow(GetRecord()->m_pCompareType, pRow, "CompareType", [&] { GetRecord()->SetCompareType(pRow); });
    }
    void SetQuantifierValueType(CDBCodeTableRow* pRow) {
        SetKeyedRow(GetRecord()->m_pValueType, pRow, "ValueType", [&] { GetRecord()->SetValueType(pRow); });
    }
    // Plain: the change "Value".
    void SetQuantifierValue(double dValue) { SetPlainDouble(GetRecord()->m_dValuePar, dValue, "Value"); }

protected:
    // Keyed: nothing when the row is the same; else the object leaves its list, the record takes the row, the
    // object comes back and the change is noted with the row's short name.
    template <class Set>
    void SetKeyedRow(const CDBCodeTableRow* pCurrent, const CDBCodeTableRow* pRow, std::string_view strChange, Set set) {
        if (pCurrent == pRow) {
            return;
        }
        ChangeKeyed(set);
        AddChangeParam(strChange, pRow != nullptr ? pRow->m_strShortName : std::string());
    }

private:
    static long IDOf(const CDBObject* pRow) { return pRow != nullptr ? pRow->GetID() : 0; }
};

// A quantifier of an Ra4ze task, on the states before and after the action.
class COVAFQuantifierSettings : public COVFourFoldPairQuantifierSettingsOf<CDBAFQuantifierSettings, CAFCetnost> {
public:
    using COVFourFoldPairQuantifierSettingsOf::COVFourFoldPairQuantifierSettingsOf;

    // Keyed; the change "SourceType".
    void SetSourceType(CDBACQuantifierSourceType* pRow) {
        SetKeyedRow(GetRecord()->m_pSourceType, pRow, "SourceType", [&] { GetRecord()->SetSourceType(pRow); });
    }
};

// A quantifier of an RI4vi task, on the first and the second set.
class COVDFQuantifierSettings : public COVFourFoldPairQuantifierSettingsOf<CDBDFQuantifierSettings, CDFCetnost> {
public:
    using COVFourFoldPairQuantifierSettingsOf::COVFourFoldPairQuantifierSettingsOf;

    // Keyed; the change "SDSourceType".
    void SetSDSourceType(CDBSDQuantifierSourceType* pRow) {
        SetKeyedRow(GetRecord()->m_pSourceType, pRow, "SDSourceType", [&] { GetRecord()->SetSourceType(pRow); });
    }
};

// A task's quantifiers of one of the two procedures, by Order.
template <class Quantifier> class CSortOVFourFoldPairQuantifierSettingsOrderArray : public CSortOVSettingsOrderArray {
public:
    Quantifier* GetQuantifierAt(int nIndex) const { return static_cast<Quantifier*>(GetAt(nIndex)); }
};

using CSortOVAFQuantifierSettingsOrderArray = CSortOVFourFoldPairQuantifierSettingsOrderArray<COVAFQuantifierSettings>;
using CSortOVDFQuantifierSettingsOrderArray = CSortOVFourFoldPairQuantifierSettingsOrderArray<COVDFQuantifierSettings>;
