/*
 * Exercises attributes, their categories, values and intervals on a loaded model, and checks both
 * what memory shows and what the store keeps. Tests start from the attribute Age, change it
 * through the model's own calls and often reload, which empties the model and builds it again from
 * the store. Pointers taken before a reload are therefore looked up anew afterwards. Tables of
 * short texts describe categories, cuts and expected names, and helpers turn these texts into
 * stored objects. Progress and wait dialogs are replaced by test doubles that can cancel a long
 * operation.
 */
#include "model/OVAttribute.h"

#include "base/HiliteSegments.h"
#include "model/CategoryOfValue.h"
#include "model/OVDataTable.h"
#include "persist/ActivityLogOption.h"
#include "persist/DBCodeTableRow.h"
#include "tests/base/TestProgress.h"
#include "tests/model/AttributeModel.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Tests begin with Age of the table People, holding the enumeration young (18, 19) and the
// interval category adult <20;65). The helpers store what they create at once and report a failed
// write without stopping the test, so a broken setup shows up as an earlier failure than the one
// it causes.
class OVAttributeTest : public AttributeModelTest {
protected:
    void TearDown() override {
        // The switch is global; left on, it would make later tests collect change texts.
        g_bActivityLog = false;
        AttributeModelTest::TearDown();
    }

    COVAttribute* Attribute(const std::string& strName) const {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, nullptr);
    }
    COVAttribute* NewAttribute(const std::string& strName) {
        // Shares the data column and group of Age, so both attributes are in the same table and
        // their names have to differ.
        auto* pAttribute = new COVAttributeColumn(m_pAttribute->GetDataColumn(), strName, m_pAttribute->GetGroup());
        EXPECT_TRUE(pAttribute->Insert()) << m_reports.Log();
        return pAttribute;
    }
    COVCategoryEnum* NewEnum(COVAttribute* pAttribute, const std::string& strName, const std::vector<int>& values) {
        // With -1 the new category goes behind those already there: a first enumeration added to
        // Age is found at index 2, after young and adult.
        COVCategoryEnum* pCategory = COVCategoryEnum::COVCategoryEnumNew(pAttribute, strName, -1);
        EXPECT_TRUE(pCategory->Insert()) << m_reports.Log();
        for (const int nValue : values) {
            // The value passes to the category here; a test that takes one out again with
            // RemoveValue deletes it itself.
            EXPECT_TRUE(pCategory->AddValue(new COVValueNum(nValue))) << m_reports.Log();
        }
        return pCategory;
    }
    // The categories in order, each written "name{1,2}" for an enumeration (a number with a point is a
    // floating-point value, equal to another within five decimals) or "name<1;5)" for an interval with its
    // brackets, "+null" after either including NULL; the category named X is the X-category.
    COVAttribute* AttributeOfCategories(const std::string& strAttribute, const std::vector<std::string>& categories) {
        COVAttribute* pAttribute = NewAttribute(strAttribute);
        for (const std::string& strCategory : categories) {
            // The name is exactly one character, which fixes the opening bracket at index 1 and
            // the body at index 2. For "A{1,2}+null" the closing bracket is found at index 5, so
            // the body is the three characters "1,2" and the suffix stays out of it.
            const std::string strName = strCategory.substr(0, 1);
            const std::size_t nEnd = strCategory.find_first_of(">)}");
            const std::string strBody = strCategory.substr(2, nEnd - 2);
            // Returns a new value that the caller hands on to a category or an interval.
            const auto number = [](const std::string& strNumber) -> COVValue* {
                if (strNumber.find('.') != std::string::npos) {
                    return new COVValueFloat(std::stod(strNumber));
                }
                return new COVValueNum(std::stoi(strNumber));
            };
            COVCategory* pCategory = nullptr;
            if (strCategory[1] == '{') {
                COVCategoryEnum* pEnum = COVCategoryEnum::COVCategoryEnumNew(pAttribute, strName, -1);
                EXPECT_TRUE(pEnum->Insert()) << m_reports.Log();
                for (std::size_t nAt = 0; nAt < strBody.size();) {
                    // After the last number there is no comma, so the end of the body stands in
                    // for it. For "1,2" the first round takes "1" and moves to index 2; the second
                    // takes "2" and moves to 4, past the size of 3, which ends the loop.
                    const std::size_t nComma = std::min(strBody.find(',', nAt), strBody.size());
                    EXPECT_TRUE(pEnum->AddValue(number(strBody.substr(nAt, nComma - nAt)))) << m_reports.Log();
                    nAt = nComma + 1;
                }
                pCategory = pEnum;
            } else {
                COVCategoryInterval* pIntervals = COVCategoryInterval::COVCategoryIntervalNew(pAttribute, strName, -1);
                EXPECT_TRUE(pIntervals->Insert()) << m_reports.Log();
                const std::size_t nSemicolon = strBody.find(';');
                // A body without a semicolon is a single point: "B<5>" gives 5 as both the left
                // and the right border.
                const std::string strTo = nSemicolon == std::string::npos ? strBody : strBody.substr(nSemicolon + 1);
                COVInterval* pInterval =
                    COVInterval::COVIntervalNew(pIntervals, number(strBody.substr(0, nSemicolon)), number(strTo));
                // The brackets are set before the interval is inserted, so the stored row already
                // has them. A sharp bracket admits its border, a round one leaves it out.
                pInterval->SetLeftBracket(strCategory[1] == '<' ? COVInterval::BracketSharp
                                                                : COVInterval::BracketRound);
                pInterval->SetRightBracket(strCategory[nEnd] == '>' ? COVInterval::BracketSharp
                                                                    : COVInterval::BracketRound);
                EXPECT_TRUE(pInterval->Insert()) << m_reports.Log();
                pCategory = pIntervals;
            }
            pCategory->SetIncludeNULL(strCategory.ends_with("+null"));
            // The flag takes the category out of the ordered array and makes it the attribute's
            // X-category, so its place in the list of texts does not matter.
            if (strName == "X") {
                pCategory->SetXCategoryFlag(true);
            }
        }
        return pAttribute;
    }
    // The categories as AttributeOfCategories takes them, for a trace.
    static std::string Written(const std::vector<std::string>& categories) {
        std::string strText;
        for (const std::string& strCategory : categories) {
            strText += strCategory + " ";
        }
        return strText;
    }
    static std::string Names(const COVCategoryArray& categories) { return categories.GetText(); }
};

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
    // The sharp bracket admits 20 and the round one shuts out 65, as the text <20;65) says.
    EXPECT_TRUE(categories.GetAt(0)->ContainsLong(18));
    EXPECT_FALSE(categories.GetAt(1)->ContainsLong(65));
    EXPECT_TRUE(categories.GetAt(1)->ContainsLong(20));
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());

    COVCategoryArray both;
    m_pAttribute->GetCategoriesWithMissing(both);
    EXPECT_EQ(both.GetText(), "young, adult");
    // The objects are joined by commas but have no brackets around them; whoever needs a JSON
    // array adds those.
    EXPECT_EQ(both.GetJSON(), "{\"Category\":\"young\"},{\"Category\":\"adult\"}");
}

