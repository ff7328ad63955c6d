#include "model/OVTask.h"

#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "base/Version.h"
#include "model/OVValidator.h"
#include "model/tasks/OVTaskTop.h"
#include "tests/model/LockWatchedModel.h"
#include "tests/support/ScopedRootFolder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

// A task of the loaded model run by this program while a second program, on its own connection to the same
// metabase, watches the generation lock. The clock is the test's.
class OVTaskRunTest : public LockWatchedModelTest {
protected:
    void SetUp() override {
        LockWatchedModelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StoreTask("Rules", 1);
        StoreTask("Other", 1);
        ASSERT_TRUE(Reload()) << m_reports.Log();
        OpenOtherProgram();
    }
    // The stored run state of task 1: status, hypotheses generated, interrupted, grid status, iteration.
    std::string StoredState() {
        std::string state;
        for (const char* pszColumn : {"TaskGenerationStatus", "HypothesisGenerated", "GenerationInterrupted",
                                      "GridProjectStatus", "GenerationIterationIndex"}) {
            state += (state.empty() ? "" : " ") + std::to_string(StoredLong(pszColumn, "taTask", "TaskID = 1"));
        }
        return state;
    }
    std::string StoredText(const std::string& column) {
        std::string text;
        GetMainMetabase().SelectValue(&text, kDBKindText, column, "taTask", "TaskID = 1", "");
        return text;
    }
};

TEST_P(OVTaskRunTest, ARunHoldsTheLockFromItsStartToItsEnd) {
    COVTask& task = *FindTask("Rules");
    ASSERT_TRUE(task.InitGenerovani(1)) << m_reports.Log();
    EXPECT_TRUE(task.IsGenerating());
    EXPECT_EQ(StoredState(), "2 0 0 1 1");
    EXPECT_EQ(m_other.GetParams().ReadTaskGenLock()->m_nLongValue, 1);
    EXPECT_FALSE(m_other.GetParams().LockTaskGeneration(7)) << "another program may not start a run";

    Advance(20);
    ASSERT_TRUE(task.UpdateGenerationTotalTime());
    EXPECT_EQ(task.GetRecord()->m_nGenerationTotalTime, 20000);
    task.DoneGenerovani();
    EXPECT_FALSE(task.IsGenerating());
    EXPECT_EQ(StoredState(), "3 1 0 3 1");
    EXPECT_EQ(StoredLong("GenerationTotalTime", "taTask", "TaskID = 1"), 20000);
    EXPECT_EQ(StoredText("GenerationVersionTag"), kProgramVersionTag);
    EXPECT_EQ(m_other.GetParams().ReadTaskGenLock()->m_nLongValue, -1);
    EXPECT_TRUE(m_other.GetParams().LockTaskGeneration(7)) << "released at the end of the run";

    // The other program's run now keeps this one from starting: the message stays with the task.
    m_reports.Clear();
    EXPECT_FALSE(task.InitGenerovani(1));
    EXPECT_EQ(StoredState(), "3 1 0 3 1");
    EXPECT_EQ(StoredText("GenerationMsg"), "The task is already running (1, Rules)");
    EXPECT_NE(m_reports.Log().find("The task is already running (1, Rules)"), std::string::npos);
}

TEST_P(OVTaskRunTest, AnInterruptedRunIsStoredAsInterruptedWithItsHypotheses) {
    COVTask& task = *FindTask("Rules");
    ASSERT_TRUE(task.InitGenerovani(0));
    task.GetRecord()->m_bGenerationInterrupted = true;
    task.DoneGenerovani();
    EXPECT_EQ(StoredState(), "4 1 1 3 1");
    ASSERT_TRUE(task.InitGenerovani(0)) << "a new run of the same task";
    EXPECT_EQ(StoredState(), "2 0 0 1 2");
    task.UpdateAndUnlock();
    EXPECT_TRUE(m_other.GetParams().LockTaskGeneration(7));
}

TEST_P(OVTaskRunTest, WaitingAndFailedRunsLeaveNoHypotheses) {
    COVTask& task = *FindTask("Rules");
    task.SetGenerationWaiting(1);
    EXPECT_EQ(StoredState(), "1 0 0 0 0");
    EXPECT_EQ(StoredLong("GenerationPlatformType", "taTask", "TaskID = 1"), 1);
    ASSERT_TRUE(task.InitGenerovani(1));
    task.GetRecord()->m_nGridProjectIDNumber = -1;
    task.SetGenerationFailed();
    EXPECT_EQ(StoredState(), "5 0 0 1 1") << "no grid project: its status stays";
    task.GetRecord()->m_nGridProjectIDNumber = 0;
    task.SetGenerationFailed();
    EXPECT_EQ(StoredState(), "5 0 0 0 1");
}

