/*
 * Ties the members of a data table record to the columns it is stored in, decides whether the
 * table may be deleted and links views to their parents. The column list drives loading and saving
 * by name, so the parent first arrives as a bare ID. Once rows are loaded, the link pass turns
 * that ID into a pointer by searching the same array.
 */
#include "persist/data/DBDataTable.h"

#include "base/QuietMode.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBRelationship.h"
#include "persist/data/RecordLinks.h"
#include "persist/data/RecordMessages.h"

namespace {

constexpr DBColumnDef kColumns[] = {
    RefColumn<"tsMatrixSubType">("MatrixSubTypeID", DBMember<&CDBDataTable::m_pMatrixSubType>),
    {"ShortName", kDBKindText, DBMember<&CDBDataTable::m_strShortName>},
    {"ColumnMatrixPrefix", kDBKindBoolean, DBMember<&CDBDataTable::m_bColumnMatrixPrefix>},
    {"WhereRestrictionStr", kDBKindText, DBMember<&CDBDataTable::m_strWhereRestrictionStr>},
    {"Initialised", kDBKindBoolean, DBMember<&CDBDataTable::m_bInitialised>},
    {"RecordCount", kDBKindInteger, DBMember<&CDBDataTable::m_nRecordCount>},
    IDRefColumn("ParentMatrixID", DBMember<&CDBDataTable::m_nParentMatrixID>, "tmMatrix"),
    {"LocalDataCache", kDBKindBoolean, DBMember<&CDBDataTable::m_bLocalDataCache>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBDataTable::m_nSavedCountUsed>},
};

} // namespace

std::span<const DBColumnDef> CDBDataTable::Columns() {
    return kColumns;
}

CDBDataTable::CDBDataTable(long nID, const std::string& strName, CDBDataTableSubType* pMatrixSubType)
    : CDBRecordOf(nID, strName), m_pMatrixSubType(pMatrixSubType), m_strShortName(strName), m_nRecordCount(-1) {}

// The checks run in order and the first refusal ends them, so the joins are asked only when the
// columns have agreed.
bool CDBDataTable::CanDelete(bool bShowMessage) {
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    if (!IsUnused(*this)) {
        // Quiet mode silences the message only; the refusal stands.
        if (bShowMessage && !g_bQuietMode) {
            ShowRecordMessage(RecordMessageRule::LoggedAndBoxed, "Data matrix cannot be deleted because it is used!");
        }
        return false;
    }
    return m_columns.AllCanDelete(bShowMessage, "Data matrix cannot be deleted!") &&
           m_joins.AllCanDelete(bShowMessage, "Data table cannot be deleted due to join!");
}

bool CSortDBDataTableArray::LinkParentTables() {
    for (int i = 0; i < GetSize(); ++i) {
        CDBDataTable* pTable = GetAt(i);
        // Only a Missing outcome stops the pass; tables linked before that point keep their parent
        // pointers.
        if (LinkByID(*this, pTable->m_nParentMatrixID, pTable->m_pParent) == LinkOutcome::Missing) {
            return ReportMissingReference(FormatRecordMessage("Could not find the referenced parent matrix (ID= %d)!",
                                                              pTable->m_nParentMatrixID));
        }
    }
    return true;
}