// A cut strictly inside an interval splits it, a cut at a border only turns that bracket, and one
// outside changes nothing. The result is true when nothing is left of the interval.
TEST_P(OVAttributeTest, CutsValuesAndIntervalsOutOfIntervals) {
    struct Case {
        std::pair<int, int> borders;
        bool bInterval; // cut the interval <cut.first;cut.second> rather than the value cut.first
        std::pair<int, int> cut;
        const char* pszBrackets; // brackets of the cut interval, "<>" or "()" and so on
        bool bEmptied;
        const char* pszLeft;
    };
    // The brackets left behind are the opposite of those of the cut. Cutting (1;3> out of <1;5)
    // spares 1, because the cut is round there, and takes 3, because it is sharp: what stays is
    // the point <1> and (3;5). Cutting <2;3) takes 2 and spares 3, which leaves <1;2) and <3;5).
    // The value 5 lies outside <1;5) already, so that case changes nothing.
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
            COVInterval* pCut =
                COVInterval::COVIntervalNew(pCategory, new COVValueNum(c.cut.first), new COVValueNum(c.cut.second));
            pCut->SetLeftBracket(c.pszBrackets[0] == '<' ? COVInterval::BracketSharp : COVInterval::BracketRound);
            pCut->SetRightBracket(c.pszBrackets[1] == '>' ? COVInterval::BracketSharp : COVInterval::BracketRound);
            // A new interval joins its category when it is made. It has to leave before the cut,
            // or it would stand among the pieces whose texts are compared below.
            pCut->Detach();
            bEmptied = pInterval->CutInterval(*pCut, pNew);
            // The cut interval was not inserted, so there are only two objects in memory to free,
            // and the record goes first because it is reached through the interval.
            delete pCut->GetRecord();
            delete pCut;
        } else {
            bEmptied = pInterval->CutValue(COVValueNum(c.cut.first), pNew);
        }
        EXPECT_EQ(bEmptied, c.bEmptied);
        // The empty text of the case that is cut away entirely is a filler and is not compared. In
        // the other cases a split-off piece is found through the category's own array, so pNew
        // needs no look.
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
    // False means that something is left. Starting from <1;5), taking 1 only opens the left
    // bracket, and 2, 3 and 4 each split the last piece. The pieces stay although no whole number
    // lies strictly between their borders.
    EXPECT_FALSE(pCategory->Subtract(*pEnum));
    EXPECT_EQ(Texts(pCategory->GetIntervals()), "(1;2) (2;3) (3;4) (4;5)");
    EXPECT_FALSE(pCategory->Overlaps(*pEnum));
    // Stored as cut: the reload shows the same pieces.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr);
    // The enumeration was added after the intervals and is last, so the interval category is the
    // last but one.
    const auto* pLoaded = static_cast<const COVCategoryInterval*>(
        m_pAttribute->GetCategories().GetAt(m_pAttribute->GetCategories().GetSize() - 2));
    EXPECT_EQ(Texts(pLoaded->GetIntervals()), "(1;2) (2;3) (3;4) (4;5)");
}

TEST_P(OVAttributeTest, IntervalsAdmitTheirBordersByTheirBracketsAndFormChains) {
    const struct {
        std::pair<int, int> borders;
        const char* pszBrackets;
        int nValue;
        bool bContains;
        const char* pszText;
        const char* pszClosure;
    } cases[] = {
        {{1, 5}, "<)", 1, true, "<1;5)", "closedOpen"},  {{1, 5}, "<)", 5, false, "<1;5)", "closedOpen"},
        {{1, 5}, "(>", 5, true, "(1;5>", "openClosed"},  {{1, 5}, "(>", 1, false, "(1;5>", "openClosed"},
        {{3, 3}, "()", 3, false, "<3>", "openOpen"},     {{3, 3}, "<>", 3, true, "<3>", "closedClosed"},
        {{1, 5}, "<)", 0, false, "<1;5)", "closedOpen"},
    };
    // Equal borders are written as a point whatever the brackets are, so "()" at 3 still reads <3>
    // although it does not contain 3. The closure parameter is what tells the two apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszText) + " " + std::to_string(c.nValue));
        COVInterval* pInterval = StoreIntervals({c.borders})->GetIntervals().GetAt(0);
        pInterval->SetLeftBracket(c.pszBrackets[0] == '<' ? COVInterval::BracketSharp : COVInterval::BracketRound);
        pInterval->SetRightBracket(c.pszBrackets[1] == '>' ? COVInterval::BracketSharp : COVInterval::BracketRound);
        EXPECT_EQ(pInterval->Contains(COVValueNum(c.nValue)), c.bContains);
        EXPECT_EQ(pInterval->GetCategory()->ContainsLong(c.nValue), c.bContains);
        std::string strText;
        EXPECT_TRUE(pInterval->GetParam(strText, "Name"));
        EXPECT_EQ(strText, c.pszText);
        EXPECT_TRUE(pInterval->GetParam(strText, "Closure"));
        EXPECT_EQ(strText, c.pszClosure);
        // The dotted name leads from the interval to its left value and then to a parameter of
        // that value.
        EXPECT_TRUE(pInterval->GetParam(strText, "FromValue.Value"));
        EXPECT_EQ(strText, std::to_string(c.borders.first));
    }
    // Neighbouring intervals form a chain when their borders meet or, for these whole numbers, lie
    // one apart: 2 and 3 do, 2 and 4 do not. The text of a chain runs from the first left border
    // to the last right one, while other intervals are listed. A single interval is no chain.
    const struct {
        std::vector<std::pair<int, int>> borders;
        bool bChain;
        const char* pszText;
    } chains[] = {
        {{{1, 3}, {3, 5}}, true, "<1;5)"},
        {{{1, 2}, {3, 4}}, true, "<1;4)"},
        {{{1, 2}, {4, 5}}, false, "<1;2), <4;5)"},
        {{{1, 2}}, false, "<1;2)"},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.pszText);
        COVCategoryInterval* pCategory = StoreIntervals(c.borders);
        EXPECT_EQ(pCategory->GetIntervals().IsContiguousChain(), c.bChain);
        EXPECT_EQ(pCategory->GetText(), c.pszText);
    }
}

