/*
 * Checks how a case is stored, loaded, copied and guarded against deletion together with its
 * characteristics, targets and data presets. StoreCase builds the records that every test starts
 * from, partly by SQL and partly through the record classes. Reopening the metabase then makes the
 * compared data come from the store and not from the objects just built. Describe turns a case and
 * its parts into one text, so a single comparison covers the whole tree. The copy tests follow a
 * fixed order: create the copy, store it, then copy its parts.
 */
#include "persist/data/DBContravo.h"

#include "base/AutoGuards.h"
#include "base/QuietMode.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/data/DBValue.h"
#include "persist/tasks/DBTask.h"
#include "tests/persist/data/LoadedMetabase.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A case "Synth" on the data table People with a characteristic of the integer column Age (with one enumerated
// value) and of the float column Weight, the task Rules as its target, and a preset that starts from its own
// best data.
class ContravoTest : public LoadedMetabaseTest {
protected:
    // Both flags must be on before StoreCase reopens the metabase, because it looks up data
    // tables, columns and tasks there and the tests look up loaded cases.
    void SetUp() override {
        LoadedMetabaseTest::SetUp();
        g_LoadOptions.LoadMain = true;
        g_LoadOptions.LoadContravo = true;
    }
    // The helper returns void because ASSERT_TRUE needs that; a failed insert ends it with the
    // report log in the message.
    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }
    void StoreCase() {
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        Execute("INSERT INTO tmMatrix (MatrixID, Name) VALUES (1, 'People')");
        Execute("INSERT INTO tmAttribute (AttributeID, Name, MatrixID, ValueSubTypeID, ValueMin, ValueMax) "
                "VALUES (1, 'Age', 1, 1, 18, 90)");
        Execute("INSERT INTO tmAttribute (AttributeID, Name, MatrixID, ValueSubTypeID, ValueMin, ValueMax) "
                "VALUES (2, 'Weight', 1, 2, 40, 100)");
        Execute("INSERT INTO taTask (TaskID, Name, DBObjectValid) VALUES (1, 'Rules', 1)");
        // The rows above went in by plain SQL, so the metabase is reopened to get them into the
        // loaded tables; FindByID could not find the table, the columns or the task otherwise.
        ASSERT_TRUE(Reopen(true)) << m_reports.Log();
        // From here on each record is stored before the ones that point to it: the case before its
        // characteristics, and both the characteristic and the value before the enumerated value
        // that joins them.
        auto* pCase = new CDBCTCase(CDBCTCase::NewID(), "Synth", Table<CSortDBDataTableArray>().FindByID(1));
        Store(pCase);
        auto* pAge = new CDBCTCharib(CDBCTCharib::NewID(), pCase, &Column(1), 1);
        Store(pAge);
        Store(new CDBCTCharib(CDBCTCharib::NewID(), pCase, &Column(2), 2));
        // Subtype 1 is the ValueSubTypeID given to Age above, and 33 lies within its range of 18
        // to 90.
        auto* pValue = new CDBValue(FindDBValueSubTypeInDatabase(1, g_pCurrentMetabase));
        pValue->m_nValueLong = 33;
        Store(pValue);
        auto* pEnumValue = new CDBCTCharibEnumValue(CDBCTCharibEnumValue::NewID(), pAge, pValue);
        pEnumValue->m_nFrequency = 5;
        Store(pEnumValue);
        auto* pTarget = new CDBCTTaskInCase(CDBCTTaskInCase::NewID(), pCase, Table<CSortDBTaskArray>().FindByID(1));
        // The two counts differ from each other and from a fresh target's real count of -1, so the
        // copy test can tell which one is carried over.
        pTarget->m_nTargetHypothesisCountMin = 10;
        pTarget->m_nRealHypothesisCount = 7;
        Store(pTarget);
        auto* pPreset = new CDBCTDataPreset;
        pPreset->SetID(CDBCTDataPreset::NewID());
        pPreset->m_pCase = pCase;
        // The case is both the owner of the preset and the case it starts from, so it blocks its
        // own deletion until this preset is gone.
        pPreset->m_pCaseBest = pCase;
        pPreset->m_bEAPopulateMasterFlag = true;
        Store(pPreset);
    }
    // The lookup result is dereferenced at once, so the ID must belong to a loaded record; the
    // same holds for Case.
    CDBDataColumn& Column(long nID) { return *Table<CSortDBDataColumnArray>().FindByID(nID); }
    CDBCTCase& Case(long nID) { return *Table<CSortDBCTCaseArray>().FindByID(nID); }

    // The parts of a case: each characteristic with its type, precision, range and values; each target; each
    // preset with its best case.
    static std::string Describe(const CDBCTCase& ctCase) {
        std::string text;
        // The buffer takes only the fixed part of a line, and snprintf cuts what does not fit; the
        // enumerated values, whose number is open, are appended to the string instead.
        char line[160];
        for (int i = 0; i < ctCase.m_charibs.GetSize(); ++i) {
            const CDBCTCharib& charib = *ctCase.m_charibs.GetAt(i);
            std::snprintf(line, sizeof(line), "%s type %ld prec %d %.1f-%.1f mean %.1f ord %d:",
                          charib.m_pDataColumn->m_strName.c_str(), charib.m_pCTCharibType->GetID(),
                          static_cast<int>(charib.m_nFloatPrec), charib.m_dValueMin, charib.m_dValueMax,
                          charib.m_dDistributionGaussMean, static_cast<int>(charib.m_nOrd));
            text += line;
            for (int j = 0; j < charib.m_enumValues.GetSize(); ++j) {
                const CDBCTCharibEnumValue& value = *charib.m_enumValues.GetAt(j);
                // A value is written as number, "x" and frequency, so 33 with the frequency 5
                // gives " 33x5".
                text += " " + std::to_string(value.m_pValue->m_nValueLong) + "x" + std::to_string(value.m_nFrequency);
            }
            text += "\n";
        }
        for (int i = 0; i < ctCase.m_tasksInCase.GetSize(); ++i) {
            const CDBCTTaskInCase& target = *ctCase.m_tasksInCase.GetAt(i);
            text += target.m_pTask->m_strName + " min " + std::to_string(target.m_nTargetHypothesisCountMin) +
                    " real " + std::to_string(target.m_nRealHypothesisCount) + "\n";
        }
        for (int i = 0; i < ctCase.m_dataPresets.GetSize(); ++i) {
            const CDBCTDataPreset& preset = *ctCase.m_dataPresets.GetAt(i);
            text += "preset from case " + std::to_string(preset.m_pCaseBest->GetID()) +
                    (preset.m_bEAPopulateMasterFlag ? " master" : "") + "\n";
        }
        return text;
    }
};

