#include "model/DataFiltr.h"

#include "persist/codes/CodeTableLookups.h"
#include "tests/model/TaskModel.h"

namespace {

// The filter takes its testing type from the code tables of the open metabase.
class DataFiltrTest : public TaskModelTest {};

// The defaults differ from those of the ETree task's own testing parameters (66 percent); the cards it holds go
// back to the pool with it (the sanitizer sees any that do not).
TEST_P(DataFiltrTest, StartsWithItsDefaultsAndGivesItsCardsBack) {
    auto* pFilter = new CDataFiltr;
    EXPECT_EQ(pFilter->GetTestingType(), FindDBTestingType(1));
    ASSERT_NE(pFilter->GetTestingType(), nullptr);
    EXPECT_EQ(pFilter->GetFoldCount(), 10);
    EXPECT_EQ(pFilter->GetSplitPercentage(), 34);
    EXPECT_EQ(pFilter->GetCurrentIndex(), -1);
    EXPECT_EQ(pFilter->GetFirstCard(), nullptr);
    EXPECT_TRUE(pFilter->GetCards().IsEmpty());
    pFilter->SetCards(CKartaVlastnosti::Create(100, false), CKartaVlastnosti::Create(100, true));
    pFilter->GetCards().Add(CKartaVlastnosti::Create(100, false));
    delete pFilter;
}

OV_METABASE_STORES(DataFiltrTest);

} // namespace
