/*
 * Checks the quantifier settings of six task procedures through a metabase: loading into the right
 * list, the rule for relative ranges, copying, the use count of stored patterns, the rereading of
 * run hints and the conditions for deletion. Most tests begin with StoreQuantifiers, which creates
 * six tasks in a fixed order, and then reopen the metabase so that the values they compare come
 * from the store. The tests address tasks as Task(1) to Task(6), so the order of creation is part
 * of their expectations.
 */
#include "persist/data/DBStoredPattern.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBKLSettings.h"

#include "tests/persist/tasks/TaskMetabase.h"

#include <string>
#include <vector>

namespace {

class QuantifierSettingsTest : public TaskMetabaseTest {
protected:
    void SetUp() override {
        TaskMetabaseTest::SetUp();
        // Load options take effect when a metabase is loaded, so they are set here, before the
        // tests call Reopen.
        g_LoadOptions.LoadTaskDescription = true;
        g_LoadOptions.LoadBackgroundKnowledge = true;
    }

    // Adds a task together with the row of its procedure and returns the task. Row needs a static
    // NewID, a constructor from an ID and a task, and the link m_pTask. The check inside is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    template <class Row> CDBTask& AddTaskWithRow(const std::string& name) {
        auto* pRow = new Row(Row::NewID(), &AddTask(name));
        EXPECT_TRUE(pRow->DBInsert()) << m_reports.Log();
        return *pRow->m_pTask;
    }
    template <class Quantifier> void Store(Quantifier* pQuantifier) {
        EXPECT_TRUE(pQuantifier->DBInsert()) << m_reports.Log();
    }

    // A KL task (1), an SDKL task (2), a CF task (3) that also has an SDCF row, an SDCF task (4), an RI4vi task
    // (5) and an Ra4ze task (6), each with one quantifier of its procedure as a new one is.
    void StoreQuantifiers() {
        CDBCompareType* pGreater = FindDBCompareType(3);
        // The statements run one after the other and each adds one task, so the tasks get the IDs
        // 1 to 6 in this order. Moving or inserting a statement would change what Task(n) means in
        // the tests.
        Store(new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), &AddTaskWithRow<CDBTaskKL>("KL"),
                                          FindDBKLQuantifierType(1), pGreater, FindDBKLQuantifierValueType(1), 1));
        Store(new CDBDKQuantifierSettings(CDBDKQuantifierSettings::NewID(), &AddTaskWithRow<CDBTaskDK>("SDKL"),
                                          FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(1), pGreater,
                                          FindDBDKQuantifierValueType(1), 1));
        CDBTask& cf = AddTaskWithRow<CDBTaskCF>("CF");
        // With both rows on one task, the load cannot pick a quantifier's list by the task alone.
        // The quantifier stored next is a CF one, so the SDCF list of this task must stay empty.
        ASSERT_TRUE((new CDBTaskDC(CDBTaskDC::NewID(), &cf))->DBInsert());
        Store(new CDBCFQuantifierSettings(CDBCFQuantifierSettings::NewID(), &cf, FindDBCFQuantifierType(1), pGreater,
                                          FindDBCFQuantifierValueType(1), 1));
        // The source type is 2 here and 1 for the SDKL quantifier, so a fixed or mixed-up source
        // type would be noticed after loading.
        Store(new CDBDCQuantifierSettings(CDBDCQuantifierSettings::NewID(), &AddTaskWithRow<CDBTaskDC>("SDCF"),
                                          FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(2), pGreater,
                                          FindDBDCQuantifierValueType(1), 1));
        Store(new CDBDFQuantifierSettings(CDBDFQuantifierSettings::NewID(), &AddTaskWithRow<CDBTaskDF>("RI4vi"),
                                          FindDBDFQuantifierType(1), FindDBSDQuantifierSourceType(1), pGreater,
                                          FindDBDFQuantifierValueType(1), 1));
        Store(new CDBAFQuantifierSettings(CDBAFQuantifierSettings::NewID(), &AddTaskWithRow<CDBTaskAF>("Ra4ze"),
                                          FindDBAFQuantifierType(1), FindDBACQuantifierSourceType(1), pGreater,
                                          FindDBAFQuantifierValueType(1), 1));
    }
};

