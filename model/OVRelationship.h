#pragma once

// A relationship between two data tables in the model: the twin of a "tmRelationship" row, joining a parent
// table and a son table through pairs of linked columns, one link per "tmRelationshipAttribute" row, which the
// relationship owns. A view joins its tables by the relationship's condition.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "persist/SQLDialect.h"

#include <string>

class CDBRelationship;
class CDBRelationshipLink;
class COVDataColumn;
class COVDataTable;
class COVRelationshipLink;

// By parent table name, parent column name, son table name and son column name (case ignored), then by
// identifier.
class CSortOVRelationshipLinkNameArray : public CTypedObArray<COVRelationshipLink, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

class COVRelationship : public COVRootMember<CDBWrap> {
public:
    // The tables are the root's data tables that wrap the record's parent and son tables, or none.
    explicit COVRelationship(CDBRelationship* pRecord);

    // The links first, each row deleted and the link freed; a link that cannot be deleted keeps the
    // relationship's row too, and the answer is false.
    bool Delete() override;
    // Registers the relationship, then builds one link per link record, in record order; false when a link
    // refuses.
    bool InitFromDB() override;

    CDBRelationship* GetRecord() const;
    COVDataTable* GetParentTable() const { return m_pParentTable; }
    COVDataTable* GetSonTable() const { return m_pSonTable; }
    const CSortOVRelationshipLinkNameArray& GetLinks() const { return m_links; }

    // "parent -- son" with the two table names.
    std::string GetText() const;
    // The condition by which a view joins the two tables, for a statement on the analysed data: the links'
    // conditions in link order, joined by " AND ", in parentheses ("()" without links).
    std::string GetCondition() const;
    // The first expression of the links that is not part of one SQL statement into the text; false for none.
    bool FindRefusedExpression(std::string& strRefused) const;

protected:
    CSortObArray& RootArray() const override;

private:
    friend class COVRelationshipLink;
    COVDataTable* m_pParentTable;
    COVDataTable* m_pSonTable;
    CSortOVRelationshipLinkNameArray m_links;
};

// By parent table name, then son table name (case ignored), then by identifier.
class CSortOVRelationshipNameArray : public CTypedObArray<COVRelationship, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
};

// One pair of linked columns of a relationship. Either side may be an expression instead of its column.
class COVRelationshipLink : public CDBWrap {
public:
    // The columns are those of the relationship's parent and son tables that wrap the record's columns, or none.
    COVRelationshipLink(COVRelationship* pRelationship, CDBRelationshipLink* pRecord);

    // Into (out of) the relationship's links.
    void Attach() override;
    void Detach() override;
    // Still among the relationship's links.
    bool IsValid() const override;

    CDBRelationshipLink* GetRecord() const;
    COVRelationship* GetRelationship() const { return m_pRelationship; }
    COVDataColumn* GetParentColumn() const { return m_pParentColumn; }
    COVDataColumn* GetSonColumn() const { return m_pSonColumn; }

    // "(parent=son)" for people to read: each side its expression when it has one, else its column's name.
    std::string GetText() const;
    // The same pair as SQL: a side without an expression is its column, named by table and column, each name
    // quoted for the dialect.
    std::string GetCondition(SQLDialect dialect) const;

private:
    COVRelationship* m_pRelationship;
    COVDataColumn* m_pParentColumn;
    COVDataColumn* m_pSonColumn;
};
