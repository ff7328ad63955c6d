/*
 * Checks the life of stored 4ft results: loading, grouping of literals into cedents, deletion,
 * change of validity, reloading and the move to another task. The fixture writes rows with SQL
 * behind the loaded records and calls Reopen, which builds the records that the tests reach by ID.
 * Cedents have no insert of their own here; they arise from the literals during the load and go
 * with them. Several tests reopen once more at the end, because only that shows what reached the
 * store and not just memory. References to records do not outlive a reopening, so they are fetched
 * again by ID after it.
 */
#include "persist/tasks/DBHypothesis.h"

#include "base/QuietMode.h"
#include "persist/DatabaseMode.h"
#include "persist/tasks/DBFTLiteral.h"
#include "tests/persist/tasks/FTTaskMetabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The action state matters for the cedent types 7 and 8 only: state 3 gives the After role, and
// another state or none gives Before. Type 3 with state 3 therefore stays Succedent. A type
// without a role of its own, such as 9, falls back to Antecedent, as does a missing type.
TEST(HypothesisRoleTest, TheCedentTypeAndActionStateChooseTheRole) {
    struct Case {
        long nCedentType;
        long nActionState; // 0: none
        HypothesisRole role;
    };
    const Case cases[] = {
        {7, 3, HypothesisRole::AntecedentVarAfter}, {7, 2, HypothesisRole::AntecedentVarBefore},
        {7, 0, HypothesisRole::AntecedentVarBefore}, {8, 3, HypothesisRole::SuccedentVarAfter},
        {8, 1, HypothesisRole::SuccedentVarBefore},  {3, 3, HypothesisRole::Succedent},
        {4, 0, HypothesisRole::Condition},           {5, 2, HypothesisRole::FirstSet},
        {6, 0, HypothesisRole::SecondSet},           {2, 3, HypothesisRole::Antecedent},
        {1, 0, HypothesisRole::Antecedent},          {9, 3, HypothesisRole::Antecedent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nCedentType) + " " + std::to_string(c.nActionState));
        CDBCedentType cedentType;
        cedentType.SetID(c.nCedentType);
        // Only the ID of the state's row counts.
        CDBCedentType actionState;
        actionState.SetID(c.nActionState);
        // State 0 in the table stands for a null pointer, which is a different input from a state
        // row whose ID is 0.
        EXPECT_EQ(HypothesisRoleOf(&cedentType, c.nActionState != 0 ? &actionState : nullptr), c.role);
    }
    EXPECT_EQ(HypothesisRoleOf(nullptr, nullptr), HypothesisRole::Antecedent);
}

