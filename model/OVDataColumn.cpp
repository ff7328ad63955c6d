#include "model/OVDataColumn.h"

#include "model/OVDataTable.h"
#include "persist/data/DBDataColumn.h"

COVDataColumn::COVDataColumn(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : CDBWrapName(pRecord), m_pDataTable(pDataTable) {}

void COVDataColumn::Attach() {
    AddToModelArray(m_pDataTable->GetColumns(), this);
}

void COVDataColumn::Detach() {
    RemoveFromModelArray(m_pDataTable->GetColumns(), this);
}

bool COVDataColumn::IsValid() const {
    return IsInModelArray(m_pDataTable->GetColumns(), this);
}

CDBDataColumn* COVDataColumn::GetRecord() const {
    return static_cast<CDBDataColumn*>(GetDBObject());
}
