#pragma once

#include "base/Object.h"

// The root of the metabase model: one process-wide object. The script host asks it whether a
// metabase is open, empties it around every script run and closes its database connections.
class COVMetabase : public CObject {
public:
    bool IsOpened() const { return m_bOpened; }
    // Loading a metabase opens it; Clear closes it again.
    void SetOpened(bool bOpened) { m_bOpened = bOpened; }

    // Frees every model object and empties the loaded tables; the connections stay open.
    void Clear();
    // Frees the result objects (hypotheses and their groups); the rest of the model stays.
    void ClearResults();
    // Closes the metabase connection and the analysed-data connection.
    void CloseDatabases();

private:
    bool m_bOpened = false;
};

extern COVMetabase g_OVMetabase;
