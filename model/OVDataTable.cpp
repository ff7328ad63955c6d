#include "model/OVDataTable.h"

#include "model/OVMetabase.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"

COVDataTable::COVDataTable(CDBDataTable* pRecord) : COVRootMember(pRecord) {}

bool COVDataTable::InitFromDB() {
    Attach();
    return InitModelObjects<COVDataColumn>(this, GetRecord()->m_columns);
}

CDBDataTable* COVDataTable::GetRecord() const {
    return static_cast<CDBDataTable*>(GetDBObject());
}

COVDataColumn* COVDataTable::FindColumnByRecord(const CDBObject* pRecord) const {
    return static_cast<COVDataColumn*>(FindWrapByDBObject(m_columns, pRecord));
}

CSortObArray& COVDataTable::RootArray() const {
    return g_OVMetabase.GetDataTables();
}
