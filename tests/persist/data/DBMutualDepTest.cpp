/*
 * Checks mutual dependencies between attributes: their initial values, the lists they appear in
 * after a load, the grids that arrange attributes in rows and columns, and the delete that takes
 * everything below a dependency with it. The second fixture extends the stored domain with rules
 * and a mutual-influence cedent. Its State function writes use counts and record numbers, from the
 * store and from memory, into one text. Comparing that text before and after a delete shows
 * whether all of it went or none of it.
 */
#include "persist/data/DBMutualDep.h"

#include "persist/data/DBUser.h"
#include "tests/persist/data/BackgroundKnowledge.h"

#include <string>
#include <vector>

namespace {

using MutualDepsTest = BackgroundKnowledgeTest;

TEST_P(MutualDepsTest, ANewDependencyIsNotSetAndBelongsToTheCurrentUser) {
    StoreDomain();
    const CDBMutualDep& mutualDep = MutualDep(1);
    EXPECT_EQ(mutualDep.m_nOrd, 1);
    EXPECT_EQ(mutualDep.m_strNotice, "-");
    EXPECT_EQ(mutualDep.m_pMutualDepType->GetID(), 1);
    EXPECT_EQ(mutualDep.m_pMutualDepScopeType->GetID(), 1);
    EXPECT_EQ(mutualDep.m_pMutualDepValidityType->GetID(), 1);
    EXPECT_EQ(mutualDep.m_pUser, g_pCurrentUser);
    EXPECT_EQ(StoredCount("tpUser", "UserID", 2), 4) << "the three attributes and the dependency";

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // Dependency 1 has attribute 1 as its row, attribute 2 as its column and refers to category 1;
    // the load must enter it in the list of each.
    EXPECT_EQ(Attribute(1).m_rowMutualDeps.GetAt(0), &MutualDep(1));
    EXPECT_EQ(Attribute(2).m_colMutualDeps.GetAt(0), &MutualDep(1));
    EXPECT_EQ(Category(1).m_mutualDeps.GetAt(0), &MutualDep(1));
    EXPECT_TRUE(Attribute(3).m_rowMutualDeps.IsEmpty());
    EXPECT_EQ(MutualDep(1).m_pUser, g_pCurrentUser);

    // An attribute that a dependency names cannot go.
    m_reports.Clear();
    // Attribute 3 is in no dependency and may go, so the single message belongs to attribute 2.
    EXPECT_FALSE(Attribute(2).CanDelete(true));
    EXPECT_TRUE(Attribute(3).CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              std::vector<std::string>{"Attribute cannot be deleted because it is used in mutual influence grid!"});
}

// A grid's rows and columns are attributes; a row of a missing grid is loaded and listed nowhere.
TEST_P(MutualDepsTest, AGridListsItsRowsAndColumns) {
    StoreDomain();
    Execute("INSERT INTO tmQuantityGridGroup (QuantityGridGroupID, Name, Description) VALUES (1, 'People', 'x')");
    // The numbers are row ID, grid, attribute and order. The third row names grid 5, which does
    // not exist.
    for (const char* row : {"(1, 1, 1, 1)", "(2, 1, 3, 2)", "(3, 5, 2, 1)"}) {
        Execute(std::string("INSERT INTO tmQuantityGridRow (QuantityGridRowID, QuantityGridGroupID, QuantityID, Ord) "
                            "VALUES ") +
                row);
    }
    Execute("INSERT INTO tmQuantityGridCol (QuantityGridColID, QuantityGridGroupID, QuantityID, Ord) "
            "VALUES (1, 1, 2, 1)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const auto& grid = *Table<CSortDBMutualInfluenceGridGroupArray>().FindByID(1);
    EXPECT_EQ(grid.m_strDescription, "x");
    ASSERT_EQ(grid.m_rows.GetSize(), 2);
    // The second place in the list is row 2, with order 2 and attribute 3.
    EXPECT_EQ(grid.m_rows.GetAt(1)->m_pItem, &Attribute(3));
    ASSERT_EQ(grid.m_cols.GetSize(), 1);
    EXPECT_EQ(grid.m_cols.GetAt(0)->m_pItem, &Attribute(2));
    // The row of the missing grid still counts in the table, hence 3 here against 2 in the grid.
    EXPECT_EQ(Table<CSortDBMutualInfluenceGridRowArray>().GetSize(), 3);
}

// A dependency with two rules and a mutual-influence cedent: its delete takes all of them and gives the
// categories, the attribute and the user their uses back; a delete that fails midway leaves everything as it was.
class MutualDepCascadeTest : public BackgroundKnowledgeTest {
protected:
    void StoreDependencyWithParts() {
        StoreDomain();
        for (long nRule : {1L, 2L}) {
            // Both rules are created with ID 0 and receive their real IDs when stored; the tests
            // later find the first as Rule(1).
            auto* pRule = new CDBBKFTAARule(0, &MutualDep(1));
            Store(pRule);
            StoreCoefficient(*pRule, 2, 1);
            // Both rules use category 1, but here rule 1 takes category 3 and rule 2 takes
            // category 4. With category 5 in the cedent below, this gives the use counts 2, 0, 1,
            // 1 and 1 that State shows for c1 to c5.
            StoreCoefficient(*pRule, 3, nRule == 1 ? 3 : 4);
        }
        StoreMICedent(MutualDep(1), 3, {5});
        // The reopen brings the use counts in memory level with the stored ones, so that both
        // halves of each pair in State start out equal.
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }
    // What the store and memory hold: the use counts of the user, the categories and the attribute of the
    // mutual-influence literal, and the rows and records.
    std::string State() {
        // Each pair is the stored number, a slash and the number in memory. The two must agree,
        // since a delete has to change both sides.
        std::string state = "user " + std::to_string(StoredCount("tpUser", "UserID", 2)) + "/" +
                            std::to_string(g_pCurrentUser->m_nSavedCountUsed) + " a3 " +
                            std::to_string(StoredCount("tmQuantity", "QuantityID", 3)) + "/" +
                            std::to_string(Attribute(3).m_nSavedCountUsed);
        // All five categories must be loaded, as each is dereferenced.
        for (long nCategory = 1; nCategory <= 5; ++nCategory) {
            state += " c" + std::to_string(nCategory) + " " +
                     std::to_string(StoredCount("tmCategory", "CategoryID", nCategory)) + "/" +
                     std::to_string(Category(nCategory).m_nSavedCountUsed);
        }
        for (const char* table : {"tmQuantityMutualDep", "tbFTAtomicAssociationRule",
                                  "tbFTAtomicAssociationCoefficient", "tiBKMICedent", "tbBKMILiteral"}) {
            state += std::string(" ") + table + " " + std::to_string(Count(*m_pMetabase, table)) + "/" +
                     std::to_string(m_pMetabase->FindTableArray(table)->GetSize());
        }
        // The cedents and literals of the rules are counted in memory only.
        state += " cedents " + std::to_string(Table<CSortDBBKFTAACedentArray>().GetSize()) + " literals " +
                 std::to_string(Table<CSortDBBKFTAALiteralArray>().GetSize());
        return state;
    }
};

TEST_P(MutualDepCascadeTest, ADeletedDependencyTakesEverythingBelowIt) {
    StoreDependencyWithParts();
    // The user's 4 uses are three attributes and the dependency. Each of the two rules adds two
    // coefficients, two literals and three cedents, which makes 4, 4 and 6.
    EXPECT_EQ(State(), "user 4/4 a3 1/1 c1 2/2 c2 0/0 c3 1/1 c4 1/1 c5 1/1 tmQuantityMutualDep 1/1 "
                       "tbFTAtomicAssociationRule 2/2 tbFTAtomicAssociationCoefficient 4/4 tiBKMICedent 1/1 "
                       "tbBKMILiteral 1/1 cedents 6 literals 4");
    // The pointer is taken beforehand, because the lookup by ID no longer finds the record once it
    // is deleted.
    CDBMutualDep* pMutualDep = &MutualDep(1);
    ASSERT_TRUE(pMutualDep->DBDelete()) << m_reports.Log();
    delete pMutualDep;
    // Only the three attributes still use the user, so that count falls from 4 to 3 and the others
    // to 0.
    EXPECT_EQ(State(), "user 3/3 a3 0/0 c1 0/0 c2 0/0 c3 0/0 c4 0/0 c5 0/0 tmQuantityMutualDep 0/0 "
                       "tbFTAtomicAssociationRule 0/0 tbFTAtomicAssociationCoefficient 0/0 tiBKMICedent 0/0 "
                       "tbBKMILiteral 0/0 cedents 0 literals 0");
    EXPECT_TRUE(Attribute(1).m_rowMutualDeps.IsEmpty());
    // This table is counted separately and not in State, because the next test drops it and still
    // calls State afterwards.
    EXPECT_EQ(Count(*m_pMetabase, "tbBKMICoefficient"), 0);
}

TEST_P(MutualDepCascadeTest, ADeleteThatFailsMidwayLeavesEverythingAsItWas) {
    StoreDependencyWithParts();
    const std::string before = State();
    const std::string rule = Describe(Rule(1));
    // The mutual-influence cedent goes after the rules, and its coefficient cannot.
    Execute("DROP TABLE tbBKMICoefficient");
    m_reports.Clear();
    EXPECT_FALSE(MutualDep(1).DBDelete());
    // The report must name the dropped table, which shows that the delete failed at the intended
    // step and not earlier.
    EXPECT_NE(m_reports.Log().find("tbBKMICoefficient"), std::string::npos) << m_reports.Log();
    EXPECT_EQ(State(), before);
    // Equal counts would not reveal a broken link, so the lists from the dependency down to the
    // coefficient, the text of a rule and the entry at the attribute are checked as well.
    EXPECT_EQ(MutualDep(1).m_rules.GetSize(), 2);
    EXPECT_EQ(MutualDep(1).m_miCedents.GetSize(), 1);
    EXPECT_EQ(MutualDep(1).m_miCedents.GetAt(0)->m_literals.GetAt(0)->m_coefficients.GetSize(), 1);
    EXPECT_EQ(Describe(Rule(1)), rule);
    EXPECT_EQ(Attribute(1).m_rowMutualDeps.GetAt(0), &MutualDep(1));
}

// Each fixture with TEST_P cases has its own line here.
OV_METABASE_STORES(MutualDepsTest);
OV_METABASE_STORES(MutualDepCascadeTest);

} // namespace
