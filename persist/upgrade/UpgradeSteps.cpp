#include "persist/DBMetabase.h"
#include "persist/upgrade/DataFixes.h"
#include "persist/upgrade/UpgradeRows.h"
#include "persist/upgrade/UpgradeStepTables.h"

#include <climits>
#include <vector>

namespace {

std::vector<UpgradeRow> AllRows() {
    std::vector<UpgradeRow> rows;
    for (std::span<const UpgradeRow> table : {UpgradeRowsTo25(), UpgradeRows27To38(), UpgradeRows39To49(),
                                              UpgradeRows51To76(), UpgradeRows77To99(), UpgradeRows102To156()})
        rows.insert(rows.end(), table.begin(), table.end());
    return rows;
}

} // namespace

// The rows begin below the oldest version and end at the current one, so every older metabase is upgraded.
const UpgradeProgram& GetUpgradeProgram() {
    static const std::vector<UpgradeRow> s_rows = AllRows();
    static const UpgradeProgram program{s_rows, UpgradeDataFixes(), LONG_MIN};
    return program;
}