// Two 4ft tasks, Rules (1) and Other (2), and their results as a pooler writes them: Rules has the valid
// hypothesis 1, whose literals 1 and 2 come from the partial cedent Person, 3 from Place (both Antecedents) and
// 4 from Wealth (the Succedent), and the unfinished hypothesis 2; Other has hypothesis 3 with one literal.
class HypothesisTest : public FTTaskMetabaseTest {
protected:
    // The tasks are added before the rows, which refer to them by the IDs 1 and 2 and to the
    // literals of their settings by LiteralDID.
    void SetUp() override {
        FTTaskMetabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        AddFTTask("Rules");
        AddFTTask("Other");
        Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, "
                "Weight, wSavedCountUsed) VALUES (1, 1, 1, 1, 10, 20, 30, 40, 0.5, 0), (2, 2, 1, 0, 1, 1, 1, 1, 0, 0), "
                "(3, 1, 2, 1, 5, 6, 7, 8, 1, 0)");
        // CedentTypeID 2 makes an antecedent and 3 a succedent. Literal 2 has an action state
        // while literal 1 has none, yet both must land in the same cedent, since the state does
        // not change the role for type 2. Literal 5 belongs to the unfinished hypothesis 2 and
        // literal 6 to hypothesis 3 of the other task.
        Execute("INSERT INTO tiLiteralI (LiteralIID, HypothesisID, CedentTypeID, ActionStateTypeID, LiteralDID, "
                "ChildIndex, Negation, TaskID) VALUES (1, 1, 2, NULL, 1, 0, 0, 1), (2, 1, 2, 1, 2, 1, 1, 1), "
                "(3, 1, 2, NULL, 3, 0, 0, 1), (4, 1, 3, NULL, 4, 0, 0, 1), (5, 2, 3, NULL, 4, 0, 0, 1), "
                "(6, 3, 2, NULL, 5, 0, 0, 2)");
        // Literal 2 gets two coefficients and the other literals one, so hypothesis 1 has 1 + 2 +
        // 1 + 1 = 5 of them.
        Execute("INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) VALUES (1, 1, 1, 1), "
                "(2, 2, 3, 1), (3, 2, 4, 1), (4, 3, 2, 1), (5, 4, 4, 1), (6, 5, 4, 1), (7, 6, 1, 2)");
        Execute("INSERT INTO tiHypothesisExt (HypothesisExtID, TaskID, JSONTxt) VALUES (1, 1, '[]'), (2, 2, '[]')");
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    }

    // Like Literal below, this needs an ID that is loaded; a record that has been deleted or moved
    // to a new ID would give a null dereference.
    CDBHypothesis& Hypothesis(long nID) { return *Table<CSortDBHypothesisArray>().FindByID(nID); }
    CDBFTLiteral& Literal(long nID) { return *Table<CSortDBFTLiteralArray>().FindByID(nID); }
    long Rows(const std::string& table, const std::string& condition) {
        return Count(*m_pMetabase, table, condition);
    }
    // Deletes a record as the result model does, and frees it.
    template <class Record> void Delete(Record* pRecord) {
        // A failed DBDelete returns here, before the record is freed. The assertion leaves this
        // helper only, so the calling test runs on.
        ASSERT_TRUE(pRecord->DBDelete()) << m_reports.Log();
        delete pRecord;
    }
};

TEST_P(HypothesisTest, ResultsLoadIntoTheirTasksAndTheirLiteralsFormCedents) {
    ASSERT_EQ(Task(1).GetHypotheses().GetSize(), 1) << "the unfinished hypothesis is linked to nothing";
    EXPECT_EQ(Task(1).GetHypotheses().GetAt(0), &Hypothesis(1));
    EXPECT_FALSE(Hypothesis(2).IsValid());
    ASSERT_EQ(Task(2).GetHypotheses().GetSize(), 1);
    const CDBHypothesis& rule = Hypothesis(1);
    EXPECT_EQ(rule.m_nFreqD, 40);
    EXPECT_DOUBLE_EQ(rule.m_dWeight, 0.5);
    EXPECT_FALSE(rule.HasDetail());
    // The store holds two tiHypothesisExt rows at this point, so an empty table shows that the
    // load passes them over.
    EXPECT_EQ(Table<CSortDBHypothesisExtArray>().GetSize(), 0) << "not loaded";

    EXPECT_EQ(rule.GetLiterals().GetSize(), 4);
    ASSERT_EQ(rule.GetLiteralArray(HypothesisRole::Antecedent).GetSize(), 3);
    ASSERT_EQ(rule.GetLiteralArray(HypothesisRole::Succedent).GetSize(), 1);
    EXPECT_EQ(rule.GetLiteralArray(HypothesisRole::Succedent).GetAt(0), &Literal(4));
    // Person's two literals share a cedent, Place's literal has its own.
    const auto& antecedents = rule.GetCedentArray(HypothesisRole::Antecedent);
    ASSERT_EQ(antecedents.GetSize(), 2);
    EXPECT_EQ(antecedents.GetAt(0)->m_pCedentSettings, &Cedent(1));
    ASSERT_EQ(antecedents.GetAt(0)->m_literals.GetSize(), 2);
    EXPECT_EQ(antecedents.GetAt(0)->m_literals.GetAt(1), &Literal(2));
    EXPECT_EQ(antecedents.GetAt(0)->GetBoolOpType()->GetID(), 1);
    EXPECT_EQ(antecedents.GetAt(1)->m_pCedentSettings, &Cedent(2));
    EXPECT_EQ(rule.GetCedents().GetSize(), 3);
    // Hypothesis 1 has three cedents (Person, Place, Wealth), and literals 5 and 6 bring one each
    // for the hypotheses 2 and 3: 3 + 1 + 1 = 5. The unfinished hypothesis counts too, although
    // its task does not list it.
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 5) << "one per hypothesis, role and partial cedent";

    const CDBFTLiteral& income = Literal(2);
    EXPECT_TRUE(income.m_bNegation);
    EXPECT_EQ(income.m_pCedent, antecedents.GetAt(0));
    ASSERT_EQ(income.m_coefficients.GetSize(), 2);
    EXPECT_EQ(income.m_coefficients.GetAt(1)->m_pCategory, &Category(4));
    const CDBFTCoefficient& high = *income.m_coefficients.GetAt(1);
    // The coefficient row was loaded under literal 2 of hypothesis 1, so only task 1 matches. A
    // null task is accepted for this linked coefficient but refused for a newly made
    // CDBHypothesisExt.
    EXPECT_TRUE(high.BelongsToTask(&Task(1), false));
    EXPECT_FALSE(high.BelongsToTask(&Task(2), false));
    EXPECT_TRUE(high.BelongsToTask(nullptr, false));
    EXPECT_FALSE(CDBHypothesisExt().BelongsToTask(nullptr, false));

    // A cedent goes with its last literal.
    const long nPlace = antecedents.GetAt(1)->GetID();
    Delete(&Literal(3));
    EXPECT_EQ(rule.GetCedentArray(HypothesisRole::Antecedent).GetSize(), 1);
    EXPECT_EQ(Table<CSortDBFTCedentArray>().FindByID(nPlace), nullptr);
    // Person still has literal 2 after this, so its cedent stays with one literal, and the total
    // only falls from 5 to 4 through Place.
    Delete(&Literal(1));
    ASSERT_EQ(rule.GetCedentArray(HypothesisRole::Antecedent).GetSize(), 1);
    EXPECT_EQ(rule.GetCedentArray(HypothesisRole::Antecedent).GetAt(0)->m_literals.GetSize(), 1);
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 4);
}

