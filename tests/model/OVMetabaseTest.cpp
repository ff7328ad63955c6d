#include "model/OVMetabase.h"

#include "base/QuietMode.h"
#include "persist/DBDataMiningDatabase.h"
#include "platform/odbc/OdbcInstaller.h"
#include "tests/base/TestSharedSettings.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/support/ScopedOdbcIni.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The metabase of the store, loaded into the model; the analysed data are an SQLite file behind a user data
// source of the test's own. A question is answered and a data source chosen as the test says, as if by a user.
class OVMetabaseTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        AnalysedDataUnavailable = false;
        g_bQuietMode = false;
        OdbcDiagnostics error;
        ASSERT_TRUE(WriteUserDataSource(kDataSource, "SQLite3", {{"Database", m_folder.Path("data.db")}}, error))
            << error.text;
        Open(GetMainMetabase());
    }
    void TearDown() override {
        g_OVMetabase.Clear();
        g_OVMetabase.CloseDatabases();
        GetDataMiningDatabase().SetConnect(std::string());
        GetDataMiningDatabase().SetUseConnectionString(false);
        AnalysedDataUnavailable = false;
        g_bQuietMode = false;
        MetabaseStoreTest::TearDown();
    }

    // Stores the analysed-data source in the metabase's parameters, as another program would have.
    void StoreDSN(const std::string& strDSN) {
        CDBMetabase& metabase = GetMainMetabase();
        ASSERT_TRUE(metabase.GetParams().DBLoadTable());
        ASSERT_TRUE(metabase.GetParams().SetDSN(strDSN));
        metabase.UnloadData();
    }
    std::string StoredDSN() {
        std::string strValue;
        GetMainMetabase().SelectValue(&strValue, kDBKindText, "strValue", "tpParamsDB", "Name = 'DSN'", "");
        return strValue;
    }

    static constexpr const char* kDataSource = "OVModelTestData";
    TestSharedSettings m_settings;
    ScopedOdbcIni m_odbcIni{m_folder.Path("odbc.ini")};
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

TEST_P(OVMetabaseTest, AFileDataSourceIsUsedAsAConnectionString) {
    const std::string strText = "FILEDSN=" + m_folder.Path("missing.dsn");
    StoreDSN(strText);
    g_bQuietMode = true;
    EXPECT_FALSE(g_OVMetabase.LoadData());
    EXPECT_TRUE(GetDataMiningDatabase().UsesConnectionString());
    EXPECT_EQ(GetDataMiningDatabase().GetConnectionString(), strText);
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

OV_METABASE_STORES(OVMetabaseTest);

} // namespace
