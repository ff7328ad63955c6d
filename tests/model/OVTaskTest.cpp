/*
 * Checks how task objects are built from their database rows, changed, stored and deleted. The
 * usual path is to write rows with StoreTask or plain SQL, call Reload so that g_OVMetabase is
 * built from them, and then look the objects up by name. Expectations are read from three places:
 * the objects in memory, the stored rows and the messages gathered in m_reports. Rows must be
 * stored before Reload, and a second Reload shows whether a change really reached the database.
 * IDs follow the order of storing, so the first stored task is TaskID 1.
 */
#include "base/OutputASCII.h"
#include "model/OVTask.h"

#include "base/DateTime.h"
#include "base/Numbers.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTaskFT.h"
#include "tests/model/TaskModel.h"

#include <string>
#include <vector>

namespace {

// Adds nothing to its base; the separate type gives these tests a suite name of their own, which
// TEST_P and the macro at the end of the file refer to.
class OVTaskTest : public TaskModelTest {};

// Nine rows are stored and five come back as tasks. Bare lacks its parameter row, Odd has an
// unknown type, Unfinished is stored with its last flag off and Contingency has a procedure that
// is not loaded. The numbers in the expected messages are the TaskIDs: Odd is stored third, so it
// is reported as 3.
TEST_P(OVTaskTest, TasksAreBuiltByTheirProcedureWhenTheirParameterRowIsThere) {
    StoreTask("Rules", 1);
    StoreTask("Bare", 1, false);
    StoreTask("Odd", 2, false);
    StoreTask("Trees", 12);
    StoreTask("Clusters", 13);
    StoreTask("Unfinished", 1, true, false);
    StoreTask("Contingency", 5, false);
    StoreTask("Actions", 11);
    StoreTask("Sets", 9);
    // Empties the reports so that the boxes compared below come from the reload alone.
    m_reports.Clear();
    ASSERT_TRUE(Reload()) << m_reports.Log();

    EXPECT_EQ(Names(g_OVMetabase.GetAllTasks()), "Actions Clusters Rules Sets Trees");
    EXPECT_EQ(Names(g_OVMetabase.GetTasks()), "Actions Clusters Rules Sets Trees");
    ASSERT_NE(DefaultGroup(), nullptr);
    EXPECT_EQ(Names(DefaultGroup()->GetTasks()), "Actions Clusters Rules Sets Trees");
    // Only the unknown type raises a message box. The missing parameter row and the procedure that
    // cannot be loaded are reported in the log without one, so the list holds exactly one entry.
    EXPECT_EQ(m_reports.Boxes(), std::vector<std::string>{"Unknown type of task in 'taTask'! (3, Odd)"});
    // A task left out is named in the log, with the reason.
    for (const char* pszLine : {"Unknown type of task in 'taTask'! (3, Odd)",
                                "The task 'Bare' (2, procedure 1) lacks the parameter row of its procedure; it is "
                                "left out.",
                                "The task 'Contingency' (7, procedure 5) is of a procedure that this program cannot "
                                "load; it is left out."}) {
        EXPECT_NE(m_reports.Log().find(pszLine), std::string::npos) << pszLine;
    }

    auto* pRules = static_cast<COVTaskTop*>(FindTask("Rules"));
    EXPECT_TRUE(pRules->IsValid());
    EXPECT_EQ(pRules->GetDataTable(), DataTable("Loans"));
    EXPECT_EQ(pRules->GetTaskGroup(), DefaultGroup());
    ASSERT_NE(pRules->GetUser(), nullptr);
    EXPECT_EQ(pRules->GetUser()->GetRecord(), g_pCurrentUser);
    CExtObArray referenced;
    pRules->GetReferencedObjects(referenced);
    // Find gives an index, so 0 means that the table is the first referenced object, not that it
    // is missing.
    EXPECT_EQ(referenced.Find(DataTable("Loans")), 0);
}

TEST_P(OVTaskTest, ADeletedTaskKeepsItsRowAndStaysDeletedAfterAReload) {
    StoreTask("Rules", 1);
    StoreTask("Kept", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // The stamps have to be old before the deletion; otherwise the check for a year after 2001
    // could not tell a rewritten stamp from an untouched one.
    AgeTheStamps();
    COVTask* pRules = FindTask("Rules");
    // Fetched now because the task object is gone by the time the record is looked up again; the
    // later check compares this very pointer.
    CDBTask* pRecord = pRules->GetRecord();
    ASSERT_TRUE(pRules->CanDelete(true)) << m_reports.Log();
    ASSERT_TRUE(pRules->Delete()) << m_reports.Log();
    // Delete takes the task out of the metabase and the database but does not free the object, so
    // the caller does that afterwards.
    delete pRules;

    EXPECT_EQ(GetMainMetabase().GetTable<CSortDBTaskArray>()->FindByID(1), pRecord) << "the record stays";
    EXPECT_EQ(StoredLong("DBObjectValid", "taTask", "TaskID = 1"), 0);
    EXPECT_EQ(StoredLong("wSavedCountUsed", "tmMatrix", "MatrixID = 1"), 1) << "only the kept task uses Loans";
    EXPECT_EQ(Names(g_OVMetabase.GetAllTasks()), "Kept");
    EXPECT_EQ(Names(DefaultGroup()->GetTasks()), "Kept");
    for (const char* pszStamp : {"LastMetaTaskChange", "LastMetaControlPanelChange"}) {
        EXPECT_GT(StoredStamp(pszStamp).year, 2001) << pszStamp;
    }

    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(g_OVMetabase.GetAllTasks()), "Kept");
    EXPECT_EQ(Names(DefaultGroup()->GetTasks()), "Kept");
    // Both rows are still in the table: the invalid one of Rules and the one of Kept.
    EXPECT_EQ(Count(GetMainMetabase(), "taTask"), 2);
}

// Whatever its procedure, a deleted task takes its parameter row and its condition with it and leaves its task row
// behind, marked invalid, so that no reload brings it back.
TEST_P(OVTaskTest, ATaskOfEveryProcedureLeavesOnlyItsInvalidTaskRow) {
    // Pairs a task type with the table that holds its parameter row. Types 1 and 3 share taTaskFT,
    // which is why the rows are counted by TaskID and not over the whole table.
    struct Procedure {
        long nTaskType;
        const char* table;
    };
    const Procedure procedures[] = {{1, "taTaskFT"}, {3, "taTaskFT"},  {6, "taTaskKL"},  {7, "taTaskCF"},
                                    {8, "taTaskDK"}, {9, "taTaskDF"},  {10, "taTaskDC"}, {11, "taTaskAF"},
                                    {12, "taTaskET"}, {13, "taTaskMC"}};
    // Stored first, so it takes TaskID 1 and the IDs of the tasks below differ from their type
    // numbers: "Task 1" gets TaskID 2. It also shows that the deletions leave other tasks alone.
    StoreTask("Kept", 1);
    for (const Procedure& procedure : procedures) {
        StoreTask("Task " + std::to_string(procedure.nTaskType), procedure.nTaskType);
    }
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const Procedure& procedure : procedures) {
        const std::string name = "Task " + std::to_string(procedure.nTaskType);
        SCOPED_TRACE(name);
        COVTask* pTask = FindTask(name);
        ASSERT_NE(pTask, nullptr) << m_reports.Log();
        // Built as a string of its own because it is still used in queries after the task has been
        // deleted and freed.
        const std::string ofTask = "TaskID = " + std::to_string(pTask->GetRecord()->GetID());
        CDBCedentType* pCondition = FindDBCedentType(4);
        ASSERT_NE(pTask->GetFTCedentBagSettings(pCondition), nullptr) << m_reports.Log();
        ASSERT_TRUE((new COVFTCedentSettings(pTask, pCondition, 0, "Where", 0))->Insert()) << m_reports.Log();
        // Runs its four queries anew at each call, so the same list can be compared before and
        // after the deletion. The order is parameter row, condition bag, condition, task row.
        const auto counts = [&] {
            return std::vector<long>{Count(GetMainMetabase(), procedure.table, ofTask),
                                     Count(GetMainMetabase(), "tdFTCedentBagD", ofTask),
                                     Count(GetMainMetabase(), "tdCedentD", ofTask),
                                     Count(GetMainMetabase(), "taTask", ofTask)};
        };
        // Proves that the rows exist first; without this, the zeros after the deletion could also
        // mean that nothing had been stored.
        ASSERT_EQ(counts(), (std::vector<long>{1, 1, 1, 1}));

        ASSERT_TRUE(pTask->CanDelete(true)) << m_reports.Log();
        ASSERT_TRUE(pTask->Delete()) << m_reports.Log();
        delete pTask;
        EXPECT_EQ(counts(), (std::vector<long>{0, 0, 0, 1}));
        EXPECT_EQ(StoredLong("DBObjectValid", "taTask", ofTask), 0);
    }
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Names(g_OVMetabase.GetAllTasks()), "Kept");
    // Ten deleted tasks and Kept make 11 rows, though only Kept is loaded.
    EXPECT_EQ(Count(GetMainMetabase(), "taTask"), 11);
}

