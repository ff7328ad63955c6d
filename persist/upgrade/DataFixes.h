#pragma once

// The fixes of the loaded data that some schema versions need: references to code rows chosen from other
// values, rows made from other rows, texts of code rows, values in new units. Each runs once, for a metabase
// that still has the version of its key.

#include "persist/upgrade/UpgradeRows.h"

#include <span>

std::span<const DataFix> UpgradeDataFixes();
