/*
 * Stores a small source-data model through the record classes, reopens the metabase and checks
 * that the loaded objects point at each other as the stored IDs and names say. One helper builds
 * the tables, columns, relationship and join; the tests then cover the linked load, refused
 * deletions and a copied column. Objects are looked up again after each reopen, in the sorted
 * arrays that Table gives. A last test inserts rows by SQL whose references lead nowhere and
 * checks the one message each of them causes.
 */
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBRelationship.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <string>
#include <vector>

namespace {

// Two stored tables and a view of them: customers and their orders, joined by a relationship on the customer's
// number. The customers have a column of every kind that links to other columns.
class SourceDataTest : public LoadedMetabaseTest {
protected:
    // Returns a value, so it cannot use the ASSERT macros, which need a void function; a failed
    // insert is recorded with the log and the table is still returned. The helper does not delete
    // the object; tests delete a record themselves only after its DBDelete.
    CDBDataTable* AddTable(long nID, const std::string& name, long nKind) {
        auto* pTable = new CDBDataTable(nID, name, FindDBDataTableSubType(nKind));
        EXPECT_TRUE(pTable->DBInsert()) << m_reports.Log();
        return pTable;
    }
    // The value subtype is looked up in g_pCurrentMetabase, so a metabase has to be open first.
    // Only a DatePart column gets a date-part subtype, the one with ID 1; the others get null.
    CDBDataColumn* AddColumn(const std::string& name, CDBDataTable* pTable, long nKind, long nValueType,
                             CDBDataColumn* pParent = nullptr) {
        auto* pColumn = new CDBDataColumn(CDBDataColumn::NewID(), name, pTable, FindDBDataColumnSubType(nKind),
                                          FindDBValueSubTypeInDatabase(nValueType, g_pCurrentMetabase), pParent,
                                          nKind == DataColumnKind::DatePart ? FindDBDatePartSubType(1) : nullptr);
        EXPECT_TRUE(pColumn->DBInsert()) << m_reports.Log();
        return pColumn;
    }

    // The customers (1), the orders (2) and the view of both (3), stored and left loaded.
    void StoreCustomersAndOrders() {
        ASSERT_TRUE(Reopen()) << m_reports.Log();
        CDBDataTable* pCustomers = AddTable(1, "Customers", 1);
        CDBDataTable* pOrders = AddTable(2, "Orders", 1);
        CDBDataTable* pView = AddTable(3, "CustomerOrders", 2);
        // The parent is given as an ID alone; m_pParent is checked after a reopen, when the load
        // has resolved 1 to Customers. Both fields are set after the insert, so DBUpdate has to
        // write them.
        pView->m_nParentMatrixID = 1;
        pView->m_strWhereRestrictionStr = "Amount > 10";
        ASSERT_TRUE(pView->DBUpdate());

        CDBDataColumn* pCustomerID = AddColumn("CustID", pCustomers, 1, 1);
        CDBDataColumn* pBorn = AddColumn("Born", pCustomers, 1, 5);
        AddColumn("born.Year", pCustomers, DataColumnKind::DatePart, 1, pBorn);
        CDBDataColumn* pScore = AddColumn("Score", pCustomers, 2, 2);
        pScore->m_strFormula = "Amount * 2";
        pScore->m_dValueMax = 12.5;
        ASSERT_TRUE(pScore->DBUpdate());
        CDBDataColumn* pPlace = AddColumn("Place", pCustomers, DataColumnKind::Geographic, 2);
        // One coordinate refers to CustID and the other holds 0, so a single column covers both a
        // resolved reference and an absent one.
        pPlace->m_nGeoXAttributeID = pCustomerID->m_nID;
        pPlace->m_nGeoYAttributeID = 0;
        pPlace->m_strGeoPathName = "regions.shp";
        ASSERT_TRUE(pPlace->DBUpdate());
        CDBDataColumn* pOrderCustomer = AddColumn("CustID", pOrders, 1, 1);

        auto* pRelationship = new CDBRelationship;
        // The default constructor is given no ID, so one from NewID is set before the insert. The
        // relationship is stored first because the link and the join below refer to it.
        pRelationship->SetID(CDBRelationship::NewID());
        pRelationship->m_pParentMatrix = pCustomers;
        pRelationship->m_pSonMatrix = pOrders;
        ASSERT_TRUE(pRelationship->DBInsert());
        auto* pLink = new CDBRelationshipLink;
        pLink->SetID(CDBRelationshipLink::NewID());
        pLink->m_pRelationship = pRelationship;
        pLink->m_pParentAttribute = pCustomerID;
        pLink->m_pSonAttribute = pOrderCustomer;
        pLink->m_strSonExpression = "CustID";
        ASSERT_TRUE(pLink->DBInsert());
        auto* pJoin = new CDBDataJoin;
        pJoin->SetID(CDBDataJoin::NewID());
        pJoin->m_pDataTable = pView;
        // Only the ID is given here; after a reopen the test expects m_pRelationship to be linked
        // and the join counted on the relationship.
        pJoin->m_nRelationshipID = pRelationship->m_nID;
        ASSERT_TRUE(pJoin->DBInsert());
    }

