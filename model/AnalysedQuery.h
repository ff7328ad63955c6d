#pragma once

// One statement on the analysed data, run on the analysed database's shared statement (or on a statement of a
// connection beside it) and read forward: its fields are bound once, each in the type that its column kind asks
// for, so that a long walk over a result costs no call per field. The cursor is closed when the query ends, so the shared statement is free again.

#include "persist/DBVariant.h"

#include <initializer_list>
#include <string>
#include <vector>

class OdbcStatement;

class CAnalysedQuery {
public:
    // Takes the shared statement; without a connection to the analysed data the query cannot run.
    CAnalysedQuery();
    // Runs on a statement of another connection to the analysed data.
    explicit CAnalysedQuery(OdbcStatement& statement);
    ~CAnalysedQuery();
    CAnalysedQuery(const CAnalysedQuery&) = delete;
    CAnalysedQuery& operator=(const CAnalysedQuery&) = delete;

    bool CanRun() const { return m_pStatement != nullptr; }
    // Executes the statement and binds its fields, field i in the column kind (persist/DBValue.h) given at i.
    // False, with the driver's text in GetErrorText, when it cannot run.
    bool Execute(const std::string& strSQL, std::initializer_list<int> fieldKinds) {
        return Execute(strSQL, std::vector<int>(fieldKinds));
    }
    bool Execute(const std::string& strSQL, const std::vector<int>& fieldKinds);
    // The next row into the fields; false at the end of the result or when the driver fails (GetErrorText is
    // then set).
    bool Fetch();
    // The field (counted from 0) of the current row.
    const CDBVariant& Field(int nField) const { return m_fields.at(static_cast<std::size_t>(nField)); }
    const std::string& GetErrorText() const { return m_strErrorText; }
    const std::string& GetSQL() const { return m_strSQL; }

private:
    OdbcStatement* m_pStatement;
    std::string m_strSQL;
    std::vector<DBVariantFetch> m_plans;
    std::vector<CDBVariant> m_fields;
    std::string m_strErrorText;
};