// A pooler's row may still name a task that was deleted since: the row is left out, the metabase opens.
TEST_P(OVTaskTest, QueueAndGridRowsFindTheirTasksAndSkipDeletedOnes) {
    StoreTask("Live", 1);
    // Makes TaskID 2 a deleted task while its row stays, which is the state that the third queue
    // row below refers to.
    StoreTask("Gone", 1)->SetValid(0);
    for (const char* pszTable : {"taTaskWaitie", "taTaskGridie"}) {
        const std::string strTable = pszTable;
        // The two tables differ in the name of their ID column, so it is chosen along with the
        // table.
        const std::string strID = strTable == "taTaskWaitie" ? "TaskWaitieID" : "TaskGridieID";
        Run(GetMainMetabase(), "INSERT INTO " + strTable + " (" + strID + ", TaskID, StubTaskID) VALUES (1, 1, 5)");
        // TaskID is left out here. A row that names no task is accepted, unlike row 3, which names
        // one that cannot be found.
        Run(GetMainMetabase(), "INSERT INTO " + strTable + " (" + strID + ", StubTaskID) VALUES (2, 6)");
        Run(GetMainMetabase(), "INSERT INTO " + strTable + " (" + strID + ", TaskID, StubTaskID) VALUES (3, 2, 7)");
    }
    m_reports.Clear();
    ASSERT_TRUE(Reload()) << m_reports.Log();

    COVTask* pLive = FindTask("Live");
    const CSortOVTaskWaitieArray& waiting = g_OVMetabase.GetTaskWaities();
    // Rows 1 and 2 remain and row 3 is skipped. The size is asserted because the lines below index
    // the array.
    ASSERT_EQ(waiting.GetSize(), 2);
    EXPECT_EQ(waiting.GetAt(0)->GetTask(), pLive);
    EXPECT_EQ(waiting.GetAt(1)->GetTask(), nullptr);
    EXPECT_TRUE(waiting.GetAt(1)->IsValid());
    const CSortOVTaskGridieArray& grid = g_OVMetabase.GetTaskGridies();
    ASSERT_EQ(grid.GetSize(), 2);
    EXPECT_EQ(grid.GetAt(0)->GetTask(), pLive);
    EXPECT_EQ(grid.GetAt(1)->GetTask(), nullptr);
    for (const char* pszLine : {"Row 3 of 'taTaskWaitie' names task 2, which is deleted or not loaded; the row is "
                                "skipped.",
                                "Row 3 of 'taTaskGridie' names task 2, which is deleted or not loaded; the row is "
                                "skipped."}) {
        EXPECT_NE(m_reports.Log().find(pszLine), std::string::npos) << m_reports.Log();
    }
}

