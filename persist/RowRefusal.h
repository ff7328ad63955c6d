#pragma once

#include "persist/SQLDialect.h"

struct OdbcDiagnostics;

// Whether a failed INSERT was the row's own: a value the column cannot take or a constraint it breaks. Such a
// row can be passed over and the rows after it written; any other failure (a full disk, a lost connection, a
// table that is gone) fails every row after it as well.
bool IsRowRefusal(SQLDialect dialect, const OdbcDiagnostics& failure);
