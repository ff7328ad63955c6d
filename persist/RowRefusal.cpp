#include "persist/RowRefusal.h"

#include "platform/odbc/OdbcDiagnostics.h"

namespace {

// The embedded store's driver gives every failure one general state and the store's own result code as the
// native error; these are the codes of a row's values.
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteMismatch = 20;
// The extended codes keep the primary one in their low byte.
constexpr int kSqlitePrimaryCodeMask = 0xff;

} // namespace

bool IsRowRefusal(SQLDialect dialect, const OdbcDiagnostics& failure) {
    if (dialect == SQLDialect::SQLite) {
        const int code = failure.nativeError & kSqlitePrimaryCodeMask;
        return code == kSqliteConstraint || code == kSqliteMismatch;
    }
    // The standard classes: data exception and integrity constraint violation.
    return failure.sqlState.starts_with("22") || failure.sqlState.starts_with("23");
}
