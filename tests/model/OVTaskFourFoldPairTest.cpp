/*
 * Checks Ra4ze and RI4vi tasks through creation, storing, loading, cloning and clearing of
 * results. The two kinds use different task and quantifier classes with the same member names, so
 * one Describe template turns either into text. Settings are changed in memory, written with
 * Update and checked again after a Reload on tasks found by name. Results are put straight into
 * the tables with SQL, so they have to be reloaded before the model can delete them.
 */
#include "model/tasks/OVTaskFourFoldPair.h"

#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskDF.h"
#include "persist/tasks/DBHypothesisDF.h"
#include "tests/model/TaskModel.h"

#include <string>

namespace {

// The Ra4ze and RI4vi tasks as the model makes, stores, loads, copies and clears them.
class OVTaskFourFoldPairTest : public TaskModelTest {
protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The option has to be on before Reload, so that the load already runs with it.
        LoadPairResultsToo();
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    // The cedent settings and the quantifiers (type, source, compare type, value type, threshold, order).
    template <class Task> static std::string Describe(Task& task) {
        std::string text = DescribeCedents(task);
        const auto& quantifiers = task.GetQuantifiers();
        for (int i = 0; i < quantifiers.GetSize(); ++i) {
            const auto& quantifier = *quantifiers.GetQuantifierAt(i)->GetRecord();
            text += "quantifier " + std::to_string(quantifier.m_pQuantifierType->GetID()) + " " +
                    std::to_string(quantifier.m_pSourceType->GetID()) + " " +
                    std::to_string(quantifier.m_pCompareType->GetID()) + " " +
                    std::to_string(quantifier.m_pValueType->GetID()) + " " + std::to_string(quantifier.m_dValuePar) +
                    " " + std::to_string(quantifier.m_nOrd) + "\n";
        }
        return text;
    }
    long StoredValid(const COVTask& task) {
        return StoredLong("DBObjectValid", "taTask", "TaskID = " + std::to_string(task.GetID()));
    }
    // Counts the stored rows of one task in the given table. The table must have a TaskID column.
    long Rows(const char* pszTable, const COVTask& task) {
        return Count(GetMainMetabase(), pszTable, "TaskID = " + std::to_string(task.GetID()));
    }
    // A hypothesis of the task with its detail row, as a pooler stores it.
    void StoreResult(const COVTask& task, long nID, const std::string& strDetailTable, const char* pszColumns) {
        // The ID serves as the key of both rows, so it must be unique over all tasks, not just
        // within one.
        const std::string strTask = std::to_string(task.GetID());
        const std::string strID = std::to_string(nID);
        Run(GetMainMetabase(), "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, "
                               "FreqC, FreqD, Weight, wSavedCountUsed) VALUES (" +
                                   strID + ", 1, " + strTask + ", 1, 0, 0, 0, 0, 0, 0)");
        // The key column is named after the table without its first two characters: tiHypothesisAF
        // gives HypothesisAFID. The columns passed in must be exactly four, because the values 1
        // to 4 are fixed here.
        Run(GetMainMetabase(), "INSERT INTO " + strDetailTable + " (" + strDetailTable.substr(2) + "ID, HypothesisID, " +
                                   pszColumns + ", TaskID) VALUES (" + strID + ", " + strID + ", 1, 2, 3, 4, " +
                                   strTask + ")");
    }
};

// The bags run by type ID, but the cedents start with type 4. Each cedent may be empty here. The
// two quantifiers are alike except for their source, 1 and 2, and both have order 0.
constexpr const char* kAFDefaults = "bag 2 0-5\n"
                                    "bag 3 0-5\n"
                                    "bag 4 0-5\n"
                                    "bag 7 0-5\n"
                                    "bag 8 0-5\n"
                                    "cedent 4 Default Partial Cedent 0 0-5\n"
                                    "cedent 2 Default Partial Cedent 0 0-5\n"
                                    "cedent 3 Default Partial Cedent 0 0-5\n"
                                    "cedent 7 Default Partial Cedent 0 0-5\n"
                                    "cedent 8 Default Partial Cedent 0 0-5\n"
                                    "quantifier 20 1 5 4 20.000000 0\n"
                                    "quantifier 20 2 5 4 20.000000 0\n";

// Unlike the Ra4ze defaults, types 3 and 5 need a length of at least 1, in their bags as well as
// in their cedents.
constexpr const char* kDFDefaults = "bag 2 0-5\n"
                                    "bag 3 1-5\n"
                                    "bag 4 0-5\n"
                                    "bag 5 1-5\n"
                                    "bag 6 0-5\n"
                                    "cedent 4 Default Partial Cedent 0 0-5\n"
                                    "cedent 2 Default Partial Cedent 0 0-5\n"
                                    "cedent 3 Default Partial Cedent 0 1-5\n"
                                    "cedent 5 Default Partial Cedent 0 1-5\n"
                                    "cedent 6 Default Partial Cedent 0 0-5\n"
                                    "quantifier 20 1 5 4 20.000000 0\n"
                                    "quantifier 20 2 5 4 20.000000 0\n";

// A changed flag has to reach both the reloaded original and its clone, next to defaults that stay
// as they were.
TEST_P(OVTaskFourFoldPairTest, AnRa4zeTaskIsMadeStoredReloadedAndCloned) {
    auto* pTask = new COVTaskAF("Actions", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*pTask), kAFDefaults);
    EXPECT_EQ(StoredValid(*pTask), 1);
    EXPECT_EQ(g_nTaskCreationNesting, 0);
    // Stored before Clone, so that the copy is made from a task whose row and memory agree on the
    // flag.
    pTask->GetProcedureRecord()->m_bStrictAction = false;
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strClone = pClone->GetName();
    EXPECT_EQ(StoredValid(*pClone), 1);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Actions"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskAF*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(Describe(*pLoaded), kAFDefaults);
        ASSERT_NE(pLoaded->GetProcedureRecord(), nullptr);
        EXPECT_FALSE(pLoaded->GetProcedureRecord()->m_bStrictAction);
        // This flag was not touched, so it shows that writing the changed one left its neighbour
        // alone.
        EXPECT_TRUE(pLoaded->GetProcedureRecord()->m_bStrictDisjunction);
        EXPECT_EQ(Rows("taTaskAF", *pLoaded), 1);
        EXPECT_EQ(Param(*pLoaded, "StrictAction"), "No") << "a column of the parameter row";
        EXPECT_EQ(Param(*pLoaded, "MissingsType.KeyName"), "Deleting") << "through the row it refers to";
        CExtObArray* pArray = nullptr;
        // The name gives access to the task's own quantifier list, which is why the addresses and
        // not the contents are compared.
        ASSERT_TRUE(pLoaded->GetArray(pArray, "quantifier"));
        EXPECT_EQ(pArray, &pLoaded->GetQuantifiers());
    }
}

