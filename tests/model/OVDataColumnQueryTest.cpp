#include "model/OVDataColumnQuery.h"

#include "model/OVValue.h"
#include "persist/data/DBDataColumn.h"
#include "tests/model/AnalysedDataStore.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// People keyed by ID, with a fifth person whose nick reads like SQL: a parameter pasted into the query's text
// would change what the query counts.
class OVDataColumnQueryTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Write("INSERT INTO People (ID, Nick, Age) VALUES (5, 'x'' OR ''1''=''1', 50)");
        KeyPeopleByID();
    }

    // A new column of the query, stored, with its statistics computed.
    COVDataColumnQuery* NewQuery(const std::string& strQuery, const std::string& strName = "Query") {
        auto* pColumn = new COVDataColumnQuery(Table("People"), strName);
        pColumn->SetSQLQuery(strQuery, COVValue::SubTypeInteger, false, true);
        EXPECT_TRUE(pColumn->Insert()) << m_reports.Log();
        return pColumn;
    }

    // The first field of the query run by hand on the analysed data, "NULL" for none.
    std::string RunByHand(const std::string& sql) {
        OdbcStatement statement(m_writer.GetConnection());
        EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
        std::optional<std::int64_t> value;
        if (statement.fetch() == OdbcFetch::Row) {
            statement.getLong(1, value);
        }
        return value ? std::to_string(*value) : "NULL";
    }
};

TEST_P(OVDataColumnQueryTest, GivesWhatTheQueryRunByHandGivesForEachRow) {
    COVDataColumnQuery* pColumn = NewQuery("SELECT SUM(Amount) + @ID FROM Orders WHERE PersonID = @id");
    std::vector<std::string> byHand;
    for (int nID = 1; nID <= 5; ++nID) {
        const std::string strID = std::to_string(nID);
        byHand.push_back(RunByHand("SELECT SUM(Amount) + " + strID + " FROM Orders WHERE PersonID = " + strID));
    }
    EXPECT_EQ(ValueTexts(*pColumn), byHand);
    EXPECT_EQ(byHand[2], "15");

    // One column named twice is one parameter with two places.
    std::string strPrepared;
    std::vector<COVDataColumn*> parameters;
    std::vector<int> placeholders;
    ASSERT_TRUE(pColumn->ParseQueryParameters(strPrepared, parameters, placeholders));
    EXPECT_EQ(strPrepared, "SELECT SUM(Amount) + ? FROM Orders WHERE PersonID = ?");
    EXPECT_EQ(parameters.size(), 1u);
    EXPECT_EQ(placeholders, (std::vector<int>{0, 0}));
}

TEST_P(OVDataColumnQueryTest, BindsTextParametersAndRunsEachDistinctSetOnce) {
    // Rows: a, bo, bo, NULL, the SQL-like nick. Equal parameters are served from the cache.
    COVDataColumnQuery* pColumn = NewQuery("SELECT COUNT(*) FROM People WHERE Nick = @Nick");
    EXPECT_EQ(ValueTexts(*pColumn), (std::vector<std::string>{"1", "2", "2", "0", "1"}));
    ASSERT_TRUE(pColumn->BeginReadValues());
    auto pValue = std::unique_ptr<COVValue>(COVValue::CreateValue(pColumn->GetRecord()->m_pValueSubType));
    for (int nRow = 0; nRow < 5; ++nRow) {
        ASSERT_TRUE(pColumn->ReadValue(*pValue, nRow));
    }
    EXPECT_EQ(pColumn->GetInnerRunCount(), 4);
    pColumn->EndReadValues();

    // With NULLs handled, a NULL parameter gives NULL without running the query.
    pColumn->SetSQLQuery("SELECT COUNT(*) FROM People WHERE Nick = @Nick", COVValue::SubTypeInteger, true, true);
    EXPECT_EQ(ValueTexts(*pColumn), (std::vector<std::string>{"1", "2", "2", "NULL", "1"}));
}

