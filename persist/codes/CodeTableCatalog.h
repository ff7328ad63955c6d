#pragma once

// The catalogue of the 67 code tables: type code, table and ID column, row class, holding database, load
// condition, lookups, export name and built-in rows, with the orders in which the databases hand out and load
// their code-table arrays.

#include "persist/codes/CodeTableData.h"

#include <cstdint>
#include <span>
#include <string_view>

// Every code table, ascending by type code.
std::span<const CodeTableDef> CodeTableCatalog();

// The table with this type code or this table name (exact, "ts" prefix included), or null.
const CodeTableDef* FindCodeTable(std::int32_t typeCode);
const CodeTableDef* FindCodeTable(std::string_view tableName);
// The same for a table the program itself names: one missing from the catalogue throws std::out_of_range.
const CodeTableDef& CodeTable(std::string_view tableName);

// The 63 tables of a metabase in the order of its base-data load, which stops at the first table that fails;
// the MCluster and Contravo tables come last and are read only under their module switch (CodeTableDef::load).
std::span<const CodeTableDef* const> CodeTableBaseDataLoadOrder();

// The twelve tables that every database object holds, in the order in which its initialisation hands them
// their owner.
std::span<const CodeTableDef* const> SharedCodeTableInitOrder();
