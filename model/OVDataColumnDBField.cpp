/*
 * Supplies the constructor of plain field columns and the working parts of formula columns. The
 * formula text in the record is what the SQL expression, the statement check and the change test
 * all read. SetFormula replaces it and then passes the change on through DefinitionChanged.
 */
#include "model/OVDataColumnDBField.h"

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

COVDataColumn* COVDataColumnVyraz::Clone() const {
    return CloneAs([](COVDataTable* pTable, CDBDataColumn* pRecord) -> COVDataColumn* {
        return new COVDataColumnVyraz(pTable, pRecord);
    });
}

std::string COVDataColumnVyraz::GetSQLExpression() const {
    // The brackets keep the formula whole inside a larger expression: a + b, multiplied by 2,
    // becomes (a + b) * 2.
    return "(" + GetFormula() + ")";
}

bool COVDataColumnVyraz::CheckStoredSQL() const {
    return CheckStoredText(IsOneStatementPart(GetFormula()), "expression", "part of one SQL statement");
}

void COVDataColumnVyraz::SetFormula(const std::string& strFormula, long nValueSubType, bool bRecompute) {
    if (strFormula == GetFormula() && nValueSubType == GetValueSubType()) {
        return;
    }
    // Text and type are stored before DefinitionChanged, so that a recomputation started there
    // reads the new definition; Ready comes last to record its outcome.
    GetRecord()->m_strFormula = strFormula;
    SetValueSubType(nValueSubType);
    DefinitionChanged(bRecompute);
    AddChangeParam("Formula", strFormula);
    AddChangeParamInt("Ready", IsReady() ? 1 : 0);
}
