#pragma once

#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcStatement.h"

#include <string>

// Another program that holds the embedded store's file with an exclusive lock, so that nobody else can read or
// write it until the lock is released. A WAL file is locked exclusively only while no
// other connection has it open: take the lock first, then open the file.
class HeldFileLock {
public:
    explicit HeldFileLock(const std::string& path) {
        m_bHeld = m_holder.connect(*SqliteConnectionString(path, SqliteOpen::CreateIfMissing, 1));
        OdbcStatement statement(m_holder);
        m_bHeld = m_bHeld && statement.executeDirect("CREATE TABLE IF NOT EXISTS shared (id INTEGER)") &&
                  statement.executeDirect("PRAGMA locking_mode = EXCLUSIVE") &&
                  statement.executeDirect("INSERT INTO shared (id) VALUES (1)");
    }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    bool IsHeld() const { return m_bHeld; }
    void Release() { m_holder.disconnect(); }

private:
    OdbcConnection m_holder;
    bool m_bHeld = false;
};