TEST_P(OVAttributeTest, RenumbersTheOrderAndStoresIt) {
    TestProgressService progress;
    // With the dialog on, the service records the title of the renumbering, which is compared
    // below.
    progress.m_bDialog = true;
    CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    // The last first, so that both keep their places.
    categories.GetAt(1)->SetOrder(20);
    categories.GetAt(0)->SetOrder(10);
    EXPECT_TRUE(categories.RenumberOrder());
    EXPECT_EQ(progress.m_levels, std::vector<std::string>{"Updating category order"});
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(0)->GetOrder(), 0);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(1)->GetOrder(), 1);
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(0)->GetName(), "young");

    // A break stops the storing: the new numbers stay in memory only.
    progress.m_bBreak = true;
    // The last again goes first: index 1 gets 20, then index 0 gets 10. Both are updated, so the
    // store holds known numbers that an interrupted renumbering must leave alone.
    for (const int i : {1, 0}) {
        m_pAttribute->GetCategories().GetAt(i)->SetOrder(10 * (i + 1));
        ASSERT_TRUE(m_pAttribute->GetCategories().GetAt(i)->Update()) << m_reports.Log();
    }
    EXPECT_FALSE(m_pAttribute->GetCategories().RenumberOrder());
    EXPECT_EQ(m_pAttribute->GetCategories().GetAt(1)->GetOrder(), 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // Memory had 1 before the reload, the store still has 20: the break came before this category
    // was written.
    EXPECT_EQ(g_OVMetabase.GetAttributes().FindAttribute("Age", nullptr)->GetCategories().GetAt(1)->GetOrder(), 20);
}

TEST_P(OVAttributeTest, RelativePositionOfASingleCategoryIsZero) {
    EXPECT_DOUBLE_EQ(m_pAttribute->GetRelativeCategoryPosition(1), 1.0);
    COVCategory* pAdult = m_pAttribute->GetCategories().GetAt(1);
    ASSERT_TRUE(pAdult->Delete()) << m_reports.Log();
    // Delete removes the category from the store and the model and frees its record, but the
    // object itself stays with the caller.
    delete pAdult;
    EXPECT_EQ(m_pAttribute->GetCategories().GetSize(), 1);
    // The last of two stands at 1.0, but a category on its own counts as the first and stands at
    // 0.0.
    EXPECT_DOUBLE_EQ(m_pAttribute->GetRelativeCategoryPosition(0), 0.0);
}

TEST_P(OVAttributeTest, DefaultNamesFollowTheLanguageAndUniqueNamesCountOn) {
    COVDataColumn* pColumn = m_pAttribute->GetDataColumn();
    // Language 0 leaves the English words, 1 gives Czech with its accents and 2 Czech without
    // them. A translated word may be just the part after a point: Born.Month becomes Born.Měsíc.
    // Names written in one case are capitalised, also beyond ASCII (ČAS becomes Čas), while
    // DayOfWeek keeps its inner capitals. A shift other than zero is appended with its sign, so 2
    // gives [t+2] and -1 gives [t-1].
    const struct {
        const char* pszColumn;
        int nLanguage;
        int nShift;
        const char* pszName;
    } defaults[] = {
        {"YEAR", 0, 0, "Year"},
        {"age", 0, 2, "Age[t+2]"},
        {"Age", 0, -1, "Age[t-1]"},
        {"DayOfWeek", 0, 0, "DayOfWeek"},
        {"DayOfWeek", 1, 0, "DenTýdne"},
        {"DayOfWeek", 2, 0, "DenTydne"},
        {"Born.Month", 1, 0, "Born.Měsíc"},
        {"ČAS", 0, 0, "Čas"},
    };
    for (const auto& c : defaults) {
        SCOPED_TRACE(c.pszColumn);
        m_settings.m_nLanguageType = c.nLanguage;
        pColumn->Rename(c.pszColumn);
        // Written straight into the record, without the setter, because only the name derived from
        // it matters here.
        m_pAttribute->GetRecord()->m_nItemShift = c.nShift;
        EXPECT_EQ(m_pAttribute->GetDefaultName(), c.pszName);
    }
    // The language and the column name are put back because the unnamed attribute at the end
    // derives its name from them.
    m_settings.m_nLanguageType = 0;
    m_pAttribute->GetRecord()->m_nItemShift = 0;
    pColumn->Rename("Age");

    COVDataTable* pPeople = m_pAttribute->GetDataTable();
    const auto unique = [pPeople](const std::string& strBase) {
        return g_OVMetabase.GetAttributes().MakeUniqueName(strBase, pPeople);
    };
    EXPECT_EQ(unique("Weight"), "Weight");
    EXPECT_EQ(unique("Age"), "Age (01)");
    NewAttribute("Age (01)");
    EXPECT_EQ(unique("Age"), "Age (02)");
    // A base that ends in a number counts on from it even while it is free itself, so "Age (03)"
    // gives "Age (04)". Once that name is taken as well, the next number is put behind it, giving
    // "Age (04) (05)".
    EXPECT_EQ(unique("Age (03)"), "Age (04)");
    NewAttribute("Age (04)");
    EXPECT_EQ(unique("Age (03)"), "Age (04) (05)");
    auto* pOther = new COVDataTableStatic("Other");
    ASSERT_TRUE(pOther->Insert()) << m_reports.Log();
    // Names have to be unique within a data table only; the new table has no attribute yet, so Age
    // is free there.
    EXPECT_EQ(g_OVMetabase.GetAttributes().FindAttribute("Age", pOther), nullptr);
    EXPECT_EQ(g_OVMetabase.GetAttributes().MakeUniqueName("Age", pOther), "Age");
    // A new attribute without a name takes the column's default name, made unique.
    auto* pNamed = new COVAttributeColumn(pColumn, m_pAttribute->GetGroup());
    // At this point (01) and (04) are taken, and counting from the plain name stops at the first
    // free number, 02.
    EXPECT_EQ(pNamed->GetName(), "Age (02)");
    ASSERT_TRUE(pNamed->Insert()) << m_reports.Log();
}

