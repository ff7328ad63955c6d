/*
 * Stores tasks of five procedures with their partial cedents and literals, reopens the metabase
 * and checks the settings that the load hangs on each task's procedure row. StoreSettings builds
 * the data that the tests start from, and the numbers expected later follow from its order of
 * inserts: task IDs 1 to 5, attribute IDs 1 and 2, and cedent IDs counted per class. The tests
 * follow the settings through loading, cloning, a change of attribute, deletion checks and an
 * invalid task, often comparing use counters in the store.
 */
#include "persist/data/DBCategory.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBKLSettings.h"

#include "tests/persist/data/CategoryRows.h"
#include "tests/persist/tasks/TaskMetabase.h"

#include <string>
#include <vector>

namespace {

// IDs for FindDBCedentType, down to kETClass; the CF histogram and the MCluster vector pass
// theirs, 9 and 14, as plain numbers.
constexpr long kSuccedent = 3;
constexpr long kKLAttributeRow = 10;
constexpr long kKLAttributeCol = 11;
constexpr long kETAttribute = 12;
constexpr long kETClass = 13;
// IDs for FindDBDataCharacterType. The choice matters for MCluster literals, whose centre type
// follows from it: 2 for the nominal Age, 1 for the cardinal Salary.
constexpr long kNominal = 2;
constexpr long kCardinal = 4;

// Tasks of the procedures with their parameter rows, and the task-description group among the loaded groups.
class CedentSettingsTest : public TaskMetabaseTest {
protected:
    void SetUp() override {
        TaskMetabaseTest::SetUp();
        // Set after the base SetUp so that nothing done there can overwrite it, and before the
        // reopen in each test, which has to load the cedents and literals.
        g_LoadOptions.LoadTaskDescription = true;
    }

    // The task is made first, because the procedure's row is constructed on it; callers get back
    // to the task through m_pTask.
    template <class Row> Row& AddTaskWithRow(const std::string& name) {
        auto* pRow = new Row(Row::NewID(), &AddTask(name));
        EXPECT_TRUE(pRow->DBInsert()) << m_reports.Log();
        return *pRow;
    }
    template <class Cedent> Cedent& AddCedent(CDBTask& task, long nType, const std::string& name, long nOrd = 1) {
        auto* pCedent = new Cedent(Cedent::NewID(), &task, FindDBCedentType(nType), name, nOrd);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        return *pCedent;
    }
    template <class Literal, class Cedent> Literal& AddLiteral(Cedent& cedent, CDBAttribute& attribute) {
        // The order is the number of literals already in the cedent plus one: in the MCluster
        // vector Age gets 1 and Salary 2. This relies on a new literal joining m_literals before
        // the next one is made.
        auto* pLiteral = new Literal(Literal::NewID(), &cedent, &attribute, cedent.m_literals.GetSize() + 1);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return *pLiteral;
    }
    CDBAttribute& Attribute(long nID) { return *Table<CSortDBAttributeArray>().FindByID(nID); }