// A start that cannot be stored is no start: the lock goes back at once instead of blocking every program until
// it grows stale.
TEST_P(OVTaskRunTest, AStartThatCannotBeStoredReleasesTheLock) {
    Run(m_other, "ALTER TABLE taTask RENAME TO taTaskAway");
    EXPECT_FALSE(FindTask("Rules")->InitGenerovani(0));
    Run(m_other, "ALTER TABLE taTaskAway RENAME TO taTask");
    EXPECT_FALSE(FindTask("Rules")->IsGenerating());
    EXPECT_EQ(m_other.GetParams().ReadTaskGenLock()->m_nLongValue, -1);
    EXPECT_EQ(StoredState(), "0 0 0 0 0");
}

// The total time counts the calendar days and the clock times apart, so a run over midnight is not negative.
TEST_P(OVTaskRunTest, TheTotalTimeIsWholeSecondsSinceTheStart) {
    struct Case {
        int nStartHour, nStartMinute, nStartSecond;
        int nAfter;
        long nTotal;
    };
    constexpr Case kCases[] = {
        {23, 59, 50, 20, 20000},
        {10, 0, 50, 20, 20000},
        {10, 0, 0, 3723, 3723000},
    };
    COVTask& task = *FindTask("Rules");
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.nTotal);
        m_now.Set(2026, 6, 15, test.nStartHour, test.nStartMinute, test.nStartSecond);
        ASSERT_TRUE(task.InitGenerovani(0));
        Advance(test.nAfter);
        ASSERT_TRUE(task.UpdateGenerationTotalTime());
        EXPECT_EQ(task.GetRecord()->m_nGenerationTotalTime, test.nTotal);
        task.DoneGenerovani();
    }
}

TEST_P(OVTaskRunTest, MessagesOfARunAccumulate) {
    COVTask& task = *FindTask("Rules");
    g_bQuietMode = true;
    task.AddGenerationMsg("A");
    task.AddGenerationMsg("B");
    EXPECT_EQ(StoredText("GenerationMsg"), "A; B");
    EXPECT_TRUE(m_reports.Boxes().empty());
}

// A disabled task fails the check of a single run, but a check that collects goes on with the message noted.
TEST_P(OVTaskRunTest, TheCheckRefusesADisabledTaskUnlessItCollects) {
    COVTask& task = *FindTask("Rules");
    task.AddGenerationMsg("left from the last run");
    task.SetDisabled(true);
    for (const bool bCollecting : {false, true}) {
        SCOPED_TRACE(bCollecting ? "collecting" : "single run");
        COVValidator validator;
        validator.m_bCollecting = bCollecting;
        m_reports.Clear();
        EXPECT_EQ(task.CheckGenerovani(validator), bCollecting);
        EXPECT_EQ(validator.GetErrorCount(), 1);
        EXPECT_EQ(StoredText("GenerationMsg"), "Task 'Rules' is disabled!");
        EXPECT_EQ(m_reports.Boxes().size(), bCollecting ? 0u : 1u);
    }
    task.SetDisabled(false);
    COVValidator validator;
    EXPECT_TRUE(task.CheckGenerovani(validator));
    EXPECT_EQ(validator.GetErrorCount(), 0);
    EXPECT_EQ(m_other.GetParams().ReadTaskGenLock()->m_nLongValue, 1) << "the check takes the lock";
    task.UpdateAndUnlock();
}

TEST_P(OVTaskRunTest, TheCheckRefusesATaskWhileAnotherProgramGenerates) {
    ASSERT_TRUE(m_other.GetParams().LockTaskGeneration(7));
    COVValidator validator;
    validator.m_bCollecting = true;
    EXPECT_FALSE(FindTask("Rules")->CheckGenerovani(validator));
    ASSERT_EQ(validator.GetErrorCount(), 1);
    EXPECT_EQ(validator.GetItems().GetItemAt(0)->m_strText, "The task is already running (1, Rules)");
    EXPECT_EQ(StoredText("GenerationMsg"), "The task is already running (1, Rules)");
}

// The storing options are words anywhere in the notice, with their letters' case as given.
TEST_P(OVTaskRunTest, TheNoticeGivesTheStoringOptionsOfARun) {
    struct Case {
        const char* pszNotice;
        bool bNoDBStore, bCSV, bJSON, bDBJSON, bToFile;
    };
    constexpr Case kCases[] = {
        {"", false, false, false, false, false},
        {"keep Hypo-no-DBStore please", true, false, false, false, false},
        {"Hypo-to-File-CSV", false, true, false, false, true},
        {"Hypo-to-File-JSON;Hypo-to-DB-JSON", false, false, true, true, true},
        {"hypo-to-file-json HYPO-NO-DBSTORE", false, false, false, false, false},
    };
    auto& task = static_cast<COVTaskTop&>(*FindTask("Rules"));
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.pszNotice);
        task.SetNote(test.pszNotice);
        task.ParseStoringOptions();
        EXPECT_EQ(task.GetRecord()->m_bHypothesesInTxtFlag, test.bNoDBStore);
        EXPECT_EQ(task.IsStoringCSV(), test.bCSV);
        EXPECT_EQ(task.IsStoringJSON(), test.bJSON);
        EXPECT_EQ(task.IsStoringDBJSON(), test.bDBJSON);
        EXPECT_EQ(task.IsStoringToFile(), test.bToFile);
    }
}

