// The statistics of an SQL column: one aggregate statement whose row the record stores. The statement is made
// apart from its reading, so that a table's columns may read theirs side by side (model/AnalysedFirstRows.h).

#include "model/OVDataColumnSQLBase.h"

#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/TimeLog.h"
#include "model/AnalysedQuery.h"
#include "model/OVDataTable.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBValue.h"
#include "persist/DayNumber.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A fetched number; NaN for NULL (an aggregate over no value).
double NumberOf(const CDBVariant& field) {
    // Integers, dates and floating-point numbers all end up as a double, so one record layout
    // serves each kind. NaN keeps an aggregate over no value apart from a real 0.
    switch (field.type) {
    case DBVariantType::Null:
        return std::numeric_limits<double>::quiet_NaN();
    case DBVariantType::Single:
    case DBVariantType::Double:
        return field.doubleValue;
    case DBVariantType::Date:
        return DateTimeToDayNumber(field.dateValue);
    default:
        return static_cast<double>(field.longValue);
    }
}

// What a statistics statement stores in the record.
struct SStatistics {
    // -1 fills a figure that the column's kind does not have, such as the average of dates. It is
    // also a possible real minimum, so the fields can be read only together with the column's
    // kind.
    double dMin = -1;
    double dMax = -1;
    double dAvg = -1;
    double dModus = -1;
    double dVariability = -1;
};

} // namespace

bool COVDataColumnSQLBase::PrepareStatistics(SAnalysedStatement& statement) {
    // Never executed here: it only lets BeginStatistics find out whether a query could run, before
    // any statement is built.
    CAnalysedQuery query;
    if (!BeginStatistics(query)) {
        return false;
    }
    const std::string strE = GetSQLExpression();
    const std::string strFrom = m_pDataTable->GetFromList();
    const std::string strWhere = m_pDataTable->GetWhereClause();
    switch (GetValueSubType()) {
    case ValueSubType::Integer:
    case ValueSubType::Float:
        // The product starts with 0.1 so that it leaves integer arithmetic before the squaring:
        // for 100000 the integer square 10,000,000,000 would exceed 32 bits, while
        // 0.1*100000*100000 is computed as a fraction type. The order of the four fields is the
        // order in which StoreStatistics reads them.
        statement = {"SELECT MIN(" + strE + "), MAX(" + strE + "), AVG(" + strE + "), AVG(0.1*" + strE + "*" + strE +
                         ") FROM " + strFrom + " " + strWhere,
                     {kDBKindDouble, kDBKindDouble, kDBKindDouble, kDBKindDouble}};
        break;
    case ValueSubType::String: {
        // The server takes no length of an enum's value, which a column of texts may be: its text has one.
        const CDBDataMiningDatabase& data = GetDataMiningDatabase();
        const std::string strText = data.GetDialect() == SQLDialect::PostgreSQL ? "CAST(" + strE + " AS TEXT)" : strE;
        const std::string strLength = data.GetLengthFunction() + "(" + strText + ")";
        statement = {"SELECT MIN(" + strLength + "), MAX(" + strLength + "), AVG(" + strLength + ") FROM " + strFrom +
                         " " + strWhere,
                     {kDBKindDouble, kDBKindDouble, kDBKindDouble}};
        break;
    }
    case ValueSubType::Boolean: {
        // Only the true rows are counted, with the expression itself as the condition;
        // StoreStatistics derives the false ones from the table's row count. The table's
        // restriction therefore joins with AND instead of bringing its own WHERE.
        std::string strCondition = strE;
        if (m_pDataTable->HasRestriction()) {
            strCondition += " AND " + m_pDataTable->GetWhereCondition();
        }
        statement = {"SELECT COUNT(*) FROM " + strFrom + " WHERE " + strCondition, {kDBKindInteger}};
        break;
    }
    case ValueSubType::DateTime:
        statement = {"SELECT MIN(" + strE + "), MAX(" + strE + ") FROM " + strFrom + " " + strWhere,
                     {kDBKindDateTime, kDBKindDateTime}};
        break;
    default:
        // An empty statement is not a failure: it tells StoreStatistics that there is no row to
        // expect.
        statement = {};
        break;
    }
    return true;
}

