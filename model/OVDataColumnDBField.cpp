#include "model/OVDataColumnDBField.h"

#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "model/OVDataTable.h"
#include "persist/SQLFragments.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

COVDataColumnDBField::COVDataColumnDBField(COVDataTable* pDataTable, const std::string& strName, long nValueSubType,
                                           COVDataColumn* pParent)
    : COVDataColumnSQLBase(pDataTable, strName, KindDBField, nValueSubType, pParent, DatePartNotSet) {}

COVDataColumnVyraz::COVDataColumnVyraz(COVDataTable* pDataTable, const std::string& strName)
    : COVDataColumnSQLBase(pDataTable, strName, KindFormula, ValueSubType::Integer, nullptr, DatePartNotSet) {
    GetRecord()->m_strFormula = "0";
}

std::string COVDataColumnVyraz::GetSQLExpression() const {
    return "(" + GetFormula() + ")";
}

bool COVDataColumnVyraz::CheckStoredSQL() const {
    if (IsOneStatementPart(GetFormula())) {
        return true;
    }
    ReportErrorMessage("The expression of the column '" + GetName() + "' in the matrix '" + m_pDataTable->GetName() +
                       "' is refused: it is not part of one SQL statement (" + GetFormula() + ").");
    return false;
}

void COVDataColumnVyraz::SetFormula(const std::string& strFormula, long nValueSubType, bool bRecompute) {
    if (strFormula == GetFormula() && nValueSubType == GetValueSubType()) {
        return;
    }
    GetRecord()->m_strFormula = strFormula;
    SetValueSubType(nValueSubType);
    SetReady(false);
    m_bPrepared = false;
    ClearValues();
    // The attributes' cards came from the old values.
    RemoveLocalDataCache();
    if (bRecompute) {
        CAutoWaitCursor waitCursor;
        LoadStatInfo();
    }
    AddChangeParam("Formula", strFormula);
    AddChangeParamInt("Ready", IsReady() ? 1 : 0);
}
