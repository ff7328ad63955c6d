#include "persist/DBParams.h"

#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "persist/DBMetabase.h"
#include "persist/SortDBParamsKBArray.h"
#include "platform/process/ProcessHolder.h"
#include "tests/model/GenerationLockRow.h"
#include "tests/persist/MetabaseStore.h"
#include "tests/support/EndedProcess.h"

#include <string>
#include <vector>

namespace {

const char* const kFormatNames[] = {"SendCommit",      "TRUEStr",       "FALSEStr",       "DateFormatStr",
                                    "DBDateFormatStr", "DateYearFirst", "DateMonthFirst", "NameLengthMax"};

class ParamsTest : public MetabaseStoreTest {};

// A new metabase gets the eight format rows first, then the twenty metabase rows, with the store's own formats
// and no type-name rows; a second load adds nothing.
TEST_P(ParamsTest, AnEmptyTableGainsItsTwentyEightRowsOnce) {
    {
        CDBMetabase metabase;
        Open(metabase);
        CSortDBParamsMBArray& params = metabase.GetParams();
        ASSERT_TRUE(params.DBLoadTable()) << m_reports.Log();
        EXPECT_EQ(Count(metabase, "tpParamsDB"), 28);
        ASSERT_EQ(params.GetSize(), 28);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(params.GetParamAt(i)->GetID(), i + 1);
            EXPECT_EQ(params.GetParamAt(i)->m_strName, kFormatNames[i]);
        }
        EXPECT_EQ(params.GetParamAt(8)->m_strName, "VersionDB");
        EXPECT_EQ(params.GetParamAt(27)->m_strName, "Loquar_Lang");
        EXPECT_EQ(params.GetParamAt(27)->GetID(), 28);
        EXPECT_EQ(params.GetVersionDB(), 157);
        EXPECT_EQ(params.GetFormatParam(CSortDBParamsArray::TRUEStr)->m_strValue, "1");
        EXPECT_EQ(params.GetFormatParam(CSortDBParamsArray::DateFormatStr)->m_strValue,
                  metabase.CDBDatabase::GetDateFormatStr());
        EXPECT_EQ(params.GetMetaParam(CSortDBParamsMBArray::TaskGenLock)->m_nLongValue, -1);
        EXPECT_EQ(params.GetMetaParam(CSortDBParamsMBArray::CTCaseGenLock)->m_nLongValue, -1);
        EXPECT_EQ(params.GetHypothesesCountMax(), 1000);
        EXPECT_EQ(Count(metabase, "tpParamsDB", "Name LIKE 'SQL%'"), 0);
        EXPECT_EQ(metabase.GetSQLMemoName(), "TEXT");
        metabase.DBDone();
    }
    CDBMetabase again;
    Open(again);
    ASSERT_TRUE(again.GetParams().DBLoadTable());
    EXPECT_EQ(Count(again, "tpParamsDB"), 28);
    EXPECT_EQ(again.GetParams().GetSize(), 28);
    again.DBDone();
}

// Names are matched without regard to case and the lower ID wins; a type-name row replaces the store's name.
TEST_P(ParamsTest, RowsAreFoundByNameAndOverrideTheStoreDefaults) {
    CDBMetabase metabase;
    Open(metabase);
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID, Name, longValue) VALUES (60, 'VersionDB', 158)");
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID, Name, longValue) VALUES (50, 'versiondb', 156)");
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID, Name, strValue) VALUES (40, 'SQLMemoName', 'CLOB')");
    ASSERT_TRUE(metabase.GetParams().DBLoadTable()) << m_reports.Log();
    EXPECT_EQ(metabase.GetParams().GetVersionDB(), 156);
    EXPECT_EQ(metabase.GetSQLMemoName(), "CLOB");
    EXPECT_EQ(metabase.GetSQLTextName(), metabase.CDBDatabase::GetSQLTextName());
    // Created after the largest stored ID.
    EXPECT_EQ(metabase.GetParams().FindParam("SendCommit")->GetID(), 61);
    metabase.DBDone();
}

TEST_P(ParamsTest, TheDateFormatSettingOverridesTheRows) {
    CDBMetabase metabase;
    Open(metabase);
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID, Name, boolValue) VALUES (1, 'DateMonthFirst', 1)");
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID, Name, boolValue) VALUES (2, 'DateYearFirst', 1)");
    ASSERT_TRUE(metabase.GetParams().DBLoadTable());
    struct Case {
        int setting;
        bool monthFirst;
        bool yearFirst;
    };
    const Case cases[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, true, true}, {7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        g_nDateFormatSetting = c.setting;
        metabase.GetParams().ApplyDateOrder();
        EXPECT_EQ(g_bDateMonthFirst, c.monthFirst);
        EXPECT_EQ(g_bDateYearFirst, c.yearFirst);
    }
    g_nDateFormatSetting = 0;
    metabase.GetParams().ApplyDateOrder();
    metabase.DBDone();
}

