#include "model/OVMetabase.h"

#include "model/ObjectDestroyedHook.h"
#include "persist/data/DBAttribute.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/model/ModelStore.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/support/BreakInConnect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The metabase of the store, loaded into the model. A question is answered and a data source chosen as the test
// says, as if by a user.
class OVMetabaseTest : public ModelStoreTest {
protected:
    // Customers and orders related by the customer number, stored and loaded into the model with the source data.
    void StoreCustomersAndOrders() {
        StoreDSN("");
        g_LoadOptions.LoadSource = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        CDBDataTable* pCustomers = StoreTable("Customers");
        CDBDataTable* pOrders = StoreTable("Orders");
        CDBDataColumn* pCustomerID = StoreColumn("CustID", pCustomers);
        CDBDataColumn* pAge = StoreColumn("Age", pCustomers);
        StoreLink(StoreRelationship(pCustomers, pOrders), pCustomerID, StoreColumn("CustID", pOrders));
        StoreAgeAttribute(pAge);
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }
    // An attribute of the column, with an enumeration of two ages and an interval from 20 to 65; the model
    // builds nothing of it, but its load must not stumble over the rows.
    void StoreAgeAttribute(CDBDataColumn* pColumn) {
        auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), "Age", pColumn,
                                            GetMainMetabase().GetTable<CSortDBAttributeGroupArray>()->FindByID(1));
        ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        CDBCategory* pYoung = StoreCategory(pAttribute, "young", 1, 1);
        for (const int nAge : {18, 19}) {
            CDBValue* pValue = NewValue(1);
            pValue->m_nValueLong = nAge;
            ASSERT_TRUE(pValue->DBInsert()) << m_reports.Log();
            ASSERT_TRUE((new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), pYoung, pValue))->DBInsert());
        }
        CDBValue* pFrom = NewValue(1);
        pFrom->m_nValueLong = 20;
        CDBValue* pTo = NewValue(1);
        pTo->m_nValueLong = 65;
        ASSERT_TRUE(pFrom->DBInsert() && pTo->DBInsert()) << m_reports.Log();
        CDBCategory* pAdult = StoreCategory(pAttribute, "adult", 2, 2);
        ASSERT_TRUE((new CDBInterval(CDBInterval::NewID(), pAdult, pFrom, pTo))->DBInsert()) << m_reports.Log();
    }
};

// Answers questions and chooses data sources as the test says, and records what it was asked.
class CAnsweringUser : public HeadlessUiBackend {
public:
    explicit CAnsweringUser(ReportCapture& reports) : m_reports(reports) { InstallUiBackend(this); }
    ~CAnsweringUser() override { InstallUiBackend(&m_reports); }
    bool IsInteractive() const override { return true; }
    // The failed open shows its error too; only the questions count.
    int ShowMessageBox(const std::string& text, MessageIcon, MessageButtons buttons) override {
        if (buttons == MessageButtons::Ok) {
            return IDOK;
        }
        m_questions.push_back(text);
        return m_nAnswer;
    }
    bool ChooseItem(const std::string&, const std::vector<std::string>& items, std::string& chosen) override {
        m_offered = items;
        if (m_strChoice.empty()) {
            return false;
        }
        chosen = m_strChoice;
        m_nAnswer = IDNO; // a second question is declined
        return true;
    }

    ReportCapture& m_reports;
    int m_nAnswer = IDYES;
    std::string m_strChoice;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_offered;
};

TEST_P(OVMetabaseTest, TheStoredDataSourceDecidesHowTheAnalysedDataAreOpened) {
    StoreDSN(kDataSource);
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_TRUE(g_OVMetabase.IsOpened());
    EXPECT_TRUE(GetDataMiningDatabase().IsConnected());
    EXPECT_FALSE(GetDataMiningDatabase().UsesConnectionString());
    // Opened by a connection string, the metabase is not a recent data source.
    EXPECT_TRUE(m_settings.m_recentItems.empty());

    g_OVMetabase.Clear();
    EXPECT_FALSE(g_OVMetabase.IsOpened());
    EXPECT_FALSE(GetDataMiningDatabase().IsConnected());
}

