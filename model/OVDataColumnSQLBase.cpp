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

#include <cmath>
#include <limits>

namespace {

// A fetched number; NaN for NULL (an aggregate over no value).
double NumberOf(const CDBVariant& field) {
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
    double dMin = -1;
    double dMax = -1;
    double dAvg = -1;
    double dModus = -1;
    double dVariability = -1;
};

} // namespace

bool COVDataColumnSQLBase::LoadStatInfo() {
    CTimeLogScope timeLog("COVDataColumnSQLBase::LoadStatInfo " + GetName(), true);
    CDBDataMiningDatabase& data = GetDataMiningDatabase();
    if (!data.IsConnected()) {
        return false;
    }
    m_bPrepared = false;
    if (!CheckStoredSQL() || !m_pDataTable->CheckStoredSQL()) {
        SetReady(false);
        return false;
    }
    CAnalysedQuery query;
    if (!query.CanRun()) {
        return false;
    }
    const std::string strE = GetSQLExpression();
    const std::string strFrom = m_pDataTable->GetFromList();
    const std::string strWhere = m_pDataTable->GetWhereClause();
    SStatistics stat;
    bool bRead = true;
    switch (GetValueSubType()) {
    case ValueSubType::Integer:
    case ValueSubType::Float:
        bRead = query.Execute("SELECT MIN(" + strE + "), MAX(" + strE + "), AVG(" + strE + "), AVG(0.1*" + strE +
                                  "*" + strE + ") FROM " + strFrom + " " + strWhere,
                              {kDBKindDouble, kDBKindDouble, kDBKindDouble, kDBKindDouble}) &&
                query.Fetch();
        if (bRead) {
            stat.dMin = NumberOf(query.Field(0));
            stat.dMax = NumberOf(query.Field(1));
            stat.dAvg = NumberOf(query.Field(2));
            // The mean square comes scaled by 0.1, so that squares of large integers stay in range.
            const double dMeanSquareTenth = NumberOf(query.Field(3));
            if (!std::isnan(dMeanSquareTenth)) {
                const double dVariance = IsEqualDouble(stat.dMin, stat.dMax)
                                             ? 0.0
                                             : dMeanSquareTenth * 10.0 - stat.dAvg * stat.dAvg;
                stat.dVariability = std::sqrt(std::max(dVariance, 0.0));
            }
        }
        break;
    case ValueSubType::String: {
        const std::string strLength = data.GetLengthFunction() + "(" + strE + ")";
        bRead = query.Execute("SELECT MIN(" + strLength + "), MAX(" + strLength + "), AVG(" + strLength +
                                  ") FROM " + strFrom + " " + strWhere,
                              {kDBKindDouble, kDBKindDouble, kDBKindDouble}) &&
                query.Fetch();
        if (bRead) {
            stat.dMin = NumberOf(query.Field(0));
            stat.dMax = NumberOf(query.Field(1));
            stat.dAvg = NumberOf(query.Field(2));
        }
        break;
    }
    case ValueSubType::Boolean: {
        std::string strCondition = strE;
        if (m_pDataTable->HasRestriction()) {
            strCondition += " AND " + m_pDataTable->GetWhereCondition();
        }
        bRead = query.Execute("SELECT COUNT(*) FROM " + strFrom + " WHERE " + strCondition, {kDBKindInteger}) &&
                query.Fetch();
        if (bRead) {
            const double dTrue = NumberOf(query.Field(0));
            const int nRows = m_pDataTable->GetRecordCount();
            stat.dMax = dTrue;
            stat.dMin = nRows - dTrue;
            stat.dAvg = nRows != 0 ? dTrue / nRows : 0.0;
        }
        break;
    }
    case ValueSubType::DateTime:
        bRead = query.Execute("SELECT MIN(" + strE + "), MAX(" + strE + ") FROM " + strFrom + " " + strWhere,
                              {kDBKindDateTime, kDBKindDateTime}) &&
                query.Fetch();
        if (bRead) {
            stat.dMin = NumberOf(query.Field(0));
            stat.dMax = NumberOf(query.Field(1));
        }
        break;
    default: {
        CDBDataColumn* pRecord = GetRecord();
        stat = {pRecord->m_dValueMin, pRecord->m_dValueMax, pRecord->m_dValueAvg, pRecord->m_dValueModus, -1};
        break;
    }
    }
    if (!bRead) {
        SetReady(false);
        const std::string strText = query.GetErrorText().empty()
                                        ? "Error loading statistical informations about attribute '" + GetName() + "'!"
                                        : query.GetErrorText() + " (" + query.GetSQL() + ")";
        ReportErrorMessage(strText);
        return false;
    }
    CDBDataColumn* pRecord = GetRecord();
    pRecord->m_dValueMin = stat.dMin;
    pRecord->m_dValueMax = stat.dMax;
    pRecord->m_dValueAvg = stat.dAvg;
    pRecord->m_dValueModus = stat.dModus;
    pRecord->m_dValueVariability = stat.dVariability;
    SetReady(true);
    return Update();
}