TEST_P(OVTaskTest, OnlyAnIdleTaskMayBeChanged) {
    StoreTask("Rules", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask& task = *FindTask("Rules");
    CDBTask& record = *task.GetRecord();
    // One state of the record and whether it counts as idle. The status alone does not decide:
    // NotGenerated is idle with project values -1 and 0 or with 0 and 3, but busy with 4 and 2.
    struct Case {
        int nStatus;
        int nGridProjectID;
        int nGridProjectStatus;
        bool bIdle;
    };
    // A finished run keeps a task of a procedure busy too, until its results are deleted.
    constexpr Case kCases[] = {
        {TaskGenerationStatus::NotGenerated, -1, 0, true}, {TaskGenerationStatus::Waiting, -1, 0, false},
        {TaskGenerationStatus::Running, -1, 0, false},     {TaskGenerationStatus::Solved, -1, 1, false},
        {TaskGenerationStatus::Interrupted, -1, 0, false}, {TaskGenerationStatus::Failed, 0, 3, false},
        {TaskGenerationStatus::NotGenerated, 4, 2, false}, {TaskGenerationStatus::NotGenerated, 0, 3, true},
        {TaskGenerationStatus::Requested, -1, 0, false},   {TaskGenerationStatus::Solved, 4, 2, false},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.nStatus);
        // Sets the fields of the loaded record directly, so each case is judged from memory
        // without a reload.
        record.m_nTaskGenerationStatus = test.nStatus;
        record.m_nGridProjectIDNumber = test.nGridProjectID;
        record.m_nGridProjectStatus = test.nGridProjectStatus;
        m_reports.Clear();
        EXPECT_EQ(task.IsIdle(), test.bIdle);
        EXPECT_EQ(task.CheckChangeAllowed(), test.bIdle);
        // A refusal shows exactly one box and an idle task shows none. This depends on the reports
        // being cleared at the start of each case.
        EXPECT_EQ(m_reports.Boxes().size(), test.bIdle ? 0u : 1u);
    }
    // Holds what the last case left behind, so that case must be a busy one. An idle case added at
    // the end of the table would leave this list empty and fail the assertion below.
    const std::vector<std::string> boxes = m_reports.Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "No change is allowed while the task is running!");
    // In quiet mode the change is still refused, but the message goes to the log and no box
    // appears. The record keeps the busy state of the last case.
    g_bQuietMode = true;
    m_reports.Clear();
    EXPECT_FALSE(task.CheckChangeAllowed());
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_NE(m_reports.Log().find("No change is allowed while the task is running!"), std::string::npos);
}

