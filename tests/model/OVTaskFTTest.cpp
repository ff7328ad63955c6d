/*
 * Checks the default settings, cloning and loading of 4ft and Tvx tasks, and the support and
 * confidence worked out from their quantifiers. The fixture stores one bare task of each kind and
 * reloads, so tests can work on loaded tasks or insert new ones. Describe turns the settings in
 * memory into text, while StoredValid and StoredLong read the rows. The difference matters,
 * because some minimal lengths differ between memory and store.
 */
#include "model/tasks/OVTaskFT.h"

#include "model/tasks/TaskCreationNesting.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTaskFT.h"
#include "tests/model/TaskModel.h"

#include <string>

namespace {

// The metabase with the 4ft task Old (no settings) and the Tvx task Tavix, whose condition partial cedent is
// stored with minimal length 1.
class OVTaskFTTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Two reloads are needed. The first makes Tavix available, whose record the new cedent row
        // refers to; the second loads the task again with that row in place.
        StoreTask("Old", 1);
        StoreTask("Tavix", 3);
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadFTResults = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        CDBTask* pTavix = FindTask("Tavix")->GetRecord();
        auto* pCondition =
            new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), pTavix, FindDBCedentType(4), "Condition", 1);
        // Set before DBInsert so that the 1 is in the stored row; the test of the empty condition
        // compares it with the loaded value.
        pCondition->m_nMinLen = 1;
        ASSERT_TRUE(pCondition->DBInsert()) << m_reports.Log();
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // The settings of the task, one line each: its bags, its partial cedents and its quantifiers in list order.
    static std::string Describe(COVTaskFT& task) {
        std::string text = DescribeCedents(task);
        const CSortOVFTQuantifierSettingsOrderArray& quantifiers = task.GetQuantifiers();
        for (int i = 0; i < quantifiers.GetSize(); ++i) {
            const CDBFTQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(i)->GetRecord();
            // The numbers are the IDs of the quantifier, compare and value types and then the
            // order, so "quantifier 18 5 4 0" is type 18 at order 0.
            text += "quantifier " + std::to_string(quantifier.m_pQuantifierType->GetID()) + " " +
                    std::to_string(quantifier.m_pCompareType->GetID()) + " " +
                    std::to_string(quantifier.m_pValueType->GetID()) + " " + std::to_string(quantifier.m_nOrd) + "\n";
        }
        return text;
    }
    // The name must belong to an existing 4ft or Tvx task, because neither the lookup result nor
    // the cast is checked.
    static COVTaskFT& Task(const std::string& strName) { return static_cast<COVTaskFT&>(*FindTask(strName)); }
    // Reads the flag from the task's row, so it can differ from the IsValid of the record in
    // memory.
    long StoredValid(const COVTask& task) {
        return StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(task.GetID()));
    }
    // Inserts a quantifier of the given type with compare type 5 and value type 4. Callers then
    // set its parameters on the returned record, in memory only.
    COVFTQuantifierSettings* AddQuantifier(COVTaskFT& task, long nType) {
        auto* pQuantifier = new COVFTQuantifierSettings(&task.GetQuantifiers(), task.GetRecord(),
                                                        FindDBFTQuantifierTypeInMainMetabase(nType),
                                                        FindDBCompareType(5), FindDBFTQuantifierValueType(4), 0, -1);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(pQuantifier->Insert()) << m_reports.Log();
        return pQuantifier;
    }
};

// Type 3 has a minimal length of 1 in its bag and in its cedent, the other types 0. Both
// quantifiers have order 0.
constexpr const char* kDefaultSettings = "bag 2 0-5\n"
                                         "bag 3 1-5\n"
                                         "bag 4 0-5\n"
                                         "cedent 2 Default Partial Cedent 0 0-5\n"
                                         "cedent 3 Default Partial Cedent 0 1-5\n"
                                         "cedent 4 Default Partial Cedent 0 0-5\n"
                                         "quantifier 18 5 4 0\n"
                                         "quantifier 1 5 4 0\n";

TEST_P(OVTaskFTTest, ANewTaskHasItsDefaultSettingsStored) {
    auto* pTask = new COVTask4ft("Fresh", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*pTask), kDefaultSettings);
    // Validity is checked in memory here and in the row on the next line, since Insert has to set
    // both.
    EXPECT_TRUE(pTask->GetRecord()->IsValid());
    EXPECT_EQ(StoredValid(*pTask), 1);
    EXPECT_EQ(g_nTaskCreationNesting, 0);

    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTaskFT& stored = Task("Fresh");
    // The stored type has to bring back the concrete class, not just some 4ft family task.
    EXPECT_NE(dynamic_cast<COVTask4ft*>(&stored), nullptr);
    EXPECT_EQ(Describe(stored), kDefaultSettings);
    ASSERT_NE(stored.GetProcedureRecord(), nullptr);
    EXPECT_EQ(stored.GetProcedureRecord()->m_dParamP, 0.9) << "the 4ft row with its defaults";
}

