#include "persist/TaskPoolerClaim.h"

#include "base/ClockSource.h"
#include "persist/CountedUpdate.h"
#include "persist/DBDatabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/SharedRowHolder.h"

#include <cstdint>

namespace {

// A pooler of another machine opens and loads the metabase before it first refreshes its claim: a minute
// covers a large metabase on a busy machine.
constexpr int kClaimStaleSeconds = 60;

std::string ClaimName(long nTaskID) {
    return "TaskGenClaim:" + std::to_string(nTaskID);
}

struct ClaimSQL {
    explicit ClaimSQL(const CDBDatabase& database) : dialect(database.GetDialect()) {}
    std::string operator()(const char* name) const { return QuoteSQLIdentifier(name, dialect); }
    SQLDialect dialect;
};

long long RunClaimStatement(CDBDatabase& database, const std::string& sql, std::span<const CountedUpdateValue> values) {
    return RunCountedUpdate(database, sql, values, "Error setting value in table 'tpParamsDB'!");
}

} // namespace

bool WriteTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder) {
    RemoveTaskPoolerClaim(database, nTaskID);
    const ClaimSQL name(database);
    // The ID is taken in the statement that stores the row, so two programs cannot take the same one.
    const std::string sql = "INSERT INTO " + name("tpParamsDB") + " (" + name("ParamsID") + ", " + name("Name") + ", " +
                            name("Notice") + ", " + name("strValue") + ", " + name("longValue") + ", " +
                            name("dateValue") + ") SELECT COALESCE(MAX(" + name("ParamsID") +
                            "), 0) + 1, ?, '-', ?, ?, ? FROM " + name("tpParamsDB");
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    std::int32_t nTask = static_cast<std::int32_t>(nTaskID);
    SDateTime now = GetClockDateTime();
    const CountedUpdateValue values[] = {
        {kDBKindText, &strName}, {kDBKindText, &strValue}, {kDBKindInteger, &nTask}, {kDBKindDateTime, &now}};
    return RunClaimStatement(database, sql, values) == 1;
}

void RefreshTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder) {
    const ClaimSQL name(database);
    const std::string sql = "UPDATE " + name("tpParamsDB") + " SET " + name("dateValue") + " = ? WHERE " +
                            name("Name") + " = ? AND " + name("strValue") + " = ?";
    SDateTime now = GetClockDateTime();
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    const CountedUpdateValue values[] = {{kDBKindDateTime, &now}, {kDBKindText, &strName}, {kDBKindText, &strValue}};
    RunClaimStatement(database, sql, values);
}

void RemoveTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder) {
    const ClaimSQL name(database);
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    const CountedUpdateValue values[] = {{kDBKindText, &strName}, {kDBKindText, &strValue}};
    const std::string sql = "DELETE FROM " + name("tpParamsDB") + " WHERE " + name("Name") + " = ?" +
                            (strHolder.empty() ? "" : " AND " + std::string(name("strValue")) + " = ?");
    RunClaimStatement(database, sql, std::span(values, strHolder.empty() ? 1 : 2));
}

std::optional<bool> IsTaskPoolerGone(CDBDatabase& database, long nTaskID) {
    // The name is the program's own text, never a script's.
    const std::string condition = "(Name='" + ClaimName(nTaskID) + "')";
    std::string strHolder;
    SDateTime stamp;
    if (!database.SelectValue(&strHolder, kDBKindText, "strValue", "tpParamsDB", condition, "") ||
        !database.SelectValue(&stamp, kDBKindDateTime, "dateValue", "tpParamsDB", condition, "")) {
        return std::nullopt;
    }
    return IsSharedRowHolderGone(strHolder, stamp, kClaimStaleSeconds);
}