TEST_P(OVTaskRunTest, TooManyHypothesesForTheMetabaseFailTheCheck) {
    struct Case {
        int nMax;
        const char* pszNotice;
        bool bPasses;
    };
    constexpr Case kCases[] = {{50000, "", true}, {50001, "", false}, {50001, "Hypo-no-DBStore", true}};
    auto& task = static_cast<COVTaskTop&>(*FindTask("Rules"));
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.nMax);
        task.SetNote(test.pszNotice);
        task.GetRecord()->m_nHypothesesCountMax = test.nMax;
        COVValidator validator;
        validator.m_bCollecting = true;
        EXPECT_EQ(task.CheckGenerovani(validator), test.bPasses);
        EXPECT_EQ(task.GetRecord()->m_strGenerationMsg,
                  test.bPasses ? "" : "Task 'Rules' maximal number of hypotheses is too high at 50001");
        task.UpdateAndUnlock();
    }
}

// Files of this process may not grow past the size while it lives: a write beyond fails as on a full disk, instead
// of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t nBytes) : m_previousSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_previousSignal)(int);
    rlimit m_previous{};
};

// The hypothesis files of runs, under the root's ImEx/Export.
class OVTaskRunFileTest : public OVTaskRunTest {
protected:
    void SetUp() override {
        OVTaskRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_root.emplace();
        m_pTask = static_cast<COVTaskTop*>(FindTask("Rules"));
    }
    void TearDown() override {
        m_root.reset();
        OVTaskRunTest::TearDown();
    }
    COVTaskTop& Task() { return *m_pTask; }
    void MakeExportFolder() { std::filesystem::create_directories(m_root->Path("ImEx/Export")); }
    std::string Exported(const std::string& strName) { return m_root->Path("ImEx/Export/" + strName); }
    static std::string Content(const std::string& strPath) {
        std::ifstream file(strPath, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    // A whole run that writes the hypotheses' texts.
    void RunWriting(std::initializer_list<const char*> hypotheses) {
        ASSERT_TRUE(Task().InitGenerovani(0)) << m_reports.Log();
        for (const char* pszHypothesis : hypotheses) {
            EXPECT_TRUE(Task().WriteHypothesisToFile(pszHypothesis));
        }
        Task().DoneGenerovani();
    }

    std::optional<ScopedRootFolder> m_root;
    COVTaskTop* m_pTask = nullptr;
};

TEST_P(OVTaskRunFileTest, AJSONFileHoldsTheHypothesesInItsEnvelope) {
    MakeExportFolder();
    COVTaskTop& task = Task();
    task.Rename("Rules: a?b");
    task.SetNote("Hypo-to-File-JSON Hypo-no-DBStore");
    RunWriting({"{\"a\":1}", "{\"b\":2}"});
    const std::string strPath = Exported("Rules- a b.1.Hypotheses.20260615100050.json");
    EXPECT_EQ(task.GetHypothesisFilePath(), strPath);
    EXPECT_EQ(Content(strPath), "{\"Hypotheses\":[\n{\"a\":1},\n{\"b\":2}]}\n");
    EXPECT_EQ(task.GetRecord()->m_nHypothesesInTxtCount, 2);
    EXPECT_EQ(StoredState(), "3 1 0 3 1");
}

// The extension follows the CSV option, the envelope the JSON option.
TEST_P(OVTaskRunFileTest, BothFileOptionsGiveACSVFileWithTheEnvelope) {
    MakeExportFolder();
    Task().SetNote("Hypo-to-File-CSV Hypo-to-File-JSON");
    RunWriting({});
    EXPECT_EQ(Content(Exported("Rules.1.Hypotheses.20260615100050.csv")), "{\"Hypotheses\":[\n]}\n");
}

// Two runs that start in the same second each keep their own file.
TEST_P(OVTaskRunFileTest, RunsInTheSameSecondDoNotOverwriteEachOther) {
    MakeExportFolder();
    Task().SetNote("Hypo-to-File-JSON");
    RunWriting({"1"});
    RunWriting({"2"});
    EXPECT_EQ(Content(Exported("Rules.1.Hypotheses.20260615100050.json")), "{\"Hypotheses\":[\n1]}\n");
    EXPECT_EQ(Content(Exported("Rules.1.Hypotheses.20260615100050-2.json")), "{\"Hypotheses\":[\n2]}\n");
}

// Without its file a run goes on when its hypotheses go into the metabase, saying so among its messages, and fails
// when they would go nowhere.
TEST_P(OVTaskRunFileTest, AFileThatCannotBeMadeFailsOnlyARunWithoutTheMetabase) {
    g_bQuietMode = true;
    COVTaskTop& task = Task();
    task.SetNote("Hypo-to-File-JSON Hypo-to-DB-JSON");
    ASSERT_TRUE(task.InitGenerovani(0));
    EXPECT_FALSE(task.IsStoringToFile());
    EXPECT_FALSE(task.IsStoringJSON());
    EXPECT_TRUE(task.IsStoringDBJSON());
    EXPECT_FALSE(task.WriteHypothesisToFile("{}"));
    task.DoneGenerovani();
    EXPECT_EQ(StoredState(), "3 1 0 3 1");
    EXPECT_FALSE(std::filesystem::exists(m_root->Path("ImEx/Export")));
    EXPECT_NE(StoredText("GenerationMsg").find("could not open '"), std::string::npos);

    task.SetNote("Hypo-to-File-JSON Hypo-no-DBStore");
    EXPECT_FALSE(task.InitGenerovani(0));
    EXPECT_FALSE(task.IsGenerating());
    EXPECT_EQ(StoredState(), "5 0 0 1 2");
    EXPECT_NE(StoredText("GenerationMsg")
                  .find("could not open '" + Exported("Rules.1.Hypotheses.20260615100050.json") +
                        "' file to store hypotheses"),
              std::string::npos);
    EXPECT_TRUE(m_other.GetParams().LockTaskGeneration(7)) << "the lock is released";
}

// A task's name longer than a file name may be gives way by whole characters: the run has its file, under a name
// that keeps the ID, the time, the counter of a run in the same second and the extension.
TEST_P(OVTaskRunFileTest, ALongNameIsShortenedSoThatTheRunHasItsFile) {
    MakeExportFolder();
    std::string strName;
    for (int i = 0; i < 150; ++i) {
        strName += "\xc3\xa9";
    }
    ASSERT_TRUE(Task().Rename(strName)) << m_reports.Log();
    Task().SetNote("Hypo-to-File-JSON");
    RunWriting({"1"});
    RunWriting({"2"});
    // 255 bytes, less the 43 of the rest with the longest counter and the temporary suffix.
    const std::string strKept = strName.substr(0, 212);
    EXPECT_EQ(Content(Exported(strKept + ".1.Hypotheses.20260615100050.json")), "{\"Hypotheses\":[\n1]}\n");
    EXPECT_EQ(Content(Exported(strKept + ".1.Hypotheses.20260615100050-2.json")), "{\"Hypotheses\":[\n2]}\n");
    EXPECT_EQ(Task().GetHypothesisFilePath(), Exported(strKept + ".1.Hypotheses.20260615100050-2.json"));
    EXPECT_EQ(StoredText("GenerationMsg"), "");
}

// A file that a write fails is removed, not left half written; the run fails when its hypotheses go nowhere else,
// and otherwise ends with the failure among its messages.
TEST_P(OVTaskRunFileTest, AFileThatAWriteFailsIsRemoved) {
    g_bQuietMode = true;
    MakeExportFolder();
    const std::string strTooLong(std::size_t{8} << 20, 'x');
    const struct {
        const char* pszNotice;
        const char* pszState;
    } cases[] = {
        {"Hypo-to-File-JSON", "3 1 0 3 1"},
        {"Hypo-to-File-CSV Hypo-no-DBStore", "5 0 0 1 2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszNotice);
        Task().SetNote(test.pszNotice);
        ASSERT_TRUE(Task().InitGenerovani(0)) << m_reports.Log();
        EXPECT_TRUE(Task().WriteHypothesisToFile("{}"));
        {
            FileSizeLimit limit(std::size_t{4} << 20);
            EXPECT_FALSE(Task().WriteHypothesisToFile(strTooLong));
        }
        EXPECT_FALSE(Task().IsStoringToFile());
        Task().DoneGenerovani();
        EXPECT_TRUE(std::filesystem::is_empty(m_root->Path("ImEx/Export")));
        EXPECT_EQ(Task().GetHypothesisFilePath(), "");
        EXPECT_EQ(StoredState(), test.pszState);
        EXPECT_EQ(StoredText("GenerationMsg").rfind("Error writing the hypothesis file: ", 0), 0u)
            << StoredText("GenerationMsg");
    }
}

OV_METABASE_STORES(OVTaskRunTest);
OV_METABASE_STORES(OVTaskRunFileTest);

} // namespace
