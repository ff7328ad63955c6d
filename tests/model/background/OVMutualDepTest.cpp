/*
 * Tests the background knowledge on pairs of attributes: dependencies, the rules generated from
 * them, mutual-influence cedents and grids. Rows are either made through the model or written
 * straight to the store, and then a Reload or Reopen shows what the model makes of them. The
 * checks look at both sides, the object lists and the row counts of the tables, so that a row left
 * behind or a list not updated is noticed. The helpers look objects up by name at each call, which
 * lets the tests use them before and after a load alike.
 */
#include "model/background/OVMutualDep.h"

#include "model/DeleteObjectArrayWithProgress.h"
#include "model/OVAttribute.h"
#include "model/background/OVMutualDepGrid.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBMutualDep.h"
#include "tests/base/TestProgress.h"
#include "tests/model/TaskModel.h"
#include "tests/model/background/MutualInfluenceRows.h"
#include "tests/persist/data/CategoryRows.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

// Loans with the attributes Grade {A, B, C, D, E}, Risk {low, mid, high}, Week {mo ... su}, Coin {heads, tails}
// and Empty (no categories), loaded with the background knowledge.
class OVMutualDepTest : public TaskModelTest {
protected:
    // The attributes are stored as rows first and reach the model with the Reload. The flag for
    // the background knowledge has to be set before it, and stays set for the later loads of the
    // tests.
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreAttribute("Grade", {"A", "B", "C", "D", "E"});
        StoreAttribute("Risk", {"low", "mid", "high"});
        StoreAttribute("Week", {"mo", "tu", "we", "th", "fr", "sa", "su"});
        StoreAttribute("Coin", {"heads", "tails"});
        StoreAttribute("Empty", {});
        g_LoadOptions.LoadBackgroundKnowledge = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    void StoreAttribute(const std::string& strName, const std::vector<std::string>& categories) {
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        // The column has to be there before the attribute that is built on it.
        auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), strName, StoreColumn(strName, pLoans),
                                            GetMainMetabase().GetTable<CSortDBAttributeGroupArray>()->FindByID(1));
        ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        // The categories are numbered from 1 in the order given. The slices of the generated rules
        // follow this order and not the names: "mo" comes before "fr".
        for (std::size_t i = 0; i < categories.size(); ++i) {
            StoreCategory(pAttribute, categories[i], COVCategory::SubTypeEnumeration, static_cast<long>(i + 1));
        }
    }
    // Closes the metabase and the analysed data, opens them again and loads the model anew.
    bool Reopen() {
        // The model is emptied while its databases are still open, and only then are they closed.
        // Pointers to model objects taken before this call are not to be used after it.
        g_OVMetabase.Clear();
        g_OVMetabase.CloseDatabases();
        Open(GetMainMetabase());
        return g_OVMetabase.LoadData();
    }
    // The grid "Grid" with Grade as its row and Risk as its column, stored as another program would have.
    static void StoreGrid() {
        // The group is stored first, because its row and column refer to it. StoreBackgroundRecord
        // gives a record a new ID just before it inserts it, so the IDs passed to the two
        // constructors below are replaced. The model sees the grid after the next load.
        auto* pGrid = new CDBMutualInfluenceGridGroup;
        pGrid->m_strName = "Grid";
        StoreBackgroundRecord(pGrid);
        StoreBackgroundRecord(new CDBMutualInfluenceGridRow(CDBMutualInfluenceGridRow::NewID(), pGrid,
                                                            Attribute("Grade").GetRecord(), 1));
        StoreBackgroundRecord(
            new CDBMutualInfluenceGridCol(CDBMutualInfluenceGridCol::NewID(), pGrid, Attribute("Risk").GetRecord(), 1));
    }
    // The records come from the loaded model, in the order of the names given. A name has to be
    // one of the attribute's categories, as the result of the lookup is used without a check.
    static std::vector<CDBCategory*> CategoryRecords(const std::string& strAttribute,
                                                     const std::vector<std::string>& names) {
        std::vector<CDBCategory*> records;
        for (const std::string& strName : names) {
            records.push_back(Category(strAttribute, strName)->GetRecord());
        }
        return records;
    }

    static COVAttribute& Attribute(const std::string& strName) {
        // The attribute has to exist, since the result of the search is dereferenced at once.
        return *static_cast<COVAttribute*>(g_OVMetabase.GetAttributes().FindName(strName));
    }
    // The attribute's categories are in their order, not by name.
    static COVCategory* Category(const std::string& strAttribute, const std::string& strName) {
        const CSortOVCategoryOrderArray& categories = Attribute(strAttribute).GetCategories();
        for (int i = 0; i < categories.GetSize(); ++i) {
            if (categories.GetAt(i)->GetName() == strName) {
                return categories.GetAt(i);
            }
        }
        return nullptr;
    }
    // The categories of the attribute by name, in a list that does not own them.
    static void Categories(CSortOVCategoryOrderArray& categories, const std::string& strAttribute,
                           const std::vector<std::string>& names) {
        // The categories belong to their attribute; a list that owned them would delete them when
        // it goes out of scope. AddSorted puts them in category order, whatever the order of the
        // names passed.
        categories.SetOwning(false);
        for (const std::string& strName : names) {
            categories.AddSorted(Category(strAttribute, strName));
        }
    }
    static std::string Names(const CSortOVCategoryOrderArray& categories) {
        std::string strNames;
        for (int i = 0; i < categories.GetSize(); ++i) {
            strNames += (i > 0 ? "," : "") + categories.GetAt(i)->GetName();
        }
        return strNames;
    }
    // Each rule as "antecedent>succedent" with the categories of its two literals.
    static std::string Rules(const COVMutualDep& dependency) {
        // Reads one literal on either side of a rule, so it is of use only for rules where
        // GetSingleLiteral finds one. It gives nullptr for a rule with two antecedent cedents, as
        // a later test shows.
        std::string strRules;
        for (int i = 0; i < dependency.GetRules().GetSize(); ++i) {
            const COVBKFTAARule& rule = *dependency.GetRules().GetAt(i);
            strRules += (i > 0 ? " " : "") + Names(rule.GetSingleLiteral(COVBKFTAARule::Antecedent)->GetCategories()) +
                        ">" + Names(rule.GetSingleLiteral(COVBKFTAARule::Succedent)->GetCategories());
        }
        return strRules;
    }
    // A dependency without a category, named after its pair, as in "Grade on Risk". The two names
    // are the row and the column attribute, in this order, and it is inserted before it is
    // returned.
    COVMutualDep* NewDependency(const std::string& strRow, const std::string& strCol) {
        auto* pDependency = new COVMutualDep(&Attribute(strRow), &Attribute(strCol), nullptr, strRow + " on " + strCol);
        EXPECT_TRUE(pDependency->Insert()) << m_reports.Log();
        return pDependency;
    }
    static COVMutualDep& OnlyDependency() {
        // A wrong count is reported but does not stop the test, because a function that returns a
        // reference cannot use ASSERT. At least one dependency has to be there for the next line.
        EXPECT_EQ(g_OVMetabase.GetMutualDeps().GetSize(), 1);
        return *g_OVMetabase.GetMutualDeps().GetAt(0);
    }
};