TEST_P(OVDataColumnQueryTest, WithoutParametersRunsOnceAndInitialises) {
    COVDataColumnQuery* pColumn = NewQuery("SELECT MAX(Amount) FROM Orders");
    ASSERT_TRUE(pColumn->BeginReadValues());
    auto pValue = std::unique_ptr<COVValue>(COVValue::CreateValue(pColumn->GetRecord()->m_pValueSubType));
    // Rows are read strictly in order.
    EXPECT_FALSE(pColumn->ReadValue(*pValue, 1));
    EXPECT_NE(m_reports.Log().find("Read value item sequence mismatch for derived column 'Query' (1)!"),
              std::string::npos);
    for (int nRow = 0; nRow < 5; ++nRow) {
        ASSERT_TRUE(pColumn->ReadValue(*pValue, nRow));
        EXPECT_EQ(pValue->GetText(), "9");
    }
    EXPECT_FALSE(pColumn->ReadValue(*pValue, 5));
    EXPECT_EQ(pColumn->GetInnerRunCount(), 1);
    pColumn->EndReadValues();

    ASSERT_TRUE(Table("People")->Init(true, false)) << m_reports.Log();
    EXPECT_DOUBLE_EQ(pColumn->GetValueAvg(), 9);
    EXPECT_TRUE(pColumn->IsReady());
}

TEST_P(OVDataColumnQueryTest, RefusesUnknownColumnsAndSecondStatements) {
    const struct {
        const char* pszQuery;
        const char* pszMessage;
    } cases[] = {
        {"SELECT @Missing", "Unknown database column name 'Missing' in parameters of query!"},
        {"SELECT 1; DELETE FROM People", "is refused: it is not one SQL statement"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pszQuery);
        COVDataColumnQuery* pColumn = NewQuery(testCase.pszQuery, testCase.pszQuery);
        EXPECT_FALSE(pColumn->IsReady());
        EXPECT_FALSE(pColumn->BeginReadValues());
        EXPECT_NE(m_reports.Log().find(testCase.pszMessage), std::string::npos) << m_reports.Log();
    }
}

// A copy is stored beside the column, under its name and with its query, and reads the same values, also after
// reopening; a field of the database is not copied, and a copy that cannot be stored leaves nothing behind.
TEST_P(OVDataColumnQueryTest, ACloneIsAStoredCopyThatReadsTheSameValues) {
    const std::string strQuery = "SELECT SUM(Amount) FROM Orders WHERE PersonID = @ID";
    COVDataColumnQuery* pColumn = NewQuery(strQuery);
    const long nSource = pColumn->GetID();
    const std::vector<std::string> values = ValueTexts(*pColumn);
    EXPECT_EQ(values, (std::vector<std::string>{"9", "NULL", "12", "NULL", "NULL"}));
    COVDataColumn* pClone = pColumn->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const long nClone = pClone->GetID();
    EXPECT_NE(nClone, nSource);
    EXPECT_TRUE(pClone->IsQuery());
    EXPECT_TRUE(pClone->IsValid());
    EXPECT_EQ(pClone->GetName(), "Query");
    EXPECT_EQ(ValueTexts(*pClone), values);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const long nID : {nSource, nClone}) {
        auto* pLoaded = static_cast<COVDataColumn*>(Table("People")->GetColumns().FindID(static_cast<int>(nID)));
        ASSERT_NE(pLoaded, nullptr) << nID;
        EXPECT_TRUE(pLoaded->IsQuery());
        EXPECT_EQ(pLoaded->GetDefinition(), strQuery);
        EXPECT_EQ(ValueTexts(*pLoaded), values);
    }

    EXPECT_EQ(Column("People", "Age")->Clone(), nullptr);
    const int nColumns = Table("People")->GetColumns().GetSize();
    Run(GetMainMetabase(), "ALTER TABLE tmAttribute RENAME TO tmAttributeAway");
    EXPECT_EQ(static_cast<COVDataColumn*>(Table("People")->GetColumns().FindID(static_cast<int>(nSource)))->Clone(),
              nullptr);
    Run(GetMainMetabase(), "ALTER TABLE tmAttributeAway RENAME TO tmAttribute");
    EXPECT_EQ(Table("People")->GetColumns().GetSize(), nColumns);
    EXPECT_EQ(Count(GetMainMetabase(), "tmAttribute", "Name = 'Query'"), 2);
}

OV_METABASE_STORES(OVDataColumnQueryTest);

} // namespace
