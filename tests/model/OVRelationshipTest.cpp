#include "model/OVRelationship.h"

#include "model/OVDataTable.h"
#include "tests/model/ModelStore.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/persist/StoreStatements.h"

#include <optional>
#include <string>

namespace {

// Customers and their orders in the analysed data, and a relationship of the two in the metabase: the customer
// number pairs with a column whose name holds a double quote, and a code pairs with an expression over it. A
// second relationship, the other way round, has no links.
class OVRelationshipTest : public ModelStoreTest {
protected:
    void StoreCustomersAndOrders() {
        StoreDSN(kDataSource);
        g_LoadOptions.LoadSource = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        // Written as the user's own programs write them: the program only reads the analysed data.
        CDBDatabase data;
        data.SetUseConnectionString(true);
        data.SetConnectionString(*SqliteConnectionString(m_folder.Path("data.db"), SqliteOpen::CreateIfMissing, 2000));
        ASSERT_TRUE(data.DBInit()) << m_reports.Log();
        RunStatement(data, "CREATE TABLE Customers (CustID INTEGER, Code INTEGER)");
        RunStatement(data, "CREATE TABLE Orders (\"Cust\"\"ID\" INTEGER, Code INTEGER)");
        RunStatement(data, "INSERT INTO Customers VALUES (1, 10), (2, 20)");
        RunStatement(data, "INSERT INTO Orders VALUES (1, 11), (1, 11), (2, 99), (3, 31)");

        CDBDataTable* pCustomers = StoreTable("Customers");
        CDBDataTable* pOrders = StoreTable("Orders");
        CDBDataColumn* pCustomerID = StoreColumn("CustID", pCustomers);
        CDBDataColumn* pCustomerCode = StoreColumn("Code", pCustomers);
        CDBDataColumn* pOrderCustomer = StoreColumn("Cust\"ID", pOrders);
        CDBDataColumn* pOrderCode = StoreColumn("Code", pOrders);
        StoreRelationship(pOrders, pCustomers);
        CDBRelationship* pRelationship = StoreRelationship(pCustomers, pOrders);
        StoreLink(pRelationship, pCustomerID, pOrderCustomer);
        StoreLink(pRelationship, pCustomerCode, pOrderCode, "Customers.Code+1");
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }
    std::optional<long> CountJoinedRows(const std::string& strCondition) {
        OdbcStatement statement(GetDataMiningDatabase().GetConnection());
        std::optional<std::int64_t> count;
        if (!statement.executeDirect("SELECT COUNT(*) FROM Customers, Orders WHERE " + strCondition) ||
            statement.fetch() != OdbcFetch::Row || !statement.getLong(1, count) || !count) {
            ADD_FAILURE() << strCondition << "\n" << statement.lastError().text;
            return std::nullopt;
        }
        return static_cast<long>(*count);
    }
};

TEST_P(OVRelationshipTest, ALoadedRelationshipJoinsItsTablesByItsLinksInOrder) {
    StoreCustomersAndOrders();
    const CSortOVRelationshipNameArray& relationships = g_OVMetabase.GetRelationships();
    ASSERT_EQ(relationships.GetSize(), 2);
    const COVRelationship& relationship = *relationships.GetAt(0);
    EXPECT_EQ(relationship.GetText(), "Customers -- Orders") << "sorted by the tables' names, not by ID";
    EXPECT_EQ(relationships.GetAt(1)->GetText(), "Orders -- Customers");
    EXPECT_EQ(relationships.GetAt(1)->GetCondition(), "()");
    EXPECT_TRUE(relationship.IsValid());

    const COVDataTable* pCustomers = relationship.GetParentTable();
    ASSERT_NE(pCustomers, nullptr);
    EXPECT_EQ(pCustomers->GetName(), "Customers");
    EXPECT_EQ(pCustomers, g_OVMetabase.GetDataTables().FindName("customers"));
    EXPECT_EQ(relationship.GetSonTable(), g_OVMetabase.GetDataTables().FindName("Orders"));

    // The links sort by their columns' names: Code before CustID, although CustID's link was stored first.
    const CSortOVRelationshipLinkNameArray& links = relationship.GetLinks();
    ASSERT_EQ(links.GetSize(), 2);
    EXPECT_EQ(links.GetAt(0)->GetText(), "(Customers.Code+1=Code)");
    EXPECT_EQ(links.GetAt(1)->GetText(), "(CustID=Cust\"ID)");
    EXPECT_EQ(links.GetAt(1)->GetParentColumn()->GetDataTable(), pCustomers);
    EXPECT_EQ(links.GetAt(1)->GetSonColumn()->GetDataTable(), relationship.GetSonTable());
    EXPECT_TRUE(links.GetAt(0)->IsValid());

    // Stored names reach the statement quoted, qualified by their tables: the condition runs as it stands.
    const std::string strCondition = relationship.GetCondition();
    EXPECT_EQ(strCondition, R"(((Customers.Code+1="Orders"."Code") AND ("Customers"."CustID"="Orders"."Cust""ID")))");
    EXPECT_EQ(CountJoinedRows(strCondition), 2);
}

TEST_P(OVRelationshipTest, DeletingARelationshipDeletesItsLinksFirst) {
    StoreCustomersAndOrders();
    COVRelationship* pRelationship = g_OVMetabase.GetRelationships().GetAt(0);
    if (!IsPostgreSql()) {
        // A link row that cannot be deleted keeps the relationship, its row and its remaining links.
        Run(GetMainMetabase(), "CREATE TRIGGER KeepLinks BEFORE DELETE ON tmRelationshipAttribute "
                               "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        EXPECT_FALSE(pRelationship->Delete());
        EXPECT_TRUE(pRelationship->IsValid());
        EXPECT_EQ(pRelationship->GetLinks().GetSize(), 2);
        EXPECT_EQ(Count(GetMainMetabase(), "tmRelationship"), 2);
        Run(GetMainMetabase(), "DROP TRIGGER KeepLinks");
    }
    ASSERT_TRUE(pRelationship->Delete()) << m_reports.Log();
    delete pRelationship;
    EXPECT_EQ(Count(GetMainMetabase(), "tmRelationshipAttribute"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tmRelationship"), 1);
    ASSERT_EQ(g_OVMetabase.GetRelationships().GetSize(), 1);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetRelationships().GetSize(), 1);
    EXPECT_EQ(g_OVMetabase.GetRelationships().GetAt(0)->GetText(), "Orders -- Customers");
}

OV_METABASE_STORES(OVRelationshipTest);

} // namespace
