#pragma once

// The accounts of the metabase ("tpUser") and their groups ("tpUserGroup"). Every metabase has the default
// group and three built-in accounts, added on load when missing; the program works as the account with ID 2.
// Passwords are stored as the other programs of the system read them, and never shown or logged here.

#include "persist/DBObjectGroup.h"
#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>
#include <string_view>

class CDBUser;

class CDBUserGroup : public CDBRecordOf<CDBUserGroup, CDBObjectGroup> {
public:
    static constexpr const char* kTableName = "tpUserGroup";
    static constexpr const char* kIDColumn = "UserGroupID";
    static constexpr int kObjectType = 200;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns() { return {}; }

    // Refused for the default group and for a group that has users.
    bool CanDelete(bool bShowMessage) override;
    void AddUser(CDBUser* pUser) { m_users.AddChild(pUser); }

    // By name without regard to case, then by ID.
    CSortDBChildNameArray<CDBUser> m_users;
};

class CSortDBUserGroupArray : public CSortDBRecordArray<CDBUserGroup, CSortDBObjectGroupArray> {
public:
    // The default group, its texts rewritten where they differ.
    bool AddDefaultRows() override;
};

class CDBUser : public CDBRecordOf<CDBUser, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tpUser";
    static constexpr const char* kIDColumn = "UserID";
    static constexpr int kObjectType = 202;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBUser() = default;
    // Clears the current user when it is this one.
    ~CDBUser() override;

    void AttachToOwner() override;
    void DetachFromOwner() override;
    // Refused for the built-in accounts and while stored rows name the user.
    bool CanDelete(bool bShowMessage) override;
    long* GetUsedCounter() override { return &m_nSavedCountUsed; }
    // The password is a column no text of the program shows.
    bool GetColumnValue(std::string& strText, std::string_view strName, CDBObject*& pNext,
                        std::string& strRest) override;
    std::string HideSecrets(std::string strText) const override;

    std::string m_strPassword;
    bool m_bReadOnly = false;
    CDBUserGroup* m_pUserGroup = nullptr;
    long m_nSavedCountUsed = 0;
};

class CSortDBUserArray : public CSortDBRecordArray<CDBUser> {
public:
    // The built-in accounts that are missing; an existing one is left as it is stored.
    bool AddDefaultRows() override;
};

// The account the program works as: the user with ID 2 of the main metabase once its base data are loaded.
inline CDBUser* g_pCurrentUser = nullptr;

// The password a new administrator account starts with, a setting of the build.
const std::string& GetAdminInitialPassword();
