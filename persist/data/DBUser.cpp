/*
 * Binds user accounts to their stored columns, seeds the default group and the built-in accounts,
 * refuses deletions that would break them and masks passwords in displayed text. The seeded
 * accounts look up the default group by ID, so the group table needs its default row first, or
 * they are inserted without a group. The deletion checks run from the base class to the more
 * specific rules, and the first refusal decides.
 */
#include "persist/data/DBUser.h"

#include "base/Texts.h"
#include "persist/DBObjectDatabase.h"
#include "persist/data/RecordMessages.h"

#include <memory>

namespace {

constexpr DBColumnDef kUserColumns[] = {
    {"Password", kDBKindText, DBMember<&CDBUser::m_strPassword>},
    {"ReadOnly", kDBKindBoolean, DBMember<&CDBUser::m_bReadOnly>},
    RefColumn<"tpUserGroup">("UserGroupID", DBMember<&CDBUser::m_pUserGroup>),
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBUser::m_nSavedCountUsed>},
};

constexpr long kDefaultGroupID = 1;
constexpr long kAdminID = 1;

struct BuiltInAccount {
    long id;
    const char* name;
    bool readOnly;
    const char* notice;
};

constexpr BuiltInAccount kBuiltInAccounts[] = {
    {kAdminID, "Admin", false, "Administrator account. Cannot be deleted!"},
    {2, "PowerUser", false, "Common user account. Cannot be deleted!"},
    {3, "Anonym", true, "Annonymous read-only user account. Cannot be deleted!"},
};

constexpr const char* kMaskedPassword = "***";

bool IsBuiltInAccount(long nID) {
    for (const BuiltInAccount& account : kBuiltInAccounts) {
        if (account.id == nID) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::string& GetAdminInitialPassword() {
    static const std::string password = OV_ADMIN_INITIAL_PASSWORD;
    return password;
}

bool CDBUserGroup::CanDelete(bool bShowMessage) {
    if (!CDBObjectGroup::CanDelete(bShowMessage)) {
        return false;
    }
    if (m_users.IsEmpty()) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet,
                          "Group of users cannot be deleted because it is not empty!");
    }
    return false;
}

bool CSortDBUserGroupArray::AddDefaultRows() {
    UpdateDefaultRow(kDefaultGroupID, "Default user-group", "Default", "Default group of users. Cannot be deleted!");
    return GetSize() >= 1;
}

std::span<const DBColumnDef> CDBUser::Columns() {
    return kUserColumns;
}

CDBUser::~CDBUser() {
    // The global pointer would otherwise dangle once this record is freed.
    if (g_pCurrentUser == this) {
        g_pCurrentUser = nullptr;
    }
}

void CDBUser::AttachToOwner() {
    if (m_pUserGroup != nullptr) {
        m_pUserGroup->AddUser(this);
    }
}

void CDBUser::DetachFromOwner() {
    if (m_pUserGroup != nullptr) {
        m_pUserGroup->m_users.RemoveChild(this);
    }
}

bool CDBUser::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    // Checked by ID, so a built-in account that was renamed is still refused.
    if (IsBuiltInAccount(GetID())) {
        if (bShowMessage) {
            ShowRecordMessage(RecordMessageRule::BoxedEvenWhenQuiet, "Built-in account cannot be deleted!");
        }
        return false;
    }
    if (IsUnused(*this)) {
        return true;
    }
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::Boxed, "User cannot be deleted because it is used!");
    }
    return false;
}

// Answers before the base class can read the column, in whatever letter case it is asked for:
// "PASSWORD" gives "***" too. The mask is the same for an empty password, so the text does not
// tell whether one is set.
bool CDBUser::GetColumnValue(std::string& strText, std::string_view strName, CDBObject*& pNext, std::string& strRest) {
    if (CompareNoCase(strName, "Password") == 0) {
        pNext = nullptr;
        strText = kMaskedPassword;
        return true;
    }
    return CDBObjectName::GetColumnValue(strText, strName, pNext, strRest);
}

std::string CDBUser::HideSecrets(std::string strText) const {
    // With no password there is nothing to mask, and an empty search text has no sensible match.
    if (!m_strPassword.empty()) {
        ReplaceAll(strText, m_strPassword, kMaskedPassword);
    }
    return strText;
}

bool CSortDBUserArray::AddDefaultRows() {
    const CSortDBUserGroupArray* pGroups =
        GetDatabase() != nullptr ? GetDatabase()->GetTable<CSortDBUserGroupArray>() : nullptr;
    for (const BuiltInAccount& account : kBuiltInAccounts) {
        if (FindByID(account.id) != nullptr) {
            continue;
        }
        // The unique_ptr lets go only after a successful insert; a record that could not be
        // inserted is deleted here, and the loop goes on with the next account.
        std::unique_ptr<CDBUser> pUser(NewRecord());
        pUser->SetID(account.id);
        pUser->m_strName = account.name;
        pUser->m_strNotice = account.notice;
        // Only the administrator gets the build's initial password; the other built-in accounts
        // start with an empty one.
        pUser->m_strPassword = account.id == kAdminID ? GetAdminInitialPassword() : std::string();
        pUser->m_bReadOnly = account.readOnly;
        pUser->m_pUserGroup = pGroups != nullptr ? pGroups->FindByID(kDefaultGroupID) : nullptr;
        if (pUser->DBInsertBuiltIn(BuiltInRowKey::ID)) {
            pUser.release();
        }
    }
    // Counts the rows of the table, not the inserts of this call: true as well when the three
    // accounts were already there.
    return GetSize() >= 3;
}
