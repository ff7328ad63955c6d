#include "model/contravo/OVCTCase.h"

#include "base/QuietMode.h"
#include "model/OVDataTable.h"
#include "model/OVValue.h"
#include "persist/DayNumber.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBValue.h"
#include "tests/model/LockWatchedModel.h"
#include "tests/persist/data/CategoryRows.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A case "Synth" on Loans, stored as the sibling module would have stored it: a characteristic of the column Age
// with the values 33, 33 and a random one, one of the column Opened with a date, the task Rules as its target
// (7 hypotheses reached) and a preset that starts from the case's own best data; loaded with the Contravo data.
class OVCTCaseTest : public LockWatchedModelTest {
protected:
    void SetUp() override {
        LockWatchedModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Loaded before the rows are stored, so that they join tables of the loaded model.
        g_LoadOptions.LoadContravo = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        CDBTask* pTask = StoreTask("Rules", 1);
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        auto* pCase = new CDBCTCase(CDBCTCase::NewID(), "Synth", pLoans);
        Store(pCase);
        auto* pAge = new CDBCTCharib(CDBCTCharib::NewID(), pCase, StoreColumn("Age", pLoans), 2);
        Store(pAge);
        for (const bool bRandom : {false, false, true}) {
            CDBValue* pValue = NewValue(COVValue::SubTypeInteger);
            pValue->m_nValueLong = bRandom ? 99 : 33;
            Store(pValue);
            auto* pEnumValue = new CDBCTCharibEnumValue(CDBCTCharibEnumValue::NewID(), pAge, pValue);
            pEnumValue->m_bRandomValue = bRandom;
            Store(pEnumValue);
        }
        auto* pOpened = new CDBCTCharib(CDBCTCharib::NewID(), pCase, StoreColumn("Opened", pLoans), 1);
        Store(pOpened);
        CDBValue* pDate = NewValue(COVValue::SubTypeDateTime);
        SDateTime date;
        date.Set(2024, 3, 5, 0, 0, 0);
        pDate->m_dValueFloat = DateTimeToDayNumber(date);
        Store(pDate);
        Store(new CDBCTCharibEnumValue(CDBCTCharibEnumValue::NewID(), pOpened, pDate));
        auto* pTarget = new CDBCTTaskInCase(CDBCTTaskInCase::NewID(), pCase, pTask);
        pTarget->m_nRealHypothesisCount = 7;
        pTarget->m_dRealHypothesisCountWeight = 0.5;
        Store(pTarget);
        auto* pPreset = new CDBCTDataPreset;
        pPreset->SetID(CDBCTDataPreset::NewID());
        pPreset->m_pCase = pPreset->m_pCaseBest = pCase;
        Store(pPreset);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        OpenOtherProgram();
    }

    void Store(CDBObject* pRecord) { ASSERT_TRUE(pRecord->DBInsert()) << m_reports.Log(); }
    static COVCTCase* FindCase(long nID) {
        return static_cast<COVCTCase*>(g_OVMetabase.GetCTCases().FindID(static_cast<int>(nID)));
    }
    // The parts of a case as the model holds them: each characteristic with its column and value texts, each
    // target with its task and reached count, each preset with the identifier of its best case.
    static std::string Describe(COVCTCase& ctCase) {
        std::string text;
        for (int i = 0; i < ctCase.GetCharibs().GetSize(); ++i) {
            COVCTCharib& charib = *ctCase.GetCharibs().GetAt(i);
            text += charib.GetDataColumn()->GetName() + ":";
            for (int j = 0; j < charib.GetEnumValues().GetSize(); ++j) {
                text += " " + charib.GetEnumValues().GetAt(j)->GetValueText();
            }
            text += "; ";
        }
        for (int i = 0; i < ctCase.GetTasksInCase().GetSize(); ++i) {
            const COVCTTaskInCase& target = *ctCase.GetTasksInCase().GetAt(i);
            text += (target.GetTask() != nullptr ? target.GetTask()->GetName() : "?") + " reached " +
                    std::to_string(target.GetRecord()->m_nRealHypothesisCount) + "; ";
        }
        for (int i = 0; i < ctCase.GetDataPresets().GetSize(); ++i) {
            const COVCTDataPreset& preset = *ctCase.GetDataPresets().GetAt(i);
            text +=
                "preset from " + std::to_string(preset.GetBestCase() != nullptr ? preset.GetBestCase()->GetID() : -1);
        }
        return text;
    }
    long StoredStatus(long nCaseID) {
        return StoredLong("CaseGenerationStatus", "ctCTCase", "CTCaseID = " + std::to_string(nCaseID));
    }
};

