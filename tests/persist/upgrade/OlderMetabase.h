#pragma once

// Metabases of older schema versions for the tests of the upgrade. None exists here, so one is made from a new
// metabase: its tables are first brought to what a metabase has after the program's last row, then what the
// rows from the wanted version on add is taken away in reverse (and what they take away is put back, as the
// rows' undo data says), and a few rows of that version are filled in for the upgrade to carry over.

#include <climits>
#include <map>
#include <string>
#include <vector>

class CDBMetabase;

// Every table with its columns and their SQL types as the catalog lists them, names in lower case.
using SchemaColumns = std::map<std::string, std::map<std::string, int>>;

// The tables of a new metabase turned into those of a metabase upgraded through every row of the program:
// the columns that old metabases keep and a new one lacks (or has of another type) are given it.
// False, with the failure in the application log, when a change fails.
bool MakeReachedSchema(CDBMetabase& metabase);
// Takes away, last first, what the rows guarded by the version or a higher number add, and stores the version.
bool TakeBackRowsFrom(CDBMetabase& metabase, long nVersion);
// The rows of a metabase of the version: a data table with two data columns (one derived), an attribute with a
// category, a 4ft task whose quantifier type later versions replace, a CF task, a 4ft hypothesis, and the tables
// of later procedures where the version has them.
void FillOlderRows(CDBMetabase& metabase, long nVersion);

// What the upgrade of a metabase filled at the version must have kept or made of its rows: for each check, the
// table, the condition and the number of rows that meet it.
struct KeptRows {
    const char* table;
    const char* condition;
    long count;
    long fromVersion = LONG_MIN;
    long toVersion = LONG_MAX;
};
// The checks that hold for a metabase filled at the version.
std::vector<KeptRows> KeptRowsOf(long nVersion);

SchemaColumns ReadSchema(CDBMetabase& metabase);
// The versions whose metabases the tests open: a spread over the schema's history that meets every stretch of
// rows and the data fixes whose rows the tests fill. The variable OV_TEST_UPGRADE_VERSIONS names others, as "all"
// or a range "FROM-TO"; every version takes seconds, so the whole history is for a run of its own.
std::vector<long> UpgradedVersions();
// "table.column" of each column that an upgraded metabase keeps and a new one lacks or has of another type.
std::vector<std::string> KeptColumnNames();
// The "table.column" part of each difference.
std::vector<std::string> DifferingColumns(const std::vector<std::string>& differences);
// Each table and column in which the schemas differ, with what each has: "table.column: 4 / none".
std::vector<std::string> SchemaDifferences(const SchemaColumns& actual, const SchemaColumns& expected);
