/*
 * Wraps stored relationships and their links as model objects and turns them into join conditions.
 * The constructors resolve tables and columns from the records, so the root's data tables and
 * their columns must be built first. A relationship attaches itself and then builds its links,
 * which look up their columns through its two tables. The same links give a text for people and a
 * condition for SQL. Expressions enter the condition as they are stored, and FindRefusedExpression
 * lets a caller test them beforehand.
 */
#include "model/OVRelationship.h"

#include "base/Texts.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/SQLFragments.h"
#include "persist/SQLIdentifier.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBRelationship.h"


namespace {

COVDataTable* TableWrapping(const CDBObject* pRecord) {
    return static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord));
}

// A table that was not found leaves its columns null as well, instead of failing the build.
COVDataColumn* ColumnWrapping(const COVDataTable* pTable, const CDBObject* pRecord) {
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

std::string SideText(const std::string& strExpression, const COVDataColumn* pColumn) {
    return !strExpression.empty() ? strExpression : NameOrEmpty(pColumn);
}

// A stored column name reaches the statement only quoted, so no name can change the statement.
std::string SideCondition(const std::string& strExpression, const COVDataColumn* pColumn, SQLDialect dialect) {
    // An expression replaces the column entirely and is not quoted. The null test also protects
    // the column access below.
    if (!strExpression.empty() || pColumn == nullptr) {
        return strExpression;
    }
    return QuoteSQLIdentifier(NameOrEmpty(pColumn->GetDataTable()), dialect) + "." +
           QuoteSQLIdentifier(pColumn->GetName(), dialect);
}

} // namespace

// The sort key is read from other objects at each comparison, not stored in the link. Renaming a
// table or column while links are in the array can therefore leave them out of order.
int CSortOVRelationshipLinkNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVRelationshipLink*>(pElement);
    const auto& second = *static_cast<const COVRelationshipLink*>(pSought);
    return CompareByNames(
        {{NameOrEmpty(first.GetRelationship()->GetParentTable()), NameOrEmpty(second.GetRelationship()->GetParentTable())},
         {NameOrEmpty(first.GetParentColumn()), NameOrEmpty(second.GetParentColumn())},
         {NameOrEmpty(first.GetRelationship()->GetSonTable()), NameOrEmpty(second.GetRelationship()->GetSonTable())},
         {NameOrEmpty(first.GetSonColumn()), NameOrEmpty(second.GetSonColumn())}},
        first, second);
}

COVRelationship::COVRelationship(CDBRelationship* pRecord)
    : COVRootMember(pRecord), m_pParentTable(TableWrapping(pRecord->m_pParentMatrix)),
      m_pSonTable(TableWrapping(pRecord->m_pSonMatrix)) {}

// The order of the operands matters: the relationship's own Delete runs only once
// DeleteObjectArray has reported success.
bool COVRelationship::Delete() {
    return DeleteObjectArray(m_links) && COVRootMember::Delete();
}

// When a link refuses, the relationship stays attached, as nothing here detaches it again.
bool COVRelationship::InitFromDB() {
    Attach();
    return InitModelObjects<COVRelationshipLink>(this, GetRecord()->m_links);
}

CDBRelationship* COVRelationship::GetRecord() const {
    return static_cast<CDBRelationship*>(GetDBObject());
}

std::string COVRelationship::GetText() const {
    return NameOrEmpty(m_pParentTable) + " -- " + NameOrEmpty(m_pSonTable);
}

// Each link brings its own parentheses, so two links give the shape "((a=b) AND (c=d))". The
// dialect is that of the analysed data, because the statement runs there.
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

// True means that an expression was refused, not that all passed. Links are tested in order, the
// parent side before the son side, and strRefused stays untouched when the answer is false.
bool COVRelationship::FindRefusedExpression(std::string& strRefused) const {
    for (int i = 0; i < m_links.GetSize(); ++i) {
        const CDBRelationshipLink* pRecord = m_links.GetAt(i)->GetRecord();
        for (const std::string* pExpression : {&pRecord->m_strParentExpression, &pRecord->m_strSonExpression}) {
            if (!IsOneStatementPart(*pExpression)) {
                strRefused = *pExpression;
                return true;
            }
        }
    }
    return false;
}

CSortObArray& COVRelationship::RootArray() const {
    return g_OVMetabase.GetRelationships();
}

// Like the links, relationships sort by names read from their tables, so a renamed table can
// disturb the order of the root's array.
int CSortOVRelationshipNameArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVRelationship*>(pElement);
    const auto& second = *static_cast<const COVRelationship*>(pSought);
    return CompareByNames({{NameOrEmpty(first.GetParentTable()), NameOrEmpty(second.GetParentTable())},
                         {NameOrEmpty(first.GetSonTable()), NameOrEmpty(second.GetSonTable())}},
                        first, second);
}

// The relationship must not be null and must have its tables resolved already, since both column
// lookups go through them.
COVRelationshipLink::COVRelationshipLink(COVRelationship* pRelationship, CDBRelationshipLink* pRecord)
    : CDBWrap(pRecord), m_pRelationship(pRelationship),
      m_pParentColumn(ColumnWrapping(pRelationship->GetParentTable(), pRecord->m_pParentAttribute)),
      m_pSonColumn(ColumnWrapping(pRelationship->GetSonTable(), pRecord->m_pSonAttribute)) {}

// The position in the list depends on the column names, so the link may be attached only after its
// constructor has set the columns.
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

// With parent column ID and son expression UPPER(Code) the text is "(ID=UPPER(Code))". Column
// names appear unquoted and without their table, so this text is not meant for a statement.
std::string COVRelationshipLink::GetText() const {
    return "(" + SideText(GetRecord()->m_strParentExpression, m_pParentColumn) + "=" +
           SideText(GetRecord()->m_strSonExpression, m_pSonColumn) + ")";
}

// For the same pair, with the parent column in table Customers and a dialect that quotes with
// double quotes, the result is ("Customers"."ID"=UPPER(Code)).
std::string COVRelationshipLink::GetCondition(SQLDialect dialect) const {
    return "(" + SideCondition(GetRecord()->m_strParentExpression, m_pParentColumn, dialect) + "=" +
           SideCondition(GetRecord()->m_strSonExpression, m_pSonColumn, dialect) + ")";
}
