// The tasks of the CF, KL, SDCF and SDKL procedures as scripts meet them: tests/scripts/task_procedures_cf_kl.lua run
// by ovexec on the loans metabase with one task of each. Scripts create CF and KL tasks without the model's default
// settings, switch them and find their quantifiers; every procedure's task runs in the pooler and its results are
// counted as a plain loop over the loans counts them; hypothesis groups are made, filled, reloaded and deleted.
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskKL.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The one threshold of both sides: StoreTask writes it into the quantifier of each of the four
// tasks, and ConditionsWithALargeCell compares its own counts with it. Changing it here moves the
// stored settings and the expected counts together; a literal in either place would let them drift
// apart.
constexpr int kLeastCount = 4;

// The conditions the tasks allow: none, or the loans of one region.
std::vector<std::optional<int>> RegionConditions() {
    // The empty optional stands for no condition and lets every loan through. The list has to
    // mirror what the Region condition of the CF and KL tasks can generate, one hypothesis for
    // each entry, so no expected count can exceed 4.
    return {std::nullopt, 0, 1, 2};
}

// How many conditions give a cell of at least kLeastCount loans: cellOf names a loan's cell, or none.
long ConditionsWithALargeCell(const std::function<std::optional<int>(int nLoan)>& cellOf, int nCells) {
    // Counts hypotheses by brute force, independently of the pooler. The caller must pass a
    // positive nCells, because the largest element of an empty vector is dereferenced below, and
    // cellOf must give numbers from 0 to nCells - 1, which are used as indexes without a check.
    long nFound = 0;
    for (const std::optional<int>& region : RegionConditions()) {
        // A new vector for each condition, so the counts start from zero and no loans are carried
        // over from the previous region.
        std::vector<int> cells(static_cast<std::size_t>(nCells));
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
            if (const auto cell = cellOf(nLoan); cell && (!region || RegionOf(nLoan) == region))
                ++cells[static_cast<std::size_t>(*cell)];
        // A condition counts once however many of its cells are large enough: cells of 5, 3, 2 and
        // 4 loans have the maximum 5 and add 1, not 2, while 3, 3, 2 and 1 add nothing.
        nFound += *std::max_element(cells.begin(), cells.end()) >= kLeastCount ? 1 : 0;
    }
    return nFound;
}

