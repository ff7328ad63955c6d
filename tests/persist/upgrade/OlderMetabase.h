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
struct UpgradeProgram;

// Every table with its columns and their SQL types as the catalog lists them, names in lower case.
using SchemaColumns = std::map<std::string, std::map<std::string, int>>;

// The rows of the program without its refusal of metabases older than the rows reach, and the version that they
// bring a metabase to.
UpgradeProgram RowsToTheirLastVersion();

// The tables of a new metabase turned into those of a metabase upgraded through every row of the program:
// the columns that old metabases keep and a new one lacks (or has of another type) are given it, and while the
// rows stop short of the current version, the tables that they create keep only what the rows give them.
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
// Each table and column in which the schemas differ, with what each has: "table.column: 4 / none".
std::vector<std::string> SchemaDifferences(const SchemaColumns& actual, const SchemaColumns& expected);
