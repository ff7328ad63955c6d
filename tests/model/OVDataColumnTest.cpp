#include "model/OVDataColumn.h"

#include "model/OVDataColumnDBField.h"
#include "model/OVValue.h"
#include "base/Texts.h"
#include "persist/codes/DBValueSubType.h"
#include "tests/model/AnalysedDataStore.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// People initialised and keyed by ID, so that rows are numbered 0 .. 3 for the IDs 1 .. 4.
class OVDataColumnTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        KeyPeopleByID();
    }
    // The values of the column in row order, as texts.
    std::vector<std::string> Values(const std::string& strColumn) {
        CExtObArray values;
        bool bLimit = false;
        EXPECT_TRUE(Column("People", strColumn)->LoadValues(values, false, 0, bLimit)) << m_reports.Log();
        EXPECT_FALSE(bLimit);
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            texts.push_back(static_cast<COVValue*>(values.GetAt(i))->GetText());
        }
        return texts;
    }
    // "value:frequency" of the distinct values, in the values' order.
    std::vector<std::string> Distinct(const std::string& strColumn) {
        CSortOVValueArray values;
        CLongArray frequencies;
        bool bLimit = false;
        EXPECT_TRUE(Column("People", strColumn)->LoadDistinctValues(values, frequencies, false, 20000, bLimit))
            << m_reports.Log();
        std::vector<std::string> texts;
        for (int i = 0; i < values.GetSize(); ++i) {
            texts.push_back(values.GetAt(i)->GetText() + ":" + std::to_string(frequencies[i]));
        }
        return texts;
    }
    static constexpr const char* kNull = "? - NULL";
};

