/*
 * Checks how deleting a task's results changes the metabase rows, the loaded objects and the
 * task's stored state together. The fixture stores two tasks, adds result rows by SQL, reloads so
 * that they become objects, and then builds groups on those objects. The tests call DeleteResults,
 * CanDelete or Delete on Rules and compare row counts with what memory holds. Because the group
 * Best of Other also holds a hypothesis of Rules, they show too what happens across the border
 * between tasks.
 */
#include "model/tasks/OVTaskTop.h"

#include "base/AutoGuards.h"
#include "persist/DBModule.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "tests/model/TaskModel.h"

#include <string>
#include <thread>
#include <vector>

namespace {

// Two 4ft tasks with results as a pooler stores them: Rules, solved, with hypotheses 1 and 2 (weights 0.25 and
// 0.5), a literal and a coefficient of hypothesis 1 and a JSON text; Other with hypothesis 3 and a JSON text.
// Other's group Best holds hypotheses 1 and 3, Rules' group Mine holds hypothesis 2.
class OVTaskTopTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        // A skip or fatal failure in the base SetUp returns just from that function, so this one
        // has to stop by itself before it uses the store.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBTask* pRules = StoreTask("Rules", 1);
        CDBTask* pOther = StoreTask("Other", 1);
        m_rules = std::to_string(pRules->GetID());
        m_other = std::to_string(pOther->GetID());
        // The options are set before the reloads, because the tests look at hypotheses, literals
        // and coefficients in memory as well as in the tables.
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        // The records are looked up again after each reload instead of keeping the old pointers;
        // the IDs kept as text stay good, since they are those of the stored rows.
        pRules = FindTask("Rules")->GetRecord();
        pOther = FindTask("Other")->GetRecord();
        auto* pCedent = new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), pRules, FindDBCedentType(2), "A", 1);
        ASSERT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        auto* pLiteral = new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pCedent, nullptr, 1);
        ASSERT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        CDBMetabase& metabase = GetMainMetabase();
        // The weights of Rules add up to 0.25 + 0.5 = 0.75, and Other's weight of 1 would show if
        // it were counted in. No hypothesis is marked as used yet, so CanDelete starts out true.
        Run(metabase, "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, "
                      "Weight, wSavedCountUsed) VALUES (1, 1, " + m_rules + ", 1, 1, 2, 3, 4, 0.25, 0), (2, 2, " +
                          m_rules + ", 1, 1, 2, 3, 4, 0.5, 0), (3, 1, " + m_other + ", 1, 1, 2, 3, 4, 1, 0)");
        // The row refers to the literal setting by its generated ID, so that setting must be
        // inserted first.
        Run(metabase, "INSERT INTO tiLiteralI (LiteralIID, HypothesisID, CedentTypeID, ActionStateTypeID, LiteralDID, "
                      "ChildIndex, Negation, TaskID) VALUES (1, 1, 2, NULL, " + std::to_string(pLiteral->GetID()) +
                          ", 0, 0, " + m_rules + ")");
        Run(metabase, "INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) VALUES (1, 1, NULL, " +
                          m_rules + ")");
        Run(metabase, "INSERT INTO tiHypothesisExt (HypothesisExtID, TaskID, JSONTxt) VALUES (1, " + m_rules +
                          ", '[]'), (2, " + m_other + ", '[]')");
        // Status 3 loads as Solved. The counters get values other than zero, so that a reset to 0
        // can be seen.
        Run(metabase, "UPDATE taTask SET TaskGenerationStatus = 3, HypothesisGenerated = 1, GenerationNrOfTests = 7, "
                      "GridStreamedResultsCount = 2 WHERE TaskID = " + m_rules);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        pRules = FindTask("Rules")->GetRecord();
        pOther = FindTask("Other")->GetRecord();
        // Groups take hypothesis objects, not IDs, so they can be built only after the reload has
        // loaded the inserted rows.
        StoreGroup("Best", pOther, {1, 3});
        StoreGroup("Mine", pRules, {2});
    }

    // A failed ASSERT leaves just this helper, but GoogleTest still records it as fatal and does
    // not run the test body after SetUp.
    void StoreGroup(const std::string& strName, CDBTask* pTask, std::initializer_list<long> hypotheses) {
        auto* pGroup = new CDBHypothesisGroup(CDBHypothesisGroup::NewID(), strName, pTask);
        ASSERT_TRUE(pGroup->DBInsert()) << m_reports.Log();
        for (long nID : hypotheses) {
            auto* pMember = new CDBHypothesisInGroup(CDBHypothesisInGroup::NewID(), Hypothesis(nID), pGroup);
            ASSERT_TRUE(pMember->DBInsert()) << m_reports.Log();
        }
    }
    // Gives null once the hypothesis has left memory, which the tests use to tell a deleted one
    // from a kept one.
    CDBHypothesis* Hypothesis(long nID) {
        return GetMainMetabase().GetTable<CSortDBHypothesisArray>()->FindByID(nID);
    }
    // The name must be that of a loaded task, because the result is cast and dereferenced without
    // a check.
    static COVTaskTop& Task(const std::string& strName) { return static_cast<COVTaskTop&>(*FindTask(strName)); }
    static std::string Weight(COVTaskTop& task) {
        std::string strText;
        EXPECT_TRUE(task.GetParam(strText, "HypothesisCountWeight"));
        return strText;
    }
    // Counts in the store and not in memory, so it also shows rows that the loaded objects no
    // longer know.
    long Rows(const std::string& strTable, const std::string& strTask) {
        return Count(GetMainMetabase(), strTable, "TaskID = " + strTask);
    }
    // Counts the memberships of both groups: two in Best and one in Mine make 3 at the start.
    long Members() { return Count(GetMainMetabase(), "tiHypothesisInGroup"); }

    std::string m_rules;
    std::string m_other;
};