// Beside the 4ft task: the CF task "Amounts" (the histogram of Amount under no condition or one region, kept with
// a category of at least kLeastCount loans), the KL task "Amount by paid" (Amount against Paid, kept with such a
// cell), and their set-difference forms comparing the loans of one region with those of another.
class OVLuaProcedureTasksTest : public LoanTaskScriptTest {
protected:
    // Each of the four tasks is built in the same order: the task row, the record of its
    // procedure, the cedents with their attributes, the quantifier, and SetValid last, when the
    // definition is complete. The row must come first because all the other records are
    // constructed with a pointer to it.
    void StoreTask() override {
        // The override replaces the base version, so without this call the 4ft task of the base
        // fixture would not be stored.
        LoanTaskScriptTest::StoreTask();
        CDBTask* pHistograms = StoreTaskRow("Amounts", 7);
        Store(new CDBTaskCF(CDBTaskCF::NewID(), pHistograms));
        StoreOneCategory(pHistograms, kCondition, "Region", true);
        StoreCFAttribute(pHistograms);
        auto* pMax =
            new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), pHistograms, FindDBCFQuantifierType(3),
                                        FindDBCompareType(5), FindDBCFQuantifierValueType(4), 1);
        // The threshold is set on the object before it is handed to Store, here and for the three
        // quantifiers below.
        pMax->m_dValuePar = kLeastCount;
        Store(pMax);
        EXPECT_TRUE(pHistograms->SetValid(1));

        CDBTask* pTables = StoreTaskRow("Amount by paid", 6);
        Store(new CDBTaskKL(CDBTaskKL::NewID(), pTables));
        StoreOneCategory(pTables, kCondition, "Region", true);
        StoreKLAttributes(pTables);
        auto* pCell = new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), pTables, FindDBKLQuantifierType(3),
                                                  FindDBCompareType(5), FindDBKLQuantifierValueType(4), 1);
        pCell->m_dValuePar = kLeastCount;
        Store(pCell);
        EXPECT_TRUE(pTables->SetValid(1));

        // The two set-difference tasks take their attributes from the same helpers as the CF and
        // KL tasks, but Region defines their two sets of loans here instead of the condition.
        CDBTask* pHistogramPairs = StoreTaskRow("Amount pairs", 10);
        Store(new CDBTaskDC(CDBTaskDC::NewID(), pHistogramPairs));
        StoreRegionSets(pHistogramPairs);
        StoreCFAttribute(pHistogramPairs);
        auto* pHistogramDiff = new CDBDCQuantifierSettings(CDBDCQuantifierSettings::NewID(), pHistogramPairs,
                                                           FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                           FindDBCompareType(5), FindDBDCQuantifierValueType(4), 1);
        pHistogramDiff->m_dValuePar = kLeastCount;
        Store(pHistogramDiff);
        EXPECT_TRUE(pHistogramPairs->SetValid(1));

        CDBTask* pTablePairs = StoreTaskRow("Table pairs", 8);
        Store(new CDBTaskDK(CDBTaskDK::NewID(), pTablePairs));
        StoreRegionSets(pTablePairs);
        StoreKLAttributes(pTablePairs);
        auto* pTableDiff = new CDBDKQuantifierSettings(CDBDKQuantifierSettings::NewID(), pTablePairs,
                                                       FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                       FindDBCompareType(5), FindDBDKQuantifierValueType(4), 1);
        pTableDiff->m_dValuePar = kLeastCount;
        Store(pTableDiff);
        EXPECT_TRUE(pTablePairs->SetValid(1));
    }
    // Stores only the general row of a task over Loans, in the task group with the ID 1, which
    // must exist by then. The caller adds the record of the procedure that fits nType, such as
    // CDBTaskCF for 7 or CDBTaskKL for 6.
    CDBTask* StoreTaskRow(const std::string& strName, long nType) {
        return Store(new CDBTask(CDBTask::NewID(), strName, FindDBTaskSubType(nType),
                                 GetMainMetabase().GetTable<CSortDBTaskGroupArray>()->FindByID(1),
                                 Table("Loans")->GetRecord()));
    }
    // The group is stored before the literal, which is constructed with the group as its parent.
    // Serves both "Amounts" and "Amount pairs".
    void StoreCFAttribute(CDBTask* pTask) {
        auto* pGroup =
            Store(new CDBCFCedentSettings(CDBCFCedentSettings::NewID(), pTask, FindDBCedentType(9), "Attributes", 1));
        Store(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pGroup, AttributeRecord("Amount"), 1));
    }
    // Amount gives the rows and Paid the columns. With four amounts and two outcomes this makes
    // the 4 * 2 = 8 cells that the results test numbers as Amount * 2 + Paid; another attribute
    // here needs another numbering there.
    void StoreKLAttributes(CDBTask* pTask) {
        auto* pRows =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTask, FindDBCedentType(10), "Rows", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pRows, AttributeRecord("Amount"), 1));
        auto* pCols =
            Store(new CDBKLCedentSettings(CDBKLCedentSettings::NewID(), pTask, FindDBCedentType(11), "Cols", 1));
        Store(new CDBKLLiteralSettings(CDBKLLiteralSettings::NewID(), pCols, AttributeRecord("Paid"), 1));
    }
    // The loans of one region against those of another, under no condition or one repayment outcome.
    void StoreRegionSets(CDBTask* pTask) {
        // Region is taken by the two sets, the cedent types 5 and 6 below, so the condition is
        // made from Paid.
        StoreOneCategory(pTask, kCondition, "Paid", true);
        StoreOneCategory(pTask, 5, "Region", false);
        StoreOneCategory(pTask, 6, "Region", false);
    }

    // This name hides any Run of the base class or of an enclosing scope, so a call with a
    // metabase and an SQL text does not compile unqualified inside this class. The phase selects
    // the part of the script that is run.
    RunResult Run(const std::string& phase) {
        return RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/task_procedures_cf_kl.lua",
                          "-ScriptParam:phase=" + phase});
    }
    // The condition goes into the SQL as it stands and cannot be left empty; "1 = 1" counts the
    // whole table.
    long StoredCount(const std::string& table, const std::string& condition) {
        return StoredLong("SELECT COUNT(*) FROM " + table + " WHERE " + condition);
    }
    // The name is put between single quotes unescaped, so it must not contain one itself.
    long TaskID(const std::string& name) { return StoredLong("SELECT TaskID FROM taTask WHERE Name = '" + name + "'"); }

    static constexpr long kCondition = 4;
};

