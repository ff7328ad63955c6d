/*
 * Checks the parameter rows that hold a task's settings for one procedure: their defaults, their
 * links to the task, copying, deletion, and the use counts of the attributes they name. Rows are
 * made for a stored task, inserted, and mostly read back after a reopening, so that what is
 * compared has passed through the store. The expected IDs rest on a fresh metabase, where tasks
 * and rows are numbered from 1 in the order of their making. A row's attribute has to be set
 * before its insert, which is when the use is counted.
 */
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"

#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"

#include "tests/persist/tasks/TaskMetabase.h"

namespace {

class TaskParamsTest : public TaskMetabaseTest {
protected:
    // Three tasks, each with the parameter row of its procedure as a new row has it, stored.
    void StoreTasksWithParameters() {
        // The order matters to the callers: the rules task becomes task 1, the trees task 2 and
        // the clusters task 3, and each holds the row of one procedure only.
        auto* pFT = new CDBTaskFT(CDBTaskFT::NewID(), &AddTask("Rules"));
        ASSERT_TRUE(pFT->DBInsert()) << m_reports.Log();
        auto* pET = new CDBTaskET(CDBTaskET::NewID(), &AddTask("Trees"));
        ASSERT_TRUE(pET->DBInsert()) << m_reports.Log();
        auto* pMC = new CDBTaskMC(CDBTaskMC::NewID(), &AddTask("Clusters"));
        ASSERT_TRUE(pMC->DBInsert()) << m_reports.Log();
    }
};

TEST_P(TaskParamsTest, NewRowsHaveTheirDefaultsAndLoadLinkedToTheirTasks) {
    StoreTasksWithParameters();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    // After the reopening the link comes from loading, not from the constructor that was given the
    // task, so both directions are checked: task to row and row to task.
    const CDBTaskFT* pFT = Task(1).m_pTaskFT;
    ASSERT_NE(pFT, nullptr);
    EXPECT_EQ(pFT->m_pTask, &Task(1));
    EXPECT_EQ(pFT->m_pMissingsType->GetID(), 4);
    EXPECT_EQ(pFT->m_pTestingType->GetID(), 2);
    EXPECT_TRUE(pFT->m_bProlong100A && pFT->m_bProlong100S && pFT->m_bIncludeSymetric && pFT->m_bPerformTest &&
                pFT->m_bParamBASERelativ);
    EXPECT_EQ(pFT->m_dParamP, 0.9);
    EXPECT_EQ(pFT->m_dParamChiAlpha, 0.05);
    EXPECT_EQ(pFT->m_nTestingFolds, 10);
    EXPECT_EQ(pFT->m_nTestingPercSplit, 66);

    const CDBTaskET* pET = Task(2).m_pTaskET;
    ASSERT_NE(pET, nullptr);
    EXPECT_EQ(pET->m_pTestingType->GetID(), 1);
    EXPECT_EQ(pET->m_nTreeDepthMax, 5);
    EXPECT_EQ(pET->m_nNodeFreqMin, 20);
    EXPECT_EQ(pET->m_nTreeCountMax, 500);
    EXPECT_EQ(pET->m_nETTrunkCountMax, 9999);
    EXPECT_EQ(pET->m_dNodePurityMin, 0.99);
    EXPECT_TRUE(pET->m_bFullDepthTreesOnly);

    const CDBTaskMC* pMC = Task(3).m_pTaskMC;
    ASSERT_NE(pMC, nullptr);
    EXPECT_EQ(pMC->m_pMCAlgorithmType->GetID(), 1);
    EXPECT_EQ(pMC->m_pMCDistanceType->GetID(), 1);
    EXPECT_EQ(pMC->m_pMCLinkageType->GetID(), 3);
    EXPECT_EQ(pMC->m_nClusterCountMax, 500);
    EXPECT_EQ(pMC->m_nIterationCountMax, 5);
    // A clustering row without a class attribute is still valid, and it adds nothing to the
    // attributes of its task.
    EXPECT_EQ(pMC->GetAttribute(), nullptr);
    EXPECT_TRUE(pMC->IsValid());
    EXPECT_TRUE(Task(3).GetAttributes().IsEmpty());
    EXPECT_EQ(Task(1).m_pTaskET, nullptr);
}

// The clone of a task: the task's copy, then a copy of its parameter row for the new task. The clustering task's
// class attribute is an attribute of a column of Loans.
TEST_P(TaskParamsTest, ACopyOfATaskTakesItsParameters) {
    StoreTasksWithParameters();
    // The attribute is built on the column, so the column is stored first.
    auto* pColumn = new CDBDataColumn(CDBDataColumn::NewID(), "Amount", &Loans(), FindDBDataColumnSubType(1),
                                      FindDBValueSubTypeInDatabase(1, m_pMetabase.get()), nullptr, nullptr);
    ASSERT_TRUE(pColumn->DBInsert()) << m_reports.Log();
    auto* pAttribute = new CDBAttribute(CDBAttribute::NewID(), "Amount", pColumn,
                                        Table<CSortDBAttributeGroupArray>().FindByID(1));
    ASSERT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
    // These values differ from the defaults, so a copy that merely kept its defaults would be
    // noticed: ParamP is 0.9 in a new row and 0.7 here, and Prolong100S goes from true to 0. The
    // last two columns are set to 1 because the copy is expected not to take them.
    Execute("UPDATE taTaskFT SET ParamP = 0.7, ParamBASE = 12, ParamBASERelativ = 0, Prolong100S = 0, "
            "ProlongSameFreqCoefficient = 1, PrimeCheck = 1");
    Execute("UPDATE taTaskET SET TreeDepthMax = 3, GenerationTreeCountTotal = 41, TestingTruePositiveCount = 6");
    // ClassQuantityID 1 is the attribute just stored. Naming it by SQL does not raise its use
    // count, so the count of 1 expected at the end comes from the copy's insert alone.
    Execute("UPDATE taTaskMC SET RandSeedInit = 4242, ClassQuantityID = 1, GenerationClusterCountTotal = 2");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // The copies are numbered on from the three sources: task 1 is copied to 4, 2 to 5 and 3 to 6.
    for (long nID : {1, 2, 3}) {
        CDBTask& source = Task(nID);
        CDBTask* pCopy = source.CreateCopy();
        // The task's copy is stored before the parameter row that is made for it and refers to it.
        ASSERT_TRUE(pCopy->DBInsert());
        // Each source has exactly one of the three links set, so the last branch needs no test of
        // its own. The casts give the branches the common type that the conditional operator
        // requires.
        CDBObject* pRow = source.m_pTaskFT != nullptr   ? static_cast<CDBObject*>(source.m_pTaskFT->CreateCopy(pCopy))
                          : source.m_pTaskET != nullptr ? static_cast<CDBObject*>(source.m_pTaskET->CreateCopy(pCopy))
                                                        : static_cast<CDBObject*>(source.m_pTaskMC->CreateCopy(pCopy));
        ASSERT_TRUE(pRow->DBInsert());
        // A copied task starts invalid, so it is marked valid once its parameters are stored.
        ASSERT_TRUE(pCopy->SetValid(1));
    }
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    const CDBTaskFT& ft = *Task(4).m_pTaskFT;
    EXPECT_NE(&ft, Task(1).m_pTaskFT);
    EXPECT_EQ(ft.m_dParamP, 0.7);
    EXPECT_EQ(ft.m_nParamBASE, 12);
    EXPECT_FALSE(ft.m_bParamBASERelativ);
    EXPECT_FALSE(ft.m_bProlong100S);
    // Both columns hold 1 in the source row, so false here shows that the copy leaves them out.
    EXPECT_FALSE(ft.m_bProlongSameFreqCoefficient) << "only the task's own options are in use";
    EXPECT_FALSE(ft.m_bPrimeCheck);

    const CDBTaskET& et = *Task(5).m_pTaskET;
    EXPECT_EQ(et.m_nTreeDepthMax, 3);
    EXPECT_EQ(et.m_nGenerationTreeCountTotal, 41);
    EXPECT_EQ(et.m_nTestingTruePositiveCount, 6);

    const CDBTaskMC& mc = *Task(6).m_pTaskMC;
    EXPECT_EQ(mc.m_nRandSeedInit, 4242);
    const CDBAttribute* pAmount = Table<CSortDBAttributeArray>().FindByID(1);
    EXPECT_EQ(Task(3).m_pTaskMC->GetAttribute(), pAmount);
    EXPECT_EQ(mc.GetAttribute(), pAmount);
    EXPECT_EQ(Task(6).GetAttributes().Find(pAmount), 0);
    EXPECT_EQ(StoredLong("tmQuantity", "wSavedCountUsed", "QuantityID = 1"), 1) << "counted by the copy's insert";
    EXPECT_EQ(mc.m_nGenerationClusterCountTotal, 2);
    // One row is the source's and one is the copy's; the row for task 6 was added, not moved.
    EXPECT_EQ(Count(*m_pMetabase, "taTaskMC"), 2);
}

// Unlike its task, a parameter row is deleted from the store; the task's link goes only when it names the row.
TEST_P(TaskParamsTest, ADeletedRowLeavesTheStoreAndItsTask) {
    StoreTasksWithParameters();
    CDBTaskET& first = *Task(2).m_pTaskET;
    // Task 2 already has a row from the helper. The second row takes over the task's link, while
    // the first stays in the store without being named by the task.
    auto* pSecond = new CDBTaskET(CDBTaskET::NewID(), &Task(2));
    ASSERT_TRUE(pSecond->DBInsert());
    EXPECT_EQ(Task(2).m_pTaskET, pSecond);
    ASSERT_TRUE(first.DBDelete());
    delete &first;
    // The first row was no longer the linked one, so its deletion must not clear the link to the
    // second.
    EXPECT_EQ(Task(2).m_pTaskET, pSecond);
    ASSERT_TRUE(pSecond->DBDelete());
    delete pSecond;
    EXPECT_EQ(Task(2).m_pTaskET, nullptr);
    EXPECT_EQ(Count(*m_pMetabase, "taTaskET"), 0);
    EXPECT_TRUE(Table<CSortDBTaskETArray>().IsEmpty());
}

TEST_P(TaskParamsTest, TheRowsOfTheOtherProceduresHaveTheirDefaultsAndLoadLinked) {
    // Tasks 1 to 6 get one row each in this order: KL, CF, DK, DC, DF, AF. The checks below find
    // each row by that task number.
    ASSERT_TRUE((new CDBTaskKL(CDBTaskKL::NewID(), &AddTask("KL")))->DBInsert()) << m_reports.Log();
    ASSERT_TRUE((new CDBTaskCF(CDBTaskCF::NewID(), &AddTask("CF")))->DBInsert());
    ASSERT_TRUE((new CDBTaskDK(CDBTaskDK::NewID(), &AddTask("SDKL")))->DBInsert());
    ASSERT_TRUE((new CDBTaskDC(CDBTaskDC::NewID(), &AddTask("SDCF")))->DBInsert());
    ASSERT_TRUE((new CDBTaskDF(CDBTaskDF::NewID(), &AddTask("RI4vi")))->DBInsert());
    ASSERT_TRUE((new CDBTaskAF(CDBTaskAF::NewID(), &AddTask("Ra4ze")))->DBInsert());
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    ASSERT_NE(Task(1).m_pTaskKL, nullptr);
    const CDBTaskKL& kl = *Task(1).m_pTaskKL;
    EXPECT_EQ(kl.m_pTask, &Task(1));
    EXPECT_EQ(kl.m_pAggregateAttribute, nullptr);
    EXPECT_EQ(kl.m_pAggregateType->GetID(), 1);
    EXPECT_TRUE(kl.m_bAggregateIndexNormalizeFlag);
    EXPECT_TRUE(kl.IsValid());
    const CDBTaskCF& cf = *Task(2).m_pTaskCF;
    EXPECT_EQ(cf.m_pAggregateType->GetID(), 1);
    EXPECT_TRUE(cf.m_bAggregateIndexNormalizeFlag);
    ASSERT_NE(Task(3).m_pTaskDK, nullptr);
    const CDBTaskDK& dk = *Task(3).m_pTaskDK;
    EXPECT_EQ(dk.m_pAggregateType->GetID(), 1);
    EXPECT_EQ(dk.m_pSDConstructionType->GetID(), 1);
    EXPECT_FALSE(dk.m_bJoinedSet);
    EXPECT_TRUE(dk.m_bStrictDisjunction);
    const CDBTaskDC& dc = *Task(4).m_pTaskDC;
    EXPECT_EQ(dc.m_pSDConstructionType->GetID(), 1);
    EXPECT_TRUE(dc.m_bStrictDisjunction);
    const CDBTaskDF& df = *Task(5).m_pTaskDF;
    EXPECT_EQ(df.m_pSDConstructionType->GetID(), 1);
    EXPECT_FALSE(df.m_bJoinedSet);
    EXPECT_TRUE(df.m_bStrictDisjunction);
    EXPECT_EQ(df.m_pMissingsType->GetID(), 1);
    const CDBTaskAF& af = *Task(6).m_pTaskAF;
    EXPECT_FALSE(af.m_bJoinedSet);
    EXPECT_TRUE(af.m_bStrictDisjunction && af.m_bStrictAction);
    EXPECT_EQ(af.m_pMissingsType->GetID(), 1);
    // A task has no link to the row of a procedure it was not given, even though such rows exist
    // for its neighbours.
    EXPECT_EQ(Task(1).m_pTaskCF, nullptr);
    EXPECT_EQ(Task(6).m_pTaskDF, nullptr);
}

// Two rows of one task that name one attribute count it twice, in the store and in the task's list.
TEST_P(TaskParamsTest, AnAggregateAttributeIsCountedPerRow) {
    CDBAttribute& salary = AddAttribute("Salary");
    CDBTask& task = AddTask("KL");
    auto* pKL = new CDBTaskKL(CDBTaskKL::NewID(), &task);
    // The attribute is set before DBInsert because the insert raises the stored use count. Two
    // inserts, one for each row, bring it to 2.
    pKL->m_pAggregateAttribute = &salary;
    ASSERT_TRUE(pKL->DBInsert());
    auto* pDK = new CDBTaskDK(CDBTaskDK::NewID(), &task);
    pDK->m_pAggregateAttribute = &salary;
    ASSERT_TRUE(pDK->DBInsert());
    EXPECT_EQ(StoredUseCount(salary), 2);
    // Only the ID is carried over the reopening; the task and the attribute are fetched again from
    // the reloaded tables.
    const long nSalary = salary.GetID();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    CDBTask& loaded = Task(1);
    CDBAttribute* pSalary = Table<CSortDBAttributeArray>().FindByID(nSalary);
    ASSERT_EQ(loaded.m_pTaskKL->m_pAggregateAttribute, pSalary);
    // The task's list holds an attribute once, however many of its rows name it: two uses, one
    // entry.
    ASSERT_EQ(loaded.GetAttributes().GetSize(), 1);
    CDBTaskKL* pLoadedKL = loaded.m_pTaskKL;
    ASSERT_TRUE(pLoadedKL->DBDelete());
    delete pLoadedKL;
    EXPECT_EQ(loaded.GetAttributes().GetSize(), 1) << "the SDKL row still counts it";
    // The stored count falls with each deletion, from 2 to 1 to 0, while the list keeps its one
    // entry until the last use is gone.
    EXPECT_EQ(StoredUseCount(*pSalary), 1);
    CDBTaskDK* pLoadedDK = loaded.m_pTaskDK;
    ASSERT_TRUE(pLoadedDK->DBDelete());
    delete pLoadedDK;
    EXPECT_TRUE(loaded.GetAttributes().IsEmpty());
    EXPECT_EQ(StoredUseCount(*pSalary), 0);
}

// A copy takes every parameter, the aggregate attribute too, whose count rises when the copy is stored.
TEST_P(TaskParamsTest, ACopyOfAnotherProceduresRowTakesEveryParameter) {
    CDBAttribute& salary = AddAttribute("Salary");
    CDBTask& source = AddTask("SDCF");
    auto* pDC = new CDBTaskDC(CDBTaskDC::NewID(), &source);
    pDC->m_pAggregateAttribute = &salary;
    // Each value is the opposite of, or differs from, that of a new row: aggregate type 2 instead
    // of 1, joined set true instead of false, strict disjunction false instead of true.
    pDC->m_pAggregateType = FindCodeRow("tsAggregateType", 2, g_pCurrentMetabase);
    pDC->m_bJoinedSet = true;
    pDC->m_bStrictDisjunction = false;
    ASSERT_TRUE(pDC->DBInsert());
    auto* pAF = new CDBTaskAF(CDBTaskAF::NewID(), &AddTask("Ra4ze"));
    pAF->m_bStrictAction = false;
    pAF->m_pMissingsType = FindDBMissingsType(4);
    ASSERT_TRUE(pAF->DBInsert());

    // One task may hold rows of several procedures, so both copies go to the same target. It is
    // the third task made, hence Task(3) below.
    CDBTask& target = AddTask("Copies");
    CDBTaskDC* pDCCopy = pDC->CreateCopy(&target);
    ASSERT_TRUE(pDCCopy->DBInsert());
    CDBTaskAF* pAFCopy = pAF->CreateCopy(&target);
    ASSERT_TRUE(pAFCopy->DBInsert());
    // One use comes from the source row and one from the copy, each added by its own insert.
    EXPECT_EQ(StoredUseCount(salary), 2);
    const long nSalary = salary.GetID();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    const CDBTaskDC& dc = *Task(3).m_pTaskDC;
    EXPECT_EQ(dc.m_pAggregateAttribute->GetID(), nSalary);
    EXPECT_EQ(dc.m_pAggregateType->GetID(), 2);
    EXPECT_TRUE(dc.m_bJoinedSet);
    EXPECT_FALSE(dc.m_bStrictDisjunction);
    const CDBTaskAF& af = *Task(3).m_pTaskAF;
    EXPECT_FALSE(af.m_bStrictAction);
    EXPECT_EQ(af.m_pMissingsType->GetID(), 4);
    // Rows are numbered within their own table: the source is DC row 1 and its copy is row 2,
    // although the task is number 3.
    EXPECT_EQ(dc.GetID(), 2);
}

OV_METABASE_STORES(TaskParamsTest);

} // namespace
