#pragma once

// The step tables of the schema upgrade, one per stretch of the schema's history, in the order they run.

#include "persist/upgrade/UpgradeRows.h"

#include <span>

// Below version 1 up to 25: the oldest procedures and the 4ft task tables; the last row writes version 26.
std::span<const UpgradeRow> UpgradeRowsTo25();
// 27 to 38: the SDCF procedure, Boolean operators, 4ft cedent bags and analytic questions.
std::span<const UpgradeRow> UpgradeRows27To38();
// 39 to 49: the Ra4ze procedure, mutual influence, task grids, atomic rules and the ETree procedure.
std::span<const UpgradeRow> UpgradeRows39To49();
// 51 to 76: the task queue and grid rows, the Contravo case tables, primary interest measures and MCluster.
std::span<const UpgradeRow> UpgradeRows51To76();
// 77 to 99: date parts, joins, key names of the code tables, workspace tabs and the activity log.
std::span<const UpgradeRow> UpgradeRows77To99();
// 102 to 156: aggregates, geographic data, stored patterns and the newest flags, up to the current schema.
std::span<const UpgradeRow> UpgradeRows102To156();
