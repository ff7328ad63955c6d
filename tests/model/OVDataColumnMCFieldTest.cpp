/*
 * Tests columns whose values are items cut out of one text field, from the cutting itself up to
 * mining with the result. One path builds unstored columns directly and asks them for single
 * items, definitions or statistics. The other has the table unpack the field Items into stored
 * columns, reopens the metabase and reads the values back. Columns are looked up anew after a
 * reopening, so the tests carry names or IDs across it, not pointers.
 */
#include "model/OVDataColumnMCField.h"

#include "kernel/KartaVlastnosti.h"
#include "model/MCFieldsDescription.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"
#include "persist/DBValue.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"
#include "tests/model/AnalysedDataStore.h"

#include <string>
#include <vector>

namespace {

// An item column that is never stored: a stored column leaves its record to the table, this one frees it.
class LooseMCField : public COVDataColumnMCField {
public:
    using COVDataColumnMCField::COVDataColumnMCField;
    ~LooseMCField() override { delete GetRecord(); }
};

// Baskets keyed by ID: the field Items holds a count and a colour separated by ';', one basket without items
// and one with the count alone.
class OVDataColumnMCFieldTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that call, so it has to be tested
        // here before anything is written.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Write("CREATE TABLE Baskets (ID INTEGER, Items TEXT)");
        // The rows go in as 2, 1, 3, 4, but the expected lists below run by ID, so row 0 is
        // '5;blue;spare'. Its third part belongs to no item column and has to be ignored.
        Write("INSERT INTO Baskets VALUES (2, '7;red'), (1, '5;blue;spare'), (3, NULL), (4, '9')");
        Synchronise();
        ASSERT_TRUE(Table("Baskets")->Init(false)) << m_reports.Log();
        SetKey("Baskets", "ID");
    }

    // The item columns of Items, unpacked as a text import describes them, their statistics computed.
    void Unpack() {
        SMCFieldsDescription description;
        // The place in the inner list is the item's position: Count is item 0 and Colour item 1.
        description.fields.push_back({"Items", {{"Count", kDBKindInteger}, {"Colour", kDBKindText}}});
        COVDataColumnArray columns;
        ASSERT_TRUE(Table("Baskets")->CreateMCFields(description, columns)) << m_reports.Log();
        ASSERT_EQ(columns.GetSize(), 2);
        for (int i = 0; i < columns.GetSize(); ++i) {
            ASSERT_TRUE(columns[i]->LoadStatInfo()) << m_reports.Log();
        }
    }
};

TEST_P(OVDataColumnMCFieldTest, ItemsAreCutOutOfTheTextByWidthOrByDelimiter) {
    // Positions count from 0, and a length above 0 selects cutting by width. Position 2 with width
    // 3 starts at character 6 of "abcdefgh" and gets the two that are left; position 3 would start
    // at 9, past the end, and gives an empty text. With length 0 the delimiter decides. The two
    // characters of ";;" do not act as one mark: item 1 of "a;;bb" is empty, not "bb".
    const struct {
        int nPosition;
        int nLength;
        const char* pszDelimiter;
        const char* pszText;
        const char* pszItem;
    } cases[] = {
        {2, 3, ";", "abcdefgh", "gh"},
        {3, 3, ";", "abcdefgh", ""},
        {1, 0, ";", "a;bb;c", "bb"},
        {0, 0, ";", "a;bb;c", "a"},
        {2, 0, ";", "a;bb;c", "c"},
        {5, 0, ";", "a;bb;c", ""},
        {1, 0, ";;", "a;;bb", ""},
        {1, 0, ";", "a;;c", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszText) + " at " + std::to_string(c.nPosition));
        LooseMCField column(Table("Baskets"), "Item", "Items", c.nPosition, c.nLength, c.pszDelimiter,
                                    ValueSubType::String, "-");
        EXPECT_EQ(column.ExtractItem(c.pszText), c.pszItem);
    }
    LooseMCField delimited(Table("Baskets"), "Colour", "Items", 1, 0, ";", ValueSubType::String, "-");
    const std::string strTable = Table("Baskets")->GetName();
    EXPECT_EQ(delimited.GetDefinition(), strTable + ".Items.Colour[1;';']");
    LooseMCField fixed(Table("Baskets"), "Head", "Items", 0, 2, ";", ValueSubType::String, "-");
    EXPECT_EQ(fixed.GetDefinition(), strTable + ".Items.Head[0;2]");
}

