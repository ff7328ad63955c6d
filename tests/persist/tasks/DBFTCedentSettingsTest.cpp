/*
 * Loads, changes, deletes and copies the FT settings of a task that AddFTTask prepares. Two
 * antecedents (cedents 1 and 2) and one succedent (cedent 3) hold literals on two attributes, and
 * the tests compare the lists in memory with use counters read from the store. A literal can
 * belong to an equivalence class of its cedent, which sets the order of copying: classes first,
 * then literals.
 */
#include "persist/tasks/DBFTCedentSettings.h"

#include "base/QuietMode.h"
#include "tests/persist/tasks/FTTaskMetabase.h"

#include <string>
#include <vector>

namespace {

class FTCedentSettingsTest : public FTTaskMetabaseTest {
protected:
    // Reads the counter from the stored row, not from a loaded object, so a change that stayed in
    // memory would show up.
    long StoredUses(const std::string& table, const std::string& idColumn, long nID) {
        return StoredLong(table, "wSavedCountUsed", idColumn + " = " + std::to_string(nID));
    }
};

TEST_P(FTCedentSettingsTest, ATasksSettingsLoadIntoItsListsAndCountTheirUses) {
    AddFTTask("Rules");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBTask& task = Task(1);
    ASSERT_EQ(task.GetFTCedentBags().GetSize(), 1);
    EXPECT_EQ(task.GetFTCedentBags().GetAt(0)->GetName(), "Antecedent");
    EXPECT_EQ(task.GetFTCedentBags().GetAt(0)->m_nMaxLen, 5);

    const auto& antecedents = task.GetFTCedentSettingsArray(FindDBCedentType(2));
    ASSERT_EQ(antecedents.GetSize(), 2);
    EXPECT_EQ(antecedents.GetAt(0), &Cedent(1));
    // Comparing addresses shows that each call returns the same list and not a copy.
    EXPECT_EQ(&task.GetFTCedentSettingsArray(FindDBCedentType(3)), &task.GetFTCedentSettingsArray(FindDBCedentType(3)));
    ASSERT_EQ(task.GetFTCedentSettingsArray(FindDBCedentType(3)).GetSize(), 1);
    // Condition and every type without a list of its own share one list.
    EXPECT_EQ(&task.GetFTCedentSettingsArray(FindDBCedentType(4)), &task.GetFTCedentSettingsArray(FindDBCedentType(1)));
    EXPECT_EQ(&task.GetFTCedentSettingsArray(FindDBCedentType(4)), &task.GetFTCedentSettingsArray(nullptr));

    const CDBFTCedentSettings& person = Cedent(1);
    EXPECT_EQ(person.m_nMinLen, 0);
    EXPECT_EQ(person.m_nMaxLen, 5);
    EXPECT_EQ(person.m_pBoolOpType->GetID(), 1);
    ASSERT_EQ(person.m_literals.GetSize(), 2);
    ASSERT_EQ(person.m_equivalenceClasses.GetSize(), 1);
    // Both literals are in the cedent's list, but only literal 2 is also in the class; literal 1
    // has no class, as checked below.
    ASSERT_EQ(person.m_equivalenceClasses.GetAt(0)->m_literals.GetSize(), 1);
    EXPECT_EQ(person.m_equivalenceClasses.GetAt(0)->m_literals.GetAt(0), &Literal(2));
    const CDBFTLiteralSettings& age = Literal(1);
    EXPECT_EQ(age.m_nMinLen, 1);
    EXPECT_EQ(age.m_nMaxLen, 1);
    EXPECT_EQ(age.m_pLiteralType->GetID(), 1);
    EXPECT_EQ(age.m_pGaceType->GetID(), 1);
    EXPECT_EQ(age.m_pCoefficientType->GetID(), 1);
    EXPECT_EQ(age.m_pEquivalenceClass, nullptr);
    EXPECT_EQ(age.m_pCategory, nullptr);

    // Each literal counts once on its attribute and fixed category, in the store and in the task's list.
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 1), 2);
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 2), 2);
    EXPECT_EQ(StoredUses("tmCategory", "CategoryID", 4), 1);
    EXPECT_EQ(task.GetAttributes().GetSize(), 2);

    CDBFTLiteralSettings* pPlace = &Literal(3);
    ASSERT_TRUE(pPlace->CanDelete(true));
    ASSERT_TRUE(pPlace->DBDelete());
    delete pPlace;
    // Literals 1 and 3 were on Age, so the counter goes from 2 to 1.
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 1), 1);
    EXPECT_TRUE(Cedent(2).m_literals.IsEmpty());
    EXPECT_EQ(task.GetAttributes().GetSize(), 2) << "Age is still used by the first literal";
}