    // The table ID is part of the lookup because both Customers and Orders have a CustID. Case in
    // the name is ignored: Born.Year finds born.Year.
    CDBDataColumn& Column(const std::string& name, long nTableID) {
        CDBDataColumn* pColumn =
            Table<CSortDBDataColumnArray>().FindByName(name, Table<CSortDBDataTableArray>().FindByID(nTableID));
        EXPECT_NE(pColumn, nullptr) << name;
        return *pColumn;
    }
};

// Links are compared by address with the objects in the loaded arrays, so equality shows that the
// load linked to the one shared object and not to a second copy of it.
TEST_P(SourceDataTest, TablesAViewColumnsAndARelationshipAreStoredAndLoadLinked) {
    StoreCustomersAndOrders();
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_TRUE(m_pMetabase->IsGroupLoaded(MetabaseGroup::Source));
    EXPECT_EQ(m_reports.Boxes().size(), 0u) << m_reports.Log();

    const CSortDBDataTableArray& tables = Table<CSortDBDataTableArray>();
    ASSERT_EQ(tables.GetSize(), 3);
    const CDBDataTable& customers = *tables.FindByID(1);
    const CDBDataTable& orders = *tables.FindByID(2);
    const CDBDataTable& view = *tables.FindByID(3);
    EXPECT_EQ(customers.m_strShortName, "Customers");
    EXPECT_EQ(customers.m_nRecordCount, -1);
    EXPECT_EQ(view.m_pMatrixSubType->GetID(), 2);
    EXPECT_EQ(view.m_pParent, &customers);
    EXPECT_EQ(customers.m_pParent, nullptr);
    EXPECT_EQ(view.m_strWhereRestrictionStr, "Amount > 10");
    // Each table is the parent or the son of the relationship.
    EXPECT_EQ(customers.m_nSavedCountUsed, 1);
    EXPECT_EQ(orders.m_nSavedCountUsed, 1);
    EXPECT_EQ(customers.m_columns.GetSize(), 5);
    EXPECT_EQ(orders.m_columns.GetSize(), 1);

    const CDBDataColumn& datePart = Column("Born.Year", 1);
    EXPECT_EQ(datePart.m_pSourceAttribute, &Column("born", 1)) << "found by name without regard to case";
    EXPECT_EQ(datePart.m_pParent, &Column("Born", 1));
    EXPECT_EQ(datePart.m_pDatePartSubType->GetID(), 1);
    EXPECT_EQ(Column("Score", 1).m_strFormula, "Amount * 2");
    EXPECT_EQ(Column("Score", 1).m_dValueMax, 12.5);
    EXPECT_EQ(Column("Score", 1).m_pValueSubType->GetID(), 2);
    const CDBDataColumn& place = Column("Place", 1);
    EXPECT_EQ(place.m_pGeoXAttribute, &Column("CustID", 1));
    EXPECT_EQ(place.m_pGeoYAttribute, nullptr) << "an ID of 0 is no reference";
    EXPECT_EQ(place.m_pGeoColumnSubType->GetID(), 1);
    // StoreCustomersAndOrders sets neither this value nor the flag and the hypothesis ID below, so
    // they show the defaults after a trip through the store.
    EXPECT_EQ(place.m_dGeoThresholdValue, 1.0);
    EXPECT_TRUE(place.m_bAutoHandleNULLFlag);
    EXPECT_EQ(place.m_nSourceHypothesisID, -1);
    // The link counts once on each of its two columns. The X reference from Place to CustID adds
    // nothing, or the counter in Customers would be 2.
    EXPECT_EQ(Column("CustID", 1).m_nSavedCountUsed, 1);
    EXPECT_EQ(Column("CustID", 2).m_nSavedCountUsed, 1);

    const CDBRelationship& relationship = *Table<CSortDBRelationshipArray>().GetAt(0);
    EXPECT_EQ(relationship.m_pParentMatrix, &customers);
    EXPECT_EQ(relationship.m_pSonMatrix, &orders);
    ASSERT_EQ(relationship.m_links.GetSize(), 1);
    EXPECT_EQ(relationship.m_links.GetAt(0)->m_pSonAttribute, &Column("CustID", 2));
    EXPECT_EQ(relationship.m_links.GetAt(0)->m_strSonExpression, "CustID");
    ASSERT_EQ(view.m_joins.GetSize(), 1);
    EXPECT_EQ(view.m_joins.GetAt(0)->m_pRelationship, &relationship);
    EXPECT_EQ(relationship.m_nJoinCount, 1);
    // A second pass finds every join linked already.
    ASSERT_TRUE(Table<CSortDBDataJoinArray>().LinkRelationships());
    EXPECT_EQ(relationship.m_nJoinCount, 1);
}

// Deleting what uses a row lowers its counter in the store; the row can then go.
TEST_P(SourceDataTest, ADeletionIsRefusedWhileTheRowIsUsed) {
    StoreCustomersAndOrders();
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    CDBDataTable& customers = *Table<CSortDBDataTableArray>().FindByID(1);
    CDBRelationship& relationship = *Table<CSortDBRelationshipArray>().GetAt(0);
    m_reports.Clear();

    // With false the check only answers; with true it also reports the refusal. The log and the
    // boxes must therefore still be empty here.
    EXPECT_FALSE(customers.CanDelete(false));
    EXPECT_FALSE(relationship.CanDelete(false));
    EXPECT_EQ(m_reports.Log(), "");
    EXPECT_TRUE(m_reports.Boxes().empty());

    EXPECT_FALSE(customers.CanDelete(true));
    EXPECT_FALSE(relationship.CanDelete(true));
    EXPECT_FALSE(Column("CustID", 2).CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              (std::vector<std::string>{"Data matrix cannot be deleted because it is used!",
                                        "Relationship cannot be deleted because it is used!",
                                        "Attribute 'CustID' cannot be deleted because it is used!"}));
    EXPECT_EQ(m_reports.Log(), "Data matrix cannot be deleted because it is used!\n"
                               "Relationship cannot be deleted because it is used!\n")
        << "the column's message is a box only";

    // Another program stops using the table; the check reads the counter again from the store.
    Execute("UPDATE tmMatrix SET wSavedCountUsed = 0 WHERE MatrixID = 1");
    m_reports.Clear();
    // The table's own counter is now 0, so the check goes on to its columns. CustID still has a
    // use from the link and refuses with its own box, after which the table adds its general
    // message.
    EXPECT_FALSE(customers.CanDelete(true)) << "its linked column is used";
    EXPECT_EQ(m_reports.Boxes(), (std::vector<std::string>{"Attribute 'CustID' cannot be deleted because it is used!",
                                                           "Data matrix cannot be deleted!"}));

    CDBRelationshipLink* pLink = relationship.m_links.GetAt(0);
    // DBDelete lowers the stored counters of both linked columns from 1 to 0; the object is left
    // for the caller to delete. After the two calls the loaded array holds no link.
    ASSERT_TRUE(pLink->DBDelete());
    delete pLink;
    EXPECT_EQ(Column("CustID", 2).m_nSavedCountUsed, 0);
    EXPECT_EQ(Count(*m_pMetabase, "tmAttribute", "wSavedCountUsed <> 0"), 0);
    EXPECT_EQ(Table<CSortDBRelationshipLinkArray>().GetSize(), 0);
    EXPECT_TRUE(Column("CustID", 2).CanDelete(true));
}

TEST_P(SourceDataTest, ACopiedColumnIsStoredWithANewIDAndNoUses) {
    StoreCustomersAndOrders();
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    const CDBDataColumn& place = Column("Place", 1);
    CDBDataColumn* pCopy = place.CreateCopy();
    EXPECT_FALSE(pCopy->IsInMetabase());
    ASSERT_TRUE(pCopy->DBInsert());
    EXPECT_TRUE(pCopy->IsInMetabase());
    const long nCopyID = pCopy->m_nID;
    // Six columns were stored, so with the copy there are seven: index 5 holds the column that was
    // last before, and the new ID is one above its ID.
    EXPECT_EQ(nCopyID, Table<CSortDBDataColumnArray>().GetAt(Table<CSortDBDataColumnArray>().GetSize() - 2)->m_nID + 1);

    ASSERT_TRUE(Reopen()) << m_reports.Log();
    const CDBDataColumn& copy = *Table<CSortDBDataColumnArray>().FindByID(nCopyID);
    EXPECT_EQ(copy.m_strName, "Place");
    EXPECT_EQ(copy.m_strNotice, "-");
    EXPECT_EQ(copy.m_pDataTable, Table<CSortDBDataTableArray>().FindByID(1));
    EXPECT_EQ(copy.GetSubTypeID(), DataColumnKind::Geographic);
    EXPECT_EQ(copy.m_pGeoXAttribute, &Column("CustID", 1));
    EXPECT_EQ(copy.m_nGeoYAttributeID, 0);
    EXPECT_EQ(copy.m_strGeoPathName, "regions.shp");
    EXPECT_EQ(copy.m_nSavedCountUsed, 0);
    EXPECT_EQ(Table<CSortDBDataTableArray>().FindByID(1)->m_columns.GetSize(), 6);
}

// A reference that the load cannot resolve names the missing row and ends the load of the source data; an ID of
// 0 is no reference.
TEST_P(SourceDataTest, AReferenceToAMissingRowIsReportedWithItsText) {
    struct Case {
        const char* row;
        const char* message;
        const char* removal;
    };
    // Each row refers to something absent and is paired with the exact text expected. The fourth
    // row also shows the difference between 0 and a missing ID: its GeoX of 0 passes, and only the
    // GeoY of 55 is reported.
    const Case cases[] = {
        {"INSERT INTO tmMatrix (MatrixID, Name, ParentMatrixID) VALUES (9, 'Lost', 99)",
         "Could not find the referenced parent matrix (ID= 99)!", "DELETE FROM tmMatrix WHERE MatrixID = 9"},
        {"INSERT INTO tmAttribute (AttributeID, Name, MatrixID, ParentAttributeID) VALUES (9, 'Lost', 1, 77)",
         "Could not find the referenced parent Attribute (ID= 9, name= Lost, ParentID= 77)!",
         "DELETE FROM tmAttribute WHERE AttributeID = 9"},
        {"INSERT INTO tmAttribute (AttributeID, Name, MatrixID, AttributeSubTypeID, ParentAttributeID, Formula) "
         "VALUES (9, 'Lost.Month', 1, 4, 0, 'MONTH')",
         "Could not find the referenced source Attribute (ID= 9, name= Lost.Month, Source= MONTH)!",
         "DELETE FROM tmAttribute WHERE AttributeID = 9"},
        {"INSERT INTO tmAttribute (AttributeID, Name, MatrixID, AttributeSubTypeID, GeoXAttributeID, GeoYAttributeID) "
         "VALUES (9, 'Where', 1, 8, 0, 55)",
         "Could not find the referenced GeoY Attribute (ID= 9, name= Where, GeoYID= 55)!",
         "DELETE FROM tmAttribute WHERE AttributeID = 9"},
        {"INSERT INTO tmMatrixJoin (MatrixJoinID, MatrixID, RelationshipID) VALUES (9, 1, 42)",
         "Could not find the referenced relationship (ID= 42)!", "DELETE FROM tmMatrixJoin WHERE MatrixJoinID = 9"},
    };
    ASSERT_TRUE(Reopen());
    // The attribute and join rows of the cases belong to this table. Its parent of 0 and the
    // join's relationship of 0 must not stop the load, and the join still goes into the table's
    // list.
    Execute("INSERT INTO tmMatrix (MatrixID, Name, ParentMatrixID) VALUES (1, 'Root', 0)");
    Execute("INSERT INTO tmMatrixJoin (MatrixJoinID, MatrixID, RelationshipID) VALUES (1, 1, 0)");
    ASSERT_TRUE(Reopen()) << m_reports.Log();
    EXPECT_EQ(Table<CSortDBDataTableArray>().FindByID(1)->m_pParent, nullptr);
    EXPECT_EQ(Table<CSortDBDataTableArray>().FindByID(1)->m_joins.GetSize(), 1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        Execute(test.row);
        m_reports.Clear();
        EXPECT_FALSE(Reopen());
        EXPECT_FALSE(m_pMetabase->IsGroupLoaded(MetabaseGroup::Source));
        EXPECT_EQ(m_reports.Log(), std::string(test.message) + "\n");
        EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{test.message});
        // The row must go before the next case, or the next reopen would fail on it again; the
        // three tmAttribute cases also share ID 9. EXPECT lets the loop get here even after a
        // mismatch, which an ASSERT would not.
        Execute(test.removal);
    }
}

OV_METABASE_STORES(SourceDataTest);

} // namespace
