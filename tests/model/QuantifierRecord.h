/*
 * Builds the small net of records that FTQuantifierValue works on, without a store. The
 * constructor sets the IDs and links the quantifier record to its code-table rows and its task,
 * and the task to its data table; Value() then evaluates the record for a given table.
 */
#pragma once

#include "model/tasks/OVFTQuantifierSettings.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/data/DBDataTable.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTask.h"

#include <cstdint>

// A 4ft quantifier record of a task on a data table of R rows, with its own code-table rows, held outside any
// metabase.
class QuantifierRecord {
public:
    static constexpr int kModul = 16;

    QuantifierRecord(long nType, long nValueType = 4, long nCompare = 5, long nRowCount = 0)
        : m_compare(CodeTable("tsCompareType")), m_valueType(CodeTable("tsFTQuantifierValueType")) {
        m_type.SetID(nType);
        m_compare.SetID(nCompare);
        m_valueType.SetID(nValueType);
        // The row count has to fit in 32 bits, since the cast would change a larger one.
        m_dataTable.m_nRecordCount = static_cast<std::int32_t>(nRowCount);
        m_task.m_pDataTable = &m_dataTable;
        m_record.m_pTask = &m_task;
        m_record.m_pQuantifierType = &m_type;
        m_record.m_pCompareType = &m_compare;
        m_record.m_pValueType = &m_valueType;
    }
    // m_record points at other members of the same object, so a copy would go on pointing into its
    // source.
    QuantifierRecord(const QuantifierRecord&) = delete;
    QuantifierRecord& operator=(const QuantifierRecord&) = delete;

    double Value(const CFTCetnost& table, int nIndex = 0, const FTComparisonHistogram* pHistogram = nullptr) const {
        return FTQuantifierValue(m_record, table, nIndex, pHistogram, kModul);
    }

    CDBFTQuantifierSettings m_record;

private:
    CDBFTQuantifierType m_type;
    CDBCodeTableRow m_compare;
    CDBCodeTableRow m_valueType;
    CDBDataTable m_dataTable;
    CDBTask m_task;
};
