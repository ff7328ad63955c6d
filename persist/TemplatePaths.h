#pragma once

#include <string>

// Where the system keeps its files under the root folder: the empty-database templates in "DBCon", and the
// exchange folder "ImEx" with "Export", where a task run writes its hypothesis files.

// The empty analysed-data database: root folder, "DBCon/DBEmpty.mdb".
std::string GetDBEmptyMDBPath();
// The empty metabase: root folder, "DBCon/OVEmpty.mdb".
std::string GetOVEmptyMDBPath();
// Root folder, "ImEx/".
std::string GetImExFolder();
// GetImExFolder, "Export/".
std::string GetExportFolder();
