#pragma once

#include "base/Object.h"

// The root of the metabase model: one process-wide object. The script host asks it whether a
// metabase is open, empties it around every script run and closes its database connections.
class COVMetabase : public CObject {
public:
    bool IsOpened() const { return m_bOpened; }
    // Loading a metabase opens it; Clear closes it again.
    void SetOpened(bool bOpened) { m_bOpened = bOpened; }

    // Empties the main metabase's loaded tables; the connections stay open. (The model's own objects and the
    // analysed-data connection come with the model.)
    void Clear();
    // Frees the result tables (hypotheses and their parts); the rest stays.
    void ClearResults();
    // Closes the main metabase's connection.
    void CloseDatabases();

private:
    bool m_bOpened = false;
};

extern COVMetabase g_OVMetabase;
