#include "persist/data/DBBKRule.h"

#include "tests/persist/data/BackgroundKnowledge.h"

namespace {

using BKRulesTest = BackgroundKnowledgeTest;

// Only rules and coefficients are stored; the load makes each rule's three cedents, a literal for the
// dependency's row and column attribute, and a literal (and a cedent) wherever a coefficient needs one.
TEST_P(BKRulesTest, ALoadedRuleRebuildsItsCedentsAndLiterals) {
    StoreDomain();
    auto* pRule = new CDBBKFTAARule(77, &MutualDep(1));
    Store(pRule);
    EXPECT_EQ(pRule->GetID(), 1) << "an insert takes a fresh ID";
    EXPECT_EQ(pRule->m_strNotice, "-");
    StoreCoefficient(*pRule, 2, 1);
    StoreCoefficient(*pRule, 3, 4);
    StoreCoefficient(*pRule, 3, 5);
    StoreCoefficient(*pRule, 4, 2);
    Store(new CDBBKFTAARule(CDBBKFTAARule::NewID(), &MutualDep(1)));
    EXPECT_EQ(Describe(*pRule), "A: Age{young} S: Income{high} Sex{male} C: Age{old}")
        << "a new coefficient finds or makes its literal at once";

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    EXPECT_EQ(Describe(Rule(1)), "A: Age{young} S: Income{high} Sex{male} C: Age{old}");
    EXPECT_EQ(Describe(Rule(2)), "A: Age{} S: Income{} C:");
    for (long nID : {1L, 2L}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(Rule(nID).m_cedents.GetSize(), 3);
        EXPECT_EQ(Rule(nID).m_antecedents.GetSize(), 1);
        EXPECT_EQ(Rule(nID).m_succedents.GetSize(), 1);
        EXPECT_EQ(Rule(nID).m_conditions.GetSize(), 1);
    }
    EXPECT_EQ(MutualDep(1).m_rules.GetSize(), 2);
    EXPECT_EQ(Rule(1).m_coefficients.GetSize(), 4);
    EXPECT_EQ(Table<CSortDBBKFTAACedentArray>().GetSize(), 6);
    EXPECT_EQ(Table<CSortDBBKFTAALiteralArray>().GetSize(), 6);
    EXPECT_EQ(Count(*m_pMetabase, "tiBKFTAACedent"), 0) << "cedents live in memory only";
    EXPECT_EQ(Count(*m_pMetabase, "tbFTAALiteral"), 0) << "literals live in memory only";
    EXPECT_EQ(StoredCount("tmCategory", "CategoryID", 4), 1);

    const CDBBKFTAALiteral& succedent = *Rule(1).m_succedents.GetAt(0)->m_literals.GetAt(0);
    EXPECT_EQ(succedent.m_coefficients.FindByCategory(&Category(4)), succedent.m_coefficients.GetAt(0));
    EXPECT_EQ(succedent.m_coefficients.FindByCategory(&Category(5)), nullptr);
    EXPECT_EQ(Rule(2).m_coefficients.FindByCategory(&Category(4)), nullptr);
}

// Rows whose owner is missing are loaded and attached to nothing; a coefficient without a rule gets no literal.
TEST_P(BKRulesTest, RowsOfMissingOwnersAreLoadedAndAttachedToNothing) {
    StoreDomain();
    Execute("INSERT INTO tbFTAtomicAssociationRule (FTAtomicAssociationRuleID, QuantityMutualDepID) VALUES (1, 9)");
    Execute("INSERT INTO tbFTAtomicAssociationCoefficient (FTAtomicAssociationCoefficientID, "
            "FTAtomicAssociationRuleID, CedentTypeID, CategoryID) VALUES (1, 8, 2, 1)");
    Execute("INSERT INTO tiBKMICedent (BKMICedentID, MutualDepID, CedentTypeID) VALUES (1, 9, 2)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(m_reports.Boxes().empty()) << m_reports.Log();
    EXPECT_EQ(Describe(Rule(1)), "A: S: C:") << "no dependency, no literals";
    EXPECT_EQ(Table<CSortDBBKFTAALiteralArray>().GetSize(), 0);
    EXPECT_EQ(Table<CSortDBBKFTAACoefficientArray>().FindByID(1)->m_pLiteral, nullptr);
    EXPECT_EQ(Table<CSortDBBKMICedentArray>().GetSize(), 1);
    EXPECT_TRUE(MutualDep(1).m_miCedents.IsEmpty());
}

// Deleting a rule takes its cedents, literals and coefficients, and gives the categories their uses back.
TEST_P(BKRulesTest, ADeletedRuleTakesItsPartsAndLowersTheCategoryCounts) {
    StoreDomain();
    auto* pRule = new CDBBKFTAARule(0, &MutualDep(1));
    Store(pRule);
    for (long nCategory : {1L, 2L}) {
        StoreCoefficient(*pRule, 2, nCategory);
        StoreCoefficient(*pRule, 3, nCategory);
    }
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_EQ(StoredCount("tmCategory", "CategoryID", 1), 2);
    CDBBKFTAARule* pLoaded = &Rule(1);
    ASSERT_TRUE(pLoaded->DBDelete()) << m_reports.Log();
    delete pLoaded;
    for (long nCategory : {1L, 2L}) {
        EXPECT_EQ(StoredCount("tmCategory", "CategoryID", nCategory), 0) << nCategory;
        EXPECT_EQ(Category(nCategory).m_nSavedCountUsed, 0) << nCategory;
    }
    EXPECT_EQ(Count(*m_pMetabase, "tbFTAtomicAssociationCoefficient"), 0);
    EXPECT_EQ(Count(*m_pMetabase, "tbFTAtomicAssociationRule"), 0);
    EXPECT_EQ(Table<CSortDBBKFTAACedentArray>().GetSize(), 0);
    EXPECT_EQ(Table<CSortDBBKFTAALiteralArray>().GetSize(), 0);
    EXPECT_EQ(Table<CSortDBBKFTAACoefficientArray>().GetSize(), 0);
    EXPECT_TRUE(MutualDep(1).m_rules.IsEmpty());
}

// A mutual-influence literal on a third attribute holds that attribute as its coefficient holds its category:
// the attribute cannot be deleted while the literal stands, and can once the literal is gone.
TEST_P(BKRulesTest, AMutualInfluenceLiteralHoldsItsAttribute) {
    StoreDomain();
    ASSERT_TRUE(Attribute(3).CanDelete(false)) << m_reports.Log();
    StoreMICedent(MutualDep(1), 3, {5});
    EXPECT_EQ(StoredCount("tmQuantity", "QuantityID", 3), 1);
    EXPECT_FALSE(Attribute(3).CanDelete(false));
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_FALSE(Attribute(3).CanDelete(false));
    CDBBKMILiteral* pLiteral = Table<CSortDBBKMILiteralArray>().FindByID(1);
    ASSERT_NE(pLiteral, nullptr);
    ASSERT_TRUE(pLiteral->DBDelete()) << m_reports.Log();
    delete pLiteral;
    EXPECT_EQ(StoredCount("tmQuantity", "QuantityID", 3), 0);
    EXPECT_EQ(StoredCount("tmCategory", "CategoryID", 5), 0);
    EXPECT_TRUE(Attribute(3).CanDelete(false)) << m_reports.Log();
}

OV_METABASE_STORES(BKRulesTest);

} // namespace
