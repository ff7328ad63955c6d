#include "model/OVRelationship.h"

#include "base/Texts.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBRelationship.h"

#include <initializer_list>

namespace {

const std::string& NameOf(const CDBWrapName* pObject) {
    static const std::string kNone;
    return pObject != nullptr ? pObject->GetName() : kNone;
}

// The first difference of the names, without regard to case; then the identifiers.
int CompareNames(std::initializer_list<std::pair<const std::string&, const std::string&>> names, const CDBWrap& first,
                 const CDBWrap& second) {
    for (const auto& [strFirst, strSecond] : names) {
        if (const int nOrder = CompareNoCase(strFirst, strSecond); nOrder != 0) {
            return nOrder;
        }
    }
    return first.GetID() < second.GetID() ? -1 : (first.GetID() > second.GetID() ? 1 : 0);
}

COVDataTable* TableWrapping(const CDBObject* pRecord) {
    return static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord));
}

COVDataColumn* ColumnWrapping(const COVDataTable* pTable, const CDBObject* pRecord) {
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

std::string SideText(const std::string& strExpression, const COVDataColumn* pColumn) {
    return !strExpression.empty() ? strExpression : NameOf(pColumn);
}

// A stored column name reaches the statement only quoted, so no name can change the statement.
std::string SideCondition(const std::string& strExpression, const COVDataColumn* pColumn, SQLDialect dialect) {
    if (!strExpression.empty() || pColumn == nullptr) {
        return strExpression;
    }
    return QuoteSQLIdentifier(NameOf(pColumn->GetDataTable()), dialect) + "." +
           QuoteSQLIdentifier(pColumn->GetName(), dialect);
}

} // namespace

int CSortOVRelationshipLinkNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVRelationshipLink*>(pElement);
    const auto& second = *static_cast<const COVRelationshipLink*>(pSought);
    return CompareNames(
        {{NameOf(first.GetRelationship()->GetParentTable()), NameOf(second.GetRelationship()->GetParentTable())},
         {NameOf(first.GetParentColumn()), NameOf(second.GetParentColumn())},
         {NameOf(first.GetRelationship()->GetSonTable()), NameOf(second.GetRelationship()->GetSonTable())},
         {NameOf(first.GetSonColumn()), NameOf(second.GetSonColumn())}},
        first, second);
}

COVRelationship::COVRelationship(CDBRelationship* pRecord)
    : COVRootMember(pRecord), m_pParentTable(TableWrapping(pRecord->m_pParentMatrix)),
      m_pSonTable(TableWrapping(pRecord->m_pSonMatrix)) {}

bool COVRelationship::Delete() {
    return DeleteObjectArray(m_links) && COVRootMember::Delete();
}

bool COVRelationship::InitFromDB() {
    Attach();
    return InitModelObjects<COVRelationshipLink>(this, GetRecord()->m_links);
}

CDBRelationship* COVRelationship::GetRecord() const {
    return static_cast<CDBRelationship*>(GetDBObject());
}

std::string COVRelationship::GetText() const {
    return NameOf(m_pParentTable) + " -- " + NameOf(m_pSonTable);
}

std::string COVRelationship::GetCondition() const {
    const SQLDialect dialect = GetDataMiningDatabase().GetDialect();
    std::string strCondition = "(";
    for (int i = 0; i < m_links.GetSize(); ++i) {
        if (i > 0) {
            strCondition += " AND ";
        }
        strCondition += m_links.GetAt(i)->GetCondition(dialect);
    }
    return strCondition + ")";
}

CSortObArray& COVRelationship::RootArray() const {
    return g_OVMetabase.GetRelationships();
}

int CSortOVRelationshipNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVRelationship*>(pElement);
    const auto& second = *static_cast<const COVRelationship*>(pSought);
    return CompareNames({{NameOf(first.GetParentTable()), NameOf(second.GetParentTable())},
                         {NameOf(first.GetSonTable()), NameOf(second.GetSonTable())}},
                        first, second);
}

COVRelationshipLink::COVRelationshipLink(COVRelationship* pRelationship, CDBRelationshipLink* pRecord)
    : CDBWrap(pRecord), m_pRelationship(pRelationship),
      m_pParentColumn(ColumnWrapping(pRelationship->GetParentTable(), pRecord->m_pParentAttribute)),
      m_pSonColumn(ColumnWrapping(pRelationship->GetSonTable(), pRecord->m_pSonAttribute)) {}

void COVRelationshipLink::Attach() {
    AddToModelArray(m_pRelationship->m_links, this);
}

void COVRelationshipLink::Detach() {
    RemoveFromModelArray(m_pRelationship->m_links, this);
}

bool COVRelationshipLink::IsValid() const {
    return m_pRelationship != nullptr && IsInModelArray(m_pRelationship->m_links, this);
}

CDBRelationshipLink* COVRelationshipLink::GetRecord() const {
    return static_cast<CDBRelationshipLink*>(GetDBObject());
}

std::string COVRelationshipLink::GetText() const {
    return "(" + SideText(GetRecord()->m_strParentExpression, m_pParentColumn) + "=" +
           SideText(GetRecord()->m_strSonExpression, m_pSonColumn) + ")";
}

std::string COVRelationshipLink::GetCondition(SQLDialect dialect) const {
    return "(" + SideCondition(GetRecord()->m_strParentExpression, m_pParentColumn, dialect) + "=" +
           SideCondition(GetRecord()->m_strSonExpression, m_pSonColumn, dialect) + ")";
}
