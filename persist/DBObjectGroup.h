#pragma once

#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"

#include <string>

// A named group in a tree of groups (task groups, attribute groups, hypothesis groups): a short name (column
// "ShortName") and a parent group, null for a top group; tables with a parent column bind it themselves. The
// group with ID 1 is the default group, which is never deleted.
class CDBObjectGroup : public CDBObjectName {
public:
    CDBObjectGroup() = default;
    // ShortName "-", Notice "-", no parent.
    CDBObjectGroup(long nID, std::string strName) : CDBObjectName(nID, std::move(strName)), m_strShortName("-") {}

    bool CanDelete(bool bShowMessage) override;
    void DefineColumns(CDBColumnArray& columns) const override;
    int GetDBObjectType() const override { return 3; }
    // Called on a built-in group before it is first stored.
    virtual void InitNewGroup() {}

    // The name columns, "ShortName".
    static void DefineTableColumns(CDBColumnArray& columns);

    std::string m_strShortName;
    CDBObjectGroup* m_pParent = nullptr;
};

// The table of a group class, sorted by ID; it owns its groups.
class CSortDBObjectGroupArray : public CSortDBObjectArray {
public:
    // A built-in group: an existing one gets the texts where they differ (one UPDATE when any did); a missing
    // one is made, initialised and stored, and returned. Null when the group existed or could not be stored.
    CDBObjectGroup* UpdateDefaultRow(long nID, const std::string& strName, const std::string& strShortName,
                                     const std::string& strNotice);
};

// A view of groups sorted by name, then by ID; it does not own them.
class CSortDBObjectGroupNameArray : public CSortDBObjectNameArray {};
