#pragma once

// The joins of the analysed tables: a relationship links a parent data table with a son data table through
// pairs of columns or expressions ("tmRelationship", "tmRelationshipAttribute"); a join says that a
// relationship takes part in a data table, which is how a view is assembled ("tmMatrixJoin").

#include "persist/DBObject.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>

class CDBDataColumn;
class CDBDataTable;
class CDBRelationshipLink;

class CDBRelationship : public CDBRecordOf<CDBRelationship, CDBObject> {
public:
    static constexpr const char* kTableName = "tmRelationship";
    static constexpr const char* kIDColumn = "RelationshipID";
    static constexpr int kObjectType = 303;
    static constexpr int kDataGroup = 0;
    static std::span<const DBColumnDef> Columns();

    // Refused while a join uses the relationship.
    bool CanDelete(bool bShowMessage) override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBDataTable* m_pParentMatrix = nullptr;
    CDBDataTable* m_pSonMatrix = nullptr;
    std::string m_strNotice;

    CSortDBChildArray<CDBRelationshipLink> m_links;
    // The joins that refer to the relationship, counted in memory only.
    int m_nJoinCount = 0;
};

using CSortDBRelationshipArray = CSortDBRecordArray<CDBRelationship>;

// One pair of columns (or expressions) of a relationship.
class CDBRelationshipLink : public CDBRecordOf<CDBRelationshipLink, CDBObject> {
public:
    static constexpr const char* kTableName = "tmRelationshipAttribute";
    static constexpr const char* kIDColumn = "RelationshipAttributeID";
    static constexpr int kObjectType = 304;
    static constexpr int kDataGroup = 0;
    static std::span<const DBColumnDef> Columns();

    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBRelationship* m_pRelationship = nullptr;
    CDBDataColumn* m_pParentAttribute = nullptr;
    CDBDataColumn* m_pSonAttribute = nullptr;
    std::string m_strParentExpression;
    std::string m_strSonExpression;
};

using CSortDBRelationshipLinkArray = CSortDBRecordArray<CDBRelationshipLink>;

// A relationship joined into a data table.
class CDBDataJoin : public CDBRecordOf<CDBDataJoin, CDBObject> {
public:
    static constexpr const char* kTableName = "tmMatrixJoin";
    static constexpr const char* kIDColumn = "MatrixJoinID";
    static constexpr int kObjectType = 308;
    static constexpr int kDataGroup = 0;
    static std::span<const DBColumnDef> Columns();

    // Into the table's list of joins; the relationship counts one more join.
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBDataTable* m_pDataTable = nullptr;
    std::int32_t m_nRelationshipID = -1;
    // Resolved by the link pass, which the load runs once the relationships are there.
    CDBRelationship* m_pRelationship = nullptr;
};

class CSortDBDataJoinArray : public CSortDBRecordArray<CDBDataJoin> {
public:
    // Resolves RelationshipID in the relationships of the joins' database, moving the join counts; false at the
    // first relationship that none has.
    bool LinkRelationships();
};