// The characteristics come in their order with their values sorted (equal ones kept, a random one by its text,
// a date as day.month.year); the clone copies every part for the current user and comes back from the store;
// deleting takes every row of a case with it.
TEST_P(OVCTCaseTest, ACaseLoadsClonesAndDeletesWithItsParts) {
    ASSERT_EQ(g_OVMetabase.GetCTCases().GetSize(), 1);
    COVCTCase& source = *FindCase(1);
    EXPECT_EQ(source.GetDataTable(), DataTable("Loans"));
    EXPECT_EQ(source.GetUser()->GetDBObject(), g_pCurrentUser);
    const std::string parts = "Opened: 5.3.2024; Age: 33 33 random; Rules reached 7; preset from 1";
    EXPECT_EQ(Describe(source), parts);
    COVCTCharibEnumValue& random = *source.GetCharibs().GetAt(1)->GetEnumValues().GetAt(2);
    std::string text;
    ASSERT_TRUE(random.GetParam(text, "Value.Value"));
    EXPECT_EQ(text, "99") << "the value behind the random mark";
    ASSERT_TRUE(random.GetParam(text, "Name"));
    EXPECT_EQ(text, "random");

    COVCTCase* pClone = source.Clone();
    ASSERT_NE(pClone, nullptr) << m_reports.Log();
    EXPECT_EQ(pClone->GetName(), "Synth");
    EXPECT_EQ(Describe(*pClone), "Opened: 5.3.2024; Age: 33 33 random; Rules reached -1; preset from 1");
    ASSERT_TRUE(Reload()) << m_reports.Log();
    ASSERT_EQ(g_OVMetabase.GetCTCases().GetSize(), 2);
    EXPECT_EQ(Describe(*FindCase(2)), "Opened: 5.3.2024; Age: 33 33 random; Rules reached -1; preset from 1");

    // The source starts the presets: the store's check refuses it, not the clone.
    m_reports.Clear();
    EXPECT_FALSE(FindCase(1)->CanDelete(true));
    EXPECT_THAT(m_reports.Boxes(), Contains(HasSubstr("Cannot delete CTCase because it is used as a data preset")));
    EXPECT_TRUE(FindCase(2)->CanDelete(false));
    for (const long nID : {2L, 1L}) {
        COVCTCase* pCase = FindCase(nID);
        ASSERT_TRUE(pCase->Delete()) << m_reports.Log();
        delete pCase;
    }
    for (const char* pszTable : {"ctCTCase", "ctCTCharib", "ctCTCharibEnumValue", "ctCTTaskInCase", "ctCTDataPreset"}) {
        SCOPED_TRACE(pszTable);
        EXPECT_EQ(Count(GetMainMetabase(), pszTable), 0);
    }
    EXPECT_EQ(Count(GetMainMetabase(), "tmValue"), 0) << "the values go with their enumerated values";
    EXPECT_EQ(StoredStamp("LastMetaCTCaseChange").Format(), m_now.Format());
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(g_OVMetabase.GetCTCases().GetSize(), 0);
}

// A new enumerated value stores its value first; a clone of one copies the value with the defaults of a new one.
TEST_P(OVCTCaseTest, EnumeratedValuesStoreTheirValues) {
    COVCTCharib& age = *FindCase(1)->GetCharibs().GetAt(1);
    auto* pNew = new COVCTCharibEnumValue(&age, new COVValueNum(20));
    ASSERT_TRUE(pNew->Insert()) << m_reports.Log();
    COVCTCharibEnumValue* pCopy = age.GetEnumValues().GetAt(3)->Clone(&age);
    EXPECT_FALSE(pCopy->GetRecord()->m_bRandomValue);
    ASSERT_TRUE(pCopy->Insert()) << m_reports.Log();
    EXPECT_EQ(Describe(*FindCase(1)), "Opened: 5.3.2024; Age: 20 33 33 random 99; Rules reached 7; preset from 1");
    EXPECT_EQ(Count(GetMainMetabase(), "tmValue"), 6);
    ASSERT_TRUE(Reload()) << m_reports.Log();
    EXPECT_EQ(Describe(*FindCase(1)), "Opened: 5.3.2024; Age: 20 33 33 random 99; Rules reached 7; preset from 1");
}

