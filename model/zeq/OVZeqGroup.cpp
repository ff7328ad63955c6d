/*
 * Builds the group trees for questions and for question patterns from one template. Each group is
 * registered in the flat array returned by Tree() and also in its parent's child list, or as the
 * tree's root when it has no parent. LoadAll creates the groups from their table. It has to run
 * before questions or patterns are constructed, because those look up their group in Tree() at
 * that moment.
 */
#include "model/zeq/OVZeqGroup.h"

#include "model/OVMetabase.h"
#include "model/zeq/OVZeq.h"
#include "model/zeq/OVZeqPattern.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"

template <class Self, class Record, class Member>
COVZeqGroupOf<Self, Record, Member>::COVZeqGroupOf(Record* pRecord)
    : CDBWrapName(pRecord), m_pParent(static_cast<Self*>(FindWrapByDBObject(Self::Tree(), pRecord->GetParentGroup()))) {
    // Both lists only refer to objects that are registered elsewhere too, so destroying a group
    // must not delete its children or members.
    m_childGroups.SetOwning(false);
    m_members.SetOwning(false);
}

template <class Self, class Record, class Member> bool COVZeqGroupOf<Self, Record, Member>::IsValid() const {
    return IsInModelArray(Self::Tree(), static_cast<const Self*>(this));
}

template <class Self, class Record, class Member> void COVZeqGroupOf<Self, Record, Member>::Attach() {
    auto* pSelf = static_cast<Self*>(this);
    AddToModelArray(Self::Tree(), pSelf);
    if (m_pParent != nullptr) {
        AddToModelArray(m_pParent->m_childGroups, pSelf);
    } else {
        // Also reached when the record names a parent that has no wrapper in the tree yet, because
        // m_pParent is null then as well.
        Self::Tree().SetRootGroup(pSelf);
    }
}

template <class Self, class Record, class Member> void COVZeqGroupOf<Self, Record, Member>::Detach() {
    // A parentless group clears the root only if it is the root itself; detaching another one
    // leaves the root in place.
    if (m_pParent != nullptr) {
        RemoveFromModelArray(m_pParent->m_childGroups, static_cast<Self*>(this));
    } else if (Self::Tree().GetRootGroup() == this) {
        Self::Tree().ClearRootGroup();
    }
    RemoveFromModelArray(Self::Tree(), static_cast<Self*>(this));
}

template <class Self, class Record, class Member> Record* COVZeqGroupOf<Self, Record, Member>::GetRecord() const {
    return static_cast<Record*>(GetDBObject());
}

template <class Self, class Record, class Member> void COVZeqGroupOf<Self, Record, Member>::AddMember(Member* pMember) {
    AddToModelArray(m_members, pMember);
}

template <class Self, class Record, class Member>
void COVZeqGroupOf<Self, Record, Member>::RemoveMember(const Member* pMember) {
    RemoveFromModelArray(m_members, pMember);
}

template <class Self, class Record, class Member> bool COVZeqGroupOf<Self, Record, Member>::LoadAll() {
    const auto* pTable = GetMainMetabase().GetTable<CSortDBZeqGroupArrayOf<Record>>();
    // A missing table counts as success with no groups.
    if (pTable == nullptr) {
        return true;
    }
    // Parents first, so that each group finds its parent among those built before it.
    CSortDBTreeGroupLevelArray byLevel;
    for (int i = 0; i < pTable->GetSize(); ++i) {
        byLevel.AddSorted(pTable->GetAt(i));
    }
    for (int i = 0; i < byLevel.GetSize(); ++i) {
        // The constructor resolves the parent just once, so a child built before its parent would
        // keep a null parent and register as root. On a failure the groups built earlier stay in
        // the model.
        if (!InitModelObject(new Self(static_cast<Record*>(byLevel.GetAt(i))))) {
            return false;
        }
    }
    return true;
}

template class COVZeqGroupOf<COVZeqGroup, CDBZeqGroup, COVZeq>;
template class COVZeqGroupOf<COVZeqPatternGroup, CDBZeqPatternGroup, COVZeqPattern>;

CSortOVZeqGroupNameArray& COVZeqGroup::Tree() {
    return g_OVMetabase.GetZeqGroups();
}

CSortOVZeqPatternGroupNameArray& COVZeqPatternGroup::Tree() {
    return g_OVMetabase.GetZeqPatternGroups();
}