TEST_P(ContravoTest, ANewCaseDrawsItsSeedAndFolderFromItsID) {
    StoreCase();
    const CDBCTCase& ctCase = Case(1);
    // This case is only built, not stored. It shares nothing but the ID 1 with the stored one, so
    // an equal seed shows that neither the name nor the data table enters into it.
    const CDBCTCase again(1, "Other", nullptr);
    EXPECT_EQ(again.m_nRandSeedInit, ctCase.m_nRandSeedInit);
    char folder[32];
    // The folder name is the seed as eight hexadecimal digits with leading zeros; a seed of 255
    // would give 000000ff. The text needs 9 + 8 characters and the closing null, 18 of the 32
    // bytes.
    std::snprintf(folder, sizeof(folder), "Contravo\\%08x", static_cast<unsigned>(ctCase.m_nRandSeedInit));
    EXPECT_EQ(ctCase.m_strWorkingDir, folder);
    EXPECT_NE(CDBCTCase(2, "Other", nullptr).m_nRandSeedInit, ctCase.m_nRandSeedInit);
    EXPECT_EQ(ctCase.m_nTargetDataRows, 200);
    EXPECT_EQ(ctCase.m_pCTCaseType->GetID(), 1);
    EXPECT_EQ(ctCase.m_pUser, g_pCurrentUser);

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // The case is looked up again because ctCase was taken from the load before the reopen.
    EXPECT_EQ(Case(1).m_strWorkingDir, folder) << "stored with its backslash";
    // The means are the midpoints of the column ranges: (18 + 90) / 2 = 54 and (40 + 100) / 2 =
    // 70. Nothing follows the colon for Weight because it has no enumerated value.
    EXPECT_EQ(Describe(Case(1)), "Age type 2 prec 0 18.0-90.0 mean 54.0 ord 1: 33x5\n"
                                 "Weight type 2 prec 3 40.0-100.0 mean 70.0 ord 2:\n"
                                 "Rules min 10 real 7\n"
                                 "preset from case 1 master\n");
}