// Five grades and three risks give three rules, the slices rounded half away from zero; the rules and their
// coefficient rows come back from the store.
TEST_P(OVMutualDepTest, GeneratedRulesSliceTheCategoriesAndLoadBack) {
    COVMutualDep* pDependency = NewDependency("Grade", "Risk");
    ASSERT_TRUE(pDependency->GenerateBKFTAARules());
    // The smaller category count gives the number of rules, here 3. The grades are cut at 5/3 =
    // 1.67 and 10/3 = 3.33, rounded to 2 and 3, which leaves A,B then C then D,E; the risks are
    // cut at 1 and 2.
    EXPECT_EQ(Rules(*pDependency), "A,B>low C>mid D,E>high");
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationRule"), 3);
    // Each category lands in one rule, so there are 5 rows for the grades and 3 for the risks.
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationCoefficient"), 8);
    EXPECT_EQ(g_OVMetabase.GetBKFTAARules().GetSize(), 3);
    COVBKFTAALiteral* pFirst = pDependency->GetRules().GetAt(0)->GetSingleLiteral(COVBKFTAARule::Antecedent);
    // B is in the first slice already. The call still gives true, as the category is held
    // afterwards.
    ASSERT_TRUE(pFirst->AddCategory(Category("Grade", "B")));
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationCoefficient"), 8)
        << "a category held already gets no second row, which the literal's delete would leave behind";

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVMutualDep& loaded = OnlyDependency();
    EXPECT_EQ(loaded.GetRowAttribute(), &Attribute("Grade"));
    EXPECT_EQ(loaded.GetColAttribute(), &Attribute("Risk"));
    EXPECT_EQ(Rules(loaded), "A,B>low C>mid D,E>high");
    EXPECT_EQ(Attribute("Grade").GetBackground(COVAttribute::MutualDepsAsFirst).GetSize(), 1);
    EXPECT_EQ(Attribute("Risk").GetBackground(COVAttribute::MutualDepsAsSecond).GetSize(), 1);

    ASSERT_TRUE(loaded.GenerateBKFTAARules());
    // The three rules that were loaded stay, and three new ones join them.
    EXPECT_EQ(loaded.GetRules().GetSize(), 6) << "a second generation adds a second set";
    COVMutualDep* pEmpty = NewDependency("Grade", "Empty");
    // No categories on one side give no rules, which counts as success and not as a failure.
    ASSERT_TRUE(pEmpty->GenerateBKFTAARules());
    EXPECT_EQ(pEmpty->GetRules().GetSize(), 0);

    COVMutualDep* pNegative = NewDependency("Grade", "Risk");
    ASSERT_TRUE(pNegative->GenerateBKFTAARules(COVMutualDep::SecondDiagonal));
    // The grades keep their order while the risks are taken from the last slice to the first, so
    // the middle pair is the same as on the main diagonal.
    EXPECT_EQ(Rules(*pNegative), "A,B>high C>mid D,E>low") << "the second diagonal pairs the slices crosswise";
}