TEST_P(ParamsTest, AKnowledgebaseTableGainsItsVersionAndStampOnce) {
    CDBMetabase metabase;
    Open(metabase);
    for (int load = 0; load < 2; ++load) {
        CSortDBParamsKBArray params;
        params.SetDatabase(&metabase);
        ASSERT_TRUE(params.DBLoadTable());
        EXPECT_EQ(params.GetVersionDBParam()->m_nLongValue, 5);
        EXPECT_EQ(Count(metabase, "tpParamsDB"), 10);
    }
    metabase.DBDone();
}

// The table is made with the ID column its rows use, which is not named after the table.
TEST_P(ParamsTest, TheTableIsMadeWithItsOwnIDColumn) {
    CDBMetabase metabase;
    Open(metabase);
    ASSERT_TRUE(metabase.DropTable("tpParamsDB"));
    ASSERT_TRUE(metabase.GetParams().CreateTable(true)) << m_reports.Log();
    Run(metabase, "INSERT INTO tpParamsDB (ParamsID) VALUES (1)");
    EXPECT_EQ(Count(metabase, "tpParamsDB", "ParamsID = 1"), 1);
    metabase.DBDone();
}

// Two programs on one metabase, with a clock the test moves.
class GenLockTest : public MetabaseStoreTest {
protected:
    void SetUp() override {
        MetabaseStoreTest::SetUp();
        // The base skips the server's cases when no server was asked for, or fails them when one was.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_now.Set(2026, 6, 15, 12, 0, 0);
        SetClockSource([this] { return SClockReading{m_now, 0}; });
        Open(m_first);
        Open(m_second);
        ASSERT_TRUE(m_first.GetParams().DBLoadTable());
        ASSERT_TRUE(m_second.GetParams().DBLoadTable());
    }
    void TearDown() override {
        SetClockSource({});
        m_first.DBDone();
        m_second.DBDone();
        MetabaseStoreTest::TearDown();
    }
    void Advance(int nSeconds) { AddSecondsToDateTime(m_now, nSeconds, m_now); }
    // The stored lock row: its ID and the stamp, as text.
    long StoredID() {
        long nID = 0;
        m_first.SelectValue(&nID, kDBKindInteger, "longValue", "tpParamsDB", "Name = 'TaskGenLock'", "");
        return nID;
    }
    std::string StoredStamp() {
        SDateTime stamp;
        EXPECT_TRUE(
            m_first.SelectValue(&stamp, kDBKindDateTime, "dateValue", "tpParamsDB", "Name = 'TaskGenLock'", ""));
        return stamp.Format();
    }

    SDateTime m_now;
    CDBMetabase m_first;
    CDBMetabase m_second;
};

// A lock is refused to another program while its holder lives, however long since its last write; freed, it is
// taken.
TEST_P(GenLockTest, AHeldLockIsRefusedWhileItsHolderLives) {
    CSortDBParamsMBArray& first = m_first.GetParams();
    CSortDBParamsMBArray& second = m_second.GetParams();
    ASSERT_TRUE(first.LockTaskGeneration(5));
    EXPECT_EQ(StoredID(), 5);
    EXPECT_TRUE(first.LockTaskGeneration(5)) << "its own lock of the same task";

    Advance(10);
    m_reports.Clear();
    EXPECT_FALSE(second.LockTaskGeneration(7));
    EXPECT_FALSE(second.LockTaskGeneration(5));
    ASSERT_EQ(m_reports.Boxes().size(), 2u);
    EXPECT_EQ(m_reports.Boxes()[0].rfind("Simultaneous running of different tasks", 0), 0u);
    EXPECT_EQ(m_reports.Boxes()[1].rfind("The selected task is already running!", 0), 0u);
    EXPECT_NE(m_reports.Log().find("\tCheck DB: "), std::string::npos);
    EXPECT_EQ(StoredID(), 5);

    Advance(60);
    EXPECT_FALSE(second.LockTaskGeneration(7)) << "not rewritten for 70 seconds, but its holder lives";
    EXPECT_EQ(second.ReadTaskGenLockHolder(), 5);
    first.UnlockTaskGeneration();
    EXPECT_EQ(StoredID(), -1);
    EXPECT_TRUE(second.LockTaskGeneration(7));
    EXPECT_EQ(StoredID(), 7);
    first.UnlockTaskGeneration();
    EXPECT_EQ(StoredID(), 7) << "a lock that another holds is left to it";
}