// Does the same for an RI4vi task, with the set construction and the missings type as the changed
// settings.
TEST_P(OVTaskFourFoldPairTest, AnRI4viTaskIsMadeStoredReloadedAndCloned) {
    auto* pTask = new COVTaskDF("Sets", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*pTask), kDFDefaults);
    EXPECT_EQ(StoredValid(*pTask), 1);
    EXPECT_FALSE(pTask->IsJoinedSetConstruction());
    // Type 2 switches the task to joined sets. The answer follows at once from memory; the row
    // gets the new type with the Update below.
    pTask->SetSDConstructionType(FindDBSDConstructionType(2));
    EXPECT_TRUE(pTask->IsJoinedSetConstruction());
    EXPECT_EQ(pTask->GetSDConstructionType()->GetID(), 2);
    pTask->SetMissingsType(FindDBMissingsType(2));
    ASSERT_TRUE(pTask->Update()) << m_reports.Log();

    COVTask* pClone = pTask->Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    const std::string strClone = pClone->GetName();
    ASSERT_TRUE(Reload()) << m_reports.Log();
    for (const std::string& strName : {std::string("Sets"), strClone}) {
        SCOPED_TRACE(strName);
        auto* pLoaded = dynamic_cast<COVTaskDF*>(FindTask(strName));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(Describe(*pLoaded), kDFDefaults);
        EXPECT_TRUE(pLoaded->IsJoinedSetConstruction());
        EXPECT_EQ(pLoaded->GetProcedureRecord()->m_pMissingsType->GetID(), 2);
        EXPECT_EQ(StoredValid(*pLoaded), 1);
    }

    // Inside another task creation only the outermost one makes its task valid.
    COVTask* pInner = nullptr;
    {
        // The open scope makes this clone an inner creation, so its row must keep the valid flag
        // at 0 although the task cloned is valid.
        const CTaskCreationScope outer;
        pInner = FindTask("Sets")->Clone();
    }
    ASSERT_NE(pInner, nullptr) << m_reports.Log();
    EXPECT_EQ(StoredValid(*pInner), 0);
}