// The rules of a dependency go through the delete that shows its progress: a Cancel in the wait dialog stops it,
// the array walked is empty either way and the rules not deleted stay with their dependency.
TEST_P(OVMutualDepTest, ADeleteWithProgressStopsAtCancelAndKeepsWhatItDidNotDelete) {
    TestProgressService progress;
    // m_bCancel plays the user's Cancel and m_nWindows counts the wait dialogs that were opened.
    TestWaitBackend backend;
    COVMutualDep* pDependency = NewDependency("Grade", "Risk");
    ASSERT_TRUE(pDependency->GenerateBKFTAARules());
    // The delete empties the array it is given, and the dependency's own list shrinks as rules go,
    // so the test passes a copy of that list. The copy does not own the rules, which belong to the
    // model.
    const auto copyRules = [&](CExtObArray& rules) {
        rules.SetOwning(false);
        for (int i = 0; i < pDependency->GetRules().GetSize(); ++i) {
            rules.Add(pDependency->GetRules().GetAt(i));
        }
    };
    CExtObArray rules;
    copyRules(rules);
    // Cancel is on from the start, so no rule is deleted: three remain with the dependency and
    // three in the metabase.
    backend.m_bCancel = true;
    EXPECT_FALSE(DeleteObjectArrayWithProgress(rules, true, "Deleting old BKFTAARules..."));
    EXPECT_EQ(rules.GetSize(), 0);
    EXPECT_EQ(backend.m_nWindows, 1);
    EXPECT_EQ(pDependency->GetRules().GetSize(), 3);
    EXPECT_EQ(g_OVMetabase.GetBKFTAARules().GetSize(), 3);

    backend.m_bCancel = false;
    // The array came back empty from the cancelled run and has to be filled again.
    copyRules(rules);
    EXPECT_TRUE(DeleteObjectArrayWithProgress(rules, false, "Deleting old BKFTAARules..."));
    EXPECT_EQ(backend.m_nWindows, 1) << "no wait dialog unless asked for";
    EXPECT_EQ(pDependency->GetRules().GetSize(), 0);
    EXPECT_EQ(g_OVMetabase.GetBKFTAARules().GetSize(), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationRule"), 0);
}

// Deleting a dependency takes its rules, mutual-influence cedents, literals and coefficients with it; deleting its
// category deletes the dependency.
TEST_P(OVMutualDepTest, DeletingADependencyDeletesWhatHangsBelowIt) {
    COVMutualDep* pDependency = NewDependency("Grade", "Risk");
    ASSERT_TRUE(pDependency->GenerateBKFTAARules());
    // Written to the store alone, so the dependency in memory does not know of this cedent until
    // the Reload below. It gives the delete something to remove in the three BKMI tables.
    StoreMutualInfluenceCedent(pDependency->GetRecord(), COVMutualDep::ConditionedBy, Attribute("Risk").GetRecord(),
                               CategoryRecords("Risk", {"mid"}));
    // A second dependency on the same pair, tied to the category A. It has no rules or cedents, so
    // the first delete must leave it alone, and it then serves the check on deleting a category.
    auto* pWithCategory = new COVMutualDep(&Attribute("Grade"), &Attribute("Risk"), Category("Grade", "A"), "A");
    ASSERT_TRUE(pWithCategory->Insert()) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetMutualDeps().GetSize(), 2);

    COVMutualDep* pLoaded = g_OVMetabase.GetMutualDeps().GetAt(0);
    // Confirms that the first in the list is the dependency with the cedent, and that its cedent
    // was loaded; otherwise the zero counts below would prove nothing.
    ASSERT_EQ(pLoaded->GetCedents().GetSize(), 1);
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    // Delete() has removed the rows and the list entries; the object itself is freed here.
    delete pLoaded;
    for (const char* pszTable : {"tmQuantityMutualDep", "tbFTAtomicAssociationRule", "tbFTAtomicAssociationCoefficient",
                                 "tiBKMICedent", "tbBKMILiteral", "tbBKMICoefficient"}) {
        SCOPED_TRACE(pszTable);
        // The row left in tmQuantityMutualDep is that of the dependency on category A. The other
        // tables have to be empty, as all their rows hung below the deleted one.
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), std::string(pszTable) == "tmQuantityMutualDep" ? 1 : 0);
    }
    EXPECT_EQ(g_OVMetabase.GetBKFTAARules().GetSize(), 0);
    EXPECT_EQ(Attribute("Grade").GetBackground(COVAttribute::MutualDepsAsFirst).GetSize(), 1);

    COVCategory* pA = Category("Grade", "A");
    ASSERT_EQ(pA->GetMutualDeps().GetSize(), 1);
    // The rules that used A went with the first dependency, so what still refers to it is the
    // second one, which has to disappear with it from the model and from the store.
    ASSERT_TRUE(pA->Delete()) << m_reports.Log();
    delete pA;
    EXPECT_EQ(g_OVMetabase.GetMutualDeps().GetSize(), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tmQuantityMutualDep"), 0);
}