TEST_P(OVAttributeTest, SettersNoteTheirChangesAndUpdateStoresThem) {
    g_bActivityLog = true;
    COVAttributeGroup* pRoot = g_OVMetabase.GetAttributeGroups().GetRootGroup();
    COVAttributeGroup* pOldGroup = m_pAttribute->GetGroup();
    CDBCodeTableRow* pCardinal = FindDBDataCharacterType(4);
    CDBCodeTableRow* pStable = FindDBActionType(2);
    m_pAttribute->SetShortName("A");
    m_pAttribute->SetShowName(false);
    m_pAttribute->SetItemShift(2);
    m_pAttribute->SetDataCharacterType(pCardinal);
    m_pAttribute->SetActionType(pStable);
    m_pAttribute->SetAttributeGroup(pRoot);
    // Setting the value it already has adds no entry: the text below has ShortName once.
    m_pAttribute->SetShortName("A");
    // Entries follow the order of the calls. A flag is written as 0 or 1, and code table rows and
    // the group are written by name rather than by ID.
    EXPECT_EQ(m_pAttribute->GetChangeText(),
              "ShortName=A;ShowName=0;ItemShift=2;DBDataCharacterType=" + pCardinal->GetName() +
                  ";DBActionType=" + pStable->GetName() + ";AttributeGroup=" + pRoot->GetName());
    // The move between the groups' arrays happens in the setter, before Update has stored
    // anything.
    EXPECT_EQ(pOldGroup->GetOwnAttributes().GetSize(), 0);
    EXPECT_EQ(pRoot->GetOwnAttributes().FindName("Age"), m_pAttribute);
    ASSERT_TRUE(m_pAttribute->Update()) << m_reports.Log();
    EXPECT_EQ(m_pAttribute->GetChangeText(), "");

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVAttribute* pLoaded = Attribute("Age");
    // The literal name answers with the short name, while the search that found the attribute goes
    // by its full name.
    EXPECT_EQ(pLoaded->GetLiteralName(), "A");
    EXPECT_FALSE(pLoaded->GetRecord()->m_bShowName);
    EXPECT_EQ(pLoaded->GetRecord()->m_nItemShift, 2);
    EXPECT_EQ(pLoaded->GetRecord()->m_pDataCharacterType->GetID(), 4);
    EXPECT_EQ(pLoaded->GetRecord()->m_pActionType->GetID(), 2);
    EXPECT_EQ(pLoaded->GetGroup(), g_OVMetabase.GetAttributeGroups().GetRootGroup());
}

TEST_P(OVAttributeTest, TemplateExportAnswersTheTransformationTheNullCategoryAndTheArrays) {
    const auto param = [](COVObject* pObject, const char* pszName) {
        std::string strText;
        EXPECT_TRUE(pObject->GetParam(strText, pszName)) << pszName;
        return strText;
    };
    COVCategory* pYoung = m_pAttribute->GetCategories().GetAt(0);
    COVCategory* pAdult = m_pAttribute->GetCategories().GetAt(1);
    // One interval category is enough for Discretize. When adult is deleted at the end, only the
    // enumeration is left and the answer becomes MapValues.
    EXPECT_EQ(param(m_pAttribute, "DerivedFieldTransformation"), "Discretize");
    // The helper also expects the call to succeed: having no category for NULL is an empty answer,
    // not an unknown parameter.
    EXPECT_EQ(param(m_pAttribute, "IncludeNULLCategory"), "");
    EXPECT_EQ(param(m_pAttribute, "Name"), "Age");
    pAdult->SetIncludeNULL(true);
    EXPECT_EQ(param(m_pAttribute, "IncludeNULLCategory"), "adult");

    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(m_pAttribute->GetArray(pArray, "category"));
    // The answer is the model's own array, not a copy, so the caller must not free it and sees
    // later changes in it.
    EXPECT_EQ(pArray, &m_pAttribute->GetCategories());
    ASSERT_TRUE(m_pAttribute->GetArray(pArray, "AttributeInGroup"));
    // A name can be known and still have nothing to list: the call succeeds with an empty array.
    // An unsuitable name fails instead, as Interval does when asked of an attribute rather than of
    // a category.
    EXPECT_EQ(pArray->GetSize(), 0);
    EXPECT_FALSE(m_pAttribute->GetArray(pArray, "Interval"));
    ASSERT_TRUE(pYoung->GetArray(pArray, "Enum"));
    EXPECT_EQ(pArray->GetSize(), 2);
    ASSERT_TRUE(pAdult->GetArray(pArray, "Interval"));
    EXPECT_EQ(pArray->GetSize(), 1);
    EXPECT_FALSE(pAdult->GetArray(pArray, "Enum"));

    ASSERT_TRUE(pAdult->Delete()) << m_reports.Log();
    delete pAdult;
    EXPECT_EQ(param(m_pAttribute, "DerivedFieldTransformation"), "MapValues");
}