TEST_P(OVMetabaseTest, AnEmptyDataSourceOpensWithoutAnalysedDataAndWithoutAsking) {
    StoreDSN("");
    CAnsweringUser user(m_reports);
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_TRUE(user.m_questions.empty());
    EXPECT_TRUE(AnalysedDataUnavailable);
    EXPECT_EQ(GetDataMiningDatabase().GetConnect(), "<Analyzed data not available>");
}

// A file data source, or a whole connection string as a script may link the analysed data by, is no data source
// name: "ODBC;DSN=" before it would name a source that does not exist.
TEST_P(OVMetabaseTest, AConnectionStringIsUsedAsOne) {
    g_bQuietMode = true;
    const struct {
        std::string strText;
        bool bOpens;
    } cases[] = {
        {"FILEDSN=" + m_folder.Path("missing.dsn"), false},
        {*SqliteConnectionString(m_folder.Path("linked.db"), SqliteOpen::CreateIfMissing, 1000), true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.strText);
        StoreDSN(testCase.strText);
        EXPECT_EQ(g_OVMetabase.LoadData(), testCase.bOpens) << m_reports.Log();
        EXPECT_TRUE(GetDataMiningDatabase().UsesConnectionString());
        EXPECT_EQ(GetDataMiningDatabase().GetConnectionString(), testCase.strText);
        EXPECT_EQ(GetDataMiningDatabase().IsConnected(), testCase.bOpens);
        g_OVMetabase.Clear();
    }
}

TEST_P(OVMetabaseTest, AMissingDataSourceFailsAnUnattendedLoadWithAMessage) {
    StoreDSN("OVNoSuchDataSource");
    for (const bool bQuiet : {true, false}) {
        SCOPED_TRACE(bQuiet ? "quiet" : "without a display");
        g_bQuietMode = bQuiet;
        EXPECT_FALSE(g_OVMetabase.LoadData());
        EXPECT_FALSE(g_OVMetabase.IsOpened());
        EXPECT_NE(m_reports.Log().find("Cannot open database from the data source 'ODBC;DSN=OVNoSuchDataSource'"),
                  std::string::npos)
            << m_reports.Log();
        g_OVMetabase.Clear();
    }
    EXPECT_EQ(StoredDSN(), "OVNoSuchDataSource");
}

TEST_P(OVMetabaseTest, ADeclinedQuestionLeavesTheStoredDataSourceAsItWas) {
    StoreDSN("OVNoSuchDataSource;PWD=secret");
    CAnsweringUser user(m_reports);
    user.m_nAnswer = IDNO;
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    ASSERT_EQ(user.m_questions.size(), 1u);
    EXPECT_EQ(user.m_questions[0], "Analyzed data DSN 'OVNoSuchDataSource;PWD=***' cannot be found! Do you want to "
                                   "select an ODBC DSN manually?");
    EXPECT_TRUE(AnalysedDataUnavailable);
    EXPECT_TRUE(g_OVMetabase.IsOpened());
    EXPECT_EQ(StoredDSN(), "OVNoSuchDataSource;PWD=secret");
}

TEST_P(OVMetabaseTest, AChosenDataSourceIsOpenedAndStored) {
    StoreDSN("OVNoSuchDataSource");
    CAnsweringUser user(m_reports);
    user.m_strChoice = kDataSource;
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_EQ(user.m_questions.size(), 1u);
    EXPECT_NE(std::find(user.m_offered.begin(), user.m_offered.end(), kDataSource), user.m_offered.end());
    EXPECT_TRUE(GetDataMiningDatabase().IsConnected());
    EXPECT_FALSE(AnalysedDataUnavailable);
    EXPECT_EQ(StoredDSN(), kDataSource);
}

// An open of the analysed data that the user broke off found nothing missing: the load fails as broken, without a
// question for another data source, and the link stays.
TEST_P(OVMetabaseTest, AnOpenOfTheAnalysedDataBrokenOffAsksForNothing) {
    StoreDSN(kDataSource);
    CAnsweringUser user(m_reports);
    user.m_nAnswer = IDNO;
    {
        BreakInConnect progress({kDataSource});
        EXPECT_FALSE(g_OVMetabase.LoadData());
        progress.CallerReturned();
        EXPECT_TRUE(progress.WasHeldAtReturn());
    }
    EXPECT_EQ(user.m_questions.size(), 0u);
    EXPECT_FALSE(AnalysedDataUnavailable);
    EXPECT_EQ(StoredDSN(), kDataSource);
}

