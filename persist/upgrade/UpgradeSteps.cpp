#include "persist/DBMetabase.h"
#include "persist/upgrade/UpgradeRows.h"

// The steps of the older schema versions are not part of this program yet: only a metabase of the current
// version opens.
const UpgradeProgram& GetUpgradeProgram() {
    static const UpgradeProgram program{{}, {}, kMetabaseSchemaVersion};
    return program;
}
