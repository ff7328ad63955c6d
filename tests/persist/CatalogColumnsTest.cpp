#include "persist/CatalogColumns.h"

#include "tests/persist/MetabaseStore.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

class CatalogColumnsTest : public MetabaseStoreTest {};

std::vector<std::string> Names(const std::vector<SCatalogColumn>& columns) {
    std::vector<std::string> names;
    for (const SCatalogColumn& column : columns) {
        names.push_back(column.name);
    }
    return names;
}

// The catalog read of all tables finds each table as the read of one table does: by its name without regard to
// case, and on PostgreSQL in the first schema along the search path that has it, the second schema included.
TEST_P(CatalogColumnsTest, AllTablesAtOnceFindEachTableAsOneTableAlone) {
    CDBMetabase metabase;
    Open(metabase);
    Run(metabase, "CREATE TABLE ovCatalogBoth (first_column INTEGER)");
    std::vector<std::string> tables = {"ovCatalogBoth", "OVCATALOGBOTH", "ovCatalogMissing"};
    const std::string second = "ovcatalog" + std::to_string(getpid());
    if (IsPostgreSql()) {
        Run(metabase, "DROP SCHEMA IF EXISTS " + second + " CASCADE");
        Run(metabase, "CREATE SCHEMA " + second);
        Run(metabase, "CREATE TABLE " + second + ".ovcatalogboth (hidden INTEGER)");
        Run(metabase, "CREATE TABLE " + second + ".ovcatalogsecond (reached INTEGER, too INTEGER)");
        Run(metabase, "SELECT set_config('search_path', current_schema() || ', " + second + "', false)");
        tables.push_back("ovCatalogSecond");
    }
    CCatalogTables catalog;
    ASSERT_TRUE(catalog.Read(metabase)) << m_reports.Log();
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        std::vector<SCatalogColumn> alone;
        ASSERT_TRUE(ReadCatalogColumns(metabase, table, alone)) << m_reports.Log();
        EXPECT_EQ(Names(catalog.Find(table)), Names(alone));
    }
    EXPECT_EQ(Names(catalog.Find("ovCatalogBoth")), std::vector<std::string>{"first_column"});
    if (IsPostgreSql()) {
        EXPECT_EQ(Names(catalog.Find("ovCatalogSecond")), (std::vector<std::string>{"reached", "too"}));
        Run(metabase, "DROP SCHEMA " + second + " CASCADE");
    }
    metabase.DBDone();
}

OV_METABASE_STORES(CatalogColumnsTest);

} // namespace
