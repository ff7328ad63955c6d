// The read in key order that gives the SQL columns their value indexes. Several columns of one table share it:
// the walk in key order (an index scan with a lookup of every row) costs more than taking a few more fields of
// each row, so one walk for all the columns a run will categorise costs about what one walk for each did.

#include "model/OVDataColumnSQLBase.h"

#include "model/AnalysedQuery.h"
#include "model/ColumnValueIndex.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <memory>

namespace {

// The row entries (two bytes each) that the indexes of one shared read may hold together: at a million rows,
// sixteen columns. The column that asked is read whatever its size.
constexpr long long kSharedIndexEntriesMax = 16LL * 1024 * 1024;

// One column of the read: the value its new values are copied from, the most values it may hold, and its index,
// null once the column gave up.
struct SIndexRead {
    COVDataColumnSQLBase* pColumn;
    int nMaxValues;
    std::unique_ptr<COVValue> pPrototype;
    std::shared_ptr<CColumnValueIndex> pIndex;
};

} // namespace

bool COVDataColumnSQLBase::SharesIndexRead() const {
    if (!IsDBField() || !IsReady() || GetRecord()->m_nPrimaryKeyPosition != -1 || HoldsValueIndex() ||
        m_nIndexValuesAtLeast > CColumnValueIndex::kValuesMax) {
        return false;
    }
    switch (GetValueSubType()) {
    case ValueSubType::String:
    case ValueSubType::Boolean:
        return true;
    case ValueSubType::Integer:
        return GetValueMax() - GetValueMin() < CColumnValueIndex::kValuesMax;
    default:
        return false;
    }
}

std::vector<COVDataColumnSQLBase*> COVDataColumnSQLBase::CollectIndexReadColumns() {
    std::vector<COVDataColumnSQLBase*> columns = {this};
    if (!SharesIndexRead()) {
        return columns;
    }
    const long long nRows = std::max(m_pDataTable->GetRecordCount(), 1);
    const CSortOVDataColumnNameArray& tableColumns = m_pDataTable->GetColumns();
    for (int i = 0;
         i < tableColumns.GetSize() && static_cast<long long>(columns.size() + 1) * nRows <= kSharedIndexEntriesMax;
         ++i) {
        auto* pColumn = dynamic_cast<COVDataColumnSQLBase*>(tableColumns.GetAt(i));
        if (pColumn != nullptr && pColumn != this && pColumn->SharesIndexRead() && pColumn->CheckStoredSQL()) {
            columns.push_back(pColumn);
        }
    }
    return columns;
}

bool COVDataColumnSQLBase::EnsureValueIndex(int nMaxValues) {
    if (HoldsValueIndex()) {
        return true;
    }
    m_pValueIndex.reset();
    if (nMaxValues <= 0 || nMaxValues < m_nIndexValuesAtLeast) {
        return false;
    }
    std::vector<SIndexRead> reads;
    for (COVDataColumnSQLBase* pColumn : CollectIndexReadColumns()) {
        reads.push_back({pColumn, reads.empty() ? nMaxValues : CColumnValueIndex::kValuesMax,
                         std::unique_ptr<COVValue>(pColumn->NewCategoryValue()),
                         std::make_shared<CColumnValueIndex>()});
    }
    if (reads.front().pPrototype == nullptr) {
        return false;
    }
    std::erase_if(reads, [](const SIndexRead& read) { return read.pPrototype == nullptr; });
    const auto columnsOf = [&reads] {
        std::vector<const COVDataColumnSQLBase*> columns;
        for (const SIndexRead& read : reads) {
            columns.push_back(read.pColumn);
        }
        return columns;
    };
    CAnalysedQuery query;
    // A shared read that cannot run is tried for this column alone: another column may be what the database
    // refuses. A read that cannot run or fails on the way leaves no index; the grouped read then reports what
    // fails.
    if (!ExecuteKeyOrderedSelect(query, columnsOf())) {
        if (reads.size() == 1) {
            return false;
        }
        reads.resize(1);
        if (!ExecuteKeyOrderedSelect(query, columnsOf())) {
            return false;
        }
    }
    while (query.Fetch()) {
        for (std::size_t i = 0; i < reads.size(); ++i) {
            SIndexRead& read = reads[i];
            const auto make = [&read](const CDBVariant& field) {
                COVValue* pValue = CreateValueCopy(*read.pPrototype);
                if (pValue != nullptr) {
                    read.pColumn->SetValueFromVariant(*pValue, field);
                }
                return pValue;
            };
            if (read.pIndex == nullptr ||
                read.pIndex->AddRow(query.Field(static_cast<int>(i)), read.nMaxValues, make)) {
                continue;
            }
            if (read.pIndex->GetValueCount() >= read.nMaxValues) {
                read.pColumn->m_nIndexValuesAtLeast =
                    std::max(read.pColumn->m_nIndexValuesAtLeast, read.nMaxValues + 1);
            }
            if (i == 0) {
                return false;
            }
            read.pIndex.reset();
        }
    }
    if (!query.GetErrorText().empty()) {
        return false;
    }
    for (SIndexRead& read : reads) {
        if (read.pIndex != nullptr && read.pIndex->GetRowCount() == m_pDataTable->GetRecordCount()) {
            read.pIndex->Finish();
            read.pColumn->m_pValueIndex = std::move(read.pIndex);
        }
    }
    return HoldsValueIndex();
}