TEST_P(OVAttributeTest, ACloneIsStoredWithItsCategoriesAndAnAttributeMovesToATableOfTheSameColumn) {
    // Clone stores the copy itself: the test calls no Insert, yet finds it again after the reload.
    COVAttribute* pClone = m_pAttribute->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    EXPECT_NE(pClone->GetID(), m_pAttribute->GetID());
    EXPECT_EQ(pClone->GetDataColumn(), m_pAttribute->GetDataColumn());
    COVCategoryArray categories;
    pClone->GetCategoriesWithMissing(categories);
    EXPECT_EQ(Names(categories), "young, adult");
    EXPECT_EQ(pClone->GetCategories().GetAt(1)->GetText(), "<20;65)");
    // The ID is what identifies the clone after the reload, when this pointer is no longer good.
    const int nCloneID = pClone->GetID();

    StoreColumn("Age", StoreTable("Staff"));
    StoreColumn("Age", StoreTable("Guests"));
    StoreTable("Empty");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const auto table = [](const char* pszName) {
        return static_cast<COVDataTable*>(g_OVMetabase.GetDataTables().FindName(pszName));
    };
    // Goes from the ID to the loaded record and from the record to the object wrapping it, so it
    // does not depend on the name the clone was given.
    auto* pMoved = static_cast<COVAttribute*>(FindWrapByDBObject(
        g_OVMetabase.GetAttributes(), GetMainMetabase().GetTable<CSortDBAttributeArray>()->FindByID(nCloneID)));
    ASSERT_NE(pMoved, nullptr);
    ASSERT_EQ(pMoved->GetCategories().GetSize(), 2);
    EXPECT_EQ(pMoved->GetCategories().GetAt(0)->GetText(), "18/19");
    // Moving needs a column of the same name and value type in the target table. Empty has no
    // column at all, and the Age of Guests is turned into a string column first, so both calls
    // fail and leave the attribute where it was.
    EXPECT_FALSE(pMoved->RelinkDataColumn(table("Empty")));
    table("Guests")->GetColumns().GetAt(0)->SetValueSubType(COVValue::SubTypeString);
    EXPECT_FALSE(pMoved->RelinkDataColumn(table("Guests"))) << "another value type";
    ASSERT_TRUE(pMoved->RelinkDataColumn(table("Staff"))) << m_reports.Log();
    EXPECT_EQ(pMoved->GetDataTable(), table("Staff"));

    ASSERT_TRUE(Reload()) << m_reports.Log();
    // No Update was called, so the move itself stored the new column.
    EXPECT_EQ(g_OVMetabase.GetAttributes().FindAttribute("Age", table("Staff"))->GetID(), nCloneID);
    // Each column counts the one attribute over it.
    EXPECT_EQ(table("Staff")->GetColumns().GetAt(0)->GetRecord()->m_nSavedCountUsed, 1);
    EXPECT_EQ(table("People")->GetColumns().GetAt(0)->GetRecord()->m_nSavedCountUsed, 1);

    // A category copies itself into another attribute: an interval category with stored copies of its
    // intervals, an enumeration with copies of its values that are not stored.
    COVAttribute* pStaffAge = g_OVMetabase.GetAttributes().FindAttribute("Age", table("Staff"));
    const CSortOVCategoryOrderArray& source =
        g_OVMetabase.GetAttributes().FindAttribute("Age", table("People"))->GetCategories();
    COVCategory* pIntervalCopy = source.GetAt(1)->Clone(pStaffAge);
    ASSERT_NE(pIntervalCopy, nullptr) << m_reports.Log();
    // Unlike a category created with -1, which is placed at the end, a cloned one really carries
    // this order. It therefore sorts before young and adult once it is stored, which is why adult
    // is found at index 0 below.
    EXPECT_EQ(pIntervalCopy->GetOrder(), -1);
    ASSERT_TRUE(pIntervalCopy->Insert()) << m_reports.Log();
    COVCategory* pEnumCopy = source.GetAt(0)->Clone(pStaffAge);
    EXPECT_EQ(pEnumCopy->GetText(), "18/19");
    // This copy was not inserted, so its record and its object are both freed by hand.
    delete pEnumCopy->GetRecord();
    delete pEnumCopy;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const CSortOVCategoryOrderArray& copied =
        g_OVMetabase.GetAttributes().FindAttribute("Age", table("Staff"))->GetCategories();
    // The attribute's own two categories and the interval copy; the enumeration copy left nothing
    // in the store.
    ASSERT_EQ(copied.GetSize(), 3);
    EXPECT_EQ(copied.GetAt(0)->GetName(), "adult");
    EXPECT_EQ(copied.GetAt(0)->GetText(), "<20;65)");
}