TEST_P(OVMetabaseTest, AMetabaseOpenedByItsDataSourceNameIsRememberedWithoutItsPassword) {
    if (IsPostgreSql()) {
        return; // the data source of the embedded store is enough to show it
    }
    StoreDSN("");
    CDBMetabase& metabase = GetMainMetabase();
    metabase.DBDone();
    OdbcDiagnostics error;
    ASSERT_TRUE(WriteUserDataSource("OVModelTestMeta", "SQLite3", {{"Database", m_folder.Path("meta.db")}}, error));
    metabase.SetUseConnectionString(false);
    metabase.SetConnect("OVModelTestMeta;PWD=secret");
    ASSERT_TRUE(metabase.DBInit()) << m_reports.Log();
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_EQ(m_settings.m_recentItems, std::vector<std::string>{"RecentDSN:OVModelTestMeta;PWD=***"});
}

TEST_P(OVMetabaseTest, ResultsReloadKeepsTheRestOfTheModel) {
    StoreDSN("");
    g_LoadOptions.LoadMain = true;
    g_LoadOptions.LoadInterpretation = true;
    g_LoadOptions.LoadFTResults = true;
    ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
    EXPECT_TRUE(g_OVMetabase.IsPartLoaded(MetabaseGroup::FTResults));
    EXPECT_FALSE(g_OVMetabase.IsPartLoaded(MetabaseGroup::KLResults));
    g_OVMetabase.UnloadResults();
    EXPECT_FALSE(g_OVMetabase.IsPartLoaded(MetabaseGroup::FTResults));
    EXPECT_TRUE(g_OVMetabase.IsPartLoaded(MetabaseGroup::Main));
    ASSERT_TRUE(g_OVMetabase.LoadDataResults()) << m_reports.Log();
    EXPECT_TRUE(g_OVMetabase.IsPartLoaded(MetabaseGroup::FTResults));
    EXPECT_TRUE(g_OVMetabase.IsOpened());
}

// Every model object as one line, family after family in array order, with what it refers to.
std::string DumpModel() {
    std::string dump;
    for (int i = 0; i < g_OVMetabase.GetUserGroups().GetSize(); ++i) {
        const COVUserGroup& group = *g_OVMetabase.GetUserGroups().GetAt(i);
        dump += "group " + std::to_string(group.GetID()) + " " + group.GetName() + "\n";
    }
    for (int i = 0; i < g_OVMetabase.GetUsers().GetSize(); ++i) {
        const COVUser& user = *g_OVMetabase.GetUsers().GetAt(i);
        dump += "user " + std::to_string(user.GetID()) + " " + user.GetName() + " in " +
                (user.GetGroup() != nullptr ? user.GetGroup()->GetName() : "-") + "\n";
    }
    for (int i = 0; i < g_OVMetabase.GetDataTables().GetSize(); ++i) {
        COVDataTable& table = *g_OVMetabase.GetDataTables().GetAt(i);
        dump += "table " + std::to_string(table.GetID()) + " " + table.GetName() + ":";
        for (int j = 0; j < table.GetColumns().GetSize(); ++j) {
            dump += " " + std::to_string(table.GetColumns().GetAt(j)->GetID()) + " " +
                    table.GetColumns().GetAt(j)->GetName();
        }
        dump += "\n";
    }
    for (int i = 0; i < g_OVMetabase.GetRelationships().GetSize(); ++i) {
        const COVRelationship& relationship = *g_OVMetabase.GetRelationships().GetAt(i);
        dump += "relationship " + std::to_string(relationship.GetID()) + " " + relationship.GetText() + " " +
                relationship.GetCondition() + "\n";
    }
    return dump;
}

