#include "model/OVAttribute.h"

#include "tests/model/AttributeModel.h"

#include <string>
#include <vector>

namespace {

class OVAttributeTest : public AttributeModelTest {};

TEST_P(OVAttributeTest, LoadsTheGroupTreeTheAttributeAndItsCategories) {
    COVAttributeGroup* pGroup = m_pAttribute->GetGroup();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetPathName(), "Demography\\Age");
    EXPECT_EQ(pGroup->GetParent()->GetPathName(), "Demography");
    COVAttributeGroup* pRoot = g_OVMetabase.GetAttributeGroups().GetRootGroup();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetPathName(), pRoot->GetName());
    EXPECT_EQ(pGroup->GetOwnAttributes().GetSize(), 1);
    EXPECT_EQ(pGroup->GetAllAttributes().GetAt(0), m_pAttribute);
    EXPECT_NE(m_pAttribute->GetDataColumn(), nullptr);
    EXPECT_EQ(m_pAttribute->GetDataTable()->GetName(), "People");

    const CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    ASSERT_EQ(categories.GetSize(), 2);
    EXPECT_EQ(categories.GetAt(0)->GetText(), "18/19");
    EXPECT_EQ(categories.GetAt(1)->GetText(), "<20;65)");
    EXPECT_TRUE(categories.GetAt(0)->ContainsLong(18));
    EXPECT_FALSE(categories.GetAt(1)->ContainsLong(65));
    EXPECT_TRUE(categories.GetAt(1)->ContainsLong(20));
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());

    COVCategoryArray both;
    m_pAttribute->GetCategoriesWithMissing(both);
    EXPECT_EQ(both.GetText(), "young, adult");
    EXPECT_EQ(both.GetJSON(), "{\"Category\":\"young\"},{\"Category\":\"adult\"}");
}

TEST_P(OVAttributeTest, CutsValuesAndIntervalsOutOfIntervals) {
    struct Case {
        std::pair<int, int> borders;
        bool bInterval; // cut the interval <cut.first;cut.second> rather than the value cut.first
        std::pair<int, int> cut;
        const char* pszBrackets; // brackets of the cut interval, "<>" or "()" and so on
        bool bEmptied;
        const char* pszLeft;
    };
    const Case cases[] = {
        {{1, 5}, false, {3, 0}, "", false, "<1;3) (3;5)"},
        {{1, 5}, false, {1, 0}, "", false, "(1;5)"},
        {{1, 5}, false, {5, 0}, "", false, "<1;5)"},
        {{1, 5}, false, {9, 0}, "", false, "<1;5)"},
        {{1, 5}, true, {0, 9}, "<>", true, ""},
        {{1, 5}, true, {1, 3}, "(>", false, "<1> (3;5)"},
        {{1, 5}, true, {2, 3}, "<)", false, "<1;2) <3;5)"},
        {{1, 5}, true, {6, 9}, "<>", false, "<1;5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cut.first) + (c.bInterval ? " interval" : " value"));
        COVCategoryInterval* pCategory = StoreIntervals({c.borders});
        COVInterval* pInterval = pCategory->GetIntervals().GetAt(0);
        COVInterval* pNew = nullptr;
        bool bEmptied = false;
        if (c.bInterval) {
            COVInterval* pCut = COVInterval::COVIntervalNew(pCategory, new COVValueNum(c.cut.first),
                                                            new COVValueNum(c.cut.second));
            pCut->SetLeftBracket(c.pszBrackets[0] == '<' ? COVInterval::BracketSharp : COVInterval::BracketRound);
            pCut->SetRightBracket(c.pszBrackets[1] == '>' ? COVInterval::BracketSharp : COVInterval::BracketRound);
            pCut->Detach();
            bEmptied = pInterval->CutInterval(*pCut, pNew);
            delete pCut->GetRecord();
            delete pCut;
        } else {
            bEmptied = pInterval->CutValue(COVValueNum(c.cut.first), pNew);
        }
        EXPECT_EQ(bEmptied, c.bEmptied);
        if (!bEmptied) {
            EXPECT_EQ(Texts(pCategory->GetIntervals()), c.pszLeft);
        }
    }
}

TEST_P(OVAttributeTest, SubtractingAnEnumerationSplitsIntervalsWithoutMergingThem) {
    COVCategoryInterval* pCategory = StoreIntervals({{1, 5}});
    COVCategoryEnum* pEnum = COVCategoryEnum::COVCategoryEnumNew(m_pAttribute, "some", -1);
    ASSERT_TRUE(pEnum->Insert()) << m_reports.Log();
    for (const int n : {1, 2, 3, 4}) {
        ASSERT_TRUE(pEnum->AddValue(new COVValueNum(n))) << m_reports.Log();
    }
    EXPECT_FALSE(pCategory->Subtract(*pEnum));
    EXPECT_EQ(Texts(pCategory->GetIntervals()), "(1;2) (2;3) (3;4) (4;5)");
    EXPECT_FALSE(pCategory->Overlaps(*pEnum));
    // Stored as cut: the reload shows the same pieces.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr);
    const auto* pLoaded = static_cast<const COVCategoryInterval*>(
        m_pAttribute->GetCategories().GetAt(m_pAttribute->GetCategories().GetSize() - 2));
    EXPECT_EQ(Texts(pLoaded->GetIntervals()), "(1;2) (2;3) (3;4) (4;5)");
}

TEST_P(OVAttributeTest, RenumbersTheOrderAndStoresIt) {
    CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    // The last first, so that both keep their places.
    categories.GetAt(1)->SetOrder(20);
    categories.GetAt(0)->SetOrder(10);
    EXPECT_TRUE(categories.RenumberOrder());
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(0)->GetOrder(), 0);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(1)->GetOrder(), 1);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(0)->GetName(), "young");
}

TEST_P(OVAttributeTest, RelativePositionOfASingleCategoryIsZero) {
    EXPECT_DOUBLE_EQ(m_pAttribute->GetRelativeCategoryPosition(1), 1.0);
    COVCategory* pAdult = m_pAttribute->GetCategories().GetAt(1);
    ASSERT_TRUE(pAdult->Delete()) << m_reports.Log();
    delete pAdult;
    EXPECT_EQ(m_pAttribute->GetCategories().GetSize(), 1);
    EXPECT_DOUBLE_EQ(m_pAttribute->GetRelativeCategoryPosition(0), 0.0);
}

OV_METABASE_STORES(OVAttributeTest);

TEST(EscapeJSONTest, EscapesQuotesBackslashesAndControlCharacters) {
    const struct {
        const char* pszName;
        const char* pszEscaped;
    } cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"line\nnext\ttab\r", "line\\nnext\\ttab\\r"},
        {"\x01\x1f", "\\u0001\\u001f"},
        {"<&> stays", "<&> stays"},
        {"Věk", "Věk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(EscapeJSON(c.pszName), c.pszEscaped);
    }
}

} // namespace
