/*
 * Works in two steps: a directly run statement whose text holds the words leaves its handle in the
 * shared record, and the first fetch on that handle either takes the action out and runs it or
 * clears the handle. Both wrappers call the real function first, so the action runs after the row
 * is fetched but before the fetch returns to its caller. One mutex guards the record.
 */
#include "tests/support/StatementHold.h"

#include "tests/support/HoldWords.h"

#include <sql.h>

#include <mutex>
#include <utility>

extern "C" SQLRETURN __real_SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length);
extern "C" SQLRETURN __real_SQLFetch(SQLHSTMT statement);

namespace {

struct Hold {
    std::mutex mutex;
    std::vector<std::string> words;
    std::function<void()> action;
    // The statement that ran the text, until its first fetch.
    SQLHSTMT statement = nullptr;
    // Set just before the action starts, and kept until another hold is armed.
    bool bRun = false;
};

Hold& TheHold() {
    static Hold hold;
    return hold;
}

} // namespace

StatementHold::StatementHold(std::vector<std::string> words, std::function<void()> action) {
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    hold.words = std::move(words);
    hold.action = std::move(action);
    hold.statement = nullptr;
    hold.bRun = false;
}

StatementHold::~StatementHold() {
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    hold.action = {};
    hold.statement = nullptr;
}

bool StatementHold::HasRun() const {
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    return hold.bRun;
}

extern "C" SQLRETURN __wrap_SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
    const SQLRETURN rc = __real_SQLExecDirect(statement, text, length);
    Hold& hold = TheHold();
    const std::lock_guard lock(hold.mutex);
    // While one handle is watched, further matching statements are passed over.
    if (hold.action && hold.statement == nullptr &&
        HoldsAllWords(DriverText(text, length, SQLINTEGER(SQL_NTS)), hold.words)) {
        hold.statement = statement;
    }
    return rc;
}

extern "C" SQLRETURN __wrap_SQLFetch(SQLHSTMT statement) {
    const SQLRETURN rc = __real_SQLFetch(statement);
    std::function<void()> action;
    {
        Hold& hold = TheHold();
        const std::lock_guard lock(hold.mutex);
        if (hold.action && hold.statement == statement) {
            // A statement that brought no row is no longer watched: the next one of the words is.
            hold.statement = nullptr;
            // SQL_NO_DATA is not a success, so an empty result leaves the action armed.
            if (SQL_SUCCEEDED(rc)) {
                // Emptied before it runs, so that a matching statement of the action's own cannot
                // start it again.
                action = std::exchange(hold.action, {});
                hold.bRun = true;
            }
        }
    }
    // Outside the lock: the action runs statements of its own.
    if (action) {
        action();
    }
    return rc;
}
