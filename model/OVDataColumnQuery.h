#pragma once

// A column whose value in each row is the first field of the first row of the user's own query on the analysed
// data. The query (kept in Formula) may name columns of the same table as "@name"; for each row those become
// parameters bound to that row's values, so a value never changes what the statement says. The column reads
// row by row: one statement walks the table's rows in key order and gives the parameters, the inner query runs
// prepared once per pass, and the last 50 distinct parameter sets keep their results.

#include "model/OVDataColumn.h"
#include "persist/DBVariant.h"

#include <memory>
#include <string>
#include <vector>

class CAnalysedQuery;
class OdbcStatement;

class COVDataColumnQuery : public COVDataColumn {
public:
    // How many inner results a pass keeps.
    static constexpr int kCacheSize = 50;

    // A new integer column counting the rows of the table (of the parent table for a view).
    COVDataColumnQuery(COVDataTable* pDataTable, const std::string& strName);
    COVDataColumnQuery(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    ~COVDataColumnQuery() override;

    // A stored copy with the same query.
    COVDataColumn* Clone() const override;
    std::string GetSQLExpression() const override { return GetFormula(); }
    std::string GetQueryText() const { return GetFormula(); }
    bool IsDerived() const override { return true; }
    bool IsQuery() const override { return true; }
    // The stored query must be one statement.
    bool CheckStoredSQL() const override;

    // Nothing when the text equals Formula without regard to case and the type and the NULL flag are the same.
    // Otherwise the column takes them and is no longer ready until its statistics are computed again, which
    // happens at once when asked.
    void SetSQLQuery(const std::string& strQuery, long nValueSubType, bool bAutoHandleNULL, bool bRecompute);

    // The query with each "@name" replaced by "?", the distinct columns named (in the order first named) and,
    // for each "?", the index of its column. False, reported, for a name that is no column of the table.
    bool ParseQueryParameters(std::string& strPrepared, std::vector<COVDataColumn*>& parameters,
                              std::vector<int>& placeholders) const;

    bool BeginReadValues() override;
    // Rows strictly in order from 0.
    bool ReadValue(COVValue& value, int nRow) override;
    bool EndReadValues() override;

    // How many times the inner query ran in the current pass (the rest came from the cache).
    int GetInnerRunCount() const { return m_nInnerRuns; }

private:
    // The values of one row's parameters, compared exactly: they are what the inner query was run with.
    struct SCacheEntry {
        std::vector<CDBVariant> parameters;
        std::unique_ptr<COVValue> pValue;
    };

    bool RunInnerQuery(const std::vector<CDBVariant>& parameters, COVValue& value);
    // The cached value of the parameters, moved to the newest place; null when not cached.
    const COVValue* FindCached(const std::vector<CDBVariant>& parameters);
    void AddToCache(std::vector<CDBVariant> parameters, const COVValue& value);
    void ReportSequenceMismatch(int nRow) const;

    std::string m_strOuterStatement;
    std::string m_strPreparedQuery;
    std::unique_ptr<CAnalysedQuery> m_pOuter;
    std::unique_ptr<OdbcStatement> m_pInner;
    std::vector<COVDataColumn*> m_parameters;
    std::vector<int> m_placeholders;
    int m_nLastRow = -1;
    int m_nInnerRuns = 0;
    // Oldest first.
    std::vector<SCacheEntry> m_cache;
};
