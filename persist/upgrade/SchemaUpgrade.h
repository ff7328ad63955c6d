#pragma once

// The engine of the schema upgrade: brings the tables of a metabase stored at an older schema version up to the
// current one, row by row, before its tables are loaded, and fixes the loaded data afterwards.

#include "persist/upgrade/UpgradeRows.h"

class CDBMetabase;

// Runs every row whose guard holds for the stored version, in order. Each row runs in one transaction where the
// connection has them: a change that fails rolls its row back, is reported ("Error updating database to new
// version %d!", also when quiet, where it is logged) and ends the upgrade with false, so the metabase does not
// load; the rows before it stay done. Tables and columns that the catalog already lists are not created again,
// so a second run goes on where the first one stopped. False also for a version older than the program reaches.
bool RunSchemaUpgrade(CDBMetabase& metabase, const UpgradeProgram& program);
// After the load: for every version from the stored one to the current one, its data fix (when it has one), then
// the next number stored. Always true.
bool RunDataFixes(CDBMetabase& metabase, const UpgradeProgram& program);