// Another program generating a case keeps this one from starting any, with the lock's message; this program's own
// start holds the lock until the end and refuses changes while it is pending.
TEST_P(OVCTCaseTest, GenerationRunsUnderTheLockOfTheMetabase) {
    COVCTCase& ctCase = *FindCase(1);
    struct Holder {
        long nCaseID;
        const char* pszMessage;
    };
    const Holder holders[] = {
        {7, "Simultaneous running of different casess from the same metabase is not allowed"},
        {1, "Generating of selected case is already running!"},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.nCaseID);
        ASSERT_TRUE(m_other.GetParams().LockCTCaseGeneration(holder.nCaseID));
        m_reports.Clear();
        EXPECT_FALSE(ctCase.CanLockGeneration());
        EXPECT_FALSE(ctCase.StartGeneration());
        EXPECT_THAT(m_reports.Boxes(), Contains(HasSubstr(holder.pszMessage)));
        EXPECT_EQ(StoredStatus(1), 0);
        m_other.GetParams().UnlockCTCaseGeneration();
    }

    ASSERT_TRUE(ctCase.StartGeneration()) << m_reports.Log();
    EXPECT_EQ(StoredStatus(1), 1);
    EXPECT_EQ(ctCase.GetRecord()->m_GenerationStartTime.Format(), m_now.Format());
    EXPECT_EQ(m_other.GetParams().ReadCTCaseGenLock()->m_nLongValue, 1);
    EXPECT_FALSE(ctCase.CanStartGeneration());
    EXPECT_TRUE(ctCase.IsGenerationPending());
    m_reports.Clear();
    g_bQuietMode = true;
    EXPECT_FALSE(ctCase.DiscardResults());
    EXPECT_NE(m_reports.Log().find("No change is allowed while the CTCase is running!"), std::string::npos);
    EXPECT_EQ(Describe(ctCase), "Opened: 5.3.2024; Age: 33 33 random; Rules reached 7; preset from 1");
    EXPECT_FALSE(ctCase.CanDelete(false)) << "a pending case stays";

    ASSERT_TRUE(ctCase.SetGenerationRunning());
    EXPECT_EQ(StoredStatus(1), 2);
    ctCase.GetRecord()->m_nCaseGenerationStatus = COVCTCase::Solved;
    ctCase.EndGeneration();
    EXPECT_EQ(StoredStatus(1), 3);
    EXPECT_EQ(m_other.GetParams().ReadCTCaseGenLock()->m_nLongValue, -1) << "released at the end";
    ASSERT_TRUE(ctCase.DiscardResults()) << "quietly, without asking";
    EXPECT_EQ(StoredStatus(1), 0);
    EXPECT_EQ(StoredLong("RealHypothesisCount", "ctCTTaskInCase", "CTTaskInCaseID = 1"), -1);
    EXPECT_EQ(ctCase.GetTasksInCase().GetAt(0)->GetRecord()->m_dRealHypothesisCountWeight, -1.0);

    for (const auto& [nStatus, bCanStart] : {std::pair{0, true}, {3, false}, {4, false}, {5, true}}) {
        ctCase.GetRecord()->m_nCaseGenerationStatus = nStatus;
        EXPECT_EQ(ctCase.CanStartGeneration(), bCanStart) << nStatus;
    }
}

// A case of another user may not be deleted; the refusal is shown even when the program runs quietly.
TEST_P(OVCTCaseTest, ACaseOfAnotherUserIsRefused) {
    COVCTCase& ctCase = *FindCase(1);
    CDBUser* pOwner = ctCase.GetRecord()->m_pUser;
    ctCase.GetRecord()->m_pUser = nullptr;
    g_bQuietMode = true;
    EXPECT_FALSE(ctCase.CanDelete(true));
    EXPECT_NE(m_reports.Log().find("You don't have sufficient rights to delete this CTCase!"), std::string::npos);
    ctCase.GetRecord()->m_pUser = pOwner;
}

OV_METABASE_STORES(OVCTCaseTest);

} // namespace