// The results of a task go with one DELETE per table keyed by the task: the records delete no rows of their own
// meanwhile, and the rows that were never loaded or linked go too.
TEST_P(HypothesisTest, TheResultsOfATaskAreDeletedByOneStatementPerTable) {
    // The group deletes must be registered before the records are deleted. While they are pending,
    // DBDelete takes a record out of memory and leaves its row to the group statement.
    CGroupDBDataArray& pending = m_pMetabase->GetPendingDeletes();
    for (const char* table : {"tiCoefficient", "tiLiteralI", "tiHypothesis", "tiHypothesisExt"}) {
        pending.Add(new CGroupDBData(m_pMetabase->FindTableArray(table), "TaskID", 1));
    }
    // Parts go before their owner: coefficients, then the literal, then the hypothesis. Deleting a
    // record also takes it out of its owner's list, so the loops ask for the upper bound afresh
    // each time and end when the list is empty.
    for (CDBHypothesis* pHypothesis : {&Hypothesis(2), &Hypothesis(1)}) {
        while (!pHypothesis->GetLiterals().IsEmpty()) {
            CDBFTLiteral* pLiteral = pHypothesis->GetLiterals().GetAt(pHypothesis->GetLiterals().GetUpperBound());
            while (!pLiteral->m_coefficients.IsEmpty()) {
                Delete(pLiteral->m_coefficients.GetAt(pLiteral->m_coefficients.GetUpperBound()));
            }
            Delete(pLiteral);
        }
        Delete(pHypothesis);
    }
    // Both hypotheses are gone from memory here, but their rows are still counted; ExecuteDeletes
    // below removes them.
    EXPECT_EQ(Rows("tiHypothesis", "TaskID = 1"), 2) << "no row deleted yet";
    pending.ExecuteDeletes();
    EXPECT_TRUE(pending.IsEmpty());
    EXPECT_TRUE(Task(1).GetHypotheses().IsEmpty());
    // The cedent of hypothesis 3, which belongs to the other task, is the one that remains.
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 1);
    for (const char* table : {"tiCoefficient", "tiLiteralI", "tiHypothesis", "tiHypothesisExt"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Rows(table, "TaskID = 1"), 0);
        // Task 2 has exactly one row in each of these tables, so a DELETE that ignored its key
        // would show up as 0.
        EXPECT_EQ(Rows(table, "TaskID = 2"), 1);
    }
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    EXPECT_TRUE(Task(1).GetHypotheses().IsEmpty());
    ASSERT_EQ(Task(2).GetHypotheses().GetSize(), 1);
    EXPECT_EQ(Task(2).GetHypotheses().GetAt(0)->GetLiterals().GetSize(), 1);
}