TEST_P(QuantifierSettingsTest, EachProceduresQuantifiersLoadIntoTheirRowsList) {
    StoreQuantifiers();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    ASSERT_EQ(Task(1).m_pTaskKL->m_quantifiers.GetSize(), 1);
    // The constructor was given the types and the order number only. The values compared here,
    // such as the threshold 1.0 and the closing bounds -100, are the defaults of a new quantifier
    // after a round trip through the store.
    const CDBKLQuantifierSettings& kl = *Task(1).m_pTaskKL->m_quantifiers.GetAt(0);
    EXPECT_EQ(kl.m_pCompareType->GetID(), 3);
    EXPECT_EQ(kl.m_pKLTableValueType->GetID(), 1);
    EXPECT_EQ(kl.m_dValuePar, 5.0);
    EXPECT_EQ(kl.m_dThreshold, 1.0);
    EXPECT_EQ(kl.m_nToRow, -100);
    EXPECT_EQ(kl.m_nToCol, -100);
    EXPECT_TRUE(kl.m_bKendalAbsValueTauB);
    EXPECT_EQ(kl.m_dPrimaryIMNormalizeMax, 1.0);
    EXPECT_FALSE(kl.m_bGenerationInfoFlag);
    EXPECT_EQ(kl.m_dGenerationInfoValueMin, -1.0);
    // The quantifier was stored without a pattern, and the load must bring that back as a null
    // link.
    EXPECT_EQ(kl.m_pStoredPattern, nullptr);
    EXPECT_EQ(kl.m_strNotice, "-");

    ASSERT_EQ(Task(2).m_pTaskDK->m_quantifiers.GetSize(), 1);
    EXPECT_EQ(Task(2).m_pTaskDK->m_quantifiers.GetAt(0)->m_pSourceType->GetID(), 1);

    ASSERT_EQ(Task(3).m_pTaskCF->m_quantifiers.GetSize(), 1);
    EXPECT_TRUE(Task(3).m_pTaskDC->m_quantifiers.IsEmpty()) << "a CF quantifier is not one of SDCF";
    const CDBCFQuantifierSettings& cf = *Task(3).m_pTaskCF->m_quantifiers.GetAt(0);
    EXPECT_EQ(cf.m_pHistogramValueType->GetID(), 1);
    EXPECT_EQ(cf.m_pStepCountType->GetID(), 1);
    EXPECT_EQ(cf.m_pStepSizeType->GetID(), 1);
    EXPECT_TRUE(cf.m_bStepsConsecutiveFlag);
    EXPECT_EQ(cf.m_dStepSize, 1.0);
    EXPECT_EQ(cf.m_nFromCol, 0);
    EXPECT_EQ(cf.m_nToCol, -100);

    // Task 4 has an SDCF row and no CF row, the counterpart to task 3.
    const CDBDCQuantifierSettings& dc = *Task(4).m_pTaskDC->m_quantifiers.GetAt(0);
    EXPECT_EQ(dc.m_pSourceType->GetID(), 2);
    EXPECT_EQ(dc.m_pStepCountType->GetID(), 1);
    EXPECT_EQ(dc.m_dThreshold, 1.0);

    const CDBDFQuantifierSettings& df = *Task(5).m_pTaskDF->m_quantifiers.GetAt(0);
    EXPECT_EQ(df.m_dParamP, 0.9);
    EXPECT_EQ(df.m_dParamAlfa + df.m_dParamBeta + df.m_dParamDelta, 0.0);
    EXPECT_EQ(df.m_dValuePar, 5.0);
    const CDBAFQuantifierSettings& af = *Task(6).m_pTaskAF->m_quantifiers.GetAt(0);
    EXPECT_EQ(af.m_pSourceType->GetID(), 1);
    EXPECT_EQ(af.m_dParamP, 0.9);
}