TEST_P(OVAttributeTest, TheXCategoryStaysApartAndOverlapsAreCachedUntilTheAttributeChanges) {
    COVCategory* pYoung = m_pAttribute->GetCategories().GetAt(0);
    pYoung->SetXCategoryFlag(true);
    EXPECT_EQ(m_pAttribute->GetXCategory(), pYoung);
    COVCategoryArray withMissing;
    m_pAttribute->GetCategoriesWithMissing(withMissing);
    // The X-category comes last here, whatever its place was before.
    EXPECT_EQ(Names(withMissing), "adult, young");
    // The flag needs no Update: the reload finds young as the X-category without one.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = Attribute("Age");
    ASSERT_NE(m_pAttribute->GetXCategory(), nullptr);
    EXPECT_EQ(m_pAttribute->GetXCategory()->GetName(), "young");
    EXPECT_EQ(m_pAttribute->GetCategories().GetSize(), 1);

    COVCategoryEnum* pTwenty = NewEnum(m_pAttribute, "twenty", {20});
    // 20 lies in <20;65), whose left bracket is sharp.
    EXPECT_TRUE(m_pAttribute->AreCategoriesOverlapping());
    EXPECT_NE(m_reports.Log().find("Category 'adult' and 'twenty'  in 'Age' are nondisjunct!"), std::string::npos)
        << m_reports.Log();
    COVValue* pValue = pTwenty->GetValues().GetAt(0);
    ASSERT_TRUE(pTwenty->RemoveValue(pValue));
    delete pValue;
    EXPECT_TRUE(m_pAttribute->AreCategoriesOverlapping()) << "kept until the stamp moves";
    // Taking out the value did not move the stamp the cached answer depends on. Code that changes
    // categories this way has to mark the attribute, or it keeps getting the old answer.
    ASSERT_TRUE(m_pAttribute->MarkChanged());
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());
    NewEnum(m_pAttribute, "eighteen", {18});
    m_pAttribute->MarkChanged();
    EXPECT_TRUE(m_pAttribute->AreCategoriesOverlapping());
    EXPECT_NE(m_reports.Log().find("Category 'eighteen' and x-category in 'Age' are nondisjunct!"), std::string::npos)
        << m_reports.Log();

    // Made disjoint from a new category: the interval is cut, the X-category gives up 18, the emptied
    // category that held 18 is deleted, and the order is numbered anew.
    COVCategoryEnum* pSome = NewEnum(m_pAttribute, "some", {18, 21});
    // The value 21 splits <20;65), and 18 comes out of both the X-category and eighteen. The new
    // category keeps both its values: the others give way to it.
    ASSERT_TRUE(m_pAttribute->MakeCategoriesDisjoint(pSome)) << m_reports.Log();
    EXPECT_EQ(m_pAttribute->GetXCategory()->GetText(), "19");
    const CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    std::string strOrder;
    for (int i = 0; i < categories.GetSize(); ++i) {
        strOrder += categories.GetAt(i)->GetName() + "@" + std::to_string(categories.GetAt(i)->GetOrder()) + " ";
    }
    EXPECT_EQ(strOrder, "adult@0 twenty@1 some@2 ") << "the empty enumeration is kept: it had nothing to give up";
    EXPECT_EQ(Texts(static_cast<COVCategoryInterval*>(categories.GetAt(0))->GetIntervals()), "<20;21) (21;65)");
    // Without a moved stamp, an answer cached earlier could be returned instead of a new check.
    m_pAttribute->MarkChanged();
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());
}

// Each case is an attribute's categories in order (see AttributeOfCategories). The check names the first pair that
// a walk over the categories in order meets, each compared with those after it and then with the X-category.
TEST_P(OVAttributeTest, TheOverlapCheckNamesTheFirstOverlappingPairInOrder) {
    // The walk finishes one category before it goes to the next. With A{30}, B<0;10>, C{5} and
    // D<25;35>, A meets D before B is even looked at, so the pair is A and D rather than B and C.
    // The X-category comes after the later categories: with 7 in X, B and C, the pair is B and C.
    const struct {
        std::vector<std::string> categories;
        const char* pszPair; // the two names the message gives, or none when nothing overlaps
    } cases[] = {
        {{"A{1,2}", "B{3}", "C{2,5}", "D{3}"}, "'A' and 'C'"},
        {{"A{1}", "B{5}", "C{7}", "D{5,7}"}, "'B' and 'D'"},
        {{"A{30}", "B<0;10>", "C{5}", "D<25;35>"}, "'A' and 'D'"},
        {{"A<1;5>", "B<5;9)"}, "'A' and 'B'"},
        {{"A<1;5)", "B<5;9)", "C{9}", "D<9;12>"}, "'C' and 'D'"},
        {{"A(1;5>", "B<0;1>", "C(4;6)"}, "'A' and 'C'"},
        {{"A(1;5)", "B<5>", "C<0;1>", "D(6;8)", "E{8}"}, ""},
        {{"A<10;20)", "B{25}", "C{20}", "D{15}"}, "'A' and 'D'"},
        {{"A{40}", "B<40;50)", "C{45}"}, "'A' and 'B'"},
        {{"A<5;1>", "B{3}", "C<0;6>"}, "'A' and 'C'"},
        {{"X{7}", "A{1}", "B{7}", "C{7}"}, "'B' and 'C'"},
        {{"X{7}", "A{7}", "B{3}"}, "'A' and x-category"},
        {{"X<2;4>", "A{1}", "B{3}", "C{1}"}, "'A' and 'C'"},
        {{"A{1}+null", "B{2}", "C{3}+null"}, "'A' and 'C'"},
        {{"A{2.5}", "B{1.0,2.500004}", "C{3.0}"}, "'A' and 'B'"},
        {{"A{2.5}", "B{2.5004}", "C{2.499996}"}, "'A' and 'C'"},
    };
    int nCase = 0;
    // The finer rules show in single cases. Touching borders overlap only when both are sharp, so
    // <1;5> and <5;9) do, <1;5) and <5;9) do not. The reversed <5;1> does not meet the value 3 but
    // does meet <0;6>. Two categories that include NULL overlap without a common value. 2.5 equals
    // 2.500004 and 2.499996, but not 2.5004.
    for (const auto& c : cases) {
        SCOPED_TRACE(Written(c.categories));
        COVAttribute* pAttribute = AttributeOfCategories("case" + std::to_string(++nCase), c.categories);
        // Moves the stamp so that the check below really runs and writes its message.
        ASSERT_TRUE(pAttribute->MarkChanged());
        // The log grows from case to case; only what this check adds is searched, so a message of
        // an earlier case cannot satisfy it.
        const std::size_t nLogBefore = m_reports.Log().size();
        const bool bOverlapping = pAttribute->AreCategoriesOverlapping();
        const std::string strLog = m_reports.Log().substr(nLogBefore);
        EXPECT_EQ(bOverlapping, *c.pszPair != '\0');
        if (bOverlapping) {
            // The message about two categories has two spaces before "in", the one about the
            // X-category has one. The attribute's name is part of the searched text, so the
            // message must be about this case.
            EXPECT_NE(strLog.find("Category " + std::string(c.pszPair) +
                                  (std::string(c.pszPair).ends_with("category") ? " in 'case" : "  in 'case") +
                                  std::to_string(nCase) + "' are nondisjunct!"),
                      std::string::npos)
                << strLog;
        }
    }
}

