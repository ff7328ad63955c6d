#include "persist/DBMetabase.h"
#include "persist/upgrade/UpgradeRows.h"
#include "persist/upgrade/UpgradeStepTables.h"

#include <climits>
#include <vector>

namespace {

// The version that a metabase has after the last row.
constexpr long kRowsReachVersion = 50;

std::vector<UpgradeRow> AllRows() {
    std::vector<UpgradeRow> rows;
    for (std::span<const UpgradeRow> table : {UpgradeRowsTo25(), UpgradeRows27To38(), UpgradeRows39To49()})
        rows.insert(rows.end(), table.begin(), table.end());
    return rows;
}

} // namespace

// The rows begin below the oldest version, so they start any metabase; but until they reach the current version,
// an older metabase would stop short of the schema this program loads, and none opens.
const UpgradeProgram& GetUpgradeProgram() {
    static const std::vector<UpgradeRow> s_rows = AllRows();
    static const UpgradeProgram program{
        s_rows, {}, kRowsReachVersion < kMetabaseSchemaVersion ? kMetabaseSchemaVersion : LONG_MIN, kRowsReachVersion};
    return program;
}
