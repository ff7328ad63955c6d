/*
 * Runs one statement and reads its rows forward into variants. Execute describes the result's
 * columns, plans a buffer for each from its own type and the kind asked for, and binds it once.
 * Fetch then moves on a row and fills m_fields from those buffers, so it may be called only after
 * Execute succeeded. The statement is borrowed: the destructor closes its cursor but does not
 * delete it.
 */
#include "model/AnalysedQuery.h"

#include "persist/DBDataMiningDatabase.h"
#include "platform/odbc/OdbcStatement.h"

CAnalysedQuery::CAnalysedQuery() : m_pStatement(GetDataMiningDatabase().GetRecordset(false)) {}

CAnalysedQuery::CAnalysedQuery(OdbcStatement& statement) : m_pStatement(&statement) {}

CAnalysedQuery::~CAnalysedQuery() {
    if (m_pStatement != nullptr) {
        m_pStatement->closeCursor();
    }
}

bool CAnalysedQuery::Execute(const std::string& strSQL, const std::vector<int>& fieldKinds) {
    m_strSQL = strSQL;
    m_strErrorText.clear();
    if (m_pStatement == nullptr) {
        m_strErrorText = "The analysed data are not connected.";
        return false;
    }
    std::vector<OdbcSqlType> types;
    // Extra result columns are tolerated, missing ones are not: three kinds against a result of
    // two columns fail before anything is bound.
    if (!m_pStatement->executeDirect(strSQL) || !m_pStatement->describeResultTypes(types) ||
        types.size() < fieldKinds.size()) {
        m_strErrorText = m_pStatement->lastError().text;
        return false;
    }
    m_plans.clear();
    m_fields.assign(fieldKinds.size(), CDBVariant{});
    int nColumn = 1;
    for (const int nKind : fieldKinds) {
        const DBVariantFetch plan = PlanDBVariantFetch(types[static_cast<std::size_t>(nColumn - 1)], nKind);
        if (plan.fetched && !m_pStatement->bindColumn(nColumn, plan.buffer)) {
            m_strErrorText = m_pStatement->lastError().text;
            return false;
        }
        m_plans.push_back(plan);
        ++nColumn;
    }
    return true;
}

bool CAnalysedQuery::Fetch() {
    const OdbcFetch fetched = m_pStatement->fetch();
    if (fetched == OdbcFetch::Failed) {
        m_strErrorText = m_pStatement->lastError().text;
    }
    if (fetched != OdbcFetch::Row) {
        return false;
    }
    for (std::size_t i = 0; i < m_plans.size(); ++i) {
        if (!ReadBoundDBVariant(*m_pStatement, static_cast<int>(i) + 1, m_plans[i], m_fields[i])) {
            m_strErrorText = m_pStatement->lastError().text;
            return false;
        }
    }
    return true;
}