// Adds a third quantifier to the two defaults, renumbers them, and then deletes the task with
// everything that belongs to it.
TEST_P(OVTaskFourFoldPairTest, QuantifiersChangeAndRenumber) {
    auto* pTask = new COVTaskAF("Actions", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pTask->Insert()) << m_reports.Log();
    auto& quantifiers = pTask->GetQuantifiers();
    COVAFQuantifierSettings& first = *quantifiers.GetQuantifierAt(0);
    // The same number has two texts: "threshold" is formatted with six decimals, while the column
    // name gives the plain 20.
    EXPECT_EQ(Param(first, "threshold"), "20.000000");
    EXPECT_EQ(Param(first, "ValuePar"), "20") << "a column of the record";
    auto* pAdded = new COVAFQuantifierSettings(&quantifiers, pTask->GetRecord(), FindDBAFQuantifierType(4),
                                               FindDBACQuantifierSourceType(5), FindDBCompareType(3),
                                               FindDBAFQuantifierValueType(4), 0, -1);
    EXPECT_EQ(pAdded->GetOrder(), 1) << "after the last, whose order is 0";
    ASSERT_TRUE(pAdded->Insert()) << m_reports.Log();
    // The source and the value are changed after Insert, so without the Update below the row would
    // keep source type 5.
    pAdded->SetSourceType(FindDBACQuantifierSourceType(7));
    pAdded->SetQuantifierValue(0.7);
    ASSERT_TRUE(pAdded->Update()) << m_reports.Log();
    // The orders were 0, 0 and 1, because both defaults share 0. Renumbering makes them 0, 1 and 2
    // in list order.
    ASSERT_TRUE(pTask->RenumberSettingsOrder()) << m_reports.Log();
    // The position of the first "quantifier" is taken from the default text and used on the actual
    // one. This works because the bag and cedent lines before it have not changed.
    EXPECT_EQ(Describe(*pTask).substr(std::string(kAFDefaults).find("quantifier")),
              "quantifier 20 1 5 4 20.000000 0\n"
              "quantifier 20 2 5 4 20.000000 1\n"
              "quantifier 4 7 3 4 0.700000 2\n");

    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto& task = static_cast<COVTaskAF&>(*FindTask("Actions"));
    ASSERT_EQ(task.GetQuantifiers().GetSize(), 3);
    // The added quantifier is still the third after loading, and it has the source type that was
    // set after its Insert.
    EXPECT_EQ(task.GetQuantifiers().GetQuantifierAt(2)->GetSourceTypeID(), 7);
    // Deleting the task takes its quantifiers and its parameter row.
    ASSERT_TRUE(task.Delete()) << m_reports.Log();
    // The reference names a heap object that Delete leaves in memory. After this line it must not
    // be used, so the checks count whole tables, which are empty because this was the one task
    // with such rows.
    delete &task;
    EXPECT_EQ(Count(GetMainMetabase(), "tdAFQuantifier"), 0);
    EXPECT_EQ(Count(GetMainMetabase(), "taTaskAF"), 0);
}

// The results go with their detail rows; another task's stay.
TEST_P(OVTaskFourFoldPairTest, DeletingTheResultsTakesTheDetailRows) {
    auto* pActions = new COVTaskAF("Actions", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pActions->Insert()) << m_reports.Log();
    auto* pSets = new COVTaskDF("Sets", DefaultGroup(), DataTable("Loans"));
    ASSERT_TRUE(pSets->Insert()) << m_reports.Log();
    // The hypothesis IDs run on from 1 to 3 over both tasks, since they share the table
    // tiHypothesis.
    StoreResult(*pActions, 1, "tiHypothesisAF", "BeforeFreqA, BeforeFreqB, AfterFreqA, AfterFreqB");
    StoreResult(*pActions, 2, "tiHypothesisAF", "BeforeFreqA, BeforeFreqB, AfterFreqA, AfterFreqB");
    StoreResult(*pSets, 3, "tiHypothesisDF", "FirstFreqA, FirstFreqB, SecondFreqA, SecondFreqB");
    // There is no WHERE, so both tasks get the status, and the Reload that follows loads them with
    // it. This gives DeleteResults a status to reset.
    Run(GetMainMetabase(), "UPDATE taTask SET TaskGenerationStatus = 3");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    auto& actions = static_cast<COVTaskAF&>(*FindTask("Actions"));
    auto& sets = static_cast<COVTaskDF&>(*FindTask("Sets"));
    EXPECT_EQ(actions.GetHypotheses().GetSize(), 2);
    EXPECT_EQ(sets.GetHypotheses().GetSize(), 1);

    ASSERT_TRUE(actions.DeleteResults()) << m_reports.Log();
    // The list in memory is checked first, then the detail and the hypothesis tables, because the
    // three have to be emptied together.
    EXPECT_TRUE(actions.HasNoResults());
    EXPECT_EQ(Rows("tiHypothesisAF", actions), 0);
    EXPECT_EQ(Rows("tiHypothesis", actions), 0);
    EXPECT_FALSE(actions.GetRecord()->IsGenerationSolved()) << "the state is reset";
    // The row of the other task must survive, which shows that the deletion is limited by TaskID.
    EXPECT_EQ(Rows("tiHypothesisDF", sets), 1);
    ASSERT_TRUE(sets.DeleteResults()) << m_reports.Log();
    EXPECT_EQ(Rows("tiHypothesisDF", sets), 0);

    // A fresh load has to find no results either, so the empty lists seen before were not just a
    // state of memory.
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_TRUE(static_cast<COVTaskTop*>(FindTask("Actions"))->HasNoResults());
    EXPECT_TRUE(static_cast<COVTaskTop*>(FindTask("Sets"))->HasNoResults());
}

OV_METABASE_STORES(OVTaskFourFoldPairTest);

} // namespace