// A real size and no clock: loading links each result in steps that do not grow with the task, and deleting the
// results last first runs no statement per row, so the whole test stays within the suite's time.
TEST_P(HypothesisTest, AHundredThousandHypothesesLoadAndAreDeletedInBulk) {
    constexpr long kCount = 100000;
    // The recursive query yields the numbers 1 to 100000 inside the database, which spares one
    // INSERT per row. The three statements below reuse it as their prefix.
    const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(kCount) + ") ";
    // Adding 10 keeps the new IDs clear of those from SetUp, the highest of which is 7. The same
    // shift in the three tables ties hypothesis i + 10 to literal i + 10 and coefficient i + 10,
    // so each new hypothesis has one literal with one coefficient.
    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) " + numbers + "SELECT i + 10, i, 2, 1, i, 0, 0, 0, 0, 0 FROM n");
    Execute("INSERT INTO tiLiteralI (LiteralIID, HypothesisID, CedentTypeID, ActionStateTypeID, LiteralDID, "
            "ChildIndex, Negation, TaskID) " + numbers + "SELECT i + 10, i + 10, 2, NULL, 5, 0, 0, 2 FROM n");
    Execute("INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) " + numbers +
            "SELECT i + 10, i + 10, 1, 2 FROM n");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const auto& hypotheses = Task(2).GetHypotheses();
    // The extra one is hypothesis 3 from SetUp.
    ASSERT_EQ(hypotheses.GetSize(), kCount + 1);
    // With kCount + 1 entries the index kCount is the last one, so this looks at the far end of
    // the list.
    EXPECT_EQ(hypotheses.GetAt(static_cast<int>(kCount))->GetLiterals().GetAt(0)->m_coefficients.GetSize(), 1);
    // One new cedent per new hypothesis on top of the 5 from SetUp gives 100005.
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), kCount + 5);

    CGroupDBDataArray& pending = m_pMetabase->GetPendingDeletes();
    for (const char* table : {"tiCoefficient", "tiLiteralI", "tiHypothesis", "tiHypothesisExt"}) {
        pending.Add(new CGroupDBData(m_pMetabase->FindTableArray(table), "TaskID", 2));
    }
    // The reference sees the list shrink as records go. Taking the last entry moves no others,
    // whereas deleting from the front could shift the rest each time. Index 0 is enough for the
    // parts, because hypothesis 3 also has a single literal with a single coefficient.
    while (!hypotheses.IsEmpty()) {
        CDBHypothesis* pHypothesis = hypotheses.GetAt(hypotheses.GetUpperBound());
        CDBFTLiteral* pLiteral = pHypothesis->GetLiterals().GetAt(0);
        Delete(pLiteral->m_coefficients.GetAt(0));
        Delete(pLiteral);
        Delete(pHypothesis);
    }
    pending.ExecuteDeletes();
    EXPECT_EQ(Rows("tiLiteralI", "TaskID = 2"), 0);
    EXPECT_EQ(Rows("tiHypothesis", "TaskID = 2"), 0);
    EXPECT_EQ(Rows("tiHypothesis", "TaskID = 1"), 2);
    // What remains are the three cedents of hypothesis 1 and the one of hypothesis 2.
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 4);
}

