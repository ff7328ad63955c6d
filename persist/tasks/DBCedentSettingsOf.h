#pragma once

// What the partial cedents of the CF, KL, ETree and MCluster tasks and their literals share. A partial cedent
// ("tdCFCedentD", "tdKLCedentD", "tdETCedentD", "tdMCCedentD") is a named group of attributes with a role, its
// cedent type, and a least and greatest length; it sits in the cedent lists of its task's parameter rows and
// lists its literals. A literal puts one attribute into a partial cedent, counts one use of the attribute in
// the store while it is stored, and one in its task's attribute list while it is attached. A procedure's pair
// is
//
//   class CDBCFCedentSettings : public CDBCedentSettingsOf<CDBCFCedentSettings, CDBCFLiteralSettings> {
//       static constexpr const char* kTableName = "tdCFCedentD";
//       ...
//       // The lists of the task's parameter rows that hold a cedent of the type.
//       static CedentOwnerLists<CDBCFCedentSettings> OwnerLists(CDBTask& task, const CDBCedentType* pType);
//   };
//   class CDBCFLiteralSettings : public CDBLiteralSettingsOf<CDBCFLiteralSettings, CDBCFCedentSettings> { ... };

#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/RecordCopy.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskSettingsOf.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The lists that hold a cedent: one per parameter row of its task that takes cedents of its kind; null where
// the task has no such row.
template <class Cedent> using CedentOwnerLists = std::array<CSortDBChildArray<Cedent>*, 2>;

template <class Record, class Literal> class CDBCedentSettingsOf : public CDBTaskSettingsOf<Record> {
public:
    CDBCedentSettingsOf() = default;
    CDBCedentSettingsOf(long nID, CDBTask* pTask, CDBCedentType* pCedentType, const std::string& strName, long nOrd)
        : CDBTaskSettingsOf<Record>(nID, pTask, nOrd), m_pCedentType(pCedentType), m_strName(strName),
          m_nMinLen(Record::kNewMinLen), m_nMaxLen(Record::kNewMaxLen), m_strNotice("-") {}

    static std::span<const DBColumnDef> Columns() { return kColumns; }

    void AttachToOwner() override {
        for (CSortDBChildArray<Record>* pList : OwnerLists()) {
            if (pList != nullptr) {
                pList->AddChild(&Self());
            }
        }
    }
    void DetachFromOwner() override {
        for (CSortDBChildArray<Record>* pList : OwnerLists()) {
            if (pList != nullptr) {
                pList->RemoveChild(&Self());
            }
        }
    }
    // A task keeps at least one partial cedent of each list, and every one while it has hypotheses. Both lift while
    // the task is being deleted or its settings are replaced, except that the cedents of the contingency-table
    // procedures (Record::kKeptForHypothesesAlways) stay with hypotheses even then.
    bool CanDelete(bool bShowMessage) override {
        if (!CDBTaskSettingsOf<Record>::CanDelete(bShowMessage)) {
            return false;
        }
        const CDBTask* pTask = this->m_pTask;
        if (pTask == nullptr) {
            return true;
        }
        const bool bTaskChanging = pTask->m_bBeingDeleted || pTask->m_bSettingsReplacing;
        if (bTaskChanging && !Record::kKeptForHypothesesAlways) {
            return true;
        }
        if (!bTaskChanging) {
            for (const CSortDBChildArray<Record>* pList : OwnerLists()) {
                if (pList != nullptr && pList->GetSize() == 1) {
                    return RefuseSettingsDelete(bShowMessage, kLastCedentRefusal);
                }
            }
        }
        if (!pTask->GetHypotheses().IsEmpty()) {
            return RefuseSettingsDelete(bShowMessage, kCedentWithHypothesesRefusal);
        }
        return true;
    }

    // Stores for the target task a copy of each cedent of the list, in the list's order, each followed by copies
    // of its literals. The first copy that cannot be stored is freed and ends the copy with false; what was
    // stored before stays.
    static bool CopyArray(CDBTask* pTarget, const CSortDBChildArray<Record>& source) {
        for (int i = 0; i < source.GetSize(); ++i) {
            const Record& cedent = *source.GetAt(i);
            auto* pCopy = new Record(Record::NewID(), pTarget, cedent.m_pCedentType, cedent.m_strName, cedent.m_nOrd);
            CopyRecordColumns(cedent, *pCopy, {"TaskID"});
            if (!StoreCopy(pCopy) || !StoreCopies(cedent.m_literals, [pCopy](const Literal& literal) {
                    return literal.CreateCopy(pCopy);
                })) {
                return false;
            }
        }
        return true;
    }

    CDBCedentType* m_pCedentType = nullptr;
    std::string m_strName;
    std::int32_t m_nMinLen = 0;
    std::int32_t m_nMaxLen = 0;
    std::string m_strNotice;

    CSortDBChildArray<Literal> m_literals;

private:
    static constexpr DBColumnDef kColumns[] = {
        RefColumn<"taTask">("TaskID", DBMember<&CDBCedentSettingsOf::m_pTask>),
        RefColumn<"tsCedentType">("CedentTypeID", DBMember<&CDBCedentSettingsOf::m_pCedentType>),
        {"Name", kDBKindText, DBMember<&CDBCedentSettingsOf::m_strName>},
        {"MinLen", kDBKindInteger, DBMember<&CDBCedentSettingsOf::m_nMinLen>},
        {"MaxLen", kDBKindInteger, DBMember<&CDBCedentSettingsOf::m_nMaxLen>},
        {"Notice", kDBKindMemo, DBMember<&CDBCedentSettingsOf::m_strNotice>},
    };

    CedentOwnerLists<Record> OwnerLists() const {
        return this->m_pTask != nullptr ? Record::OwnerLists(*this->m_pTask, m_pCedentType)
                                        : CedentOwnerLists<Record>{};
    }
    Record& Self() { return static_cast<Record&>(*this); }
};

