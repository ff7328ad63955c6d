#include "persist/upgrade/SchemaUpgrade.h"

#include "persist/DBParams.h"
#include "persist/DBValue.h"
#include "tests/persist/MetabaseStore.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DataFixesTest : public MetabaseStoreTest {
protected:
    void TearDown() override {
        if (m_pMetabase != nullptr)
            m_pMetabase->DBDone();
        MetabaseStoreTest::TearDown();
    }

    // Stores the rows, opens the metabase with every group loaded and runs the fix of the key alone on it.
    void RunFix(long nKey, const std::vector<std::string>& rows) {
        {
            CDBMetabase store;
            Open(store);
            for (const std::string& sql : rows)
                Run(store, sql);
            ASSERT_TRUE(store.GetParams().DBLoadTable());
            // The upgrade of the last version changes nothing that the rows hold, and loads every group.
            ASSERT_TRUE(store.GetParams().SetVersionDB(kMetabaseSchemaVersion - 1));
            store.DBDone();
        }
        m_pMetabase = std::make_unique<CDBMetabase>();
        Open(*m_pMetabase);
        CurrentMetabaseScope current(m_pMetabase.get());
        ASSERT_TRUE(m_pMetabase->DBLoadData()) << m_reports.Log();
        const auto& fixes = GetUpgradeProgram().fixes;
        const auto pFix = std::find_if(fixes.begin(), fixes.end(), [&](const DataFix& fix) { return fix.key == nKey; });
        ASSERT_NE(pFix, fixes.end());
        ASSERT_TRUE(m_pMetabase->GetParams().SetVersionDB(nKey));
        RunDataFixes(*m_pMetabase, UpgradeProgram{{}, {&*pFix, 1}, 0});
    }

    long Value(const std::string& column, const std::string& table, const std::string& condition) {
        long nValue = -999;
        m_pMetabase->SelectValue(&nValue, kDBKindInteger, column, table, condition, "");
        return nValue;
    }

    std::unique_ptr<CDBMetabase> m_pMetabase;
};

const std::string kTask1 = "INSERT INTO taTask (TaskID, Name, DBObjectValid) VALUES (1, 'One', 1)";
const std::string kTask2 = "INSERT INTO taTask (TaskID, Name, DBObjectValid) VALUES (2, 'Two', 1)";

} // namespace

// Relative bounds become per cents truncated toward zero; a bound of 0 stays, a range with a closing bound of
// zero or more keeps its values.
TEST_P(DataFixesTest, RelativeRangesOfContingencyQuantifiersBecomePerCents) {
    RunFix(101, {kTask1, "INSERT INTO taTaskKL (TaskKLID, TaskID) VALUES (1, 1)",
                 "INSERT INTO tdKLQuantifier (KLQuantifierID, TaskID, FromRow, ToRow, FromCol, ToCol) VALUES "
                 "(1, 1, -4, -2, 1, 5)",
                 "INSERT INTO tdKLQuantifier (KLQuantifierID, TaskID, FromRow, ToRow, FromCol, ToCol) VALUES "
                 "(2, 1, 0, -3, 0, -1)",
                 "INSERT INTO taTaskDC (TaskDCID, TaskID) VALUES (1, 1)",
                 "INSERT INTO tdDCQuantifier (DCQuantifierID, TaskID, FromCol, ToCol) VALUES (1, 1, -5, -2)"});
    EXPECT_EQ(Count(*m_pMetabase, "tdKLQuantifier", "KLQuantifierID = 1 AND FromRow = -25 AND ToRow = -50"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdKLQuantifier", "KLQuantifierID = 1 AND FromCol = 1 AND ToCol = 5"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdKLQuantifier", "KLQuantifierID = 2 AND FromRow = 0 AND ToRow = -33"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdKLQuantifier", "KLQuantifierID = 2 AND FromCol = 0 AND ToCol = -100"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdDCQuantifier", "DCQuantifierID = 1 AND FromCol = -20 AND ToCol = -50"), 1);
}

// The part after the last full stop names the date part in any letter case; a name that matches nothing keeps
// "not set". The data table is initialised anew.
TEST_P(DataFixesTest, DatePartColumnsTakeTheirPartFromTheirNames) {
    RunFix(113, {"INSERT INTO tmMatrix (MatrixID, Name, Initialised) VALUES (1, 'Loans', 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID) VALUES (10, 1, 'Born', 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID) VALUES (11, 1, 'Paid', 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID, DatePartSubTypeID) "
                 "VALUES (1, 1, 'Born.WeekOfYEAR', 4, 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID, DatePartSubTypeID) "
                 "VALUES (2, 1, 'Paid.month', 4, 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID, DatePartSubTypeID) "
                 "VALUES (3, 1, 'Born.Era', 4, 1)",
                 "INSERT INTO tmAttribute (AttributeID, MatrixID, Name, AttributeSubTypeID, DatePartSubTypeID) "
                 "VALUES (4, 1, 'Paid.Day', 1, 1)"});
    EXPECT_EQ(Value("DatePartSubTypeID", "tmAttribute", "AttributeID = 1"), 10);
    EXPECT_EQ(Value("DatePartSubTypeID", "tmAttribute", "AttributeID = 2"), 3);
    EXPECT_EQ(Value("DatePartSubTypeID", "tmAttribute", "AttributeID = 3"), 1);
    EXPECT_EQ(Value("DatePartSubTypeID", "tmAttribute", "AttributeID = 4"), 1) << "not a date-part column";
    EXPECT_EQ(Value("Initialised", "tmMatrix", "MatrixID = 1"), 0);
}

