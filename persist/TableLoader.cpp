/*
 * Runs a SELECT and moves its rows into records through buffers bound once. Open executes the
 * statement and lets BindResult pair the loaded columns with the result by position; ReadRow then
 * fetches a row and hands each value to its column, which sets the record's member.
 */
#include "persist/TableLoader.h"

#include "persist/DBColumn.h"
#include "persist/DBColumnArray.h"
#include "persist/DBDatabase.h"
#include "persist/DBObject.h"

TableLoader::TableLoader(CDBDatabase& database, CDBColumnArray& columns)
    : m_columns(columns), m_statement(database.GetConnection()) {}

bool TableLoader::Open(const std::string& strSql) {
    return m_statement.executeDirect(strSql) && BindResult();
}

bool TableLoader::Open(const std::string& strSql, const std::function<bool(OdbcStatement&)>& bindParameters) {
    return m_statement.prepare(strSql) && bindParameters(m_statement) && m_statement.execute() && BindResult();
}

bool TableLoader::BindResult() {
    std::vector<OdbcSqlType> types;
    if (!m_statement.describeResultTypes(types)) {
        return false;
    }
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        CDBColumn* pColumn = m_columns.GetColumn(i);
        if (pColumn->IsNotLoaded()) {
            continue;
        }
        // Skipped columns do not advance the position: if the second of three is not loaded, the
        // third takes index 1, which the driver counts as result column 2.
        const std::size_t nResultColumn = m_loaded.size();
        const OdbcSqlType type = nResultColumn < types.size() ? types[nResultColumn] : OdbcSqlType::Unknown;
        m_loaded.push_back({pColumn, PlanDBVariantFetch(type, pColumn->GetKind()), {}});
        if (m_loaded.back().fetch.fetched &&
            !m_statement.bindColumn(static_cast<int>(nResultColumn) + 1, m_loaded.back().fetch.buffer)) {
            return false;
        }
    }
    return true;
}

OdbcFetch TableLoader::ReadRow(CDBObject& record) {
    const OdbcFetch fetched = m_statement.fetch();
    if (fetched != OdbcFetch::Row) {
        return fetched;
    }
    int nIndex = 0;
    // Ties the columns to this record's members, so it must come before SetFromVariant for each
    // row.
    record.BindColumns(m_columns, nIndex);
    for (std::size_t i = 0; i < m_loaded.size(); ++i) {
        LoadedColumn& loaded = m_loaded[i];
        // A failure here leaves the record with the earlier columns already set.
        if (!ReadBoundDBVariant(m_statement, static_cast<int>(i) + 1, loaded.fetch, loaded.value)) {
            return OdbcFetch::Failed;
        }
        loaded.pColumn->SetFromVariant(loaded.value);
    }
    return OdbcFetch::Row;
}