// A value's category is the X-category when it holds the value, else the first category in order that holds it:
// whether every category lists whole numbers, so that a map of them answers, or an interval among them sends the
// value to the categories' own tests.
TEST_P(OVAttributeTest, AValueFallsInTheFirstCategoryInOrderThatHoldsIt) {
    // In the second case 7 is in both A and X, and X wins. In the third, 0 finds nothing:
    // including NULL does not make a category hold zero. In the fourth, 5 goes to the interval B
    // because it comes before C.
    const struct {
        std::vector<std::string> categories;
        std::vector<std::pair<int, const char*>> answers; // a whole number and its category's name, "" for none
    } cases[] = {
        {{"A{1,2}", "B{3}", "C{2,5}"}, {{2, "A"}, {3, "B"}, {5, "C"}, {4, ""}}},
        {{"A{7}", "X{7,8}", "B{3}"}, {{7, "X"}, {8, "X"}, {3, "B"}, {-7, ""}}},
        {{"A{1}+null", "B{2}"}, {{1, "A"}, {2, "B"}, {0, ""}}},
        {{"A{1}", "B<0;10>", "C{5}"}, {{1, "A"}, {5, "B"}, {11, ""}}},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Written(c.categories));
        COVAttribute* pAttribute = AttributeOfCategories("lookup" + std::to_string(++nCase), c.categories);
        // Made after the categories are complete, and one lookup answers all values of the case.
        CCategoryOfValue categoryOf(*pAttribute);
        for (const auto& [nValue, pszName] : c.answers) {
            const COVValueNum value(nValue);
            const COVCategory* pCategory = categoryOf.Find(value);
            EXPECT_EQ(pCategory != nullptr ? pCategory->GetName() : std::string(), pszName) << nValue;
        }
    }
}

TEST_P(OVAttributeTest, TheOverlapCheckShowsProgressFromAHundredCategoriesAndACancelAnswersNoOverlap) {
    TestProgressService progress;
    progress.m_bDialog = true;
    // Adds 97 empty enumerations, which overlap nothing, to the two that exist. That makes 99, one
    // short of the number from which progress is shown.
    for (int i = 2; i < 99; ++i) {
        NewEnum(m_pAttribute, "c" + std::to_string(i), {});
    }
    ASSERT_EQ(m_pAttribute->GetCategories().GetSize(), 99);
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());
    EXPECT_TRUE(progress.m_levels.empty());
    // The hundredth category, and its 30 lies in <20;65), so the same check now has both progress
    // and an overlap to report.
    NewEnum(m_pAttribute, "overlaps", {30});
    m_pAttribute->MarkChanged();
    EXPECT_TRUE(m_pAttribute->AreCategoriesOverlapping());
    EXPECT_EQ(progress.m_levels, std::vector<std::string>{"Verifying that no categories overlap in 'Age'"});

    // Without the progress dialog the wait dialog shows it; its Cancel stops the check, and the answer that
    // nothing overlaps is kept until the attribute changes.
    progress.m_bDialog = false;
    TestWaitBackend backend;
    backend.m_bCancel = true;
    m_pAttribute->MarkChanged();
    // The value 30 still overlaps adult: a caller cannot tell this answer from a completed check
    // that found nothing.
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());
    EXPECT_EQ(backend.m_nWindows, 1);
    backend.m_bCancel = false;
    EXPECT_FALSE(m_pAttribute->AreCategoriesOverlapping());
    // The window count stands still although cancelling is off again, so the second call returned
    // the kept answer and did not check.
    EXPECT_EQ(backend.m_nWindows, 1);
}

TEST_P(OVAttributeTest, CancellingTheDeleteOfACategoryOfManyValuesDeletesNothing) {
    TestProgressService progress;
    TestWaitBackend backend;
    // 101 is the smallest number of values for which the delete shows its wait dialog; the second
    // half of the test shows that 100 is not enough.
    std::vector<int> values(101);
    for (int i = 0; i < 101; ++i) {
        values[i] = 100 + i;
    }
    COVCategoryEnum* pMany = NewEnum(m_pAttribute, "many", values);
    backend.m_bCancel = true;
    EXPECT_FALSE(pMany->Delete());
    EXPECT_EQ(backend.m_nWindows, 1);
    // The cancelled delete leaves the category registered with its values, and the reload below
    // shows that the store lost nothing either.
    EXPECT_TRUE(pMany->IsValid());
    EXPECT_EQ(pMany->GetValues().GetSize(), 101);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    m_pAttribute = Attribute("Age");
    ASSERT_EQ(m_pAttribute->GetCategories().GetSize(), 3);
    pMany = static_cast<COVCategoryEnum*>(m_pAttribute->GetCategories().GetAt(2));
    EXPECT_EQ(pMany->GetValues().GetSize(), 101);

    backend.m_bCancel = false;
    ASSERT_TRUE(pMany->Delete()) << m_reports.Log();
    delete pMany;
    // Drops the last value, which leaves 100 for the next category.
    values.pop_back();
    COVCategoryEnum* pHundred = NewEnum(m_pAttribute, "hundred", values);
    ASSERT_TRUE(pHundred->Delete()) << m_reports.Log();
    delete pHundred;
    // The second window belongs to the completed delete of the 101 values; deleting the hundred
    // opened none.
    EXPECT_EQ(backend.m_nWindows, 2) << "no wait dialog for 100 values";
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Attribute("Age")->GetCategories().GetSize(), 2);
    const CSortDBValueArray* pValues = GetMainMetabase().GetTable<CSortDBValueArray>();
    // Counts the value records of the whole metabase: the two values of young and the two borders
    // of adult. Deleting the large categories therefore left no values behind.
    EXPECT_EQ(pValues->GetSize(), 4) << "18, 19, 20 and 65 are left";
}