// A range is relative by a rule of its procedure: a KL quantifier looks at its column bounds, an SDKL one needs
// both closing bounds negative, CF and SDCF ones look at the closing bound.
TEST_P(QuantifierSettingsTest, WhetherARangeIsRelative) {
    struct Case {
        int fromRow, fromCol, toRow, toCol;
        bool kl, dk, cf;
    };
    // In {0, -10, 5, -100} the negative column bounds make KL relative, the closing row 5 keeps
    // SDKL absolute, and the closing column -100 makes CF relative. In {5, -20, 9, 7} the opening
    // column alone is enough for KL, while CF looks at 7 and says no. Negative rows with columns 0
    // and 3, as in the second case, make none of them relative.
    const Case cases[] = {
        {0, 0, -100, -100, true, true, true}, {-10, 0, -50, 3, false, false, false},
        {0, -10, 5, -100, true, false, true}, {0, 2, 0, 5, false, false, false},
        {5, -20, 9, 7, true, false, false},   {0, 0, -1, -1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromRow << " " << c.fromCol << " " << c.toRow << " " << c.toCol);
        // Unstored default objects are enough, since the outcome depends on the bounds set below.
        // CF and SDCF quantifiers get column bounds only.
        CDBKLQuantifierSettings kl;
        CDBDKQuantifierSettings dk;
        CDBCFQuantifierSettings cf;
        CDBDCQuantifierSettings dc;
        kl.m_nFromRow = dk.m_nFromRow = c.fromRow;
        kl.m_nFromCol = dk.m_nFromCol = cf.m_nFromCol = dc.m_nFromCol = c.fromCol;
        kl.m_nToRow = dk.m_nToRow = c.toRow;
        kl.m_nToCol = dk.m_nToCol = cf.m_nToCol = dc.m_nToCol = c.toCol;
        EXPECT_EQ(kl.IsRangeRelative(), c.kl);
        EXPECT_EQ(dk.IsRangeRelative(), c.dk);
        EXPECT_EQ(cf.IsRangeRelative(), c.cf);
        // SDCF follows the same rule as CF, so both are compared with one expected value.
        EXPECT_EQ(dc.IsRangeRelative(), c.cf);
    }
}

// The clone of a task copies its quantifiers with every column, the hints of the last run included.
TEST_P(QuantifierSettingsTest, ACloneCopiesTheQuantifiersWithEveryColumn) {
    StoreQuantifiers();
    // There is no WHERE because each table holds a single quantifier. The values differ from the
    // defaults, for example ToCol 7 instead of -100, so a column that the copy left out would show
    // its default and fail.
    Execute("UPDATE tdCFQuantifier SET Formula = 'f(x)', FromCol = 2, ToCol = 7, StepSize = 0.5, "
            "CFQuantifierStepSizeTypeID = 2, GenerationInfoFlag = 1, GenerationInfoValueMax = 0.75, Notice = 'n'");
    Execute("UPDATE tdAFQuantifier SET ParamAlfa = 0.25, ParamDelta = 3, PrimaryIM = 1, ACQuantifierSourceTypeID = 2");
    // The updates went past the loaded records, and the copies are made from records, so these
    // have to be loaded again first.
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBTask* pCFCopy = Task(3).CreateCopy();
    // The order matters: the task is stored first, then the procedure row that refers to it, and
    // only then the settings that hang on that row.
    ASSERT_TRUE(pCFCopy->DBInsert() && pCFCopy->SetValid(1));
    CDBTaskCF* pCFRow = Task(3).m_pTaskCF->CreateCopy(pCFCopy);
    ASSERT_TRUE(pCFRow->DBInsert());
    ASSERT_TRUE(pCFRow->CopySettings(Task(3)));
    CDBTask* pAFCopy = Task(6).CreateCopy();
    ASSERT_TRUE(pAFCopy->DBInsert() && pAFCopy->SetValid(1));
    CDBTaskAF* pAFRow = Task(6).m_pTaskAF->CreateCopy(pAFCopy);
    ASSERT_TRUE(pAFRow->DBInsert());
    // This copies the quantifiers alone, whereas the CF row above goes through CopySettings; both
    // ways must carry over the full set of columns.
    ASSERT_TRUE(pAFRow->CopyQuantifierSettings(Task(6)));
    EXPECT_FALSE(pAFRow->CopyQuantifierSettings(Task(1))) << "a task without an Ra4ze row";
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    // Six tasks existed, so the CF copy became task 7 and the Ra4ze copy task 8.
    ASSERT_EQ(Task(7).m_pTaskCF->m_quantifiers.GetSize(), 1);
    const CDBCFQuantifierSettings& cf = *Task(7).m_pTaskCF->m_quantifiers.GetAt(0);
    // The copied quantifier has a new ID, the next after 1, but keeps its order number within the
    // task.
    EXPECT_EQ(cf.GetID(), 2);
    EXPECT_EQ(cf.m_nOrd, 1);
    EXPECT_EQ(cf.m_pCompareType->GetID(), 3);
    EXPECT_EQ(cf.m_strFormula, "f(x)");
    EXPECT_EQ(cf.m_nFromCol, 2);
    EXPECT_EQ(cf.m_nToCol, 7);
    EXPECT_EQ(cf.m_dStepSize, 0.5);
    EXPECT_EQ(cf.m_pStepSizeType->GetID(), 2);
    EXPECT_TRUE(cf.m_bGenerationInfoFlag);
    EXPECT_EQ(cf.m_dGenerationInfoValueMax, 0.75);
    EXPECT_EQ(cf.m_strNotice, "n");
    const CDBAFQuantifierSettings& af = *Task(8).m_pTaskAF->m_quantifiers.GetAt(0);
    EXPECT_EQ(af.m_dParamAlfa, 0.25);
    EXPECT_EQ(af.m_dParamDelta, 3.0);
    EXPECT_TRUE(af.m_bPrimaryIM);
    EXPECT_EQ(af.m_pSourceType->GetID(), 2);
    // The source must still have just its own quantifier; a copy entered in the wrong list would
    // make it 2.
    EXPECT_EQ(Task(6).m_pTaskAF->m_quantifiers.GetSize(), 1);
}

