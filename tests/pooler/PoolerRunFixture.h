#pragma once

// The pooler run the way the script host runs it: as a process on the metabase of a loan store test, started for
// one of its tasks after the task was marked as waiting for a pooler; and the stored rows read back by SQL.

#include "model/tasks/OVTaskTop.h"
#include "pooler/MemoryBudget.h"
#include "tests/pooler/LoanTaskStore.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SuiteLoginTimeout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// The pooler started as a process; its exit status, or -1 when it could not be started or was killed.
// Extra environment entries replace the inherited ones of the same name.
struct PoolerProcess {
    explicit PoolerProcess(const std::vector<std::string>& arguments, const std::string& program = kPoolerPath,
                           const std::vector<std::string>& environment = {}) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (std::none_of(environment.begin(), environment.end(), [text](const std::string& extra) {
                    return text.substr(0, text.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
                })) {
                envp.push_back(*entry);
            }
        }
        for (const std::string& extra : environment) {
            envp.push_back(const_cast<char*>(extra.c_str()));
        }
        envp.push_back(nullptr);
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
    }
    int Wait() {
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) {
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Wait, but a process still running after the seconds is killed and answers -2. The peak of its address space,
    // in kilobytes, as last seen while it ran (its high-water mark, VmPeak), into *pPeakKB when given.
    int WaitWithin(int nSeconds, long* pPeakKB = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
        int status = 0;
        pid_t ended = 0;
        while (pid >= 0 && (ended = waitpid(pid, &status, WNOHANG)) == 0) {
            if (pPeakKB != nullptr) {
                *pPeakKB = std::max(*pPeakKB, PeakKB());
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The high-water mark of the running process's address space (VmPeak), in kilobytes; 0 once it has ended.
    long PeakKB() const {
        std::ifstream statusFile("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(statusFile, line);) {
            if (line.starts_with("VmPeak:")) {
                return std::stol(line.substr(7));
            }
        }
        return 0;
    }
    pid_t pid = -1;
};

class PoolerRunTest : public LoanTaskStoreTest {
protected:
    // As the script host does before it starts a pooler.
    void Request() {
        Run(GetMainMetabase(),
            "UPDATE taTask SET TaskGenerationStatus = 6 WHERE TaskID = " + std::to_string(m_nTaskID));
    }
    // With the suite's login timeout, as a program of the suite would hand it on.
    std::vector<std::string> Arguments() const {
        return {"/ODBCConnectionString=\"" + m_connect + "\"", "/TaskID:" + std::to_string(m_nTaskID), "/Quiet",
                "/ODBCLoginTimeout:" + std::to_string(kSuiteLoginTimeoutSeconds)};
    }
    int RunPoolerProcess(const std::vector<std::string>& extra = {}) {
        Request();
        std::vector<std::string> arguments = Arguments();
        arguments.push_back("/ShutdownDelaySec:0");
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return PoolerProcess(arguments, m_strPooler).Wait();
    }
    // The pooler run for the task with the memory it may hold lowered to so many kilobytes.
    int RunWithin(int nKilobytes) {
        Request();
        std::vector<std::string> arguments = Arguments();
        arguments.push_back("/ShutdownDelaySec:0");
        return PoolerProcess(arguments, m_strPooler,
                             {std::string(kPoolerMemoryVariable) + "=" + std::to_string(nKilobytes)})
            .Wait();
    }
    // Waits, two minutes at most, until the condition holds.
    static bool WaitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Antecedents of every subset of the amounts and of the regions: a search of a few hundred tables, so that it
    // is still under way once it has evaluated its first few dozen.
    void SearchEveryAmountAndRegion() {
        Run(GetMainMetabase(), "UPDATE tdLiteralD SET CoefficientTypeID = 1, MaxLen = 4 WHERE CedentDID IN (SELECT "
                               "CedentDID FROM tdCedentD WHERE CedentTypeID = 2)");
    }
    void SetNotice(const std::string& strNotice) {
        Run(GetMainMetabase(),
            "UPDATE taTask SET Notice = '" + strNotice + "' WHERE TaskID = " + std::to_string(m_nTaskID));
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        OdbcStatement statement(GetMainMetabase().GetConnection());
        EXPECT_TRUE(statement.executeDirect(sql)) << sql << "\n" << statement.lastError().text;
        std::vector<OdbcColumnDescription> columns;
        statement.describeResult(columns);
        std::vector<std::vector<std::string>> rows;
        while (statement.fetch() == OdbcFetch::Row) {
            std::vector<std::string>& row = rows.emplace_back();
            for (std::size_t i = 1; i <= columns.size(); ++i) {
                std::optional<std::string> value;
                statement.getText(static_cast<int>(i), value);
                row.push_back(value.value_or("NULL"));
            }
        }
        return rows;
    }
    long StoredLong(const std::string& sql) {
        const auto rows = Rows(sql);
        return rows.empty() ? -1 : std::stol(rows[0][0]);
    }
    // The JSON texts of the task's stored hypotheses in their order, as the result model loads them.
    std::vector<std::string> StoredJSONTexts() {
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        EXPECT_TRUE(Reload()) << m_reports.Log();
        std::vector<std::string> texts;
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        for (int i = 0; i < tasks.GetSize(); ++i) {
            if (const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks.GetAt(i));
                pTask != nullptr && pTask->GetID() == m_nTaskID) {
                for (int h = 0; h < pTask->GetHypotheses().GetSize(); ++h) {
                    texts.push_back(pTask->GetHypotheses().GetAt(h)->GetJSONText());
                }
            }
        }
        g_OVMetabase.Clear();
        return texts;
    }
    // A column of the task's row as text; empty without the row.
    std::string TaskColumn(const std::string& strColumn) {
        const auto rows = Rows("SELECT " + strColumn + " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID));
        return rows.empty() ? std::string() : rows[0][0];
    }
    // How many hypotheses the task's message says a run cut short by its memory had found; -1, with a failure, when
    // the message says no such thing.
    long FoundBeforeTheCut() {
        const std::string strMessage = TaskColumn("GenerationMsg");
        const std::string strCount = "the generation stopped there, with ";
        const std::size_t nAt = strMessage.find(strCount);
        EXPECT_NE(nAt, std::string::npos) << strMessage;
        return nAt == std::string::npos ? -1 : std::stol(strMessage.substr(nAt + strCount.size()));
    }
    // A run of the task that ends failed, its message holding the reason, and stores no hypothesis.
    void ExpectRunFailsWith(const std::string& strReason) {
        const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
        EXPECT_EQ(RunPoolerProcess(), 1);
        EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 5);
        const auto message = Rows("SELECT GenerationMsg" + task);
        ASSERT_FALSE(message.empty());
        EXPECT_NE(message[0][0].find(strReason), std::string::npos) << message[0][0];
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
    }

    // Gives the attribute an X-category that takes its NULL values: its missing values.
    void AddMissingValues(const std::string& strAttribute) {
        ASSERT_TRUE(Reload()) << m_reports.Log();
        COVAttribute* pAttribute = g_OVMetabase.GetAttributes().FindAttribute(strAttribute, nullptr);
        ASSERT_NE(pAttribute, nullptr);
        COVCategoryEnum* pMissing = COVCategoryEnum::COVCategoryEnumNew(pAttribute, strAttribute + "X", -1);
        pMissing->SetIncludeNULL(true);
        ASSERT_TRUE(pAttribute->SetXCategory(pMissing, true)) << m_reports.Log();
        g_OVMetabase.Clear();
    }

    // Each stored literal as "Column!(values)" with "!" for a negation, by its ID.
    std::map<std::string, std::string> StoredLiteralTexts() {
        std::map<std::string, std::string> categoryText;
        for (const auto& row : Rows("SELECT c.CategoryID, c.Name FROM tmCategory c")) {
            categoryText[row[0]] = row[1];
        }
        std::map<std::string, std::string> literalText;
        for (const auto& row : Rows("SELECT l.LiteralIID, a.Name, l.Negation FROM tiLiteralI l, tdLiteralD d, "
                                    "tmQuantity a WHERE l.LiteralDID = d.LiteralDID AND d.QuantityID = a.QuantityID "
                                    "ORDER BY l.LiteralIID")) {
            std::string values;
            for (const auto& coefficient :
                 Rows("SELECT CategoryID FROM tiCoefficient WHERE LiteralIID = " + row[0] + " ORDER BY CategoryID")) {
                values += categoryText[coefficient[0]].back();
            }
            literalText[row[0]] = row[1] + (row[2] != "0" ? "!(" : "(") + values + ")";
        }
        return literalText;
    }

    // Each stored 4ft rule as "antecedent => succedent / condition : a b c d" (without " / ..." under no
    // condition), the literals of a cedent in the order the pooler stored them.
    std::multiset<std::string> StoredRules() {
        const std::map<std::string, std::string> literalText = StoredLiteralTexts();
        std::multiset<std::string> texts;
        for (const auto& hypothesis :
             Rows("SELECT HypothesisID, FreqA, FreqB, FreqC, FreqD FROM tiHypothesis WHERE TaskID = " +
                  std::to_string(m_nTaskID))) {
            std::map<std::string, std::string> cedents;
            for (const auto& literal : Rows("SELECT LiteralIID, CedentTypeID FROM tiLiteralI WHERE HypothesisID = " +
                                            hypothesis[0] + " ORDER BY LiteralIID")) {
                std::string& cedent = cedents[literal[1]];
                cedent += (cedent.empty() ? "" : " ") + literalText.at(literal[0]);
            }
            texts.insert(cedents["2"] + " => " + cedents["3"] + (cedents.count("4") ? " / " + cedents["4"] : "") +
                         " : " + hypothesis[1] + " " + hypothesis[2] + " " + hypothesis[3] + " " + hypothesis[4]);
        }
        return texts;
    }

    // Each stored hypothesis of a paired four-fold table procedure as its roles' literals, each role's after its
    // separator and chosen by its condition on tiLiteralI, then " :" and the eight cells the detail select gives,
    // the second table's after " |".
    std::multiset<std::string> StoredPairRules(const std::vector<std::pair<std::string, std::string>>& roles,
                                               const std::string& strDetailSelect) {
        const std::map<std::string, std::string> literalText = StoredLiteralTexts();
        std::multiset<std::string> texts;
        for (const auto& hypothesis :
             Rows("SELECT HypothesisID FROM tiHypothesis WHERE TaskID = " + std::to_string(m_nTaskID))) {
            std::string text;
            for (const auto& [strSeparator, strRole] : roles) {
                text += strSeparator;
                for (const auto& literal : Rows("SELECT LiteralIID FROM tiLiteralI WHERE " + strRole +
                                                " AND HypothesisID = " + hypothesis[0] + " ORDER BY LiteralIID")) {
                    text += literalText.at(literal[0]);
                }
            }
            const auto details = Rows(strDetailSelect + " WHERE HypothesisID = " + hypothesis[0]);
            EXPECT_EQ(details.size(), 1u);
            text += " :";
            for (std::size_t c = 0; details.size() == 1 && c < 8; ++c) {
                text += (c == 4 ? " | " : " ") + details[0][c];
            }
            texts.insert(text);
        }
        return texts;
    }

    // The task's hypotheses as the result model loads them, each as Hypothesis (their class) makes its text.
    template <class Hypothesis, class Text> std::multiset<std::string> LoadedHypotheses(const Text& text) {
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadCFResults = true;
        g_LoadOptions.LoadDCResults = true;
        g_LoadOptions.LoadKLResults = true;
        g_LoadOptions.LoadDKResults = true;
        g_LoadOptions.LoadMCResults = true;
        g_LoadOptions.LoadInterpretation = true;
        EXPECT_TRUE(Reload()) << m_reports.Log();
        std::multiset<std::string> loaded;
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        for (int i = 0; i < tasks.GetSize(); ++i) {
            const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks.GetAt(i));
            for (int h = 0; pTask != nullptr && pTask->GetID() == m_nTaskID && h < pTask->GetHypotheses().GetSize();
                 ++h) {
                auto* pHypothesis = dynamic_cast<Hypothesis*>(pTask->GetHypotheses().GetAt(h));
                EXPECT_NE(pHypothesis, nullptr);
                if (pHypothesis != nullptr) {
                    loaded.insert(text(*pHypothesis));
                }
            }
        }
        g_OVMetabase.Clear();
        return loaded;
    }

    // The pooler run from a root folder of the test's own, so that the hypothesis files of its runs are its alone:
    // the program is linked into "Tools" there, and the root has the folder "ImEx/Export" once MakeExportFolder
    // made it.
    void UseOwnRoot() {
        std::filesystem::create_directories(m_folder.Path("root/Tools"));
        m_strPooler = m_folder.Path("root/Tools/OVSamePooler");
        std::error_code error;
        std::filesystem::create_hard_link(kPoolerPath, m_strPooler, error);
        if (error) {
            std::filesystem::copy_file(kPoolerPath, m_strPooler);
        }
    }
    std::string ExportFolder() const { return m_folder.Path("root/ImEx/Export"); }
    // The log of the pooler run from the test's own root.
    std::string PoolerLog() { return m_folder.ReadFile("root/Tools/_OVSamePooler.log"); }
    void MakeExportFolder() {
        std::filesystem::remove_all(ExportFolder());
        std::filesystem::create_directories(ExportFolder());
    }
    // The one file in the export folder, which must have the name of a run of the task with the extension.
    std::string ExportedFileOf(const std::string& strTaskName, const std::string& strExtension) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(ExportFolder())) {
            files.push_back(entry.path());
        }
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) {
            return {};
        }
        const std::string strName = files[0].filename().string();
        const std::string strStem = strTaskName + "." + std::to_string(m_nTaskID) + ".Hypotheses.";
        EXPECT_EQ(strName.substr(0, strStem.size()), strStem);
        EXPECT_EQ(strName.size(), strStem.size() + 14 + 1 + strExtension.size()) << strName;
        EXPECT_EQ(files[0].extension().string(), "." + strExtension);
        std::ifstream file(files[0], std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The program started; the root folder it writes into is the one above its folder.
    std::string m_strPooler = kPoolerPath;
};