TEST_P(OVAttributeTest, SetsOfNeighbouringCategoriesReadAsRanges) {
    COVAttribute* pScale = NewAttribute("Scale");
    const char* names[] = {"(1;3>", "(3;5>", "(2;4)", "<4;6)", "x", "y"};
    std::vector<COVCategory*> scale;
    for (const char* pszName : names) {
        // Reading a set as a range depends on the names and on the places in the attribute's
        // order, not on the borders stored below: the category named (1;3> in fact holds <0;1).
        COVCategoryInterval* pCategory = COVCategoryInterval::COVCategoryIntervalNew(pScale, pszName, -1);
        ASSERT_TRUE(pCategory->Insert()) << m_reports.Log();
        const int nFrom = static_cast<int>(scale.size());
        ASSERT_TRUE(
            COVInterval::COVIntervalNew(pCategory, new COVValueNum(nFrom), new COVValueNum(nFrom + 1))->Insert());
        scale.push_back(pCategory);
    }
    // The plain text lists one or two names. From three neighbours on it reads as a range: "<="
    // when the set starts at the first category, ">=" when it reaches the last, and "..." between.
    // The segments already do so for two neighbours and take the border out of an interval name:
    // (3;5> ends sharp, so {0, 1} becomes "<", "=" and 5, whereas (2;4) ends round and gives "<"
    // and 4. The name x is no interval and is shown whole. A gap, as in {2, 4}, gives a list.
    const struct {
        std::vector<int> set;
        const char* pszSegments; // S: a symbol segment, N: a name segment
        const char* pszText;
    } cases[] = {
        {{0, 1}, "S< S= N5", "(1;3>, (3;5>"},   {{0, 1, 2}, "S< N4", "<= (2;4)"},
        {{2, 3}, "N(2 S; N6)", "(2;4), <4;6)"}, {{1, 2, 3}, "N(3 S; N6)", "(3;5>...<4;6)"},
        {{3, 4, 5}, "S> S= N4", ">= <4;6)"},    {{4, 5}, "S>= Nx", "x, y"},
        {{2, 4}, "N(2;4) S, Nx", "(2;4), x"},
    };
    int nObject = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        COVCategoryArray set;
        for (const int nIndex : c.set) {
            set.Add(scale[nIndex]);
        }
        EXPECT_EQ(set.GetText(), c.pszText);
        CHiliteSegmentArray segments;
        // This position marks the name segments; the loop below tells them from the symbols by it.
        segments.m_nPosition = 7;
        // Five different numbers make it visible which entries a name segment replaces: the second
        // and the fourth. Symbol segments take over all five.
        segments.m_display = {1, 2, 3, 4, 5};
        set.AppendHiliteText(segments, &nObject);
        std::string strSegments;
        for (const SHiliteSegment& segment : segments) {
            const bool bName = segment.position == 7;
            strSegments += (strSegments.empty() ? "" : " ") + std::string(bName ? "N" : "S") + segment.text;
            EXPECT_EQ(segment.pObject, &nObject);
            EXPECT_EQ(segment.display,
                      bName ? (std::array<int, 5>{1, 128, 3, 0xFFFF, 5}) : (std::array<int, 5>{1, 2, 3, 4, 5}));
        }
        EXPECT_EQ(strSegments, c.pszSegments);
    }
}

TEST_P(OVAttributeTest, TheComplementAnswersTheOppositeAndStoresNothing) {
    COVCategory* pYoung = m_pAttribute->GetCategories().GetAt(0);
    COVCategory* pAdult = m_pAttribute->GetCategories().GetAt(1);
    const int nStored = GetMainMetabase().GetTable<CSortDBCategoryArray>()->GetSize();
    COVCategoryAllOthers others(m_pAttribute, pYoung);
    EXPECT_EQ(others.GetName(), "¬young");
    // Places the complement right behind its source in the order.
    EXPECT_EQ(others.GetOrder(), pYoung->GetOrder() + 1);
    EXPECT_TRUE(others.IsAllOthers());
    EXPECT_FALSE(others.ContainsLong(18));
    EXPECT_TRUE(others.ContainsLong(40));
    EXPECT_FALSE(others.ContainsValue(COVValueNum(19)));
    EXPECT_TRUE(others.HasNumericValue());
    // The mean comes from the remaining category, adult: (20 + 65) / 2 = 42.5.
    EXPECT_DOUBLE_EQ(others.GetMeanValue(), 42.5);
    EXPECT_TRUE(others.Overlaps(*pAdult));
    EXPECT_FALSE(others.Overlaps(*pYoung));
    // The three calls report success without touching the store, so code that treats it like other
    // categories sees no error. The counts below stay as they were.
    EXPECT_TRUE(others.Insert() && others.Update() && others.Delete());
    EXPECT_FALSE(others.CanDelete(false));
    EXPECT_FALSE(others.IsValid());
    EXPECT_EQ(m_pAttribute->GetCategories().GetSize(), 2);
    EXPECT_EQ(GetMainMetabase().GetTable<CSortDBCategoryArray>()->GetSize(), nStored);

    const struct {
        const char* pszSource;
        const char* pszComplement;
    } names[] = {{"YES", "No"}, {"ano", "Ne"}, {"Low", "¬Low"}};
    // The pairs of yes and no are recognised whatever the case, and the answer has its own
    // spelling: YES gives No, not NO. Other names get the sign in front.
    for (const auto& c : names) {
        pYoung->Rename(c.pszSource);
        EXPECT_EQ(COVCategoryAllOthers(m_pAttribute, pYoung).GetName(), c.pszComplement);
    }
}

// A TEST_P is only a pattern and runs once it is instantiated for the stores; the plain TEST below
// needs no store.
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