// The fault this guards against: unpacked columns that read nothing, and a table that no longer initialises
// once the metabase is opened again.
TEST_P(OVDataColumnMCFieldTest, UnpackedItemsAreReadAfterReopeningAndMined) {
    Unpack();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_TRUE(Table("Baskets")->Init(true)) << m_reports.Log();
    COVDataColumn* pCount = Column("Baskets", "Count");
    COVDataColumn* pColour = Column("Baskets", "Colour");
    ASSERT_NE(pCount, nullptr);
    ASSERT_NE(pColour, nullptr);
    EXPECT_TRUE(pCount->IsMCField());
    EXPECT_TRUE(pCount->IsDerived());
    EXPECT_EQ(ValueTexts(*pCount), (std::vector<std::string>{"5", "7", "NULL", "9"}));
    // Basket 3 has no text at all and basket 4 has no second item; both read as NULL.
    EXPECT_EQ(ValueTexts(*pColour), (std::vector<std::string>{"blue", "red", "NULL", "NULL"}));
    EXPECT_DOUBLE_EQ(pCount->GetValueMin(), 5);
    EXPECT_DOUBLE_EQ(pCount->GetValueMax(), 9);
    // 5 + 7 + 9 = 21 over four rows is 5.25; over the three rows with a value it would be 7.
    EXPECT_DOUBLE_EQ(pCount->GetValueAvg(), 21.0 / 4) << "a NULL item counts in the divisor";
    // The extremes of a text column are text lengths, 3 for "red" and 4 for "blue"; the NULL rows
    // do not pull the minimum down to 0.
    EXPECT_DOUBLE_EQ(pColour->GetValueMin(), 3);
    EXPECT_DOUBLE_EQ(pColour->GetValueMax(), 4);

    auto* pAttribute = new COVAttributeColumn(pCount, "Count", g_OVMetabase.GetAttributeGroups().GetRootGroup());
    ASSERT_TRUE(pAttribute->Insert()) << m_reports.Log();
    COVCategoryEnum* pSmall = COVCategoryEnum::COVCategoryEnumNew(pAttribute, "small", -1);
    ASSERT_TRUE(pSmall->Insert()) << m_reports.Log();
    ASSERT_TRUE(pSmall->AddValue(new COVValueNum(5))) << m_reports.Log();
    ASSERT_TRUE(pSmall->AddValue(new COVValueNum(7))) << m_reports.Log();
    // Both values must be in the category by now, since the card read next is expected to cover
    // them.
    ASSERT_TRUE(pAttribute->PrepareBitStrings(false)) << m_reports.Log();
    const CKartaVlastnosti* pCard = pSmall->GetKarta();
    ASSERT_NE(pCard, nullptr);
    std::vector<int> rows;
    for (int r = 0; r < 4; ++r) {
        if (pCard->Contains(r)) {
            rows.push_back(r);
        }
    }
    // Rows 0 and 1 hold 5 and 7; the NULL in row 2 and the 9 in row 3 match neither value.
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
}

// A copy is stored beside the item column, cutting the same item out of the same field, also after reopening.
TEST_P(OVDataColumnMCFieldTest, ACloneIsAStoredCopyOfTheSameItem) {
    Unpack();
    COVDataColumn* pColour = Column("Baskets", "Colour");
    ASSERT_NE(pColour, nullptr);
    const long nSource = pColour->GetID();
    COVDataColumn* pClone = pColour->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const long nClone = pClone->GetID();
    EXPECT_NE(nClone, nSource);
    EXPECT_TRUE(pClone->IsMCField());
    EXPECT_EQ(pClone->GetDefinition(), pColour->GetDefinition());

    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_TRUE(Table("Baskets")->Init(true)) << m_reports.Log();
    // Source and copy have equal definitions, the name Colour included, so only the IDs noted
    // before the reload can tell them apart.
    for (const long nID : {nSource, nClone}) {
        auto* pLoaded = static_cast<COVDataColumn*>(Table("Baskets")->GetColumns().FindID(static_cast<int>(nID)));
        ASSERT_NE(pLoaded, nullptr) << nID;
        EXPECT_TRUE(pLoaded->IsMCField());
        EXPECT_EQ(pLoaded->GetDefinition(), Table("Baskets")->GetName() + ".Items.Colour[1;';']");
        EXPECT_EQ(ValueTexts(*pLoaded), (std::vector<std::string>{"blue", "red", "NULL", "NULL"}));
    }
}

TEST_P(OVDataColumnMCFieldTest, AnItemOfAMissingFieldFailsItsStatistics) {
    LooseMCField column(Table("Baskets"), "Lost", "Nowhere", 0, 0, ";", ValueSubType::String, "-");
    // The constructor was given the field by name only; a name that the table lacks has to show as
    // a failure here.
    EXPECT_FALSE(column.LoadStatInfo());
    EXPECT_FALSE(column.IsReady());
}

OV_METABASE_STORES(OVDataColumnMCFieldTest);

} // namespace