// A stored pattern counts one use while a quantifier that names it is stored; a quantifier without one counts
// nothing.
TEST_P(QuantifierSettingsTest, AStoredPatternIsUsedWhileItsQuantifierIsStored) {
    StoreQuantifiers();
    auto* pPattern = new CDBStoredPattern(CDBStoredPattern::NewID(), "Rising", 1, 5);
    ASSERT_TRUE(pPattern->DBInsert()) << m_reports.Log();
    auto* pQuantifier =
        new CDBKLQuantifierSettings(CDBKLQuantifierSettings::NewID(), &Task(1), FindDBKLQuantifierType(1),
                                    FindDBCompareType(3), FindDBKLQuantifierValueType(1), 2);
    // The pattern is linked before the insert, because storing the quantifier is what raises the
    // use count.
    pQuantifier->m_pStoredPattern = pPattern;
    Store(pQuantifier);
    EXPECT_EQ(StoredUseCount(*pPattern), 1);
    // The reopening replaces the records, so only the ID can be carried across it; pPattern and
    // pQuantifier are not used afterwards.
    const long nPattern = pPattern->GetID();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();

    CDBStoredPattern& pattern = *Table<CSortDBStoredPatternArray>().FindByID(nPattern);
    CSortDBChildArray<CDBKLQuantifierSettings>& quantifiers = Task(1).m_pTaskKL->m_quantifiers;
    ASSERT_EQ(quantifiers.GetSize(), 2);
    // Both pointers are collected before the first deletion. Reading them from the list inside the
    // loop would go wrong, since the list shrinks with each deleted quantifier.
    for (CDBKLQuantifierSettings* pLoaded : {quantifiers.GetAt(0), quantifiers.GetAt(1)}) {
        ASSERT_TRUE(pLoaded->DBDelete());
        delete pLoaded;
    }
    // The count was 1, and two quantifiers went. It ends at 0 because the one without a pattern
    // takes nothing off.
    EXPECT_EQ(StoredUseCount(pattern), 0);
    EXPECT_TRUE(quantifiers.IsEmpty());
}

