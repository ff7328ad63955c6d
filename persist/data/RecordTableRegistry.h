#pragma once

// The registry of the metabase's record tables (all but the parameters and the code tables): one row per table,
// naming its record class, its load group and the database objects that hold it. The holders' table sets,
// FindTableArray, the load and unload steps of the metabase, GetTableArrays and with it the empty template and
// the schema script all follow from these rows; a new table is one more row.

#include "persist/MetabaseLoadOrder.h"

#include <memory>
#include <span>
#include <string_view>

class CDBObjectDatabase;
class CSortDBObjectArray;

enum class RecordTableHolder {
    Metabase,
    // The common base of the metabase and the knowledge base: each of them has its own copy.
    EveryDatabase,
    Knowledgebase,
};

struct RecordTableDef {
    const char* tableName;
    const char* recordClass;
    MetabaseGroup group;
    RecordTableHolder holder;
    std::unique_ptr<CSortDBObjectArray> (*makeArray)();
    // Run once the table is loaded, before the next table of its group: a link pass that needs this table
    // loaded, or the choice of the current user. None for most tables.
    bool (*afterLoad)(CDBObjectDatabase& database) = nullptr;
    // False for a table that no load reads (its records are made in memory or by other programs); it is still
    // in the template and the schema script, and the unload of its group empties it.
    bool loaded = true;
};

// Every table in load order: group after group, each group's tables in the order in which they load.
std::span<const RecordTableDef> RecordTableRegistry();
// Whether a database object of the kind (Metabase or Knowledgebase) holds the table.
bool IsHeldBy(RecordTableHolder kind, RecordTableHolder holder);