TEST_P(HypothesisTest, ADeletionRereadsTheUseCountAndValidityFollowsWhatWasWritten) {
    // Quiet mode has to be off, since the test expects a message box below.
    g_bQuietMode = false;
    CDBHypothesis& rule = Hypothesis(1);
    // Memory now says 1 and the store 0. CanDelete agreeing to the deletion proves that it goes by
    // the stored row and not by this field.
    rule.m_nSavedCountUsed = 1;
    EXPECT_TRUE(rule.CanDelete(true)) << "the stored count is 0";
    Execute("UPDATE tiHypothesis SET wSavedCountUsed = 2 WHERE HypothesisID = 1");
    // The argument decides about the message only: with false the refusal is silent, with true the
    // same refusal also shows a box.
    EXPECT_FALSE(rule.CanDelete(false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_FALSE(rule.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Hypothesis 1 cannot be deleted because it is used!"});
    {
        // The flag is global, so its former value is put back; left on, it would also affect the
        // SetValid calls below, whose writes the reopening has to find. The stored count is still
        // 2 here, yet the deletion is allowed.
        const bool bSuspended = g_bRowWritesSuspended;
        g_bRowWritesSuspended = true;
        EXPECT_TRUE(rule.CanDelete(true)) << "memory-only mode";
        g_bRowWritesSuspended = bSuspended;
    }

    ASSERT_TRUE(rule.SetValid(0));
    EXPECT_FALSE(rule.IsValid()) << "the flag in memory is the value written";
    ASSERT_TRUE(Hypothesis(2).SetValid(1));
    EXPECT_TRUE(Hypothesis(2).IsValid());
    // The two flags have been swapped, so the load must now list hypothesis 2 for the task and
    // leave out hypothesis 1.
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    ASSERT_EQ(Task(1).GetHypotheses().GetSize(), 1);
    EXPECT_EQ(Task(1).GetHypotheses().GetAt(0)->GetID(), 2);
}

TEST_P(HypothesisTest, ReloadingTheResultsLeavesNoTaskListingFreedRecords) {
    // The tasks stay loaded while their results are freed, so their lists must be emptied along
    // with them or they would point at freed records.
    m_pMetabase->UnloadDataResults(true);
    EXPECT_TRUE(Task(1).GetHypotheses().IsEmpty());
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 0);
    // Changed between unloading and loading, so the second hypothesis can only appear if the load
    // reads the rows again.
    Execute("UPDATE tiHypothesis SET DBObjectValid = 1 WHERE HypothesisID = 2");
    ASSERT_TRUE(m_pMetabase->DBLoadDataResults(false)) << m_reports.Log();
    ASSERT_EQ(Task(1).GetHypotheses().GetSize(), 2);
    EXPECT_EQ(Task(1).GetHypotheses().GetAt(1)->GetLiterals().GetSize(), 1);
    // The cedents are built anew from the literals. Their number is again 5, since validity
    // affects the list of the task and not the grouping.
    EXPECT_EQ(Table<CSortDBFTCedentArray>().GetSize(), 5);
}

// The hypotheses of a task move into a copy of it with their parts, under new IDs, and the old task keeps no
// row of them; a hypothesis with a procedure's detail stays where it was.
TEST_P(HypothesisTest, MovedHypothesesLeaveNoRowsWithTheirOldTask) {
    // The copy is stored first, so that the cedent settings copied next have a task to belong to,
    // and it is marked valid only once they are there.
    CDBTask* pTarget = Task(1).CreateCopy();
    ASSERT_TRUE(pTarget->DBInsert());
    ASSERT_TRUE(pTarget->CopyFTCedentSettings(Task(1))) << m_reports.Log();
    ASSERT_TRUE(pTarget->SetValid(1));
    const long nTarget = pTarget->GetID();
    // This row gives the target one hypothesis with ID 9 and Ord 41, which fixes the expected
    // values for the moved one: ID 10 and Ord 42. It is written past the loaded records, so the
    // reopening below is needed before the move can take it into account.
    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) VALUES (9, 41, " + std::to_string(nTarget) + ", 1, 0, 0, 0, 0, 0, 0)");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    CDBTask& target = Task(nTarget);
    ASSERT_TRUE(target.MoveHypothesesFrom(Task(1), false)) << m_reports.Log();
    EXPECT_TRUE(Task(1).GetHypotheses().IsEmpty());
    ASSERT_EQ(target.GetHypotheses().GetSize(), 2);
    const CDBHypothesis& moved = *target.GetHypotheses().GetAt(1);
    EXPECT_EQ(moved.GetID(), 10);
    EXPECT_EQ(moved.m_nOrd, 42);
    // The record must be found under its new ID and no longer under the old one, or the sorted
    // table would be out of step with its records.
    EXPECT_EQ(Table<CSortDBHypothesisArray>().FindByID(1), nullptr);
    EXPECT_EQ(Table<CSortDBHypothesisArray>().FindByID(10), &moved);
    // Only the unfinished hypothesis, which does not move, is left with the old task.
    EXPECT_EQ(Rows("tiHypothesis", "TaskID = 1"), 1);
    // These are literal 5 and coefficient 6, the parts of the unfinished hypothesis 2.
    EXPECT_EQ(Rows("tiLiteralI", "TaskID = 1"), 1);
    EXPECT_EQ(Rows("tiCoefficient", "TaskID = 1"), 1);
    EXPECT_EQ(Rows("tiLiteralI", "HypothesisID = 1"), 0);
    const std::string ofTarget = "TaskID = " + std::to_string(nTarget);
    // The numbers are those of hypothesis 1 before the move: 4 literals with 1 + 2 + 1 + 1
    // coefficients. The row inserted for the target has no parts and adds nothing.
    EXPECT_EQ(Rows("tiLiteralI", ofTarget + " AND HypothesisID = 10"), 4);
    EXPECT_EQ(Rows("tiCoefficient", ofTarget), 5);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBTask& reloaded = Task(nTarget);
    ASSERT_EQ(reloaded.GetHypotheses().GetSize(), 2);
    const CDBHypothesis& rule = *reloaded.GetHypotheses().GetAt(1);
    EXPECT_EQ(rule.m_nFreqA, 10);
    ASSERT_EQ(rule.GetCedentArray(HypothesisRole::Antecedent).GetSize(), 2);
    const CDBFTCedent& person = *rule.GetCedentArray(HypothesisRole::Antecedent).GetAt(0);
    // The moved literals must name the settings of the copied task. Had they kept the old
    // references, Person would lead back to task 1.
    EXPECT_EQ(person.m_pCedentSettings->m_pTask, &reloaded);
    EXPECT_EQ(person.m_pCedentSettings->m_strName, "Person");
    ASSERT_EQ(person.m_literals.GetSize(), 2);
    EXPECT_EQ(person.m_literals.GetAt(1)->m_pLiteralSettings, person.m_pCedentSettings->m_literals.GetAt(1));
    EXPECT_EQ(person.m_literals.GetAt(1)->m_coefficients.GetSize(), 2);

    // A detail row is never read through the link here: any non-null link marks another procedure's hypothesis.
    CDBHypothesis& other = Hypothesis(3);
    other.m_pHypothesisKL = reinterpret_cast<CDBHypothesisKL*>(&other);
    EXPECT_FALSE(other.MoveToTask(&reloaded, &Task(2)));
    // The link is cleared at once, because it points at a record of another type and must not be
    // followed.
    other.m_pHypothesisKL = nullptr;
    // A refused move leaves the hypothesis as it was, in memory as well as in the store: same ID,
    // same task, same single row.
    EXPECT_EQ(other.GetID(), 3);
    EXPECT_EQ(other.m_pTask, &Task(2));
    EXPECT_EQ(Task(2).GetHypotheses().GetSize(), 1);
    EXPECT_EQ(Rows("tiHypothesis", "TaskID = 2"), 1);
    EXPECT_EQ(Rows("tiHypothesis", "HypothesisID = 3"), 1);
}

OV_METABASE_STORES(HypothesisTest);

} // namespace
