#pragma once

// The result rows that name a parent row of a table loaded with or after their own (splits under branches, nodes
// under nodes, clusters under clusters): the parent ID is stored, and the parent is found by a link pass once
// both tables are loaded, by the rule of every link pass (persist/data/RecordLinks.h). Until then, and for a row
// made here, the parent pointer is whatever its maker set.

#include "persist/data/RecordLinks.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBResultOf.h"

#include <cstdint>

// A result row in its owner's list and, while it has a parent, in the parent's list Record::ParentList(parent).
template <class Record, class Owner, class Parent, class Base = CDBObject>
class CDBNestedResultOf : public CDBResultChildOf<Record, Owner, Base> {
public:
    void AttachToOwner() override {
        CDBResultChildOf<Record, Owner, Base>::AttachToOwner();
        if (m_pParent != nullptr) {
            Record::ParentList(*m_pParent).AddChild(static_cast<Record*>(this));
        }
    }
    void DetachFromOwner() override {
        CDBResultChildOf<Record, Owner, Base>::DetachFromOwner();
        if (m_pParent != nullptr) {
            Record::ParentList(*m_pParent).RemoveChild(static_cast<Record*>(this));
        }
    }

    // The stored parent ID (NULL reads as 0) and the parent it names, once linked.
    std::int32_t m_nParentID = 0;
    Parent* m_pParent = nullptr;
};

// Each row of the table gets the parent its parent ID names and joins the parent's list of children, in ID
// order. A parent ID that names no loaded row but for 0 and -1 stops the pass with the message (its "%d" the ID)
// and false; the rows after it stay unlinked.
template <class Record, class ParentArray>
bool LinkParentRows(const CSortDBRecordArray<Record>& rows, const ParentArray& parents, const char* pszMessage) {
    for (int i = 0; i < rows.GetSize(); ++i) {
        Record& row = *rows.GetAt(i);
        switch (LinkByID(parents, row.m_nParentID, row.m_pParent)) {
        case LinkOutcome::Linked:
            Record::ParentList(*row.m_pParent).AddChild(&row);
            break;
        case LinkOutcome::Missing:
            return ReportMissingReference(FormatRecordMessage(pszMessage, static_cast<int>(row.m_nParentID)));
        case LinkOutcome::NoReference:
            break;
        }
    }
    return true;
}
