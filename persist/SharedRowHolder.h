#pragma once

// Whether the holder of a row that programs sharing a metabase take in turn (the generation lock, a pooler's
// claim on its task) is gone. A holder known dead leaves the row free at once, and one known alive keeps it
// however long it has not rewritten it; only a holder that cannot be judged from here (another machine's, or a
// program that writes no token) is judged by the freshness of the row's stamp.

#include <string>

struct SDateTime;

bool IsSharedRowHolderGone(const std::string& strHolder, const SDateTime& stamp, int nStaleSeconds);
