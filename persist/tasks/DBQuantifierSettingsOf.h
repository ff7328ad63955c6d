#pragma once

// What the quantifier settings of the CF, KL, SDKL, SDCF, RI4vi and Ra4ze tasks share: one row per quantifier
// of a task ("tdCFQuantifier" ...), in the quantifier list of the task's parameter row of the procedure; the
// quantifier, how its value is compared with the threshold and in which form, whether it is the primary
// interest measure and how that is normalised. A procedure's quantifier is
//
//   class CDBKLQuantifierSettings : public CDBQuantifierSettingsOf<CDBKLQuantifierSettings> {
//       static constexpr const char* kTableName = "tdKLQuantifier";
//       ...
//       static constexpr CDBTaskKL* CDBTask::*kOwnerRow = &CDBTask::m_pTaskKL;
//   };
//
// with its column rows and a row of the table registry.

#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskSettingsOf.h"

#include <string>
#include <vector>

template <class Record> class CDBQuantifierSettingsOf : public CDBTaskSettingsOf<Record> {
public:
    CDBQuantifierSettingsOf() = default;
    // The value threshold 5, not the primary interest measure, normalised to 0 to 1 when it becomes one.
    CDBQuantifierSettingsOf(long nID, CDBTask* pTask, CDBCodeTableRow* pQuantifierType, CDBCompareType* pCompareType,
                            CDBCodeTableRow* pValueType, long nOrd)
        : CDBTaskSettingsOf<Record>(nID, pTask, nOrd), m_pQuantifierType(pQuantifierType), m_pCompareType(pCompareType),
          m_pValueType(pValueType), m_dValuePar(5.0), m_dPrimaryIMNormalizeMax(1.0), m_strNotice("-") {}

    void AttachToOwner() override {
        if (auto* pRow = OwnerRow()) {
            pRow->m_quantifiers.AddChild(&Self());
        }
    }
    void DetachFromOwner() override {
        if (auto* pRow = OwnerRow()) {
            pRow->m_quantifiers.RemoveChild(&Self());
        }
    }

    // The settings-replacement flag of the task does not lift the refusal.
    bool CanDelete(bool bShowMessage) override {
        return CDBTaskSettingsOf<Record>::CanDelete(bShowMessage) &&
               MayDeleteSettingsOfResults(this->m_pTask, bShowMessage, kQuantifierWithHypothesesRefusal);
    }

    // Each leaves the quantifier's list and joins it again around the change; nothing when unchanged.
    void SetQuantifierType(CDBCodeTableRow* pRow) { SetReference(m_pQuantifierType, pRow); }
    void SetCompareType(CDBCompareType* pRow) { SetReference(m_pCompareType, pRow); }
    void SetValueType(CDBCodeTableRow* pRow) { SetReference(m_pValueType, pRow); }

    // A new quantifier of the target task with every column of this one. Not stored.
    Record* CreateCopy(CDBTask* pTarget) const {
        Record* pCopy = NewRecordCopy(Self(), {"TaskID"});
        pCopy->m_nOrd = this->m_nOrd;
        pCopy->m_pTask = pTarget;
        return pCopy;
    }
    // Stores a copy of each quantifier of the list for the target task. The first copy that cannot be stored is
    // freed and ends the copy with false; what was stored before stays.
    static bool CopyArray(CDBTask* pTarget, const CSortDBChildArray<Record>& source) {
        return StoreCopies(source, [pTarget](const Record& quantifier) { return quantifier.CreateCopy(pTarget); });
    }

    CDBCodeTableRow* m_pQuantifierType = nullptr;
    CDBCompareType* m_pCompareType = nullptr;
    CDBCodeTableRow* m_pValueType = nullptr;
    double m_dValuePar = 0.0;
    bool m_bPrimaryIM = false;
    bool m_bPrimaryIMNormalize = false;
    double m_dPrimaryIMNormalizeMin = 0.0;
    double m_dPrimaryIMNormalizeMax = 0.0;
    std::string m_strNotice;

protected:
    template <class Row> void SetReference(Row*& pMember, Row* pRow) {
        if (pRow == pMember) {
            return;
        }
        this->DetachFromOwner();
        pMember = pRow;
        this->AttachToOwner();
    }

private:
    auto* OwnerRow() const { return this->m_pTask != nullptr ? this->m_pTask->*Record::kOwnerRow : nullptr; }
    Record& Self() { return static_cast<Record&>(*this); }
    const Record& Self() const { return static_cast<const Record&>(*this); }
};

// The quantifiers of CF and KL tasks add a stored pattern of frequencies, counted as used while the quantifier
// is stored, and the hints that the last run of the task left: the lowest and highest interest measure found.
template <class Record> class CDBHintedQuantifierSettingsOf : public CDBQuantifierSettingsOf<Record> {
public:
    CDBHintedQuantifierSettingsOf() = default;
    // No pattern; no hints yet (both -1).
    CDBHintedQuantifierSettingsOf(long nID, CDBTask* pTask, CDBCodeTableRow* pQuantifierType,
                                  CDBCompareType* pCompareType, CDBCodeTableRow* pValueType, long nOrd)
        : CDBQuantifierSettingsOf<Record>(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
          m_dGenerationInfoValueMin(-1.0), m_dGenerationInfoValueMax(-1.0) {}

    std::vector<CDBObject*> CountedReferences() const { return {m_pStoredPattern}; }

    // Rereads the hints of this row that a pooler wrote; a failed read leaves its member as it was.
    void RefreshGenerationInfo() {
        this->ReadColumnBool("GenerationInfoFlag", m_bGenerationInfoFlag);
        this->ReadColumnDouble("GenerationInfoValueMin", m_dGenerationInfoValueMin);
        this->ReadColumnDouble("GenerationInfoValueMax", m_dGenerationInfoValueMax);
    }

    CDBObject* m_pStoredPattern = nullptr;
    bool m_bPatternNormalizeFlag = false;
    bool m_bGenerationInfoFlag = false;
    double m_dGenerationInfoValueMin = 0.0;
    double m_dGenerationInfoValueMax = 0.0;
};