// The mutual-influence cedents of a dependency and a grid come back from the store; the literal tests compare the
// categories of a hypothesis's literal with those of a background literal.
TEST_P(OVMutualDepTest, MutualInfluenceCedentsLoadAndTestLiterals) {
    COVMutualDep* pDependency = NewDependency("Grade", "Risk");
    // The categories are passed as high, mid, and the check after the load expects "mid,high": the
    // model puts them in category order, not in the order of their rows.
    StoreMutualInfluenceCedent(pDependency->GetRecord(), COVMutualDep::ConditionedBy, Attribute("Risk").GetRecord(),
                               CategoryRecords("Risk", {"high", "mid"}));
    // A literal without categories on purpose; the last checks of this test need one.
    StoreMutualInfluenceCedent(pDependency->GetRecord(), COVMutualDep::NotInfluencedBy, Attribute("Grade").GetRecord(),
                               {});
    StoreGrid();
    ASSERT_TRUE(Reload()) << m_reports.Log();

    const COVMutualDep& dependency = OnlyDependency();
    ASSERT_EQ(dependency.GetConditionedBy().GetSize(), 1);
    ASSERT_EQ(dependency.GetNotInfluencedBy().GetSize(), 1);
    const COVBKLiteral& conditioned = *dependency.GetConditionedBy().GetAt(0)->GetLiterals().GetAt(0);
    EXPECT_EQ(Names(conditioned.GetCategories()), "mid,high");
    ASSERT_EQ(g_OVMetabase.GetMutualDepGridGroups().GetSize(), 1);
    const COVMutualDepGridGroup& grid = *g_OVMetabase.GetMutualDepGridGroups().GetAt(0);
    ASSERT_EQ(grid.GetRows().GetSize(), 1);
    EXPECT_EQ(grid.GetRows().GetAt(0)->GetAttribute(), &Attribute("Grade"));
    EXPECT_EQ(Attribute("Risk").GetBackground(COVAttribute::GridColumns).GetSize(), 1);

    // The relations of T to S = {mid, high}: equal, narrower, wider, overlapping, disjoint.
    struct Case {
        std::vector<std::string> t;
        CategoryRelationSwitches holds;
    };
    // The switches stand in the order of the relations named above. Narrower includes equal, so
    // {mid, high} has both, while wider does not. Overlapping here means sharing a category and
    // also having one outside S: {low, mid} has it, and so does the wider {low, mid, high}, but
    // {high} does not. The empty T counts as disjoint and not as narrower.
    const Case cases[] = {
        {{"mid", "high"}, {1, 1, 0, 0, 0}}, {{"high"}, {0, 1, 0, 0, 0}}, {{"low", "mid", "high"}, {0, 0, 1, 1, 0}},
        {{"low", "mid"}, {0, 0, 0, 1, 0}},  {{"low"}, {0, 0, 0, 0, 1}},  {{}, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CSortOVCategoryOrderArray t;
        Categories(t, "Risk", c.t);
        SCOPED_TRACE(Names(t));
        for (int nRelation = 0; nRelation < kCategoryRelationCount; ++nRelation) {
            SCOPED_TRACE(nRelation);
            EXPECT_EQ(conditioned.Relates(static_cast<ECategoryRelation>(nRelation), t), c.holds[nRelation] != 0);
            // With a single relation switched on, the answer of the dependency has to agree with
            // that of its literal for this relation. This ties the position in the switches to the
            // value of the enumeration.
            CategoryRelationSwitches only{};
            only[nRelation] = 1;
            EXPECT_EQ(dependency.IsConditionedBy({&Attribute("Risk"), false, t}, only), c.holds[nRelation] != 0);
        }
    }

    CSortOVCategoryOrderArray high;
    Categories(high, "Risk", {"high"});
    // {high} is narrower than {mid, high}, so a plain literal on Risk would pass with this switch.
    // Each of the next three checks changes one thing, the negation, the attribute or the list
    // that is asked, and that alone has to turn the answer to false.
    const CategoryRelationSwitches narrower{0, 1, 0, 0, 0};
    EXPECT_FALSE(dependency.IsConditionedBy({&Attribute("Risk"), true, high}, narrower)) << "negated";
    EXPECT_FALSE(dependency.IsConditionedBy({&Attribute("Grade"), false, high}, narrower)) << "another attribute";
    EXPECT_FALSE(dependency.IsNotInfluencedBy({&Attribute("Risk"), false, high}, narrower));
    CSortOVCategoryOrderArray grades;
    Categories(grades, "Grade", {"B", "E"});
    // All switches are off and the answer is still true: with no categories to compare, the
    // attribute decides.
    EXPECT_TRUE(dependency.IsNotInfluencedBy({&Attribute("Grade"), false, grades}, CategoryRelationSwitches{}))
        << "a literal without categories admits every literal on its attribute";
    // The negation is refused even by a literal without categories.
    EXPECT_FALSE(dependency.IsNotInfluencedBy({&Attribute("Grade"), true, grades}, CategoryRelationSwitches{}));
}

// Each rule takes the next slice of either attribute's categories, the bounds rounded half away from zero; the
// rules and their coefficient rows come back when the metabase is opened again.
TEST_P(OVMutualDepTest, RulesOfEveryShapeSliceTheCategoriesAndComeBackOnReopening) {
    struct Case {
        const char* pszRow;
        const char* pszCol;
        const char* pszRules;
    };
    // The table covers more rows than columns, fewer, equally many and none. Week on Coin shows
    // the rounding of a half: 7/2 = 3.5 becomes 4, so four days go to heads and three to tails.
    // Week on Risk is cut at 2.33 and 4.67, that is at 2 and 5. The order of the cases matters as
    // well, since the loaded dependencies are compared with them by index.
    const Case cases[] = {
        {"Grade", "Risk", "A,B>low C>mid D,E>high"},          {"Risk", "Grade", "low>A,B mid>C high>D,E"},
        {"Week", "Coin", "mo,tu,we,th>heads fr,sa,su>tails"}, {"Week", "Risk", "mo,tu>low we,th,fr>mid sa,su>high"},
        {"Coin", "Coin", "heads>heads tails>tails"},          {"Empty", "Risk", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszRow) + " on " + c.pszCol);
        COVMutualDep* pDependency = NewDependency(c.pszRow, c.pszCol);
        ASSERT_TRUE(pDependency->GenerateBKFTAARules());
        EXPECT_EQ(Rules(*pDependency), c.pszRules);
    }
    // One term for each case that gives rules, the smaller of its two category counts; Empty on
    // Risk adds none.
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationRule"), 3 + 3 + 2 + 3 + 2);
    // One row for each category on either side, in the order of the cases: 5+3, 3+5, 7+2, 7+3 and
    // 2+2, together 39.
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationCoefficient"), 8 + 8 + 9 + 10 + 4);
    EXPECT_EQ(g_OVMetabase.GetBKFTAARules().GetSize(), 13);
    COVMutualDep& first = *g_OVMetabase.GetMutualDeps().GetAt(0);
    COVBKFTAALiteral* pFirst = first.GetRules().GetAt(0)->GetSingleLiteral(COVBKFTAARule::Antecedent);
    ASSERT_TRUE(pFirst->AddCategory(Category("Grade", "B")));
    // The refused category must not leave a row either, so the count below stays at 39.
    EXPECT_FALSE(pFirst->AddCategory(Category("Risk", "low"))) << "a category of another attribute";
    EXPECT_EQ(Count(GetMainMetabase(), "tbFTAtomicAssociationCoefficient"), 39)
        << "a category held already gets no second row, which the literal's delete would leave behind";

    ASSERT_TRUE(Reopen()) << m_reports.Log();
    // Empty on Risk comes back too: a dependency without rules is still a stored dependency.
    ASSERT_EQ(g_OVMetabase.GetMutualDeps().GetSize(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < g_OVMetabase.GetMutualDeps().GetSize(); ++i) {
        const COVMutualDep& loaded = *g_OVMetabase.GetMutualDeps().GetAt(i);
        SCOPED_TRACE(loaded.GetName());
        EXPECT_EQ(loaded.GetRowAttribute(), &Attribute(cases[i].pszRow));
        EXPECT_EQ(loaded.GetColAttribute(), &Attribute(cases[i].pszCol));
        // The expected text is the one checked before closing, so the slices and their order have
        // to survive the store unchanged.
        EXPECT_EQ(Rules(loaded), cases[i].pszRules);
    }
    // Counts the cases by side: Week is the row attribute twice, Risk the column three times, the
    // pair with Empty included, and Coin the column twice, once together with itself.
    EXPECT_EQ(Attribute("Week").GetBackground(COVAttribute::MutualDepsAsFirst).GetSize(), 2);
    EXPECT_EQ(Attribute("Risk").GetBackground(COVAttribute::MutualDepsAsSecond).GetSize(), 3);
    EXPECT_EQ(Attribute("Coin").GetBackground(COVAttribute::MutualDepsAsSecond).GetSize(), 2);

    COVBKFTAARule& rule = *g_OVMetabase.GetMutualDeps().GetAt(0)->GetRules().GetAt(0);
    // Adds a second antecedent cedent, without a literal, to a rule that had one. GetSingleLiteral
    // then gives nullptr, although one antecedent literal exists, while FindLiteral still finds it
    // by its attribute.
    ASSERT_NE(InsertOrFree(new COVBKFTAACedent(&rule, COVBKFTAARule::Antecedent)), nullptr);
    EXPECT_EQ(rule.GetSingleLiteral(COVBKFTAARule::Antecedent), nullptr) << "two antecedents";
    EXPECT_NE(rule.FindLiteral(&Attribute("Grade"), COVBKFTAARule::Antecedent), nullptr);
}

// Deleting a grid takes its rows and columns with it, out of the store and out of their attributes' lists.
TEST_P(OVMutualDepTest, DeletingAGridDeletesItsRowsAndColumns) {
    // Writes rows only, so the Reload has to come before the grid can be found in the model.
    StoreGrid();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetMutualDepGridGroups().GetSize(), 1);
    COVMutualDepGridGroup* pGrid = g_OVMetabase.GetMutualDepGridGroups().GetAt(0);
    ASSERT_TRUE(pGrid->Delete()) << m_reports.Log();
    // The object is freed by the caller once Delete() has taken it out of the store and the model.
    delete pGrid;
    for (const char* pszTable : {"tmQuantityGridGroup", "tmQuantityGridRow", "tmQuantityGridCol"}) {
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0) << pszTable;
    }
    EXPECT_EQ(g_OVMetabase.GetMutualDepGridGroups().GetSize(), 0);
    // The attributes outlive the grid, so their lists must not keep entries for the row and column
    // that are gone.
    EXPECT_EQ(Attribute("Grade").GetBackground(COVAttribute::GridRows).GetSize(), 0);
    EXPECT_EQ(Attribute("Risk").GetBackground(COVAttribute::GridColumns).GetSize(), 0);
}