// The copy has the source's settings and seed, a new generation state and a folder beside the source's, and
// copies of every part; its preset still starts from the source case.
TEST_P(ContravoTest, ACaseCopiesWithItsCharacteristicsTargetsAndPresets) {
    StoreCase();
    // Each changed column tests one side of the copy. The elite size must be carried over, while
    // the owner, the generation status and the fitness must not, so they get values that differ
    // from those of a new case.
    Execute("UPDATE ctCTCase SET UserID = 1, CaseGenerationStatus = 3, EAEliteSize = 4, "
            "GenerationBestFitness = 0.5, WorkingDir = 'Runs\\Synth'");
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    const CDBCTCase& source = Case(1);
    CDBCTCase* pCopy = source.CreateCopy();
    EXPECT_EQ(pCopy->m_strName, "Synth");
    EXPECT_EQ(pCopy->m_nRandSeedInit, source.m_nRandSeedInit);
    EXPECT_EQ(pCopy->m_nEAEliteSize, 4);
    EXPECT_EQ(pCopy->m_pUser, g_pCurrentUser);
    EXPECT_EQ(pCopy->m_nCaseGenerationStatus, 0);
    EXPECT_EQ(pCopy->m_dGenerationBestFitness, -1.0);
    // rfind with position 0 succeeds only at the start of the string, so this checks the prefix.
    // "Runs\" has 5 characters, and a longer string means that a folder name follows it.
    EXPECT_EQ(pCopy->m_strWorkingDir.rfind("Runs\\", 0), 0U) << pCopy->m_strWorkingDir;
    EXPECT_GT(pCopy->m_strWorkingDir.size(), 5U);
    // The case goes into the store before CopyChildren adds the parts that refer to it.
    Store(pCopy);
    ASSERT_TRUE(pCopy->CopyChildren(source)) << m_reports.Log();

    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    // The target keeps its wanted minimum of 10, but its real count is back at -1, since the copy
    // has not been generated yet.
    EXPECT_EQ(Describe(Case(2)), "Age type 2 prec 0 18.0-90.0 mean 54.0 ord 1: 33x5\n"
                                 "Weight type 2 prec 3 40.0-100.0 mean 70.0 ord 2:\n"
                                 "Rules min 10 real -1\n"
                                 "preset from case 1 master\n");
    // Both values print as 33, so only the pointers can show that the copy has a value record of
    // its own.
    EXPECT_NE(Case(2).m_charibs.GetAt(0)->m_enumValues.GetAt(0)->m_pValue,
              Case(1).m_charibs.GetAt(0)->m_enumValues.GetAt(0)->m_pValue);
    // The case's own preset and the copied one both start from case 1.
    EXPECT_EQ(Case(1).m_referencingPresets.GetSize(), 2);
}

TEST_P(ContravoTest, ACopyThatFailsMidwayLeavesNoPart) {
    StoreCase();
    CDBCTCase* pCopy = Case(1).CreateCopy();
    Store(pCopy);
    // Without its table the preset cannot be stored, while the tables of the other parts still
    // accept rows. CopyChildren must therefore undo parts that were stored successfully.
    Execute("DROP TABLE ctCTDataPreset");
    m_reports.Clear();
    EXPECT_FALSE(pCopy->CopyChildren(Case(1)));
    EXPECT_EQ(Describe(*pCopy), "");
    // These are the source's own numbers; a part left over from the copy would raise them. The
    // loaded tables are counted as well, so that memory and store stay in step.
    EXPECT_EQ(Count(*m_pMetabase, "ctCTCharib"), 2);
    EXPECT_EQ(Count(*m_pMetabase, "ctCTCharibEnumValue"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "ctCTTaskInCase"), 1);
    EXPECT_EQ(Count(*m_pMetabase, "tmValue"), 1);
    EXPECT_EQ(Table<CSortDBValueArray>().GetSize(), 1);
    EXPECT_EQ(Table<CSortDBCTCharibArray>().GetSize(), 2);
}

TEST_P(ContravoTest, ACaseIsRefusedForItsOwnerItsStateAndThePresetsThatStartFromIt) {
    StoreCase();
    ASSERT_TRUE(Reopen(true)) << m_reports.Log();
    CDBCTCase& ctCase = Case(1);
    m_reports.Clear();
    CAutoOnOff quiet(&g_bQuietMode);
    EXPECT_FALSE(ctCase.CanDelete(true));
    // The obstacles are added without removing the earlier ones, and each call reports only one.
    // The log thus also fixes the order of the checks: owner first, then state, then presets.
    ctCase.m_nCaseGenerationStatus = 2;
    EXPECT_FALSE(ctCase.CanDelete(true));
    ctCase.m_pUser = Table<CSortDBUserArray>().FindByID(1);
    EXPECT_FALSE(ctCase.CanDelete(true));
    EXPECT_EQ(m_reports.Log(), "Cannot delete CTCase because it is used as a data preset in another CTCase(s)!\n"
                               "Cannot delete CTCase while it is processed!\n"
                               "You don't have sufficient rights to delete this CTCase!\n");
    ctCase.m_pUser = g_pCurrentUser;
    // Status 3 does not block the delete, unlike 2, so the preset is the only obstacle left.
    ctCase.m_nCaseGenerationStatus = 3;
    CDBCTDataPreset* pPreset = ctCase.m_dataPresets.GetAt(0);
    ASSERT_TRUE(pPreset->DBDelete());
    // DBDelete leaves the object itself alive, so the caller frees it.
    delete pPreset;
    EXPECT_TRUE(ctCase.CanDelete(true));
}

OV_METABASE_STORES(ContravoTest);

} // namespace