// The IDs of the scripted tasks are known only once the script has stored them, so they are read
// back after the run and then built into the expected texts.
TEST_P(OVLuaProcedureTasksTest, ScriptsCreateCFAndKLTasksWithoutTheDefaultsAndSwitchThem) {
    const RunResult run = Run("define");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // The fixture already holds "Amounts", and the warning expected below shows that a name
    // differing only in case counts as taken: the new task ends up with the suffix "(01)", and
    // that is the name to look for.
    const long nCF = TaskID("amounts (01)");
    const long nKL = TaskID("Tables");
    // Stops here if a task was not stored, before the long list of texts is built with a useless
    // ID.
    ASSERT_GT(nCF, 0);
    ASSERT_GT(nKL, 0);
    const std::string cf = "'amounts (01)' (TaskCF, ID= " + std::to_string(nCF) + ")";
    const std::string kl = "'Tables' (TaskKL, ID= " + std::to_string(nKL) + ")";
    const std::string error = "error *** Error: ";
    // The entries follow the order in which the script prints, so an entry for a new script line
    // belongs at the matching place.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "pushed: 'Amounts' (TaskCF, ID= " + std::to_string(TaskID("Amounts")) +
                ") 'Amount by paid' (TaskKL, ID= " + std::to_string(TaskID("Amount by paid")) +
                ") 'Amount pairs' (TaskDC, ID= " + std::to_string(TaskID("Amount pairs")) +
                ") 'Table pairs' (TaskDK, ID= " + std::to_string(TaskID("Table pairs")) + ") 10 8",
            "TaskCF no name: " + error + "COVLuaTaskCF::new - no name specified",
            "TaskCF no group: " + error + "COVLuaTaskCF::new - no parent TaskGroup specified",
            "TaskCF no data table: " + error + "COVLuaTaskCF::new - no DataTable specified",
            "TaskKL no name: " + error + "COVLuaTaskKL::new - no name specified",
            "TaskKL no group: " + error + "COVLuaTaskKL::new - no parent TaskGroup specified",
            "TaskKL no data table: " + error + "COVLuaTaskKL::new - no DataTable specified",
            "SD not creatable: " + error + "An object of class 'TaskDC' could not be created from Lua-script",
            "* Warning: COVLuaTaskCF::new - name has to be changed to 'amounts (01)' to be unique Continue?",
            "new CF: " + cf + " 7 0 0 1 true true",
            "new KL: " + kl + " 6 0 0 0",
            "switched off: false false",
            "CF quantifiers: 2 2 true nil nil",
            "* Warning: COVLuaTaskCF::FindCFQuantifierSetting - more than one CFQuantifierSetting for code of 3 - " +
                cf + " Continue?",
            "CF found: true true",
            "KL quantifiers: 1 3 true nil",
            "CF unknown: " + error + "COVLuaTaskCF::FindCFQuantifierSetting - unknown nCFQuantifierTypeCode of 99 - " +
                cf,
            "KL not a table: " + error +
                "COVLuaTaskKL::FindKLQuantifierSetting - parameters must be passed as a table - 'Amount by paid' "
                "(TaskKL, ID= " +
                std::to_string(TaskID("Amount by paid")) + ")",
            "stored: " + cf + " true false false true true false 2 1",
            "kept: 1 1 true",
        });
    // The model's defaults of the new tasks are gone from the store too; the condition's whole cedent stays.
    for (const long nTask : {nCF, nKL}) {
        const std::string task = "TaskID = " + std::to_string(nTask);
        EXPECT_EQ(StoredCount("tdCedentD", task), 0) << nTask;
        // The partial cedents of each procedure have their own table, so the table is chosen by
        // the task being checked.
        EXPECT_EQ(StoredCount(nTask == nCF ? "tdCFCedentD" : "tdKLCedentD", task), 0) << nTask;
    }
    // Two rows agree with the warning above that more than one setting has the code 3.
    EXPECT_EQ(StoredCount("tdCFQuantifier", "TaskID = " + std::to_string(nCF)), 2);
}