TEST_P(FTCedentSettingsTest, ChangingALiteralsAttributeMovesItsUseAndTheTasksAttributes) {
    CDBTask& task = AddFTTask("Rules");
    CDBFTLiteralSettings& place = Literal(3);
    // Age drops from 2 to 1 and attribute 2 rises from 2 to 3. Literal 1 still uses Age, so the
    // task keeps both attributes.
    place.SetAttribute(&Attribute(2));
    ASSERT_TRUE(place.DBUpdate());
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 1), 1);
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 2), 3);
    EXPECT_EQ(task.GetAttributes().GetSize(), 2);
    // No DBUpdate follows, yet the stored counters must already differ: SetAttribute itself moves
    // the use, here from 1 to 0 and from 3 to 4.
    Literal(1).SetAttribute(&Attribute(2));
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 1), 0);
    ASSERT_EQ(task.GetAttributes().GetSize(), 1) << "no literal uses Age any more";
    EXPECT_EQ(task.GetAttributes().GetAt(0), &Attribute(2));
    Literal(1).SetAttribute(&Attribute(2));
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 2), 4) << "the same attribute changes nothing";

    // Going from category 1 to 2 must give back the use of the first, so its counter ends at 0.
    place.SetCategory(&Category(1));
    place.SetCategory(&Category(2));
    EXPECT_EQ(StoredUses("tmCategory", "CategoryID", 1), 0);
    EXPECT_EQ(StoredUses("tmCategory", "CategoryID", 2), 1);
}

TEST_P(FTCedentSettingsTest, DeleteChecksFollowTheTasksHypothesesAndFlags) {
    // Boxes are compared below, and quiet mode would hold them back.
    g_bQuietMode = false;
    AddFTTask("Rules");
    CDBFTCedentSettings& wealth = Cedent(3);
    CDBFTCedentSettings& place = Cedent(2);
    CDBFTEquivalenceClass& twins = *Table<CSortDBFTEquivalenceClassArray>().FindByID(1);

    // Wealth is the only succedent, while Place is one of two antecedents. The last-cedent rule
    // does not extend to bags: the task's only bag may go.
    EXPECT_FALSE(wealth.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Cannot remove last partial cedent from task!"});
    EXPECT_TRUE(place.CanDelete(true)) << "one of two antecedents, no hypotheses";
    EXPECT_TRUE(Task(1).GetFTCedentBags().GetAt(0)->CanDelete(true));
    EXPECT_TRUE(Literal(1).CanDelete(true));
    // A class with a literal in it is refused; taking literal 2 out empties the class and allows
    // its deletion.
    EXPECT_FALSE(twins.CanDelete(false));
    Literal(2).SetEquivalenceClass(nullptr);
    EXPECT_TRUE(twins.CanDelete(true));
    EXPECT_TRUE(twins.m_literals.IsEmpty());

    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) VALUES (1, 1, 1, 1, 1, 2, 3, 4, 0, 0)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    m_reports.Clear();
    // The task and its cedents are fetched again, as the references taken above belong to the load
    // before the reopen.
    CDBTask& loaded = Task(1);
    ASSERT_EQ(loaded.GetHypotheses().GetSize(), 1);
    struct Case {
        bool bBeingDeleted;
        bool bSettingsReplacing;
        bool bPlaceDeletes;
        bool bWealthDeletes;
        bool bLiteralDeletes;
        bool bBagDeletes;
    };
    // Without a flag the hypothesis holds back all four. Replacing the settings frees the cedents,
    // even the last succedent, and the bag, but not the literal; deleting the task frees the
    // literal as well.
    const Case cases[] = {
        {false, false, false, false, false, false},
        {false, true, true, true, false, true},
        {true, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bBeingDeleted) + std::to_string(c.bSettingsReplacing));
        loaded.m_bBeingDeleted = c.bBeingDeleted;
        loaded.m_bSettingsReplacing = c.bSettingsReplacing;
        EXPECT_EQ(Cedent(2).CanDelete(false), c.bPlaceDeletes);
        EXPECT_EQ(Cedent(3).CanDelete(false), c.bWealthDeletes);
        EXPECT_EQ(Literal(1).CanDelete(false), c.bLiteralDeletes);
        EXPECT_EQ(loaded.GetFTCedentBags().GetAt(0)->CanDelete(false), c.bBagDeletes);
    }
    EXPECT_TRUE(m_reports.Boxes().empty());
    loaded.m_bBeingDeleted = false;
    loaded.m_bSettingsReplacing = false;
    EXPECT_FALSE(Cedent(2).CanDelete(true));
    EXPECT_FALSE(Literal(1).CanDelete(true));
    EXPECT_FALSE(loaded.GetFTCedentBags().GetAt(0)->CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              (std::vector<std::string>{"Cannot remove cedent from task, when there are some hypotheses generated!",
                                        "Cannot remove quantity from cedent, when there are some hypotheses generated!",
                                        "Cannot remove cedent from task, when there are some hypotheses generated!"}));
}

