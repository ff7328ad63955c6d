/*
 * Binds the columns of a group, refuses deletion of the default group and brings built-in groups
 * up to date. UpdateDefaultRow either corrects the group it finds by ID or makes, stores and links
 * a new one. A null result therefore does not tell a group that was already there from one that
 * could not be stored.
 */
#include "persist/DBObjectGroup.h"

#include "persist/DBColumnDef.h"
#include "persist/data/RecordMessages.h"

#include <memory>

namespace {

constexpr DBColumnDef kGroupColumns[] = {
    {"ShortName", kDBKindText, DBMember<&CDBObjectGroup::m_strShortName>},
};

constexpr long kDefaultGroupID = 1;

// Assigns the value where it differs (case-sensitively); answers whether it did.
bool AssignChanged(std::string& strField, const std::string& strValue) {
    if (strField == strValue) {
        return false;
    }
    strField = strValue;
    return true;
}

} // namespace

bool CDBObjectGroup::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    if (GetID() != kDefaultGroupID) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet, "Default item cannot be deleted!");
    }
    return false;
}

void CDBObjectGroup::DefineColumns(CDBColumnArray& columns) const {
    DefineTableColumns(columns);
}

void CDBObjectGroup::DefineTableColumns(CDBColumnArray& columns) {
    CDBObjectName::DefineTableColumns(columns);
    AddColumnDefs(columns, kGroupColumns);
}

CDBObjectGroup* CSortDBObjectGroupArray::UpdateDefaultRow(long nID, const std::string& strName,
                                                          const std::string& strShortName,
                                                          const std::string& strNotice) {
    if (auto* pGroup = dynamic_cast<CDBObjectGroup*>(FindByID(nID))) {
        bool bChanged = AssignChanged(pGroup->m_strName, strName);
        // The call stands left of || so that it runs even when the name has changed already; the
        // other way round, a changed name would leave the new short name unassigned.
        bChanged = AssignChanged(pGroup->m_strShortName, strShortName) || bChanged;
        bChanged = AssignChanged(pGroup->m_strNotice, strNotice) || bChanged;
        if (bChanged) {
            pGroup->DBUpdate();
        }
        return nullptr;
    }
    std::unique_ptr<CDBObject> pNew(NewObject());
    auto* pGroup = dynamic_cast<CDBObjectGroup*>(pNew.get());
    if (pGroup == nullptr) {
        return nullptr;
    }
    pGroup->SetID(nID);
    pGroup->m_strName = strName;
    pGroup->m_strShortName = strShortName;
    pGroup->m_strNotice = strNotice;
    // Runs with the ID and texts set and before the insert, so what an override changes in the
    // bound columns can still go into the new row.
    pGroup->InitNewGroup();
    // A group that could not be stored is freed; a stored one belongs to this table, also when its class links
    // it elsewhere only.
    if (!pGroup->DBInsertBuiltIn(BuiltInRowKey::ID)) {
        return nullptr;
    }
    // The insert may have linked the group here already, and a second AddSorted would enter it
    // twice.
    if (Find(pGroup) < 0) {
        AddSorted(pGroup);
    }
    pNew.release();
    return pGroup;
}