constexpr const char* kResultTables[] = {"tiHypothesis", "tiLiteralI", "tiCoefficient", "tiHypothesisExt"};

TEST_P(OVTaskTopTest, DeletingTheResultsTakesEveryResultOfTheTaskAndResetsItsState) {
    COVTaskTop& rules = Task("Rules");
    EXPECT_FALSE(rules.HasNoResults());
    EXPECT_FALSE(rules.IsIdle()) << "solved, with results";
    EXPECT_EQ(Weight(rules), "0.750");
    // The stamps are made old first, so that the checks for a year after 2001 pass only if the
    // delete writes new ones.
    AgeTheStamps();

    ASSERT_TRUE(rules.DeleteResults()) << m_reports.Log();
    for (const char* table : kResultTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Rows(table, m_rules), 0);
    }
    EXPECT_EQ(Rows("tiHypothesis", m_other), 1);
    EXPECT_EQ(Rows("tiHypothesisExt", m_other), 1);
    // Of the 3 memberships, those of hypothesis 1 in Best and 2 in Mine go with their hypotheses;
    // hypothesis 3 in Best is left.
    EXPECT_EQ(Members(), 1) << "the membership of Other's hypothesis stays";
    EXPECT_TRUE(rules.HasNoResults());
    EXPECT_EQ(Weight(rules), "0.000");
    EXPECT_EQ(Hypothesis(1), nullptr);
    // The group of the other task must drop hypothesis 1 in memory too, or it would keep a member
    // whose hypothesis is gone.
    EXPECT_EQ(Task("Other").GetRecord()->GetHypothesisGroups().GetAt(0)->m_members.GetSize(), 1);
    const CDBTask& record = *rules.GetRecord();
    EXPECT_EQ(record.m_nTaskGenerationStatus, TaskGenerationStatus::NotGenerated);
    EXPECT_FALSE(record.m_bHypothesisGenerated);
    // The reset has to reach the stored row as well as the record, or the next load would bring
    // the solved state back.
    EXPECT_EQ(StoredLong("TaskGenerationStatus", "taTask", "TaskID = " + m_rules), 0);
    EXPECT_EQ(StoredLong("GenerationNrOfTests", "taTask", "TaskID = " + m_rules), 0);
    EXPECT_EQ(StoredLong("GridStreamedResultsCount", "taTask", "TaskID = " + m_rules), 0);
    EXPECT_GT(StoredStamp("LastMetaTaskChange").year, 2001);
    EXPECT_GT(StoredStamp("LastMetaControlPanelChange").year, 2001);
    EXPECT_TRUE(rules.IsIdle());

    // After a reload the answers come from the store alone, not from what the delete left in
    // memory.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(Task("Rules").HasNoResults());
    EXPECT_FALSE(Task("Other").HasNoResults());
}

