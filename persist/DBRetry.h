#pragma once

#include <chrono>

class CDBDatabase;

// The retry rule of the statements that touch one row or one value, and of the table listing: another program
// may hold the database for a moment, so an attempt that fails is repeated after a short pause, up to 100
// attempts, and only the last failure is reported; a user break ends the waiting, and so does a lost
// connection, which fails every further attempt the same way. Opening a connection and table-level statements are
// tried once.

inline constexpr int kDBAttemptCount = 100;
inline constexpr std::chrono::milliseconds kDBRetryPause{5};

// What one attempt ended with: done, a final answer that no repetition changes (no row, a refused call), or a
// failure worth another attempt.
enum class DBAttempt { Done, Stop, Retry };

// Sleeps the pause between two attempts on the database. False at once, without the pause, when the user broke the
// running work (nobody waits any longer for a store that another program holds), the connection is lost, or the
// store itself ended the transaction the attempt ran in: a repetition would store its row outside the transaction,
// for good, while the owner of the transaction rolls back.
bool PauseBeforeDBRetry(CDBDatabase& database);

// Runs the attempt on the database until it answers Done or Stop, or kDBAttemptCount attempts have answered Retry,
// or the user broke the work, or the connection is lost, with the pause before every repetition. Answers what the
// last attempt answered.
template <class Attempt> DBAttempt RunDBAttempts(CDBDatabase& database, Attempt&& attempt) {
    for (int nAttempt = 1;; ++nAttempt) {
        const DBAttempt result = attempt();
        if (result != DBAttempt::Retry || nAttempt >= kDBAttemptCount || !PauseBeforeDBRetry(database)) {
            return result;
        }
    }
}