TEST_P(OVTaskFTTest, ACloneCopiesEverySettingIntoANewValidTask) {
    auto* pTask = new COVTask4ft("Fresh", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    // Changed and stored before cloning, so the check on the clone cannot pass merely because a
    // new parameter row has the default.
    pTask->GetProcedureRecord()->m_dParamChiAlpha = 0.01;
    ASSERT_TRUE(pTask->Update());
    auto* pClone = static_cast<COVTaskFT*>(pTask->Clone());
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    EXPECT_NE(pClone->GetID(), pTask->GetID());
    EXPECT_EQ(Describe(*pClone), Describe(*pTask));
    EXPECT_EQ(pClone->GetProcedureRecord()->m_dParamChiAlpha, 0.01);
    EXPECT_EQ(StoredValid(*pClone), 1);
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskFT", "TaskID = " + std::to_string(pClone->GetID())), 1);

    // Inside another task creation only the outermost one makes its task valid.
    COVTask* pInner = nullptr;
    {
        // The scope keeps a creation open while Clone runs and closes at the end of the block. The
        // clone is still made and returned, but its row keeps the valid flag at 0.
        const CTaskCreationScope outer;
        pInner = pTask->Clone();
    }
    ASSERT_NE(pInner, nullptr) << m_reports.Log();
    EXPECT_EQ(StoredValid(*pInner), 0);
}

// A new Tvx task names its partial cedents after their cedent types and has one p-implication quantifier with p 0;
// its succedent must be at least 1 long only in the memory of the task that made it, not in its stored row, so
// neither a reload nor a clone has it.
TEST_P(OVTaskFTTest, ATvxTaskHasItsOwnDefaultsLoadedAndCloned) {
    auto* pTask = new COVTaskTvx("Fresh Tvx", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(StoredValid(*pTask), 1);
    const std::string strStored = "bag 2 0-5\n"
                                  "bag 3 1-5\n"
                                  "bag 4 0-5\n"
                                  "cedent 2 Antecedent 0 0-5\n"
                                  "cedent 3 Succedent 0 0-5\n"
                                  "cedent 4 Condition 0 0-5\n"
                                  "quantifier 1 5 4 0\n";
    std::string strNew = strStored;
    // Replaces the 15 characters of "Succedent 0 0-5", so the expectation for the new task differs
    // from the stored one in that cedent's minimal length alone. The bag of type 3 is 1-5 in both.
    strNew.replace(strNew.find("Succedent 0 0-5"), 15, "Succedent 0 1-5");
    EXPECT_EQ(Describe(*pTask), strNew);
    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strCloneName = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Fresh Tvx"), strCloneName}) {
        SCOPED_TRACE(strName);
        COVTaskFT& task = Task(strName);
        EXPECT_NE(dynamic_cast<COVTaskTvx*>(&task), nullptr);
        // Both tasks are held against the stored form, 0-5 for the succedent, though the objects
        // they came from were made in memory with 1-5.
        EXPECT_EQ(Describe(task), strStored);
        ASSERT_EQ(task.GetQuantifiers().GetSize(), 1);
        EXPECT_EQ(task.GetQuantifiers().GetQuantifierAt(0)->GetRecord()->m_dParamP, 0.0);
        EXPECT_EQ(StoredValid(task), 1);
    }
}

TEST_P(OVTaskFTTest, TheSmallestSupportAndConfidenceOfTheQuantifiers) {
    COVTaskFT& task = Task("Old");
    // Old has no quantifiers, and -1 stands for no value, which keeps it apart from a real
    // threshold of 0.
    EXPECT_EQ(Param(task, "QuantifierSupport"), "-1");
    EXPECT_EQ(Param(task, "QuantifierConfidence"), "-1");
    AddQuantifier(task, 17)->GetRecord()->m_dParamP = 0.05;
    COVFTQuantifierSettings* pBase = AddQuantifier(task, 18);
    // A relative base counts as a percentage: beta 7 is 0.07, so the 0.05 of the first quantifier
    // stays the smallest. With beta 4 it is 0.04 and becomes the result.
    pBase->GetRecord()->m_bParamRelativ = true;
    pBase->GetRecord()->m_dParamBeta = 7;
    EXPECT_EQ(Param(task, "QuantifierSupport"), "0.050000");
    pBase->GetRecord()->m_dParamBeta = 4;
    // The lower-case name has to reach the same value, so the lookup ignores case.
    EXPECT_EQ(Param(task, "quantifiersupport"), "0.040000");
    // The two support quantifiers add nothing to the confidence, which stays at -1 until
    // quantifiers of type 1 are there; then the smaller of 0.7 and 0.6 counts.
    EXPECT_EQ(Param(task, "QuantifierConfidence"), "-1");
    AddQuantifier(task, 1)->GetRecord()->m_dParamP = 0.7;
    AddQuantifier(task, 1)->GetRecord()->m_dParamP = 0.6;
    EXPECT_EQ(Param(task, "QuantifierConfidence"), "0.600000");
    EXPECT_EQ(Param(task, "ParamChiAlpha"), "0.05") << "a column of the 4ft row";
    EXPECT_EQ(Param(task, "HypothesisCountWeight"), "0.000") << "the task base's names";
}

TEST_P(OVTaskFTTest, ALoadedTvxTaskMayHaveAnEmptyCondition) {
    COVTaskFT& tavix = Task("Tavix");
    EXPECT_NE(dynamic_cast<COVTaskTvx*>(&tavix), nullptr);
    const CSortOVSettingsOrderArray& conditions = tavix.GetCedentSettingsArray(FindDBCedentType(4));
    ASSERT_EQ(conditions.GetSize(), 1);
    // The row was stored with 1, but the loaded condition has 0: loading relaxes the minimal
    // length in memory and leaves the row as it was.
    EXPECT_EQ(static_cast<COVFTCedentSettings*>(conditions.GetAt(0))->GetRecord()->m_nMinLen, 0);
    EXPECT_EQ(StoredLong("MinLen", "tdCedentD", "TaskID = " + std::to_string(tavix.GetID())), 1) << "only in memory";
}

OV_METABASE_STORES(OVTaskFTTest);

} // namespace
