#pragma once

// A group of the trees that file question patterns, analytic questions and question templates: only -1 stands
// for no parent, a group without a (found) parent becomes its table's root (the last one attached), and a group
// that still holds items cannot go. Record names its table, its root's name (kRootName), the refusal for a
// group with items (kNotEmptyMessage) and its list of items (m_items).

#include "persist/data/DBRecordOf.h"
#include "persist/data/DBTreeGroup.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>

template <class Record> class CDBZeqGroupOf : public CDBRecordOf<Record, CDBTreeGroup> {
public:
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns() {
        static constexpr DBColumnDef kColumns[] = {
            {"ParentGroupID", kDBKindInteger, DBMember<&CDBTreeGroup::m_nParentGroupID>},
        };
        return kColumns;
    }

    bool IsRootGroup() const override { return this->m_nParentGroupID == -1; }
    // Refused for the built-in root and for a group with items; child groups alone do not count. Both messages
    // are shown also when the program runs quietly.
    bool CanDelete(bool bShowMessage) override {
        if (!CDBObjectGroup::CanDelete(bShowMessage)) {
            return false;
        }
        if (!static_cast<const Record&>(*this).m_items.IsEmpty()) {
            if (bShowMessage) {
                ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet, Record::kNotEmptyMessage);
            }
            return false;
        }
        return true;
    }
};

template <class Record> class CSortDBZeqGroupArrayOf : public CSortDBRecordArray<Record, CSortDBTreeGroupArray> {
public:
    bool TakesParentlessGroupsAsRoot() const override { return true; }
    // The root group, its texts rewritten where they differ.
    bool AddDefaultRows() override {
        this->UpdateDefaultRow(1, Record::kRootName, "Root", "Root group of ZEQ cannot be deleted!");
        return this->GetSize() >= 1;
    }
};
