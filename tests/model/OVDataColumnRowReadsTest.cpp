#include "model/OVDataColumn.h"

#include "kernel/KartaVlastnosti.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"
#include "tests/model/AnalysedDataStore.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A kind of column that computes its values in the program: row r has the value given for it, or none.
class ComputedColumn : public COVDataColumn {
public:
    ComputedColumn(COVDataTable* pTable, std::vector<std::optional<int>> rows)
        : COVDataColumn(pTable, "Computed", KindQuery, COVValue::SubTypeInteger, nullptr, DatePartNotSet),
          m_rows(std::move(rows)) {}

    bool ReadValue(COVValue& value, int nRow) override {
        ++m_nReads;
        if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) {
            return false;
        }
        value.SetDouble(m_rows[static_cast<std::size_t>(nRow)].value_or(0));
        value.SetNull(!m_rows[static_cast<std::size_t>(nRow)].has_value());
        return true;
    }

    int m_nReads = 0;

private:
    std::vector<std::optional<int>> m_rows;
};

// People keyed by ID (4 rows) with a computed column of the values NULL, 5, 7, 5 in row order.
class OVDataColumnRowReadsTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        KeyPeopleByID();
        if (HasFatalFailure()) {
            return;
        }
        m_pColumn = new ComputedColumn(Table("People"), {std::nullopt, 5, 7, 5});
        ASSERT_TRUE(m_pColumn->Insert()) << m_reports.Log();
    }

    ComputedColumn* m_pColumn = nullptr;
};

TEST_P(OVDataColumnRowReadsTest, ReadsRowByRowInKeyOrder) {
    CExtObArray values;
    bool bLimit = false;
    ASSERT_TRUE(m_pColumn->LoadValues(values, false, 0, bLimit));
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_TRUE(static_cast<COVValue*>(values.GetAt(0))->IsNull());
    EXPECT_EQ(static_cast<COVValue*>(values.GetAt(2))->GetText(), "7");
    ASSERT_TRUE(m_pColumn->LoadValues(values, true, 2, bLimit));
    EXPECT_TRUE(bLimit);
    EXPECT_EQ(values.GetSize(), 2);

    // NULL rows count in the average but give no number.
    ASSERT_TRUE(m_pColumn->LoadStatInfo()) << m_reports.Log();
    EXPECT_DOUBLE_EQ(m_pColumn->GetValueMin(), 5);
    EXPECT_DOUBLE_EQ(m_pColumn->GetValueMax(), 7);
    EXPECT_DOUBLE_EQ(m_pColumn->GetValueAvg(), 17.0 / 4);

    CSortOVValueArray list;
    CLongArray frequencies;
    CDoubleArray rowValues;
    CLongArray histogram;
    ASSERT_TRUE(m_pColumn->LoadValueList(true, list, frequencies, false, 20000, bLimit, true, rowValues, true,
                                         histogram, 3));
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(frequencies[1], 2);
    EXPECT_EQ(list.GetAt(1)->GetText(), "5");
    ASSERT_EQ(rowValues.GetSize(), 4);
    EXPECT_DOUBLE_EQ(rowValues[3], 5);
    // 5, 7, 5 between 5 and 7 in 3 bins: 7 falls into the last.
    ASSERT_EQ(histogram.GetSize(), 3);
    EXPECT_EQ(histogram[0], 2);
    EXPECT_EQ(histogram[2], 1);
}

TEST_P(OVDataColumnRowReadsTest, FillsTheCardsOfAnAttributeWithShiftedRows) {
    auto* pAttribute = new COVAttributeColumn(m_pColumn, "Computed", g_OVMetabase.GetAttributeGroups().GetRootGroup());
    ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
    for (const int nValue : {5, 7}) {
        COVCategoryEnum* pCategory = COVCategoryEnum::COVCategoryEnumNew(pAttribute, std::to_string(nValue), -1);
        ASSERT_TRUE(pCategory->Insert());
        ASSERT_TRUE(pCategory->AddValue(new COVValueNum(nValue)));
    }
    pAttribute->GetRecord()->m_nItemShift = 1;
    ASSERT_TRUE(pAttribute->PrepareBitStrings(false)) << m_reports.Log();
    // Card row r takes data row r + 1: 5, 7, 5; the last row has none and no X-category takes it.
    const CKartaVlastnosti* pFive = pAttribute->GetCategories().GetAt(0)->GetKarta();
    EXPECT_EQ(pFive->GetCount(), 2);
    EXPECT_TRUE(pFive->Contains(0) && pFive->Contains(2));
    EXPECT_TRUE(pAttribute->GetCategories().GetAt(1)->GetKarta()->Contains(1));
    // The row before the first shifted one is never read.
    EXPECT_EQ(m_pColumn->m_nReads, 3);
}

OV_METABASE_STORES(OVDataColumnRowReadsTest);

} // namespace