// A poll rereads what a pooler wrote on its own connection, for the tasks that are under way only.
TEST_P(OVTaskTest, ActiveTasksRereadTheirGenerationState) {
    StoreTask("Idle", 1);
    StoreTask("Running", 1);
    // Must come before the reload, so that the task is already under way in memory when the poll
    // chooses what to reread.
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 2 WHERE TaskID = 2");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    CDBMetabase pooler;
    Open(pooler);
    // Has no WHERE clause on purpose: the row of Idle is changed to Solved as well. That its
    // record still says NotGenerated after the poll shows that it was not reread.
    Run(pooler, "UPDATE taTask SET TaskGenerationStatus = 3, GenerationTotalTime = 5000");
    RefreshActiveTasks(g_OVMetabase.GetAllTasks());
    EXPECT_EQ(FindTask("Running")->GetRecord()->m_nTaskGenerationStatus, TaskGenerationStatus::Solved);
    EXPECT_EQ(FindTask("Running")->GetRecord()->m_nGenerationTotalTime, 5000);
    EXPECT_EQ(FindTask("Idle")->GetRecord()->m_nTaskGenerationStatus, TaskGenerationStatus::NotGenerated);
    pooler.DBDone();
}

TEST_P(OVTaskTest, TheTemplateAsksATaskAboutItsRun) {
    StoreTask("Rules", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask& task = *FindTask("Rules");
    task.GetRecord()->m_nTaskGenerationStatus = TaskGenerationStatus::Running;
    // The time is in milliseconds: 3723000 is 3723 seconds, which is 3600 + 120 + 3 and so "1h 2m
    // 3s".
    task.GetRecord()->m_nGenerationTotalTime = 3723000;
    struct Case {
        const char* name;
        std::string value;
    };
    // The lower-case "generationstatus" is there to show that parameter names are matched without
    // regard to case.
    const Case kCases[] = {
        {"GenerationTime", "1h 2m 3s"},
        {"generationstatus", "Running"},
        {"IsGenerationInProcess", YesNoText(true)},
        {"IsGenerationFinished", YesNoText(false)},
        {"Name", "Rules"},
        {"TotalCategories", "0"},
    };
    for (const Case& test : kCases) {
        std::string strValue;
        EXPECT_TRUE(task.GetParam(strValue, test.name)) << test.name;
        EXPECT_EQ(strValue, test.value) << test.name;
    }
    task.GetRecord()->m_nGenerationTotalTime = 90061000; // a day and 1h 1m 1s: the hours go on counting
    std::string strValue;
    task.GetParam(strValue, "GenerationTime");
    EXPECT_EQ(strValue, "25h 1m 1s");
}

TEST_P(OVTaskTest, TheSurveyOpensWithTheTaskAndTheDate) {
    StoreTask("Rules", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask& task = *FindTask("Rules");
    task.SetNote("Loans of the year");
    COutputASCII output(80);
    task.WriteSurvey(output);
    const std::string strHeader = "Task name: Rules\r\nTask description: Loans of the year\r\n\r\nDate of output: " +
                                  GetCurrentDate().Format() + "\r\n\r\n";
    // Compares only the beginning of the text. If the output were shorter than the header, substr
    // would return what there is and the comparison would fail.
    EXPECT_EQ(output.GetText().substr(0, strHeader.size()), strHeader) << "the procedure's body follows";
}

TEST_P(OVTaskTest, TheTemplateFindsTheColumnsOfTheTasksTable) {
    StoreColumn("Amount", GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1));
    StoreTask("Rules", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    CExtObArray* pArray = nullptr;
    ASSERT_TRUE(FindTask("Rules")->GetArray(pArray, "matrix.attribute"));
    // Compares addresses: the path yields the table's own column array and not a copy, so whoever
    // gets it must not free it.
    EXPECT_EQ(pArray, &DataTable("Loans")->GetColumns());
    EXPECT_EQ(pArray->GetSize(), 1);
    // The table part alone names no array, so the lookup fails without a second part such as
    // ".attribute".
    EXPECT_FALSE(FindTask("Rules")->GetArray(pArray, "Matrix"));
}

TEST_P(OVTaskTest, PrimeCheckOptionsSetAndTestTheirColumns) {
    StoreTask("Rules", 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTask& task = *FindTask("Rules");
    CDBTask& record = *task.GetRecord();
    task.DisablePrimeCheck();
    EXPECT_TRUE(task.IsPrimeCheckDisabled());
    EXPECT_FALSE(task.IsPrimeCheckEnabled());
    record.m_bPrimeCheckMinLen = false;
    EXPECT_TRUE(task.IsPrimeCheckDisabled()) << "the minimal length is not looked at";
    task.EnablePrimeCheck();
    EXPECT_TRUE(task.IsPrimeCheckEnabled());
    EXPECT_FALSE(task.IsPrimeCheckDisabled());
    // IsPrimeCheckEnabled and IsPrimeCheckDisabled are not opposites. With the check enabled and
    // this column on, the first is false because of the column, and the second is false because it
    // ignores the column and looks at the others.
    record.m_bPrimeCheckMinLen = true;
    EXPECT_FALSE(task.IsPrimeCheckEnabled()) << "the minimal length must be off";
}

TEST_P(OVTaskTest, ANewTaskIsStoredInItsGroupAndMovesToAnotherTable) {
    ASSERT_TRUE(Reload()) << m_reports.Log();
    AgeTheStamps();
    auto* pTask = new COVTaskTop("Fresh", FindDBTaskSubType(1), DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_GT(StoredStamp("LastMetaControlPanelChange").year, 2001);
    EXPECT_EQ(pTask->GetUser()->GetRecord(), g_pCurrentUser);
    // Insert stores the task but not the parameter row of its procedure. Without this row the
    // reload below would leave the task out, and it can only be made once the task has a record to
    // refer to.
    ASSERT_TRUE((new CDBTaskFT(CDBTaskFT::NewID(), pTask->GetRecord()))->DBInsert()) << m_reports.Log();
    ASSERT_TRUE(pTask->GetRecord()->SetValid(1));
    EXPECT_EQ(Names(DefaultGroup()->GetTasks()), "Fresh");

    COutputASCII output(80);
    ASSERT_TRUE(pTask->SetDataTable(DataTable("Deposits"), output)) << m_reports.Log();
    // Moving the task also moves its use count: Loans drops to 0 and Deposits rises to 1.
    EXPECT_EQ(StoredLong("wSavedCountUsed", "tmMatrix", "MatrixID = 1"), 0);
    EXPECT_EQ(StoredLong("wSavedCountUsed", "tmMatrix", "MatrixID = 2"), 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();

    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    // Looked up again by name, since the metabase has been reloaded since pTask was made.
    ASSERT_NE(FindTask("Fresh"), nullptr);
    EXPECT_EQ(FindTask("Fresh")->GetDataTable(), DataTable("Deposits"));
    // The name is matched without regard to case. A table restricts the search to its own tasks,
    // and nullptr searches whatever the table, so only the lookup on Loans, the former table,
    // finds nothing.
    EXPECT_EQ(tasks.FindNameInDataTable("FRESH", DataTable("Deposits")), FindTask("Fresh"));
    EXPECT_EQ(tasks.FindNameInDataTable("Fresh", nullptr), FindTask("Fresh"));
    EXPECT_EQ(tasks.FindNameInDataTable("Fresh", DataTable("Loans")), nullptr);
}

TEST_P(OVTaskTest, ATaskOfTheSameNameIsFoundOnItsOwnTable) {
    StoreTask("Rules", 1);
    StoreTask("Rules", 1);
    // Puts the second task on Deposits, so that the name alone no longer tells the two apart and
    // the table has to decide.
    Run(GetMainMetabase(), "UPDATE taTask SET MatrixID = 2 WHERE TaskID = 2");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    EXPECT_EQ(tasks.FindNameInDataTable("rules", DataTable("Deposits"))->GetID(), 2);
    EXPECT_EQ(tasks.FindNameInDataTable("rules", DataTable("Loans"))->GetID(), 1);
    // The whole name must match; the beginning of one is not enough.
    EXPECT_EQ(tasks.FindNameInDataTable("Rule", nullptr), nullptr);
}

TEST_P(OVTaskTest, GroupsAreStoredAndDeletedWithTheirChangeStamps) {
    auto* pGroup = new COVTaskGroup("Mine");
    ASSERT_TRUE(pGroup->Insert()) << m_reports.Log();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    // The default group is there besides the stored one, hence 2 here and 1 after the deletion.
    // The default group itself refuses to be deleted.
    ASSERT_EQ(g_OVMetabase.GetTaskGroups().GetSize(), 2);
    EXPECT_FALSE(DefaultGroup()->CanDelete(false));

    AgeTheStamps();
    // The group is fetched from the reloaded metabase instead of using pGroup, and its name is
    // found in lower case too.
    auto* pMine = static_cast<COVTaskGroup*>(g_OVMetabase.GetTaskGroups().FindName("mine"));
    ASSERT_TRUE(pMine->CanDelete(false));
    ASSERT_TRUE(pMine->Delete()) << m_reports.Log();
    delete pMine;
    for (const char* pszStamp : {"LastMetaTaskChange", "LastMetaControlPanelChange"}) {
        EXPECT_GT(StoredStamp(pszStamp).year, 2001) << pszStamp;
    }
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetTaskGroups().GetSize(), 1);
}

// Names the suite for its parameters: tests written with TEST_P run only for the values that an
// instantiation supplies.
OV_METABASE_STORES(OVTaskTest);

} // namespace