// The deletes run in one transaction: when one fails, none of them stays, memory is as it was and the state is
// not reset.
TEST_P(OVTaskTopTest, AFailedDeleteKeepsEveryResult) {
    // Without this table the delete from it fails, so whatever was deleted before that point has
    // to be rolled back.
    Run(GetMainMetabase(), "DROP TABLE tiHypothesisExt");
    COVTaskTop& rules = Task("Rules");
    EXPECT_FALSE(rules.DeleteResults());
    EXPECT_EQ(Rows("tiHypothesis", m_rules), 2);
    EXPECT_EQ(Rows("tiLiteralI", m_rules), 1);
    EXPECT_EQ(Rows("tiCoefficient", m_rules), 1);
    EXPECT_EQ(Members(), 3);
    // Stops here if the hypothesis is gone, since the next lines dereference it.
    ASSERT_NE(Hypothesis(1), nullptr);
    EXPECT_EQ(Hypothesis(1)->GetLiterals().GetSize(), 1);
    EXPECT_EQ(Hypothesis(1)->GetLiterals().GetAt(0)->m_coefficients.GetSize(), 1);
    EXPECT_EQ(rules.GetRecord()->GetHypotheses().GetSize(), 2);
    EXPECT_EQ(Task("Other").GetRecord()->GetHypothesisGroups().GetAt(0)->m_members.GetSize(), 2);
    EXPECT_EQ(rules.GetRecord()->m_nTaskGenerationStatus, TaskGenerationStatus::Solved);
}

TEST_P(OVTaskTopTest, OffTheMainThreadOnlyTheStateIsReset) {
    COVTaskTop& rules = Task("Rules");
    {
        // The guard covers just the run of the thread, and join ends the thread before bDeleted is
        // read, so the flag needs no lock.
        const CAutoOffOn mainThreadOnly(&g_bAnyThread);
        bool bDeleted = false;
        std::thread([&] { bDeleted = rules.DeleteResults(); }).join();
        EXPECT_TRUE(bDeleted);
    }
    // Both rows stay although DeleteResults returned true: off the main thread, true does not mean
    // that the results are gone.
    EXPECT_EQ(Rows("tiHypothesis", m_rules), 2);
    EXPECT_FALSE(rules.HasNoResults());
    EXPECT_EQ(rules.GetRecord()->m_nTaskGenerationStatus, TaskGenerationStatus::NotGenerated);
}

TEST_P(OVTaskTopTest, AUsedHypothesisKeepsItsTask) {
    COVTaskTop& rules = Task("Rules");
    EXPECT_TRUE(rules.CanDelete(true)) << m_reports.Log();
    // The change goes straight to the table without a reload, so CanDelete can notice it only by
    // asking the store.
    Run(GetMainMetabase(), "UPDATE tiHypothesis SET wSavedCountUsed = 1 WHERE HypothesisID = 2");
    m_reports.Clear();
    // The argument decides whether the refusal is shown: with false the answer is the same but no
    // box appears, with true there is exactly one.
    EXPECT_FALSE(rules.CanDelete(false));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_FALSE(rules.CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Can't remove hypotheses because one or more are used!"});
}

TEST_P(OVTaskTopTest, DeletingATaskTakesItsResultsAndGroups) {
    COVTaskTop* pRules = &Task("Rules");
    ASSERT_TRUE(pRules->Delete()) << m_reports.Log();
    // Delete removes the task from the model but leaves the object itself to the caller, who must
    // free it.
    delete pRules;
    EXPECT_EQ(Rows("tiHypothesis", m_rules), 0);
    EXPECT_EQ(Rows("tiHypothesisGroup", m_rules), 0);
    EXPECT_EQ(Rows("tiHypothesisGroup", m_other), 1);
    // Mine goes with its member, and hypothesis 1 leaves Best, so 3 - 2 = 1 membership remains.
    EXPECT_EQ(Members(), 1);
    // Unlike the result rows, the task's own row is checked for being marked invalid, not for
    // being absent.
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = " + m_rules), 0);
}

// The TEST_P bodies above need this to be instantiated for the metabase stores.
OV_METABASE_STORES(OVTaskTopTest);

} // namespace
