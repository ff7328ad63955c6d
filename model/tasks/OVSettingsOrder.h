#pragma once

// The shape every settings object of a task shares (quantifiers, partial cedents, literals): it twins one
// ordered settings record and sits in a list of its owner that is kept sorted by the record's Order, ties by
// identifier. Setters that move the object in that list leave it, change the record and come back.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

#include <algorithm>
#include <string_view>

#include "persist/DBObjectOrder.h"

// An owner's list of settings objects: owns them, sorted by the record's Order, then by identifier.
class CSortOVSettingsOrderArray : public CSortDBWrapArray {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    // Not sorted by identifier: a linear search.
    bool FindIDPos(int nID, int& nIndex) const override;
    // The Order a new object takes when it is asked for -1: one past the last object's, or 1 in an empty list.
    // Any other order is kept as given.
    long NewOrder(long nOrder) const;
};

class COVSettingsOrder : public CDBWrap {
public:
    COVSettingsOrder(CDBObjectOrder* pRecord, CSortOVSettingsOrderArray* pOwnerList)
        : CDBWrap(pRecord), m_pOwnerList(pOwnerList) {}

    CDBObjectOrder* GetOrderRecord() const;
    long GetOrder() const;
    CSortOVSettingsOrderArray* GetOwnerList() const { return m_pOwnerList; }

    // In the owner's list.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;

    // Keyed: leaves the list, takes the order, comes back; the change "Order". Nothing when equal.
    void SetSettingsOrder(long nOrder);

protected:
    // The keyed form's move: the object leaves its owner's list around the change, when it is in it (an object
    // not yet inserted registers nothing).
    template <class Change> void ChangeKeyed(Change change) {
        const bool bListed = IsValid();
        if (bListed) {
            Detach();
        }
        change();
        if (bListed) {
            Attach();
        }
    }
    // The plain form of a double: nothing when the values are equal by IsEqualDouble, which tells 0.0005 from 0
    // (a usual significance level) although they lie within 0.001; otherwise stores and notes the change with
    // three decimals. True when it changed.
    bool SetPlainDouble(double& dField, double dValue, std::string_view strChange);

private:
    CSortOVSettingsOrderArray* m_pOwnerList;
};

// Widens the record's range of values that generation met by the other record's, when the other has one; a record
// without a range of its own takes the other's. The quantifiers of 4ft and CF tasks keep such ranges.
template <class Record> void MergeGenerationHints(Record& record, const Record& from) {
    if (!from.m_bGenerationInfoFlag) {
        return;
    }
    if (record.m_bGenerationInfoFlag) {
        record.m_dGenerationInfoValueMin = std::min(record.m_dGenerationInfoValueMin, from.m_dGenerationInfoValueMin);
        record.m_dGenerationInfoValueMax = std::max(record.m_dGenerationInfoValueMax, from.m_dGenerationInfoValueMax);
    } else {
        record.m_bGenerationInfoFlag = true;
        record.m_dGenerationInfoValueMin = from.m_dGenerationInfoValueMin;
        record.m_dGenerationInfoValueMax = from.m_dGenerationInfoValueMax;
    }
}

// Gives every object of the list its position (0, 1, 2 ...) as its Order while the activity log is suppressed,
// then stores each object that changed. False when one could not be stored (the others are stored).
bool RenumberSettingsList(CSortOVSettingsOrderArray& list);