bool COVDataColumnSQLBase::StoreStatistics(const SAnalysedStatement& statement, const SAnalysedFirstRow& row) {
    CDBDataColumn* pRecord = GetRecord();
    // Minimum, maximum, average and modus start from the record, so that a kind without a
    // statement writes back what it had; the variability starts at -1.
    SStatistics stat = {pRecord->m_dValueMin, pRecord->m_dValueMax, pRecord->m_dValueAvg, pRecord->m_dValueModus, -1};
    if (!statement.strSQL.empty() && !row.bRead) {
        SetReady(false);
        ReportErrorMessage(row.strError.empty()
                               ? "Error loading statistical informations about attribute '" + GetName() + "'!"
                               : row.strError + " (" + statement.strSQL + ")");
        return false;
    }
    // The index is the position in the SELECT list that PrepareStatistics wrote; at() throws if
    // the row has fewer fields, so both methods must change together.
    const auto field = [&row](int nField) { return NumberOf(row.fields.at(static_cast<std::size_t>(nField))); };
    // A kind that no statement measures keeps what the record holds.
    switch (statement.strSQL.empty() ? 0 : GetValueSubType()) {
    case ValueSubType::Integer:
    case ValueSubType::Float: {
        stat = {field(0), field(1), field(2), -1, -1};
        // The mean square comes scaled by 0.1, so that squares of large integers stay in range.
        const double dMeanSquareTenth = field(3);
        if (!std::isnan(dMeanSquareTenth)) {
            // Variance is the mean square less the squared mean. For the values 2 and 4 the field
            // holds (0.4 + 1.6) / 2 = 1, so 1 * 10 - 3 * 3 = 1 and the deviation is 1. Equal
            // extremes give exactly 0, and the max below keeps a slightly negative rounding
            // remainder out of the square root.
            const double dVariance =
                IsEqualDouble(stat.dMin, stat.dMax) ? 0.0 : dMeanSquareTenth * 10.0 - stat.dAvg * stat.dAvg;
            stat.dVariability = std::sqrt(std::max(dVariance, 0.0));
        }
        break;
    }
    case ValueSubType::String:
        stat = {field(0), field(1), field(2), -1, -1};
        break;
    case ValueSubType::Boolean: {
        const double dTrue = field(0);
        const int nRows = m_pDataTable->GetRecordCount();
        // With 30 true rows of 120 this stores 90, 30 and 0.25. The row count must have been read
        // under the same restriction, and a row whose expression is NULL falls among the false
        // ones.
        stat = {nRows - dTrue, dTrue, nRows != 0 ? dTrue / nRows : 0.0, -1, -1};
        break;
    }
    case ValueSubType::DateTime:
        stat = {field(0), field(1), -1, -1, -1};
        break;
    default:
        break;
    }
    pRecord->m_dValueMin = stat.dMin;
    pRecord->m_dValueMax = stat.dMax;
    pRecord->m_dValueAvg = stat.dAvg;
    pRecord->m_dValueModus = stat.dModus;
    pRecord->m_dValueVariability = stat.dVariability;
    SetReady(true);
    return Update();
}

bool COVDataColumnSQLBase::LoadStatInfo() {
    CTimeLogScope timeLog("COVDataColumnSQLBase::LoadStatInfo " + GetName(), true);
    SAnalysedStatement statement;
    if (!PrepareStatistics(statement)) {
        return false;
    }
    CAnalysedQuery query;
    // A single column takes the same two steps as the table's batch; an empty statement is not
    // sent to the database, and the blank row beside it is accepted.
    return StoreStatistics(statement, statement.strSQL.empty() ? SAnalysedFirstRow{} : ReadFirstRow(query, statement));
}
