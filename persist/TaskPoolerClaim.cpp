/*
 * Keeps a task's claim as a row of tpParamsDB that is found by a name built from the task ID.
 * Writing a claim replaces whatever row is there, while handing over and refreshing also compare
 * the holder in the WHERE clause, so a program that has lost its claim cannot change its
 * successor's. IsTaskPoolerGone reads holder and stamp back and judges them. The stamps written
 * here come from GetClockDateTime.
 */
#include "persist/TaskPoolerClaim.h"

#include "base/ClockSource.h"
#include "persist/CountedUpdate.h"
#include "persist/DBDatabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/SharedRowHolder.h"

#include <cstdint>
#include <vector>

namespace {

// A pooler of another machine opens and loads the metabase before it first refreshes its claim: a minute
// covers a large metabase on a busy machine.
constexpr int kClaimStaleSeconds = 60;
constexpr char kClaimFailure[] = "Error setting value in table 'tpParamsDB'!";

// Every function here finds the row by this text, for example "TaskGenClaim:17" for task 17, so
// programs that share a metabase must agree on it.
std::string ClaimName(long nTaskID) {
    return "TaskGenClaim:" + std::to_string(nTaskID);
}

// Quotes table and column names for the dialect of the database, so that one statement text serves
// each of them.
struct ClaimSQL {
    explicit ClaimSQL(const CDBDatabase& database) : dialect(database.GetDialect()) {}
    std::string operator()(const char* name) const { return QuoteSQLIdentifier(name, dialect); }
    SQLDialect dialect;
};

// The removal of the task's claim: that of the holder, or with no holder given, whoever's.
std::string RemoveClaimSQL(const ClaimSQL& name, bool bOfHolder) {
    return "DELETE FROM " + name("tpParamsDB") + " WHERE " + name("Name") + " = ?" +
           (bOfHolder ? " AND " + name("strValue") + " = ?" : "");
}

} // namespace

bool WriteTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder,
                          const CountedStatement* pCondition) {
    const ClaimSQL name(database);
    // The ID is taken in the statement that stores the row, so two programs cannot take the same one.
    const std::string insert = "INSERT INTO " + name("tpParamsDB") + " (" + name("ParamsID") + ", " + name("Name") +
                               ", " + name("Notice") + ", " + name("strValue") + ", " + name("longValue") + ", " +
                               name("dateValue") + ") SELECT COALESCE(MAX(" + name("ParamsID") +
                               "), 0) + 1, ?, '-', ?, ?, ? FROM " + name("tpParamsDB");
    // The values below hold pointers to these locals, which therefore have to live until the
    // transaction has run.
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    std::int32_t nTask = static_cast<std::int32_t>(nTaskID);
    SDateTime now = GetClockDateTime();
    const CountedUpdateValue nameValue[] = {{kDBKindText, &strName}};
    // One value per question mark, in order. ParamsID is computed by the database: on an empty
    // table MAX gives NULL, COALESCE makes it 0 and the first ID is 1; after 41 comes 42.
    const CountedUpdateValue rowValues[] = {
        {kDBKindText, &strName}, {kDBKindText, &strValue}, {kDBKindInteger, &nTask}, {kDBKindDateTime, &now}};
    std::vector<CountedStatement> statements;
    if (pCondition != nullptr) {
        statements.push_back(*pCondition);
    }
    // The removal must precede the insert, since it deletes by name alone and would otherwise take
    // the new row too.
    statements.push_back({RemoveClaimSQL(name, false), nameValue});
    statements.push_back({insert, rowValues});
    return RunCountedTransaction(database, statements, kClaimFailure);
}

bool HandOverTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strFrom,
                             const std::string& strTo) {
    const ClaimSQL name(database);
    const std::string sql = "UPDATE " + name("tpParamsDB") + " SET " + name("strValue") + " = ?, " + name("dateValue") +
                            " = ? WHERE " + name("Name") + " = ? AND " + name("strValue") + " = ?";
    std::string strNew = strTo;
    SDateTime now = GetClockDateTime();
    std::string strName = ClaimName(nTaskID);
    std::string strOld = strFrom;
    // Both holders are text, so exchanging them would raise no type error: the new one belongs to
    // SET, the old one to WHERE.
    const CountedUpdateValue values[] = {
        {kDBKindText, &strNew}, {kDBKindDateTime, &now}, {kDBKindText, &strName}, {kDBKindText, &strOld}};
    // No changed row means that the claim is gone or belongs to somebody else.
    return RunCountedUpdate(database, sql, values, kClaimFailure) == 1;
}

void RefreshTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder) {
    const ClaimSQL name(database);
    const std::string sql = "UPDATE " + name("tpParamsDB") + " SET " + name("dateValue") + " = ? WHERE " +
                            name("Name") + " = ? AND " + name("strValue") + " = ?";
    SDateTime now = GetClockDateTime();
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    const CountedUpdateValue values[] = {{kDBKindDateTime, &now}, {kDBKindText, &strName}, {kDBKindText, &strValue}};
    RunCountedUpdate(database, sql, values, kClaimFailure);
}

void RemoveTaskPoolerClaim(CDBDatabase& database, long nTaskID, const std::string& strHolder) {
    const ClaimSQL name(database);
    std::string strName = ClaimName(nTaskID);
    std::string strValue = strHolder;
    const CountedUpdateValue values[] = {{kDBKindText, &strName}, {kDBKindText, &strValue}};
    // The number of values has to match the question marks: one without a holder, two with one.
    RunCountedUpdate(database, RemoveClaimSQL(name, !strHolder.empty()), std::span(values, strHolder.empty() ? 1 : 2),
                     kClaimFailure);
}

std::optional<bool> IsTaskPoolerGone(CDBDatabase& database, long nTaskID, const std::string& strEndedHolder) {
    // The name is the program's own text, never a script's.
    const std::string condition = "(Name='" + ClaimName(nTaskID) + "')";
    std::string strHolder;
    SDateTime stamp;
    // Without a row the answer is none rather than true, so callers can tell an unclaimed task
    // from one whose holder is gone.
    if (!database.SelectValue(&strHolder, kDBKindText, "strValue", "tpParamsDB", condition, "") ||
        !database.SelectValue(&stamp, kDBKindDateTime, "dateValue", "tpParamsDB", condition, "")) {
        return std::nullopt;
    }
    // A holder known to have ended counts as gone at once, whatever its stamp. The test for empty
    // keeps the default argument from matching a claim.
    return (!strEndedHolder.empty() && strHolder == strEndedHolder) ||
           IsSharedRowHolderGone(strHolder, stamp, kClaimStaleSeconds);
}
