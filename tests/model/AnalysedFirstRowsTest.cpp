#include "model/AnalysedFirstRows.h"

#include "persist/DBValue.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/model/AnalysedDataStore.h"

#include <string>
#include <vector>

namespace {

class AnalysedFirstRowsTest : public AnalysedDataStoreTest {};

// More statements than the machine has connections beside the shared one, so that each reader takes several;
// one of them fails. Every row is the one of its own statement, side by side or one after another.
TEST_P(AnalysedFirstRowsTest, EachStatementGivesItsOwnRowWhateverReadsIt) {
    std::vector<SAnalysedStatement> statements;
    for (int i = 0; i < 24; ++i) {
        statements.push_back({"SELECT COUNT(*) + " + std::to_string(i) + ", MAX(Age) FROM People WHERE ID <= " +
                                  std::to_string(i % 5),
                              {kDBKindInteger, kDBKindInteger}});
    }
    statements[7].strSQL = "SELECT Missing FROM People";
    // Ages by ID: 1 NULL, 2 20, 3 30, 4 40.
    const long maxAges[] = {0, 0, 20, 30, 40};
    for (const bool bSideBySide : {true, false}) {
        SCOPED_TRACE(bSideBySide ? "side by side" : "one after another");
        const std::vector<SAnalysedFirstRow> rows = ReadFirstRows(statements, bSideBySide);
        ASSERT_EQ(rows.size(), statements.size());
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            const SAnalysedFirstRow& row = rows[static_cast<std::size_t>(i)];
            if (i == 7) {
                EXPECT_FALSE(row.bRead);
                EXPECT_FALSE(row.strError.empty());
                continue;
            }
            ASSERT_TRUE(row.bRead) << row.strError;
            ASSERT_EQ(row.fields.size(), 2U);
            EXPECT_EQ(row.fields[0].longValue, i % 5 + i);
            if (i % 5 < 2) {
                EXPECT_EQ(row.fields[1].type, DBVariantType::Null);
            } else {
                EXPECT_EQ(row.fields[1].longValue, maxAges[i % 5]);
            }
        }
    }
}

// A statement beside the shared one reads as the shared one does: nothing written through it is kept.
TEST_P(AnalysedFirstRowsTest, ASideConnectionIsReadOnly) {
    std::unique_ptr<SAnalysedSideConnection> pSide = GetDataMiningDatabase().OpenSideConnection();
    ASSERT_NE(pSide, nullptr) << m_reports.Log();
    EXPECT_TRUE(pSide->pStatement->executeDirect("SELECT COUNT(*) FROM People"));
    pSide->pStatement->closeCursor();
    EXPECT_FALSE(pSide->pStatement->executeDirect("DELETE FROM People"));
    pSide.reset();
    const std::vector<SAnalysedFirstRow> rows = ReadFirstRows({{"SELECT COUNT(*) FROM People", {kDBKindInteger}}}, true);
    ASSERT_TRUE(rows.at(0).bRead) << rows.at(0).strError;
    EXPECT_EQ(rows.at(0).fields.at(0).longValue, 4);

    GetDataMiningDatabase().Disconnect();
    EXPECT_EQ(GetDataMiningDatabase().OpenSideConnection(), nullptr);
    const std::vector<SAnalysedFirstRow> unconnected = ReadFirstRows({{"SELECT 1", {kDBKindInteger}}}, true);
    EXPECT_FALSE(unconnected.at(0).bRead);
    EXPECT_FALSE(unconnected.at(0).strError.empty());
}

OV_METABASE_STORES(AnalysedFirstRowsTest);

} // namespace