    // A KL task (1), an SDKL task (2), a CF task (3), an ETree task (4) and an MCluster task (5) on the
    // attributes Age (1, nominal) and Salary (2, cardinal), each with partial cedents and literals; the ETree literal
    // names the category Young of Age (1).
    void StoreSettings() {
        // Insert order fixes the IDs that the tests use: Age is 1, Salary is 2. The character type
        // is set after the insert, so DBUpdate has to store it, and before any literal is made on
        // the attribute.
        CDBAttribute& age = AddAttribute("Age");
        age.m_pDataCharacterType = FindDBDataCharacterType(kNominal);
        ASSERT_TRUE(age.DBUpdate());
        CDBAttribute& salary = AddAttribute("Salary");
        salary.m_pDataCharacterType = FindDBDataCharacterType(kCardinal);
        ASSERT_TRUE(salary.DBUpdate());
        CDBCategory* pYoung = StoreCategory(&age, "Young", 1, 1);

        CDBTask& kl = *AddTaskWithRow<CDBTaskKL>("KL").m_pTask;
        AddLiteral<CDBKLLiteralSettings>(AddCedent<CDBKLCedentSettings>(kl, kKLAttributeRow, "Rows"), age);
        AddLiteral<CDBKLLiteralSettings>(AddCedent<CDBKLCedentSettings>(kl, kKLAttributeCol, "Columns"), salary);
        // Goes to the columns' list together with the cedent above, hence the order 2. It has no
        // literal, so it adds no use to an attribute.
        AddCedent<CDBKLCedentSettings>(kl, kSuccedent, "Succedent", 2);
        CDBTask& dk = *AddTaskWithRow<CDBTaskDK>("SDKL").m_pTask;
        // SDKL uses the same cedent class as KL, so this cedent takes ID 4 after the three of the
        // KL task.
        AddCedent<CDBKLCedentSettings>(dk, kKLAttributeRow, "Rows");
        CDBTask& cf = *AddTaskWithRow<CDBTaskCF>("CF").m_pTask;
        auto& histogram = AddCedent<CDBCFCedentSettings>(cf, 9, "Histogram");
        histogram.m_nMaxLen = 3;
        histogram.m_strNotice = "a note";
        ASSERT_TRUE(histogram.DBUpdate());
        AddLiteral<CDBCFLiteralSettings>(histogram, salary);
        CDBTask& et = *AddTaskWithRow<CDBTaskET>("ETree").m_pTask;
        // Built by hand because the ETree literal takes a binarize type ahead of its order, which
        // AddLiteral does not pass.
        auto* pSplit = new CDBETLiteralSettings(CDBETLiteralSettings::NewID(),
                                                &AddCedent<CDBETCedentSettings>(et, kETAttribute, "Attributes"), &age,
                                                FindDBAttributeBinarizeType(1), 1);
        // Set before DBInsert so that the row is stored with its category; the category's stored
        // counter is expected to be 1 afterwards.
        pSplit->m_pCategory = pYoung;
        ASSERT_TRUE(pSplit->DBInsert());
        ASSERT_TRUE((new CDBETLiteralSettings(CDBETLiteralSettings::NewID(),
                                              &AddCedent<CDBETCedentSettings>(et, kETClass, "Class"), &salary,
                                              FindDBAttributeBinarizeType(1), 1))
                        ->DBInsert());
        CDBTask& mc = *AddTaskWithRow<CDBTaskMC>("MCluster").m_pTask;
        auto& vector = AddCedent<CDBMCCedentSettings>(mc, 14, "Vector");
        AddLiteral<CDBMCLiteralSettings>(vector, age);
        AddLiteral<CDBMCLiteralSettings>(vector, salary);
    }
};

TEST_P(CedentSettingsTest, EachProceduresCedentsAndLiteralsLoadIntoTheirLists) {
    StoreSettings();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    const CDBTaskKL& kl = *Task(1).m_pTaskKL;
    ASSERT_EQ(kl.m_cedents.m_rowCedents.GetSize(), 1);
    ASSERT_EQ(kl.m_cedents.m_colCedents.GetSize(), 2) << "the succedent gives columns too";
    const CDBKLCedentSettings& rows = *kl.m_cedents.m_rowCedents.GetAt(0);
    EXPECT_EQ(rows.m_strName, "Rows");
    // StoreSettings leaves the lengths and the notice of this cedent alone, so these three checks
    // show the defaults.
    EXPECT_EQ(rows.m_nMinLen, 1);
    EXPECT_EQ(rows.m_nMaxLen, 1);
    EXPECT_EQ(rows.m_strNotice, "-");
    ASSERT_EQ(rows.m_literals.GetSize(), 1);
    EXPECT_EQ(rows.m_literals.GetAt(0)->m_pAttribute, &Attribute(1));
    EXPECT_EQ(Task(1).GetAttributes().GetSize(), 2);
    EXPECT_EQ(Task(2).m_pTaskDK->m_cedents.m_rowCedents.GetSize(), 1);

    const CDBCFCedentSettings& histogram = *Task(3).m_pTaskCF->m_cedents.GetAt(0);
    EXPECT_EQ(histogram.m_nMaxLen, 3);
    EXPECT_EQ(histogram.m_strNotice, "a note");
    EXPECT_EQ(histogram.m_literals.GetAt(0)->m_pAttribute, &Attribute(2));

    const CDBTaskET& et = *Task(4).m_pTaskET;
    // ETree keeps its two cedent types in separate lists, unlike CF and MCluster, which are read
    // here from one list each.
    ASSERT_EQ(et.m_attributeCedents.GetSize(), 1);
    ASSERT_EQ(et.m_classCedents.GetSize(), 1);
    const CDBETLiteralSettings& split = *et.m_attributeCedents.GetAt(0)->m_literals.GetAt(0);
    EXPECT_EQ(split.m_pCategory, Table<CSortDBCategoryArray>().FindByID(1));
    EXPECT_EQ(split.m_pBinarizeType->GetID(), 1);

    const CDBMCCedentSettings& vector = *Task(5).m_pTaskMC->m_cedents.GetAt(0);
    // An MCluster cedent starts with other lengths than a KL one: 2 to 4 instead of 1 to 1.
    EXPECT_EQ(vector.m_nMinLen, 2);
    EXPECT_EQ(vector.m_nMaxLen, 4);
    ASSERT_EQ(vector.m_literals.GetSize(), 2);
    EXPECT_EQ(vector.m_literals.GetAt(0)->m_pCenterType->GetID(), 2) << "the mode of a nominal attribute";
    EXPECT_EQ(vector.m_literals.GetAt(1)->m_pCenterType->GetID(), 1);
    EXPECT_TRUE(vector.m_literals.GetAt(1)->m_bCategoryFractionFlag);
    EXPECT_EQ(vector.m_literals.GetAt(1)->m_dWeight, 1.0);

    // Age: the KL, ETree and MCluster literals; Salary: the KL, CF, ETree and MCluster literals.
    EXPECT_EQ(StoredUseCount(Attribute(1)), 3);
    EXPECT_EQ(StoredUseCount(Attribute(2)), 4);
    EXPECT_EQ(StoredUseCount(*split.m_pCategory), 1);
}

// The clone of a task copies its cedents with their literals, each taking the next free ID, and counts the
// copies' uses; a task without cedents copies nothing.
TEST_P(CedentSettingsTest, ACloneCopiesTheCedentsWithTheirLiterals) {
    StoreSettings();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // Lambdas without captures convert to plain function pointers, so one table can hold the copy
    // steps of four different row classes. In each step the new row is inserted before the
    // settings are copied, and a failed insert stops the step at the &&.
    struct Clone {
        long nSource;
        bool (*copy)(CDBTask& source, CDBTask& target);
    };
    const Clone clones[] = {
        {1,
         [](CDBTask& source, CDBTask& target) {
             auto* pRow = source.m_pTaskKL->CreateCopy(&target);
             return pRow->DBInsert() && pRow->CopySettings(source);
         }},
        {3,
         [](CDBTask& source, CDBTask& target) {
             auto* pRow = source.m_pTaskCF->CreateCopy(&target);
             return pRow->DBInsert() && pRow->CopySettings(source);
         }},
        {4,
         [](CDBTask& source, CDBTask& target) {
             auto* pRow = source.m_pTaskET->CreateCopy(&target);
             return pRow->DBInsert() && pRow->CopyCedentSettings(source);
         }},
        {5,
         [](CDBTask& source, CDBTask& target) {
             auto* pRow = source.m_pTaskMC->CreateCopy(&target);
             return pRow->DBInsert() && pRow->CopyCedentSettings(source);
         }},
    };
    // The clones get IDs 6 to 9 in the order of the table: KL, CF, ETree, MCluster. SDKL is not
    // cloned.
    for (const Clone& clone : clones) {
        CDBTask* pCopy = Task(clone.nSource).CreateCopy();
        ASSERT_TRUE(pCopy->DBInsert());
        // The settings of an invalid task load without joining their lists, and the checks after
        // the reopen read those lists.
        ASSERT_TRUE(pCopy->SetValid(1));
        ASSERT_TRUE(clone.copy(Task(clone.nSource), *pCopy)) << m_reports.Log();
    }
    // Copying from an empty list must count as success, not as a failure.
    auto* pEmpty = new CDBTaskCF(CDBTaskCF::NewID(), &AddTask("No cedents"));
    ASSERT_TRUE(pEmpty->DBInsert());
    auto* pEmptyCopy = pEmpty->CreateCopy(&AddTask("Copy of no cedents"));
    ASSERT_TRUE(pEmptyCopy->DBInsert());
    EXPECT_TRUE(pEmptyCopy->CopySettings(*pEmpty->m_pTask));
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    const CDBTaskKL& kl = *Task(6).m_pTaskKL;
    ASSERT_EQ(kl.m_cedents.m_rowCedents.GetSize(), 1);
    ASSERT_EQ(kl.m_cedents.m_colCedents.GetSize(), 2);
    EXPECT_EQ(kl.m_cedents.m_rowCedents.GetAt(0)->GetID(), 5) << "after the KL cedents of the KL and SDKL tasks";
    EXPECT_EQ(kl.m_cedents.m_colCedents.GetAt(1)->m_nOrd, 2);
    const CDBCFCedentSettings& histogram = *Task(7).m_pTaskCF->m_cedents.GetAt(0);
    EXPECT_EQ(histogram.m_strName, "Histogram");
    EXPECT_EQ(histogram.m_nMaxLen, 3);
    EXPECT_EQ(histogram.m_strNotice, "a note");
    ASSERT_EQ(histogram.m_literals.GetSize(), 1);
    EXPECT_EQ(histogram.m_literals.GetAt(0)->m_pAttribute, &Attribute(2));
    const CDBTaskET& et = *Task(8).m_pTaskET;
    ASSERT_EQ(et.m_attributeCedents.GetSize(), 1);
    ASSERT_EQ(et.m_classCedents.GetSize(), 1);
    const CDBETLiteralSettings& split = *et.m_attributeCedents.GetAt(0)->m_literals.GetAt(0);
    // The clone refers to the same category as its source, so that category's counter goes from 1
    // to 2.
    EXPECT_EQ(split.m_pCategory->GetID(), 1);
    EXPECT_EQ(StoredUseCount(*split.m_pCategory), 2);
    EXPECT_EQ(Task(9).m_pTaskMC->m_cedents.GetAt(0)->m_literals.GetAt(0)->m_pCenterType->GetID(), 2);
    // The 3 uses of Age and the 4 of Salary are doubled. SDKL has no literals, so leaving it out
    // of the cloning changes nothing.
    EXPECT_EQ(StoredUseCount(Attribute(1)), 6);
    EXPECT_EQ(StoredUseCount(Attribute(2)), 8);
    // The histogram and its copy; the two tasks without cedents add no row.
    EXPECT_EQ(Count(*m_pMetabase, "tdCFCedentD"), 2);
}

// Another attribute moves the literal's use in the store and in its task's list; the same one changes nothing.
TEST_P(CedentSettingsTest, ALiteralsAttributeMovesItsUse) {
    StoreSettings();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBCFLiteralSettings& literal = *Task(3).m_pTaskCF->m_cedents.GetAt(0)->m_literals.GetAt(0);
    literal.SetAttribute(&Attribute(2));
    EXPECT_EQ(StoredUseCount(Attribute(2)), 4);
    // Salary drops from 4 to 3 and Age rises from 3 to 4. The task has this one literal, so its
    // attribute list now holds Age in place of Salary.
    literal.SetAttribute(&Attribute(1));
    ASSERT_TRUE(literal.DBUpdate());
    EXPECT_EQ(StoredUseCount(Attribute(2)), 3);
    EXPECT_EQ(StoredUseCount(Attribute(1)), 4);
    ASSERT_EQ(Task(3).GetAttributes().GetSize(), 1);
    EXPECT_EQ(Task(3).GetAttributes().GetAt(0), &Attribute(1));
    EXPECT_EQ(Task(3).m_pTaskCF->m_cedents.GetAt(0)->m_literals.GetAt(0), &literal);

    // Deleting the literal takes Age back from 4 to 3 and empties the task's attribute list. The
    // object outlives DBDelete and is deleted through the reference.
    ASSERT_TRUE(literal.DBDelete());
    delete &literal;
    EXPECT_TRUE(Task(3).GetAttributes().IsEmpty());
    EXPECT_EQ(StoredUseCount(Attribute(1)), 3);
}

// A task keeps the last partial cedent of a list, unless it is being deleted or its settings are replaced.
TEST_P(CedentSettingsTest, TheLastCedentOfAListStays) {
    StoreSettings();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    m_reports.Clear();
    CDBKLCedentSettings& rows = *Task(1).m_pTaskKL->m_cedents.m_rowCedents.GetAt(0);
    // The two sides count separately: the columns have two cedents, so one may go, while the rows
    // have just one.
    CDBKLCedentSettings& columns = *Task(1).m_pTaskKL->m_cedents.m_colCedents.GetAt(0);
    CDBMCCedentSettings& vector = *Task(5).m_pTaskMC->m_cedents.GetAt(0);
    EXPECT_FALSE(rows.CanDelete(false)) << "the only one on the rows' side";
    EXPECT_TRUE(columns.CanDelete(true));
    EXPECT_TRUE(m_reports.Boxes().empty());
    EXPECT_FALSE(vector.CanDelete(true));
    ASSERT_EQ(m_reports.Boxes().size(), 1U);
    EXPECT_EQ(m_reports.Boxes()[0], "Cannot remove last partial cedent from task!");
    // One flag is enough to lift the check: deletion for the MCluster task here, replacement for
    // the KL task below. No hypotheses are stored in this test, so no other refusal comes in
    // between.
    Task(5).m_bBeingDeleted = true;
    EXPECT_TRUE(vector.CanDelete(true));
    Task(1).m_bSettingsReplacing = true;
    EXPECT_TRUE(rows.CanDelete(true));
}

// Partial cedents and literals stay while their task has hypotheses. The cedents of the contingency-table
// procedures stay even while their task is deleted or its settings are replaced; those of ETree and MCluster and
// the literals of all go with a task being deleted.
TEST_P(CedentSettingsTest, SettingsStayWhileTheirTaskHasHypotheses) {
    StoreSettings();
    // With a second vector the last-cedent check does not apply to MCluster, so its cedent cases
    // reach the check for hypotheses. The KL columns already have two cedents.
    AddCedent<CDBMCCedentSettings>(Task(5), 14, "Second vector", 2);
    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) VALUES (1, 1, 1, 1, 0, 0, 0, 0, 0, 0), (2, 1, 3, 1, 0, 0, 0, 0, 0, 0), "
            "(3, 1, 4, 1, 0, 0, 0, 0, 0, 0), (4, 1, 5, 1, 0, 0, 0, 0, 0, 0)");
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    const char* last = "Cannot remove last partial cedent from task!";
    const char* cedent = "Cannot remove cedent from task, when there are some hypotheses generated!";
    const char* literal = "Cannot remove quantity from cedent, when there are some hypotheses generated!";
    CDBKLCedentSettings& klColumns = *Task(1).m_pTaskKL->m_cedents.m_colCedents.GetAt(0);
    CDBCFCedentSettings& cfHistogram = *Task(3).m_pTaskCF->m_cedents.GetAt(0);
    CDBETCedentSettings& etAttributes = *Task(4).m_pTaskET->m_attributeCedents.GetAt(0);
    CDBMCCedentSettings& mcVector = *Task(5).m_pTaskMC->m_cedents.GetAt(0);
    enum class TaskState { Kept, BeingDeleted, SettingsReplaced };
    struct Case {
        const char* name;
        CDBObject* pRecord;
        long nTask;
        TaskState state;
        const char* refusal; // null: may be deleted
    };
    // The CF rows show that the last-cedent check comes first. While the task is kept, the last
    // cedent is refused as the last; deletion of the task lifts that check, and the hypotheses
    // then refuse it with the other text. The last ETree cedent in the same state may go.
    const Case cases[] = {
        {"KL cedent", &klColumns, 1, TaskState::Kept, cedent},
        {"KL cedent of a task being deleted", &klColumns, 1, TaskState::BeingDeleted, cedent},
        {"KL cedent while the settings are replaced", &klColumns, 1, TaskState::SettingsReplaced, cedent},
        {"last CF cedent", &cfHistogram, 3, TaskState::Kept, last},
        {"last CF cedent of a task being deleted", &cfHistogram, 3, TaskState::BeingDeleted, cedent},
        {"last ETree cedent", &etAttributes, 4, TaskState::Kept, last},
        {"last ETree cedent of a task being deleted", &etAttributes, 4, TaskState::BeingDeleted, nullptr},
        {"MCluster cedent", &mcVector, 5, TaskState::Kept, cedent},
        {"MCluster cedent while the settings are replaced", &mcVector, 5, TaskState::SettingsReplaced, nullptr},
        {"CF literal", cfHistogram.m_literals.GetAt(0), 3, TaskState::Kept, literal},
        {"CF literal while the settings are replaced", cfHistogram.m_literals.GetAt(0), 3,
         TaskState::SettingsReplaced, literal},
        {"CF literal of a task being deleted", cfHistogram.m_literals.GetAt(0), 3, TaskState::BeingDeleted, nullptr},
        {"KL literal", klColumns.m_literals.GetAt(0), 1, TaskState::Kept, literal},
        {"ETree literal", etAttributes.m_literals.GetAt(0), 4, TaskState::Kept, literal},
        {"MCluster literal", mcVector.m_literals.GetAt(0), 5, TaskState::Kept, literal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDBTask& task = Task(c.nTask);
        // Both flags are assigned for each case, because several cases share one task object.
        task.m_bBeingDeleted = c.state == TaskState::BeingDeleted;
        task.m_bSettingsReplacing = c.state == TaskState::SettingsReplaced;
        m_reports.Clear();
        EXPECT_EQ(c.pRecord->CanDelete(true), c.refusal == nullptr);
        EXPECT_EQ(m_reports.Boxes(), c.refusal != nullptr ? std::vector<std::string>{c.refusal}
                                                          : std::vector<std::string>{});
        task.m_bBeingDeleted = false;
        task.m_bSettingsReplacing = false;
    }
}

// The settings of a deleted task load, but join neither their cedent's list nor the task's attributes.
TEST_P(CedentSettingsTest, TheSettingsOfADeletedTaskStayUnlinked) {
    StoreSettings();
    // Task 3 is the CF task. The flag is changed in the store alone, so the effect comes from the
    // next load.
    Execute("UPDATE taTask SET DBObjectValid = 0 WHERE TaskID = 3");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // Looked up by ID in the array of all CF cedents, which holds it even though its task is no
    // longer valid.
    const CDBCFCedentSettings* pHistogram = Table<CSortDBCFCedentSettingsArray>().FindByID(1);
    ASSERT_NE(pHistogram, nullptr);
    EXPECT_FALSE(pHistogram->IsValid());
    EXPECT_TRUE(pHistogram->m_literals.IsEmpty());
    EXPECT_EQ(Table<CSortDBCFLiteralSettingsArray>().GetSize(), 1);
    EXPECT_TRUE(Task(3).GetAttributes().IsEmpty());
}

OV_METABASE_STORES(CedentSettingsTest);

} // namespace
