#pragma once

#include "base/Numbers.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DBDataMiningDatabase.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "tests/model/ModelStore.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/PostgresTestServer.h"

#include <string>
#include <vector>

// The store's metabase with analysed data of the same kind: an SQLite file on the embedded store, the test's own
// schema of the server on PostgreSQL, each behind a user data source that the metabase names. The data are
// written through a connection of the test's own, as the user's own programs would write them: the program's
// connection to them is read-only.
//
// People, inserted out of key order: a date, texts, integers, doubles, Booleans and NULLs; Orders refer to
// people by PersonID.
class AnalysedDataStoreTest : public ModelStoreTest {
protected:
    void SetUp() override {
        ModelStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        std::string strDSN = kDataSource;
        m_writer.SetUseConnectionString(true);
        if (IsPostgreSql()) {
            const std::string server = PostgresTestConnect();
            std::vector<OdbcAttribute> attributes = PostgresDataSourceAttributes(server);
            attributes.push_back({"ConnSettings", FindConnectionAttribute(m_connect, "ConnSettings").value_or("")});
            // Booleans as Booleans, not as the texts "1" and "0".
            attributes.push_back({"BoolsAsChar", "0"});
            OdbcDiagnostics error;
            ASSERT_TRUE(WriteUserDataSource(kServerDataSource, "PostgreSQL Unicode", attributes, error)) << error.text;
            strDSN = std::string(kServerDataSource) + PostgresLogin(server);
            m_writer.SetConnectionString(m_connect);
        } else {
            m_writer.SetConnectionString(
                *SqliteConnectionString(m_folder.Path("data.db"), SqliteOpen::CreateIfMissing, 2000));
        }
        ASSERT_TRUE(m_writer.DBInit()) << m_reports.Log();
        const std::string strTrue = IsPostgreSql() ? "TRUE" : "1";
        const std::string strFalse = IsPostgreSql() ? "FALSE" : "0";
        const std::string strDouble = IsPostgreSql() ? "DOUBLE PRECISION" : "REAL";
        Write("CREATE TABLE People (ID INTEGER, Nick TEXT, Born DATE, Age INTEGER, Score " + strDouble +
              ", Vip BOOLEAN)");
        Write("INSERT INTO People VALUES (3, 'bo', '2024-01-01', 30, 1.5, " + strTrue + ")");
        Write("INSERT INTO People VALUES (1, 'a', '2023-11-15', NULL, 2.5, " + strFalse + ")");
        Write("INSERT INTO People VALUES (4, NULL, NULL, 40, 0.5, " + strFalse + ")");
        Write("INSERT INTO People VALUES (2, 'bo', '2024-02-03', 20, NULL, " + strTrue + ")");
        Write("CREATE TABLE Orders (ID INTEGER, PersonID INTEGER, Amount INTEGER)");
        Write("INSERT INTO Orders VALUES (10, 3, 5), (11, 3, 7), (12, 1, 9)");
        StoreDSN(strDSN);
        g_LoadOptions.LoadSource = true;
        ASSERT_TRUE(g_OVMetabase.LoadData()) << m_reports.Log();
        ASSERT_TRUE(GetDataMiningDatabase().IsConnected());
    }
    void TearDown() override {
        m_writer.DBDone();
        ModelStoreTest::TearDown();
    }

    void Write(const std::string& sql) { RunStatement(m_writer, sql); }

    // The data tables of the analysed database's tables, with their columns, as the synchronisation makes them.
    void Synchronise() { ASSERT_TRUE(g_OVMetabase.GetDataTables().UpdateDataTableArray()) << m_reports.Log(); }
    COVDataTable* Table(const std::string& strName) {
        return static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName(strName));
    }
    COVDataColumn* Column(const std::string& strTable, const std::string& strColumn) {
        COVDataTable* pTable = Table(strTable);
        return pTable != nullptr ? static_cast<COVDataColumn*>(pTable->GetColumns().FindName(strColumn)) : nullptr;
    }
    // Makes the column the table's primary key, stored, and reloads the model, as a user does before mining.
    void SetKey(const std::string& strTable, const std::string& strColumn) {
        COVDataColumn* pColumn = Column(strTable, strColumn);
        ASSERT_NE(pColumn, nullptr) << strTable << "." << strColumn;
        pColumn->GetRecord()->m_nPrimaryKeyPosition = 0;
        ASSERT_TRUE(pColumn->Update()) << m_reports.Log();
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // The values of the column's rows in key order: "NULL", a number to 9 decimals without trailing zeros, or the
    // text.
    std::vector<std::string> ValueTexts(COVDataColumn& column) {
        CExtObArray values;
        bool bLimit = false;
        EXPECT_TRUE(column.LoadValues(values, false, 0, bLimit)) << m_reports.Log();
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            const auto* pValue = static_cast<const COVValue*>(values.GetAt(i));
            texts.push_back(pValue->IsNull()      ? "NULL"
                            : pValue->IsNumeric() ? FormatDoubleTrim(pValue->GetDouble(), 9)
                                                  : pValue->GetText());
        }
        return texts;
    }

    // People synchronised, initialised and keyed by ID, so that rows 0 .. 3 are the IDs 1 .. 4.
    void KeyPeopleByID() {
        Synchronise();
        ASSERT_TRUE(Table("People")->Init(false)) << m_reports.Log();
        SetKey("People", "ID");
    }

    static constexpr const char* kServerDataSource = "OVModelTestServerData";
    CDBDatabase m_writer;
};
