/*
 * Gives code table tests a ready database: the constructor binds the table set to it and loads the
 * set with database mode off.
 */
#pragma once

#include "base/AutoGuards.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/CodeTableSet.h"

#include <gtest/gtest.h>

// A metabase whose code tables hold their built-in rows, built in memory.
struct LoadedMetabase {
    LoadedMetabase() {
        CAutoOffOn fileMode(&g_bDatabaseMode);
        tables.Init(&database);
        EXPECT_TRUE(LoadCodeTables(tables));
    }
    CSortDBCodeTableArray& Array(const char* tableName) const { return *tables.Find(CodeTable(tableName).typeCode); }
    CDBCodeTableRow* Row(const char* tableName, long nID) const { return FindCodeRow(tableName, nID, &database); }

    // Declared before the set that is bound to it, so it is destroyed after the set.
    CDBObjectDatabase database;
    CCodeTableSet tables{CodeTableSetKind::Metabase};
};
