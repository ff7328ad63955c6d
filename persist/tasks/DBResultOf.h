#pragma once

// What the result rows of the procedures other than 4ft share: each hangs below a hypothesis header
// ("tiHypothesis"), directly as the procedure's detail row or through the rows it belongs to, and its table ends
// with the task column that only an INSERT writes (persist/tasks/ResultRows.h). A row belongs to the task of its
// header. Rows that this program makes itself take the next free ID of their table when they are stored, as a
// table says with kNewIDOnInsert; the others keep the ID they carry. A result table is
//
//   class CDBKLFrequencyI : public CDBResultChildOf<CDBKLFrequencyI, CDBHypothesisKL> {
//       static constexpr const char* kTableName = "tiKLFrequencyI";
//       ...
//       static constexpr bool kNewIDOnInsert = true;
//       static auto& OwnerList(CDBHypothesisKL& detail, const CDBKLFrequencyI&) { return detail.m_frequencies; }
//   };
//
// with its column rows, ending with ResultTaskColumn, and a row of the table registry.

#include "persist/DBObject.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/ResultRows.h"

template <class Record, class Base = CDBObject> class CDBResultOf : public CDBRecordOf<Record, Base> {
public:
    using CDBRecordOf<Record, Base>::CDBRecordOf;

    bool DBInsert() override {
        if constexpr (Record::kNewIDOnInsert) {
            this->SetID(NewIDInItsTable(*this));
        }
        return CDBRecordOf<Record, Base>::DBInsert();
    }
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override {
        const CDBHypothesis* pHeader = Self().GetHypothesis();
        return pTask == nullptr || (pHeader != nullptr && pHeader->BelongsToTask(pTask, bFlag));
    }
    // The task of the header, or null while a row on the way up is missing.
    CDBTask* GetTask() const {
        const CDBHypothesis* pHeader = Self().GetHypothesis();
        return pHeader != nullptr ? pHeader->m_pTask : nullptr;
    }

    // The task column of an INSERT is bound here.
    CDBTask* m_pResultTask = nullptr;

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }
};

// A procedure's detail row of a header: it sets the header's link of its kind (Record::kHeaderLink) when it
// attaches and clears it when it detaches, only while the link still names it.
template <class Record> class CDBHypothesisDetailOf : public CDBResultOf<Record> {
public:
    static constexpr bool kNewIDOnInsert = false;

    CDBHypothesis* GetHypothesis() const { return m_pHypothesis; }
    void AttachToOwner() override {
        if (m_pHypothesis != nullptr) {
            m_pHypothesis->SetDetail(Record::kHeaderLink, static_cast<Record*>(this));
        }
    }
    void DetachFromOwner() override {
        if (m_pHypothesis != nullptr) {
            m_pHypothesis->ClearDetail(Record::kHeaderLink, static_cast<const Record*>(this));
        }
    }

    CDBHypothesis* m_pHypothesis = nullptr;
};

// A result row that sits in one list of its owner row; Record::OwnerList(owner, row) names the list.
template <class Record, class Owner, class Base = CDBObject> class CDBResultChildOf : public CDBResultOf<Record, Base> {
public:
    using CDBResultOf<Record, Base>::CDBResultOf;

    CDBHypothesis* GetHypothesis() const { return m_pOwner != nullptr ? m_pOwner->GetHypothesis() : nullptr; }
    void AttachToOwner() override {
        if (m_pOwner != nullptr) {
            Record::OwnerList(*m_pOwner, Self()).AddChild(&Self());
        }
    }
    void DetachFromOwner() override {
        if (m_pOwner != nullptr) {
            Record::OwnerList(*m_pOwner, Self()).RemoveChild(&Self());
        }
    }

    Owner* m_pOwner = nullptr;

private:
    Record& Self() { return static_cast<Record&>(*this); }
};