// The persisted attributes of the main metabase with their column and categories, one line each.
std::string DescribeAttributes() {
    std::string text;
    const CSortDBAttributeArray& attributes = *GetMainMetabase().GetTable<CSortDBAttributeArray>();
    for (int i = 0; i < attributes.GetSize(); ++i) {
        const CDBAttribute& attribute = *attributes.GetAt(i);
        text += attribute.m_strName + " of " +
                (attribute.m_pDataColumn != nullptr ? std::to_string(attribute.m_pDataColumn->GetID()) : "-") + ":";
        for (int j = 0; j < attribute.m_categories.GetSize(); ++j) {
            const CDBCategory& category = *attribute.m_categories.GetAt(j);
            text += " " + category.m_strName;
            for (int k = 0; k < category.m_enumValues.GetSize(); ++k) {
                text += " {" + std::to_string(category.m_enumValues.GetAt(k)->m_pValue->m_nValueLong) + "}";
            }
            for (int k = 0; k < category.m_intervals.GetSize(); ++k) {
                const CDBInterval& interval = *category.m_intervals.GetAt(k);
                text += " [" + std::to_string(interval.m_pFromValue->m_nValueLong) + ";" +
                        std::to_string(interval.m_pToValue->m_nValueLong) + "]";
            }
        }
        text += "\n";
    }
    return text;
}

TEST_P(OVMetabaseTest, DataTablesAndARelationshipLoadSaveAChangeAndReloadEqual) {
    StoreCustomersAndOrders();
    EXPECT_TRUE(g_OVMetabase.IsPartLoaded(MetabaseGroup::Source));
    ASSERT_EQ(g_OVMetabase.GetDataTables().GetSize(), 2);
    ASSERT_EQ(g_OVMetabase.GetRelationships().GetSize(), 1);
    EXPECT_EQ(g_OVMetabase.GetRelationships().GetAt(0)->GetText(), "Customers -- Orders");

    // A rename stored through the model; the relationship's text follows the table's new name.
    COVDataTable* pTable = g_OVMetabase.GetDataTables().GetAt(1);
    ASSERT_TRUE(pTable->Rename("Purchases"));
    ASSERT_TRUE(pTable->Update()) << m_reports.Log();
    const std::string strChanged = DumpModel();
    EXPECT_NE(strChanged.find("relationship 1 Customers -- Purchases"), std::string::npos) << strChanged;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(DumpModel(), strChanged);
    EXPECT_EQ(DescribeAttributes(), "Age of 2: young {18} {19} adult [20;65]\n");

    // Without the source data only the accounts are built.
    g_LoadOptions.LoadSource = false;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetDataTables().GetSize(), 0);
    EXPECT_EQ(g_OVMetabase.GetRelationships().GetSize(), 0);
    EXPECT_EQ(g_OVMetabase.GetUsers().GetSize(), 3);
    EXPECT_FALSE(g_OVMetabase.IsPartLoaded(MetabaseGroup::Source));
}

TEST_P(OVMetabaseTest, ClearFreesEveryModelObject) {
    StoreCustomersAndOrders();

    static int nDestroyed = 0;
    nDestroyed = 0;
    ObjectDestroyedHook = [](CDBWrap*) { ++nDestroyed; };
    g_OVMetabase.Clear();
    ObjectDestroyedHook = nullptr;
    // The default group, three accounts, two tables with three columns, a relationship and its link; the root
    // attribute group, the attribute, its two categories, their two values and the interval with its borders.
    EXPECT_EQ(nDestroyed, 20);
    EXPECT_EQ(g_OVMetabase.GetUserGroups().GetSize() + g_OVMetabase.GetUsers().GetSize() +
                  g_OVMetabase.GetDataTables().GetSize() + g_OVMetabase.GetRelationships().GetSize(),
              0);
    EXPECT_FALSE(g_OVMetabase.IsOpened());
    EXPECT_FALSE(g_OVMetabase.IsPartLoaded(MetabaseGroup::Source));
    // Clearing an empty model does nothing.
    g_OVMetabase.Clear();
    EXPECT_FALSE(g_OVMetabase.IsOpened());
}

OV_METABASE_STORES(OVMetabaseTest);

} // namespace
