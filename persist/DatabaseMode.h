#pragma once

// The persistence layer's database mode: on from start, so records are read from and written to their
// database. The documentation generator and the schema script switch it off for a while (and restore it) to
// build records in memory only; while it is off no SQL runs at all and nothing is opened.
inline bool g_bDatabaseMode = true;