template <class Record, class Cedent> class CDBLiteralSettingsOf : public CDBRecordOf<Record, CDBObjectOrder> {
public:
    CDBLiteralSettingsOf() = default;
    CDBLiteralSettingsOf(long nID, Cedent* pCedent, CDBAttribute* pAttribute, long nOrd)
        : CDBRecordOf<Record, CDBObjectOrder>(nID, nOrd), m_pCedent(pCedent), m_pAttribute(pAttribute),
          m_strNotice("-") {}

    // The task of the literal's cedent, or null.
    CDBTask* GetTask() const { return m_pCedent != nullptr ? m_pCedent->m_pTask : nullptr; }

    // Only in a valid cedent, and with a valid attribute when it has one.
    bool IsValid() const override {
        return m_pCedent != nullptr && m_pCedent->IsValid() && (m_pAttribute == nullptr || m_pAttribute->IsValid());
    }
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override {
        return pTask == nullptr || (m_pCedent != nullptr && m_pCedent->BelongsToTask(pTask, bFlag));
    }
    bool BelongsToOwner(const CDBObject* pOwner) const override {
        return pOwner == nullptr || (m_pCedent != nullptr && m_pCedent->BelongsToOwner(pOwner));
    }
    void AttachToOwner() override {
        if (m_pCedent != nullptr) {
            m_pCedent->m_literals.AddChild(&Self());
        }
        if (CDBTask* pTask = GetTask()) {
            pTask->AddAttributeUse(m_pAttribute);
        }
    }
    void DetachFromOwner() override {
        if (m_pCedent != nullptr) {
            m_pCedent->m_literals.RemoveChild(&Self());
        }
        if (CDBTask* pTask = GetTask()) {
            pTask->ReleaseAttributeUse(m_pAttribute);
        }
    }
    std::vector<CDBObject*> CountedReferences() const { return {m_pAttribute}; }
    bool CanDelete(bool bShowMessage) override {
        return CDBRecordOf<Record, CDBObjectOrder>::CanDelete(bShowMessage) &&
               MayDeleteSettingsOfResults(GetTask(), bShowMessage, kLiteralWithHypothesesRefusal);
    }

    // Moves the literal's use, in the store and in the task's attribute list, to another attribute; the literal
    // stays in its cedent and is not stored.
    void SetAttribute(CDBAttribute* pAttribute) {
        if (pAttribute == m_pAttribute) {
            return;
        }
        MoveUsedCount(m_pAttribute, pAttribute);
        if (CDBTask* pTask = GetTask()) {
            pTask->ReleaseAttributeUse(m_pAttribute);
            pTask->AddAttributeUse(pAttribute);
        }
        m_pAttribute = pAttribute;
    }

    // A new literal of the target cedent with this one's attribute, order and other columns. Not stored.
    Record* CreateCopy(Cedent* pTarget) const {
        Record* pCopy = NewRecordCopy(static_cast<const Record&>(*this), {Record::kCedentColumn});
        pCopy->m_nOrd = this->m_nOrd;
        pCopy->m_pCedent = pTarget;
        return pCopy;
    }

    Cedent* m_pCedent = nullptr;
    CDBAttribute* m_pAttribute = nullptr;
    std::string m_strNotice;

private:
    Record& Self() { return static_cast<Record&>(*this); }
};