TEST_P(OVDataColumnTest, ValuesComeInKeyOrderWhateverTheStoredOrder) {
    EXPECT_EQ(Values("ID"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Values("Nick"), (std::vector<std::string>{"a", "bo", "bo", kNull}));
    EXPECT_EQ(Values("Age"), (std::vector<std::string>{kNull, "20", "30", "40"}));
    EXPECT_EQ(Values("Score"), (std::vector<std::string>{"2.5", kNull, "1.5", "0.5"}));
    const std::vector<std::string> vip = Values("Vip");
    ASSERT_EQ(vip.size(), 4u);
    EXPECT_EQ(vip[0], vip[3]) << "both false";
    EXPECT_EQ(vip[1], vip[2]) << "both true";
    EXPECT_NE(vip[0], vip[1]);
    // 2023-11-15 is a Wednesday, 2024-02-03 a Saturday, 2024-01-01 a Monday.
    EXPECT_EQ(Values("Born.DayOfWeek"), (std::vector<std::string>{"3", "6", "1", kNull}));
    EXPECT_EQ(Values("Born.DayOfRange"), (std::vector<std::string>{"1", "81", "48", kNull}));
    EXPECT_EQ(Values("Born.MonthOfRange"), (std::vector<std::string>{"1", "4", "3", kNull}));

    // Stopping at a maximum is no failure.
    CExtObArray values;
    bool bLimit = false;
    ASSERT_TRUE(Column("People", "Age")->LoadValues(values, true, 2, bLimit));
    EXPECT_TRUE(bLimit);
    EXPECT_EQ(values.GetSize(), 2);
}

TEST_P(OVDataColumnTest, DistinctValuesCountTheirRowsNullIncluded) {
    EXPECT_EQ(Distinct("Nick"), (std::vector<std::string>{std::string(kNull) + ":1", "a:1", "bo:2"}));
    EXPECT_EQ(Distinct("Age"), (std::vector<std::string>{std::string(kNull) + ":1", "20:1", "30:1", "40:1"}));
    // A part of a date is computed by the program, from the dates in key order.
    EXPECT_EQ(Distinct("Born.Year"), (std::vector<std::string>{std::string(kNull) + ":1", "2023:1", "2024:2"}));
    EXPECT_EQ(Distinct("Born.Quarter"), (std::vector<std::string>{std::string(kNull) + ":1", "1:2", "4:1"}));

    // The short list for template export is for columns that are not cardinal.
    ASSERT_TRUE(Column("People", "Nick")->LoadColumnInfo());
    EXPECT_EQ(Column("People", "Nick")->GetDistinctList().GetSize(), 3);
    ASSERT_TRUE(Column("People", "Age")->LoadColumnInfo());
    EXPECT_EQ(Column("People", "Age")->GetDistinctList().GetSize(), 0);
}

TEST_P(OVDataColumnTest, TheValueListHoldsRowValuesAndAHistogram) {
    COVDataColumn* pAge = Column("People", "Age");
    ASSERT_TRUE(pAge->PrepareValueList()) << m_reports.Log();
    EXPECT_TRUE(pAge->HasValueList());
    EXPECT_EQ(pAge->GetValueList().GetSize(), 4);
    ASSERT_EQ(pAge->GetRowValues().GetSize(), 4);
    EXPECT_EQ(pAge->GetRowValues()[1], 20);
    EXPECT_EQ(pAge->GetRowValues()[3], 40);
    // 100 bins between 20 and 40: the minimum in the first, the maximum in the last, NULL in none.
    const CLongArray& histogram = pAge->GetHistogram();
    ASSERT_EQ(histogram.GetSize(), 100);
    EXPECT_EQ(histogram[0], 1);
    EXPECT_EQ(histogram[49], 1);
    EXPECT_EQ(histogram[99], 1);
    long nCounted = 0;
    for (int i = 0; i < histogram.GetSize(); ++i) {
        nCounted += histogram[i];
    }
    EXPECT_EQ(nCounted, 3);

    // A text row holds the position of its value in the sorted list: NULL, a, bo.
    COVDataColumn* pNick = Column("People", "Nick");
    ASSERT_TRUE(pNick->EnsureValueList()) << m_reports.Log();
    ASSERT_EQ(pNick->GetRowValues().GetSize(), 4);
    EXPECT_EQ((std::vector<double>{pNick->GetRowValues()[0], pNick->GetRowValues()[1], pNick->GetRowValues()[2],
                                   pNick->GetRowValues()[3]}),
              (std::vector<double>{1, 2, 2, 0}));
    EXPECT_EQ(pNick->GetHistogram().GetSize(), 0) << "no histogram of texts";
    pNick->ClearValues();
    EXPECT_FALSE(pNick->HasValueList());
    EXPECT_EQ(pNick->GetValueList().GetSize(), 0);
}

TEST_P(OVDataColumnTest, NoValuesFromATableWithoutAUniqueKeyOrFromAColumnThatIsNotReady) {
    Write("INSERT INTO People VALUES (4, 'dup', NULL, 50, 1.0, " + std::string(IsPostgreSql() ? "FALSE" : "0") + ")");
    ASSERT_TRUE(Table("People")->Init(true)) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    CExtObArray values;
    bool bLimit = false;
    EXPECT_FALSE(Column("People", "Age")->LoadValues(values, false, 0, bLimit));
    EXPECT_EQ(values.GetSize(), 0);
    EXPECT_NE(ToLowerAscii(m_reports.Log()).find("duplicit values found in the primary key of the matrix 'people'!"),
              std::string::npos)
        << m_reports.Log();
    CSortOVValueArray list;
    CLongArray frequencies;
    EXPECT_FALSE(Column("People", "Nick")->LoadDistinctValues(list, frequencies, false, 100, bLimit));

    Write("DELETE FROM People WHERE Nick = 'dup'");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    Column("People", "Age")->SetReady(false);
    EXPECT_FALSE(Column("People", "Age")->LoadValues(values, false, 0, bLimit));
    EXPECT_NE(ToLowerAscii(m_reports.Log()).find("database column 'age' is not available in the table 'people'!"),
              std::string::npos);
    EXPECT_TRUE(Column("People", "Nick")->LoadValues(values, false, 0, bLimit)) << m_reports.Log();
}

TEST_P(OVDataColumnTest, AnExpressionColumnIsOneStatementOrNothing) {
    auto* pTwice = new COVDataColumnVyraz(Table("People"), "Twice");
    ASSERT_TRUE(pTwice->Insert()) << m_reports.Log();
    EXPECT_EQ(pTwice->GetSQLExpression(), "(0)");
    pTwice->SetFormula("Age*2", ValueSubType::Integer, true);
    EXPECT_TRUE(pTwice->IsReady()) << m_reports.Log();
    EXPECT_EQ(pTwice->GetValueMin(), 40);
    EXPECT_EQ(pTwice->GetValueMax(), 80);
    EXPECT_EQ(Values("Twice"), (std::vector<std::string>{kNull, "40", "60", "80"}));

    pTwice->SetFormula("Age; DELETE FROM People", ValueSubType::Integer, true);
    EXPECT_FALSE(pTwice->IsReady());
    EXPECT_NE(m_reports.Log().find("it is not part of one SQL statement (Age; DELETE FROM People)"),
              std::string::npos)
        << m_reports.Log();
    EXPECT_EQ(CountRows(m_writer, "People"), 4);
}

OV_METABASE_STORES(OVDataColumnTest);

} // namespace