// The hints of a run are reread from the row that the pooler wrote, on another connection.
TEST_P(QuantifierSettingsTest, TheHintsOfARunAreReread) {
    StoreQuantifiers();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBMetabase pooler;
    Open(pooler);
    // Written through the second metabase, so the records loaded by the first one know nothing of
    // it.
    Run(pooler, "UPDATE tdKLQuantifier SET GenerationInfoFlag = 1, GenerationInfoValueMin = 0.125, "
                "GenerationInfoValueMax = 0.5");
    pooler.DBDone();
    CDBKLQuantifierSettings& kl = *Task(1).m_pTaskKL->m_quantifiers.GetAt(0);
    // Still the value from loading: a change in the store reaches the record only through
    // RefreshGenerationInfo.
    EXPECT_FALSE(kl.m_bGenerationInfoFlag);
    kl.RefreshGenerationInfo();
    EXPECT_TRUE(kl.m_bGenerationInfoFlag);
    EXPECT_EQ(kl.m_dGenerationInfoValueMin, 0.125);
    EXPECT_EQ(kl.m_dGenerationInfoValueMax, 0.5);
}

// The quantifiers of a task with hypotheses stay, also while its settings are replaced; they go with the task.
TEST_P(QuantifierSettingsTest, AQuantifierStaysWhileItsTaskHasHypotheses) {
    StoreQuantifiers();
    // One hypothesis for each of the six tasks, numbered like its task. The last has DBObjectValid
    // 0, which makes task 6 the case where a deletion is allowed.
    Execute("INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, FreqC, FreqD, Weight, "
            "wSavedCountUsed) VALUES (1, 1, 1, 1, 0, 0, 0, 0, 0, 0), (2, 1, 2, 1, 0, 0, 0, 0, 0, 0), "
            "(3, 1, 3, 1, 0, 0, 0, 0, 0, 0), (4, 1, 4, 1, 0, 0, 0, 0, 0, 0), (5, 1, 5, 1, 0, 0, 0, 0, 0, 0), "
            "(6, 1, 6, 0, 0, 0, 0, 0, 0, 0)");
    // Set before the reopening, since a load option changed later would have no effect on records
    // already loaded.
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    m_reports.Clear();
    // The tables stand in the order of the task IDs, so tables[nTask - 1] is the quantifier table
    // of task nTask; for task 3 that is tdCFQuantifier.
    const char* tables[] = {"tdKLQuantifier", "tdDKQuantifier", "tdCFQuantifier",
                            "tdDCQuantifier", "tdDFQuantifier", "tdAFQuantifier"};
    for (long nTask = 1; nTask <= 6; ++nTask) {
        const char* table = tables[nTask - 1];
        SCOPED_TRACE(table);
        CDBObject& quantifier = *m_pMetabase->FindTableArray(table)->GetRecordAt(0);
        if (nTask == 6) {
            EXPECT_TRUE(quantifier.CanDelete(true)) << "the Ra4ze task's only hypothesis is unfinished";
            continue;
        }
        EXPECT_FALSE(quantifier.CanDelete(false));
        // Replacing the settings does not lift the refusal, but the deletion of the whole task
        // does, even though the hypothesis is still there.
        Task(nTask).m_bSettingsReplacing = true;
        EXPECT_FALSE(quantifier.CanDelete(false));
        Task(nTask).m_bBeingDeleted = true;
        EXPECT_TRUE(quantifier.CanDelete(true));
    }
    // The refusals so far were asked for with false, and the calls with true were granted, so no
    // box may have appeared.
    EXPECT_TRUE(m_reports.Boxes().empty());
    // Taking the flag back makes the refusal return. It is now asked for with true, so exactly one
    // box appears, and m_bSettingsReplacing is still set on this task.
    Task(1).m_bBeingDeleted = false;
    EXPECT_FALSE(m_pMetabase->FindTableArray("tdKLQuantifier")->GetRecordAt(0)->CanDelete(true));
    EXPECT_EQ(m_reports.Boxes(),
              std::vector<std::string>{"Cannot remove quantifier(s) from task, when there are some hypotheses generated!"});
}

OV_METABASE_STORES(QuantifierSettingsTest);

} // namespace