// Two matching tabs side by side both go: the walk does not skip the one that takes the place of the first.
TEST_P(DataFixesTest, FormerWorkspaceTabsAreDeleted) {
    const auto tab = [](int nID, int nWinType, int nObjectID) {
        return "INSERT INTO tpWintab (WintabID, Name, WinType, DBObjectID) VALUES (" + std::to_string(nID) + ", 'Tab', " +
               std::to_string(nWinType) + ", " + std::to_string(nObjectID) + ")";
    };
    RunFix(111, {tab(11, 80501, 0), tab(12, 80502, 0), tab(13, 80502, 0), tab(14, 40100, 570), tab(15, 40100, 571)});
    EXPECT_EQ(Count(*m_pMetabase, "tpWintab", "WintabID IN (11, 15)"), 2);
    EXPECT_EQ(Count(*m_pMetabase, "tpWintab", "WintabID IN (12, 13, 14)"), 0);
}

// Every task gets the condition's bag; one with 4ft or RI4vi settings the antecedent and succedent, one with
// set-difference settings the two sets, in this order.
TEST_P(DataFixesTest, TasksGetTheCedentBagsOfTheirProcedures) {
    RunFix(33, {kTask1, kTask2, "INSERT INTO taTaskCF (TaskCFID, TaskID) VALUES (1, 1)",
                "INSERT INTO taTaskDF (TaskDFID, TaskID) VALUES (1, 2)"});
    EXPECT_EQ(Count(*m_pMetabase, "tdFTCedentBagD", "TaskID = 1"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdFTCedentBagD", "TaskID = 1 AND CedentTypeID = 4"), 1);
    std::vector<long> ids;
    for (long nType : {4, 2, 3, 5, 6})
        ids.push_back(Value("FTCedentBagDID", "tdFTCedentBagD", "TaskID = 2 AND CedentTypeID = " + std::to_string(nType)));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && ids.front() > 0) << ::testing::PrintToString(ids);
    EXPECT_EQ(Count(*m_pMetabase, "tdFTCedentBagD", "TaskID = 2 AND MinLen = 1"), 2);
    EXPECT_EQ(Count(*m_pMetabase, "tdFTCedentBagD", "MaxLen = 5"), 6);
}

// A literal whose attribute lies in another data table moves to the attribute of that name in its task's table;
// a stored coefficient moves to the category at the same position, the last one when the list is shorter.
TEST_P(DataFixesTest, FTLiteralsMoveToTheAttributesOfTheirTaskDataTable) {
    std::vector<std::string> rows = {
        "INSERT INTO tmMatrix (MatrixID, Name) VALUES (1, 'Old')",
        "INSERT INTO tmMatrix (MatrixID, Name) VALUES (2, 'New')",
        "INSERT INTO tmAttribute (AttributeID, MatrixID, Name) VALUES (1, 1, 'Rate')",
        "INSERT INTO tmAttribute (AttributeID, MatrixID, Name) VALUES (2, 2, 'Rate')",
        "INSERT INTO tmQuantity (QuantityID, AttributeID, Name, ParentGroupID) VALUES (1, 1, 'Rate', 1)",
        "INSERT INTO tmQuantity (QuantityID, AttributeID, Name, ParentGroupID) VALUES (2, 2, 'RATE', 1)",
        "INSERT INTO taTask (TaskID, Name, DBObjectValid, MatrixID) VALUES (1, 'One', 1, 2)",
        "INSERT INTO taTaskFT (TaskFTID, TaskID) VALUES (1, 1)",
        "INSERT INTO tdCedentD (CedentDID, TaskID, CedentTypeID, Name) VALUES (1, 1, 2, 'A')",
        "INSERT INTO tdLiteralD (LiteralDID, CedentDID, QuantityID) VALUES (1, 1, 1)",
        "INSERT INTO tiHypothesis (HypothesisID, TaskID, DBObjectValid) VALUES (1, 1, 1)",
        "INSERT INTO tiLiteralI (LiteralIID, HypothesisID, LiteralDID, TaskID) VALUES (1, 1, 1, 1)",
        "INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) VALUES (1, 1, 7, 1)",
    };
    // Seven categories of the old attribute (IDs 1 to 7), five of the new one (IDs 11 to 15).
    for (int i = 1; i <= 7; ++i)
        rows.push_back("INSERT INTO tmCategory (CategoryID, QuantityID, Name, Ord) VALUES (" + std::to_string(i) +
                       ", 1, 'c" + std::to_string(i) + "', " + std::to_string(i) + ")");
    for (int i = 1; i <= 5; ++i)
        rows.push_back("INSERT INTO tmCategory (CategoryID, QuantityID, Name, Ord) VALUES (" + std::to_string(10 + i) +
                       ", 2, 'c" + std::to_string(i) + "', " + std::to_string(i) + ")");
    RunFix(151, rows);
    EXPECT_EQ(Value("QuantityID", "tdLiteralD", "LiteralDID = 1"), 2);
    EXPECT_EQ(Value("CategoryID", "tiCoefficient", "CoefficientID = 1"), 15);
}

OV_METABASE_STORES(DataFixesTest);