// Mutual-influence cedents and literals made in the model store their rows and come back when the metabase is
// opened again; a deleted literal takes its coefficient rows, and the uses of their categories, with it.
TEST_P(OVMutualDepTest, MutualInfluenceCedentsMadeInTheModelAreStored) {
    COVMutualDep* pDependency = NewDependency("Grade", "Risk");
    // InsertOrFree gives nullptr when the insert fails, so each result is checked before something
    // is hung on it. The order is cedent, then literal, then categories, as each is made with or
    // added to the one before.
    auto* pConditioned = InsertOrFree(new COVBKMICedent(pDependency, COVMutualDep::ConditionedBy));
    ASSERT_NE(pConditioned, nullptr) << m_reports.Log();
    auto* pRisk = InsertOrFree(new COVBKMILiteral(pConditioned, &Attribute("Risk")));
    ASSERT_NE(pRisk, nullptr) << m_reports.Log();
    // "high" comes twice. The second adding gives true but stores nothing, which the count of two
    // coefficient rows below confirms.
    for (const char* pszCategory : {"high", "mid", "high"}) {
        EXPECT_TRUE(pRisk->AddCategory(Category("Risk", pszCategory))) << pszCategory;
    }
    EXPECT_FALSE(pRisk->AddCategory(Category("Grade", "A"))) << "a category of another attribute";
    auto* pFree = InsertOrFree(new COVBKMICedent(pDependency, COVMutualDep::NotInfluencedBy));
    ASSERT_NE(pFree, nullptr) << m_reports.Log();
    ASSERT_NE(InsertOrFree(new COVBKMILiteral(pFree, &Attribute("Week"))), nullptr);
    ASSERT_NE(InsertOrFree(new COVBKMILiteral(pFree, &Attribute("Coin"))), nullptr);
    EXPECT_EQ(pDependency->GetConditionedBy().GetSize(), 1);
    EXPECT_EQ(pDependency->GetNotInfluencedBy().GetSize(), 1);
    // Two cedents, three literals (Risk, Week and Coin) and two coefficients (high and mid). The
    // category of Grade was refused and has no row.
    EXPECT_EQ(Count(GetMainMetabase(), "tiBKMICedent"), 2);
    EXPECT_EQ(Count(GetMainMetabase(), "tbBKMILiteral"), 3);
    EXPECT_EQ(Count(GetMainMetabase(), "tbBKMICoefficient"), 2);

    ASSERT_TRUE(Reopen()) << m_reports.Log();
    // pDependency and the other pointers from before belong to the model that was closed, so
    // everything is fetched anew.
    const COVMutualDep& dependency = OnlyDependency();
    ASSERT_EQ(dependency.GetConditionedBy().GetSize(), 1);
    ASSERT_EQ(dependency.GetNotInfluencedBy().GetSize(), 1);
    const COVBKCedent& conditioned = *dependency.GetConditionedBy().GetAt(0);
    EXPECT_EQ(conditioned.GetCedentTypeID(), COVMutualDep::ConditionedBy);
    ASSERT_EQ(conditioned.GetLiterals().GetSize(), 1);
    COVBKLiteral* pLoaded = conditioned.GetLiterals().GetAt(0);
    EXPECT_EQ(pLoaded->GetAttribute(), &Attribute("Risk"));
    EXPECT_EQ(Names(pLoaded->GetCategories()), "mid,high");
    const CSortOVBKLiteralOrderArray& free = dependency.GetNotInfluencedBy().GetAt(0)->GetLiterals();
    ASSERT_EQ(free.GetSize(), 2);
    // Week was inserted before Coin, so the order found here comes from the sorting and not from
    // the order of inserting.
    EXPECT_EQ(free.GetAt(0)->GetAttribute(), &Attribute("Coin")) << "by the attributes' names";
    EXPECT_EQ(free.GetAt(1)->GetAttribute(), &Attribute("Week"));

    // Asked before and after the literal is deleted, to show that the coefficient row was what
    // held the category.
    EXPECT_FALSE(Category("Risk", "mid")->CanDelete(false)) << "a coefficient row uses it";
    ASSERT_TRUE(pLoaded->Delete()) << m_reports.Log();
    delete pLoaded;
    EXPECT_EQ(conditioned.GetLiterals().GetSize(), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "tbBKMICoefficient"), 0);
    // The literals on Week and Coin belong to the other cedent and stay.
    EXPECT_EQ(Count(GetMainMetabase(), "tbBKMILiteral"), 2);
    EXPECT_TRUE(Category("Risk", "mid")->CanDelete(false));
}

// A rule whose dependency is not there fails the loading of the background knowledge.
TEST_P(OVMutualDepTest, ARuleWithoutItsDependencyFailsTheLoad) {
    // Written as SQL because the row has to refer to a dependency that does not exist: the test
    // makes none, so 99 leads nowhere. SetUp has switched on the background knowledge, so the
    // Reload reads this table and has to report the failure.
    Run(GetMainMetabase(),
        "INSERT INTO tbFTAtomicAssociationRule (FTAtomicAssociationRuleID, QuantityMutualDepID, Notice) "
        "VALUES (1, 99, '-')");
    EXPECT_FALSE(Reload());
}

OV_METABASE_STORES(OVMutualDepTest);

} // namespace
