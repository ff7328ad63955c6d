#pragma once

// The fixed code tables as data: one descriptor per table and one definition per built-in row. The code-table
// records and arrays walk these to name their tables and columns and, on every load, to bring the stored rows
// into line with the built-in ones.

#include <cstdint>
#include <span>
#include <string>

// One built-in row, its fields in the order in which a code-table array adds or updates a row.
struct CodeRowDef {
    std::int32_t id;
    const char* keyName;
    const char* name;
    const char* shortName;
    std::int32_t ord;
    const char* notice;
};

// The database object whose array holds a code table.
enum class CodeTableHolder {
    Metabase,
    // The common base of the metabase and the knowledge base: each of them has its own copy.
    EveryDatabase,
    Knowledgebase,
};

// When the metabase's base-data load reads a table; for a table of every database this is the metabase's copy.
enum class CodeTableLoad {
    Always,
    WithMClusterModule,
    WithContravoModule,
    // The knowledge-base tables: only a knowledge base's own load would read them.
    Never,
};

// The lookups by identifier that a table offers, as flags: FindDB + the row class without CDB, with
// InDatabase or InMainMetabase added for the second and third kind.
namespace CodeTableLookup {
constexpr unsigned None = 0;
constexpr unsigned InCurrentMetabase = 1;
constexpr unsigned InDatabase = 2;
constexpr unsigned InMainMetabase = 4;
} // namespace CodeTableLookup

// One code table. Its array class is "CSortDB" + the row class without "CDB" + "Array"; its built-in row count,
// which a loaded table must match exactly, is the size of its rows.
struct CodeTableDef {
    std::int32_t typeCode;
    const char* tableName;
    std::string idColumn;
    const char* rowClass;
    CodeTableHolder holder;
    CodeTableLoad load;
    unsigned lookups;
    // The name under which the script documentation and the code-table exports show the table.
    const char* exportName;
    // In the order in which they are added, which is not always ascending by ID.
    std::span<const CodeRowDef> rows;
};

// The UsedParams column of a 4ft quantifier kind: five ";"-separated labels of the parameters it uses, an
// empty part for a parameter it does not use.
struct FTQuantifierUsedParamsDef {
    std::int32_t id;
    const char* usedParams;
};

// The LeftBracket and RightBracket columns of a bracket kind: how a border of that kind is written.
struct BracketTextsDef {
    std::int32_t id;
    const char* leftBracket;
    const char* rightBracket;
};