// A lock whose holder is gone is free: at once when it was a process of this machine that has ended (killed, or
// from before the machine's last boot), once it has not been rewritten for 15 seconds when it is another
// machine's or a program's that writes no token.
TEST_P(GenLockTest, ALockWhoseHolderIsGoneIsFree) {
    const std::string self = GetOwnProcessIdentity();
    const std::string host = self.substr(0, self.find(' '));
    const struct {
        const char* pszCase;
        std::string holder;
        int nAge;
        bool bFree;
    } cases[] = {
        {"a killed process", EndedProcessIdentity() + " 00000000000000ff", 0, true},
        {"an earlier boot", host + " earlier-boot 1 1 00000000000000ff", 0, true},
        {"another machine, rewritten 14 seconds ago", kHolderElsewhere, 14, false},
        {"another machine, rewritten 16 seconds ago", kHolderElsewhere, 16, true},
        {"no token, rewritten 14 seconds ago", "", 14, false},
        {"no token, rewritten 16 seconds ago", "", 16, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        Run(m_first, HoldGenerationLockSQL(5, ClockSecondsFromNow(-test.nAge), test.holder));
        m_reports.Clear();
        EXPECT_EQ(m_second.GetParams().ReadTaskGenLockHolder(), test.bFree ? -1 : 5);
        EXPECT_EQ(m_second.GetParams().LockTaskGeneration(7), test.bFree);
        EXPECT_EQ(StoredID(), test.bFree ? 7 : 5);
        m_second.GetParams().UnlockTaskGeneration();
    }
}

TEST_P(GenLockTest, TheHolderRewritesItsLockOnlyAfterNineSeconds) {
    CSortDBParamsMBArray& first = m_first.GetParams();
    first.RefreshTaskGenLock(5);
    EXPECT_EQ(StoredID(), 5);
    const std::string taken = StoredStamp();
    Advance(5);
    first.RefreshTaskGenLock(5);
    EXPECT_EQ(StoredStamp(), taken);
    Advance(5);
    first.RefreshTaskGenLock(5);
    EXPECT_NE(StoredStamp(), taken);
    Advance(14);
    EXPECT_FALSE(m_second.GetParams().LockTaskGeneration(7)) << "refreshed 14 seconds ago";
}

// Both programs judged the lock free; the one whose write comes second finds the row changed and wins nothing.
TEST_P(GenLockTest, OfTwoProgramsThatSawTheLockFreeOnlyOneTakesIt) {
    ASSERT_TRUE(m_first.GetParams().LockTaskGeneration(5));
    m_second.GetParams().RefreshTaskGenLock(7);
    EXPECT_EQ(StoredID(), 5);
    EXPECT_EQ(m_second.GetParams().ReadTaskGenLock()->m_nLongValue, 5);
    m_reports.Clear();
    EXPECT_FALSE(m_second.GetParams().LockTaskGeneration(7));
}

TEST_P(GenLockTest, TheCaseLockIsSeparateAndRefusesWithoutLogging) {
    ASSERT_TRUE(m_first.GetParams().LockTaskGeneration(5));
    ASSERT_TRUE(m_first.GetParams().LockCTCaseGeneration(3));
    m_reports.Clear();
    EXPECT_TRUE(m_second.GetParams().LockCTCaseGeneration(-1));
    EXPECT_FALSE(m_second.GetParams().LockCTCaseGeneration(3));
    ASSERT_EQ(m_reports.Boxes().size(), 1u);
    EXPECT_EQ(m_reports.Boxes()[0].rfind("Generating of selected case is already running!", 0), 0u);
    EXPECT_EQ(m_reports.Log(), "");
}

// A lock that the metabase refuses to write is no lock of another task: the refusal is reported with the store's
// words, not as a generation running elsewhere.
TEST_P(GenLockTest, ARefusedWriteOfTheLockIsNotTakenForAnotherGeneration) {
    if (IsPostgreSql()) {
        Run(m_first, "CREATE OR REPLACE FUNCTION refuse_lock() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                     "'refused'; END $$ LANGUAGE plpgsql");
        Run(m_first, "CREATE TRIGGER refuse_lock BEFORE UPDATE ON tpParamsDB FOR EACH ROW EXECUTE FUNCTION "
                     "refuse_lock()");
    } else {
        Run(m_first, "CREATE TRIGGER refuse_lock BEFORE UPDATE ON tpParamsDB BEGIN SELECT RAISE(ABORT, 'refused'); "
                     "END");
    }
    for (const auto lock : {&CSortDBParamsMBArray::LockTaskGeneration, &CSortDBParamsMBArray::LockCTCaseGeneration}) {
        m_reports.Clear();
        EXPECT_FALSE((m_second.GetParams().*lock)(5));
        EXPECT_NE(m_reports.Log().find("refused"), std::string::npos) << m_reports.Log();
        for (const std::string& box : m_reports.Boxes()) {
            EXPECT_EQ(box.find("already running"), std::string::npos) << box;
            EXPECT_EQ(box.find("Simultaneous running"), std::string::npos) << box;
        }
    }
    EXPECT_EQ(StoredID(), -1);
}

OV_METABASE_STORES(ParamsTest);
OV_METABASE_STORES(GenLockTest);

} // namespace
