#pragma once

// Work on metabases other than the one a script opened: the empty-metabase template, the analysed-data link of
// another metabase, and the SQL script that recreates the metabase schema on another platform. Each works on a
// metabase object of its own that lives only for the call; the program's main metabase is not touched.

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CDBMetabase;
class CExtStringArray;

// The tables of the order (the schema order, persist/MetabaseSchemaOrder.h) that this program has no record
// class for, in that order: a metabase or a schema script made by the program lacks them.
std::vector<std::string_view> TablesWithoutRecordClass(std::span<const std::string_view> order);
// Reports each table of the order without a record class as an error; true when there is none.
bool CheckRecordClassesOfSchema(std::span<const std::string_view> order);

// Opens the empty-metabase template and loads it, which upgrades an older template in place.
bool CheckEmptyMetabaseTemplate();

// Stores the data source of the analysed data as the DSN parameter of the metabase that the first data source
// names; that metabase's local data cache is removed first, since it belongs to the old analysed data.
bool UpdateODBCLinkInMetabase(const std::string& strMetabaseDSN, const std::string& strAnalysedDataDSN);

// Appends the lines of the schema script for the platform named (persist/SQLPlatform.h): a header, the tables
// of the template in schema order and their rows, with the parameters adjusted to the platform.
bool ExportMetabaseSchemaScript(CExtStringArray& lines, const std::string& strPlatformName);

// Connects the metabase to the empty-metabase template, which must exist.
bool ConnectToEmptyMetabaseTemplate(CDBMetabase& metabase);