TEST_P(OVLuaProcedureTasksTest, EveryProcedureRunsInThePoolerAndHypothesisGroupsKeepTheirMembers) {
    const RunResult run = Run("results");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    // The cell of a loan is simply its amount, from 0 to 3, hence four cells.
    const long nHistograms = ConditionsWithALargeCell([](int nLoan) { return std::optional<int>(AmountOf(nLoan)); }, 4);
    // Numbers the cells of the table row by row: amount 0 not paid is cell 0, amount 2 not paid is
    // 2 * 2 + 0 = 4, and amount 3 paid is 3 * 2 + 1 = 7, the last of the eight.
    const long nTables =
        ConditionsWithALargeCell([](int nLoan) { return std::optional<int>(AmountOf(nLoan) * 2 + PaidOf(nLoan)); }, 8);
    // Guards the loans data itself: if it changed so that hardly any condition had a large cell,
    // the comparisons below could pass on counts of zero.
    ASSERT_GE(nHistograms, 3);
    ASSERT_GE(nTables, 1);
    // For the set-difference tasks nothing is recounted here: the expected number is the count of
    // rows in the store, so the log lines check that the script reads as many hypotheses as were
    // stored.
    const auto stored = [this](const std::string& name) {
        return std::to_string(StoredCount("tiHypothesis", "TaskID = " + std::to_string(TaskID(name))));
    };
    // Needed because an empty result would satisfy "Solved 0 0" as well.
    EXPECT_GT(std::stol(stored("Amount pairs")), 0);
    EXPECT_GT(std::stol(stored("Table pairs")), 0);
    // "Wide" is still in the store when the script ends, so its ID can be read afterwards and
    // matched exactly.
    const long nWide = StoredLong("SELECT HypothesisGroupID FROM tiHypothesisGroup WHERE Name = 'Wide'");
    const std::string error = "error *** Error: ";
    const std::string wide = "'Wide' (HypothesisGroup, ID= " + std::to_string(nWide) + ")";
    // The scf and skl lines expect the same counts as cf and kl, so those runs must find exactly
    // as many hypotheses as the tasks stored by the fixture.
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "scripted groups: 1 Amount Amount nil Cols Rows 1",
            "run cf: 1",
            "run kl: 1",
            "run dc: 1",
            "run dk: 1",
            "run scf: 1",
            "run skl: 1",
            "results cf: Solved " + std::to_string(nHistograms) + " " + std::to_string(nHistograms),
            "results kl: Solved " + std::to_string(nTables) + " " + std::to_string(nTables),
            "results dc: Solved " + stored("Amount pairs") + " " + stored("Amount pairs"),
            "results dk: Solved " + stored("Table pairs") + " " + stored("Table pairs"),
            "results scf: Solved " + std::to_string(nHistograms) + " " + std::to_string(nHistograms),
            "results skl: Solved " + std::to_string(nTables) + " " + std::to_string(nTables),
            "groups: " + wide + " 2 0 0",
            "insert: 0 0 0 0",
            "members: 2 1 true nil nil true",
            "remove absent: false 1",
            "remove: 0 1",
            "other task: " + error + "Hypothesis doesn't belong to the same task as this group of hypotheses - " + wide,
            "no hypothesis: " + error + "COVLuaHypothesisGroup::RemoveHypothesis - no Hypothesis specified - " + wide,
            "no name: " + error + "COVLuaHypothesisGroup::new - no name specified",
            "no task: " + error + "COVLuaHypothesisGroup::new - no parent Task specified",
            "after reload: " + error +
                "'?' (HypothesisGroup, ID= -1) no longer valid (probably after an ov.metabase.reload() occured)",
            "reloaded: 2 Narrow Wide 1 true Narrow true nil 0",
            "deleted: 1",
            "deleted reloaded: 1 Wide 1",
        });
    // "Narrow" is deleted before the script ends, so its ID can no longer be read from the store
    // and is matched as any digits. The text is a regular expression here, which is why its star,
    // brackets and question mark are escaped, unlike in the list above.
    EXPECT_TRUE(run.LoggedMatching(" *\\* Warning: Hypothesis doesn't belong to this group of hypotheses - 'Narrow' "
                                   "\\(HypothesisGroup, ID= [0-9]+\\) Continue\\?"));
    // One membership row for the one member left; the deleted group took its rows along.
    EXPECT_EQ(StoredCount("tiHypothesisGroup", "1 = 1"), 1);
    EXPECT_EQ(StoredCount("tiHypothesisInGroup", "1 = 1"), 1);
}

// GoogleTest runs a TEST_P only for the parameter values of an instantiation, so the suite depends
// on this line as well as on the tests above.
OV_METABASE_STORES(OVLuaProcedureTasksTest);

} // namespace
