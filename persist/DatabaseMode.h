#pragma once

// The persistence layer's database mode: on from start, so records are read from and written to their
// database. The documentation generator and the schema script switch it off for a while (and restore it) to
// build records in memory only; while it is off no SQL runs at all and nothing is opened.
inline bool g_bDatabaseMode = true;

// While on, single-row INSERTs and DELETEs of records run no SQL and report success (updates still write): the
// decision-tree construction of the result model builds and drops many rows that are never stored. Whoever
// sets it restores the previous value.
inline bool g_bRowWritesSuspended = false;