TEST_P(FTCedentSettingsTest, ACopyOfTheSettingsKeepsEachLiteralInTheClassAtTheSamePlace) {
    CDBTask& source = AddFTTask("Rules");
    CDBTask* pTarget = source.CreateCopy();
    // The copy of the task is stored before its settings, which refer to it.
    ASSERT_TRUE(pTarget->DBInsert());
    ASSERT_TRUE(pTarget->CopyFTCedentSettings(source)) << m_reports.Log();
    ASSERT_TRUE(pTarget->SetValid(1));

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBTask& copy = Task(2);
    ASSERT_EQ(copy.GetFTCedentBags().GetSize(), 1);
    const auto& antecedents = copy.GetFTCedentSettingsArray(FindDBCedentType(2));
    ASSERT_EQ(antecedents.GetSize(), 2);
    const CDBFTCedentSettings& person = *antecedents.GetAt(0);
    EXPECT_NE(&person, &Cedent(1));
    EXPECT_EQ(person.m_strName, "Person");
    ASSERT_EQ(person.m_equivalenceClasses.GetSize(), 1);
    const CDBFTEquivalenceClass& twins = *person.m_equivalenceClasses.GetAt(0);
    EXPECT_EQ(twins.m_strName, "Twins");
    ASSERT_EQ(person.m_literals.GetSize(), 2);
    EXPECT_EQ(person.m_literals.GetAt(0)->m_pEquivalenceClass, nullptr);
    // The literal must point to the copy's own class, found at the same index as in the source,
    // and not to the source's class.
    EXPECT_EQ(person.m_literals.GetAt(1)->m_pEquivalenceClass, &twins);
    EXPECT_EQ(person.m_literals.GetAt(1)->m_pAttribute, &Attribute(2));
    const auto& succedents = copy.GetFTCedentSettingsArray(FindDBCedentType(3));
    ASSERT_EQ(succedents.GetSize(), 1);
    EXPECT_EQ(succedents.GetAt(0)->m_literals.GetAt(0)->m_pCategory, &Category(4));
    // Two uses of attribute 2 and one of category 4, each doubled by the copy.
    EXPECT_EQ(StoredUses("tmQuantity", "QuantityID", 2), 4);
    EXPECT_EQ(StoredUses("tmCategory", "CategoryID", 4), 2);
}

// A literal whose class is not among its partial cedent's classes has no place in a copy: the copy of its list
// fails without storing it, and the literals copied before it stay.
TEST_P(FTCedentSettingsTest, ALiteralWhoseClassCannotBePlacedIsNotCopied) {
    CDBTask& source = AddFTTask("Rules");
    // This class belongs to cedent 3 while literal 2 is in cedent 1, so a search through the
    // classes of cedent 1 does not find it.
    auto* pStray = Store(new CDBFTEquivalenceClass(CDBFTEquivalenceClass::NewID(), "Stray", &Cedent(3)));
    Literal(2).SetEquivalenceClass(pStray);
    auto* pTarget = new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), &source, FindDBCedentType(4), "Copy", 1);
    Store(pTarget);
    // The classes have to be there first, since a literal's class is matched by its position among
    // them.
    ASSERT_TRUE(CDBFTEquivalenceClass::CopyArray(pTarget, &Cedent(1)));
    // Literal 1 has no class and is copied; literal 2 then makes the call fail. The target is left
    // with one literal, in memory and in the store alike.
    EXPECT_FALSE(CDBFTLiteralSettings::CopyArray(pTarget, &Cedent(1)));
    EXPECT_EQ(pTarget->m_literals.GetSize(), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tdLiteralD", "CedentDID = " + std::to_string(pTarget->GetID())), 1);
}

OV_METABASE_STORES(FTCedentSettingsTest);

} // namespace
