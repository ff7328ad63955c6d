#include "pooler/PoolerRun.h"

#include "model/hypotheses/OVHypothesisFT.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/TaskPoolerClaim.h"
#include "platform/process/ProcessHolder.h"
#include "pooler/GenerationSignal.h"
#include "tests/model/GenerationLockRow.h"
#include "tests/pooler/PoolerRunFixture.h"
#include "tests/support/JsonSyntax.h"
#include "tests/support/SilentServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class PoolerProgramTest : public PoolerRunTest {};

// A filesystem of a few kilobytes over a folder while it lives, so that a file written there fails on the way as on
// a full disk; none when this process may not mount one.
class SmallFilesystem {
public:
    explicit SmallFilesystem(std::string strFolder)
        : m_strFolder(std::move(strFolder)),
          m_bMounted(mount("tmpfs", m_strFolder.c_str(), "tmpfs", 0, "size=4k") == 0) {}
    ~SmallFilesystem() {
        if (m_bMounted) {
            umount2(m_strFolder.c_str(), MNT_DETACH);
        }
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;
    bool IsMounted() const { return m_bMounted; }

private:
    std::string m_strFolder;
    bool m_bMounted;
};

// Every antecedent the settings allow, its four-fold table against "paid" counted by a plain loop over the loans;
// also the range of the confidence over the tables with a >= 4. With bDeleteMissing a rule with a region literal
// leaves out the loans without a region.
std::multiset<std::string> ExpectedHypotheses(std::pair<double, double>* pConfidenceRange = nullptr,
                                              bool bDeleteMissing = false) {
    struct Form {
        std::string text;
        std::function<bool(int)> holds;
    };
    std::vector<std::optional<Form>> amounts{std::nullopt};
    for (int nFirst = 0; nFirst < 4; ++nFirst) {
        for (int nLast = nFirst; nLast < std::min(4, nFirst + 2); ++nLast) {
            std::string values;
            for (int v = nFirst; v <= nLast; ++v) {
                values += std::to_string(v);
            }
            amounts.push_back(Form{"Amount(" + values + ")",
                                   [=](int nLoan) { return AmountOf(nLoan) >= nFirst && AmountOf(nLoan) <= nLast; }});
        }
    }
    std::vector<std::optional<Form>> regions{std::nullopt};
    for (int nRegion = 0; nRegion < 3; ++nRegion) {
        for (bool bNegated : {false, true}) {
            regions.push_back(Form{std::string("Region") + (bNegated ? "!(" : "(") + std::to_string(nRegion) + ")",
                                   [=](int nLoan) { return (RegionOf(nLoan) == nRegion) != bNegated; }});
        }
    }
    std::multiset<std::string> expected;
    for (const auto& amount : amounts) {
        for (const auto& region : regions) {
            if (!amount && !region) {
                continue;
            }
            int cells[2][2] = {};
            for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
                if (bDeleteMissing && region && !RegionOf(nLoan)) {
                    continue;
                }
                const bool bAntecedent = (!amount || amount->holds(nLoan)) && (!region || region->holds(nLoan));
                ++cells[bAntecedent ? 0 : 1][PaidOf(nLoan) == 1 ? 0 : 1];
            }
            const int a = cells[0][0];
            const int b = cells[0][1];
            if (a >= 4 && pConfidenceRange != nullptr) {
                const double dConfidence = static_cast<double>(a) / (a + b);
                pConfidenceRange->first = std::min(pConfidenceRange->first, dConfidence);
                pConfidenceRange->second = std::max(pConfidenceRange->second, dConfidence);
            }
            if (a < 4 || a < 0.7 * (a + b)) {
                continue;
            }
            const std::string antecedent = amount && region ? amount->text + " " + region->text
                                           : amount         ? amount->text
                                                            : region->text;
            expected.insert(antecedent + " => Paid(1) : " + std::to_string(a) + " " + std::to_string(b) + " " +
                            std::to_string(cells[1][0]) + " " + std::to_string(cells[1][1]));
        }
    }
    return expected;
}

TEST_P(PoolerProgramTest, RunsTheTaskAndStoresWhatAPlainCountFinds) {
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    std::pair<double, double> confidence{1.0, 0.0};
    const std::multiset<std::string> expected = ExpectedHypotheses(&confidence);
    ASSERT_GE(expected.size(), 3u) << "the fixture should give some hypotheses";
    EXPECT_EQ(StoredRules(), expected);
    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 3);
    EXPECT_EQ(StoredLong("SELECT GenerationPlatformType" + task), 5);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiCoefficient WHERE TaskID <> " + std::to_string(m_nTaskID)), 0);
    // Amount and Region are the first and second literal of the partial cedent Money.
    const auto twoLiterals = std::count_if(expected.begin(), expected.end(),
                                           [](const std::string& text) { return text.find(' ') < text.find(" =>"); });
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiLiteralI WHERE ChildIndex = 1"), twoLiterals);
    EXPECT_EQ(StoredLong("SELECT MAX(ChildIndex) FROM tiLiteralI"), 1);
    // The quantifier that reports its range has it stored; the other keeps its "none".
    const auto ranges = Rows("SELECT GenerationInfoValueMin, GenerationInfoValueMax FROM tdFTQuantifier ORDER BY Ord");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_DOUBLE_EQ(std::stod(ranges[0][0]), -1.0);
    EXPECT_DOUBLE_EQ(std::stod(ranges[1][0]), confidence.first);
    EXPECT_DOUBLE_EQ(std::stod(ranges[1][1]), confidence.second);

    // A second run replaces the results; the limit keeps the first hypotheses found, and the task says it was
    // stopped there.
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 2 WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0);
    const std::multiset<std::string> limited = StoredRules();
    EXPECT_EQ(limited.size(), 2u);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 4);
    EXPECT_EQ(Rows("SELECT GenerationMsg" + task)[0][0],
              "The hypothesis limit (2) was reached; the generation stopped there");
    for (const std::string& text : limited) {
        EXPECT_EQ(expected.count(text), 1u) << text;
    }

    // A task that waits for no pooler is left alone.
    EXPECT_EQ(PoolerProcess(Arguments()).Wait(), 1);
    EXPECT_EQ(StoredRules(), limited);

    // A task that keeps its hypotheses out of the metabase stores only their number; a disabled one fails.
    Run(GetMainMetabase(), "UPDATE taTask SET Notice = 'Hypo-no-DBStore', HypothesesInTxtFlag = 1 WHERE TaskID = " +
                               std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
    EXPECT_EQ(StoredLong("SELECT HypothesesInTxtCount" + task), 2);
    Run(GetMainMetabase(), "UPDATE taTask SET DisabledFlag = 1 WHERE TaskID = " + std::to_string(m_nTaskID));
    EXPECT_EQ(RunPoolerProcess(), 1);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 5);
}

// The loans without a region are its missing values: read as a region that no coefficient holds, or left out of
// the tables of the rules that have a region literal, as the task's treatment says.
TEST_P(PoolerProgramTest, TheTasksMissingValueTreatmentMakesTheTables) {
    AddMissingValues("Region");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    EXPECT_EQ(StoredRules(), ExpectedHypotheses());
    Run(GetMainMetabase(), "UPDATE taTaskFT SET MissingsTypeID = 1 WHERE TaskID = " + std::to_string(m_nTaskID));
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::multiset<std::string> deleted = ExpectedHypotheses(nullptr, true);
    EXPECT_NE(deleted, ExpectedHypotheses());
    EXPECT_EQ(StoredRules(), deleted);
}

// The loans' amounts get a class that no loan has, first in their order, and their regions one, last: an amount's
// coefficient may add the empty class to the first class (rules with the amount 0 or the empty one have the table
// of those with the amount 0), and an antecedent may add "not the empty region" (the table stays).
class PoolerSameTableTest : public PoolerProgramTest {
protected:
    void StoreTask() override {
        for (const auto& [pszAttribute, nValue, nOrder] : {std::tuple("Amount", 4, -2), std::tuple("Region", 3, -1)}) {
            COVAttribute* pAttribute = g_OVMetabase.GetAttributes().FindAttribute(pszAttribute, nullptr);
            const std::string strName = pszAttribute + std::to_string(nValue);
            COVCategoryEnum* pEmpty = COVCategoryEnum::COVCategoryEnumNew(pAttribute, strName, nOrder);
            ASSERT_TRUE(pEmpty->Insert()) << m_reports.Log();
            ASSERT_TRUE(pEmpty->AddValue(new COVValueNum(nValue))) << m_reports.Log();
        }
        PoolerProgramTest::StoreTask();
    }
};

// Without the same-table extensions of literals, a rule goes that only adds a literal to a rule found; without
// those of coefficients, one that only adds the empty class to a literal's categories. The rules a plain count
// finds without the empty classes are kept in any case.
TEST_P(PoolerSameTableTest, TheTasksSameTableExtensionFlagsLeaveOutWhatTheySay) {
    const std::string strWhere = " WHERE TaskID = " + std::to_string(m_nTaskID);
    for (const bool bLiterals : {true, false}) {
        for (const bool bCoefficients : {true, false}) {
            SCOPED_TRACE(std::to_string(bLiterals) + std::to_string(bCoefficients));
            Run(GetMainMetabase(), "UPDATE taTask SET IncludeSameFreqExtensionLiteral = " + std::to_string(bLiterals) +
                                       ", IncludeSameFreqExtensionCoefficient = " + std::to_string(bCoefficients) +
                                       strWhere);
            const std::multiset<std::string> plain = ExpectedHypotheses();
            std::multiset<std::string> expected;
            for (const std::string& text : plain) {
                expected.insert(text);
                const std::size_t nAntecedentEnd = text.find(" =>");
                const bool bAmountOnly = text.find("Region") == std::string::npos;
                const std::string notEmptyRegion =
                    text.substr(0, nAntecedentEnd) + " Region!(3)" + text.substr(nAntecedentEnd);
                if (bLiterals && bAmountOnly) {
                    expected.insert(notEmptyRegion);
                }
                if (text.starts_with("Amount(0) ")) {
                    if (bCoefficients) {
                        expected.insert("Amount(04)" + text.substr(9));
                    }
                    // Both kinds at once, as well as each alone from the rules just made: the amount 0 or the empty
                    // one, and not the empty region.
                    if (bCoefficients && bLiterals && bAmountOnly) {
                        expected.insert("Amount(04)" + notEmptyRegion.substr(9));
                    }
                }
            }
            if (bLiterals && bCoefficients) {
                ASSERT_GT(expected.size(), plain.size() + 5) << "the fixture should give extensions of both kinds";
            }
            ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
            EXPECT_EQ(StoredRules(), expected);
        }
    }
}

// What the pooler stores is what the result model reads back, and the task prepares the attributes of its
// hypotheses.
TEST_P(PoolerProgramTest, TheStoredHypothesesLoadAsTheTasksResults) {
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::size_t nExpected = ExpectedHypotheses().size();
    g_LoadOptions.LoadFTResults = true;
    g_LoadOptions.LoadInterpretation = true;
    ASSERT_TRUE(Reload()) << m_reports.Log();
    COVTaskTop* pTask = nullptr;
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        if (tasks.GetAt(i)->GetID() == m_nTaskID) {
            pTask = dynamic_cast<COVTaskTop*>(tasks.GetAt(i));
        }
    }
    ASSERT_NE(pTask, nullptr);
    // The reload has loaded them already: a second load replaces them (under the leak check, none is lost).
    EXPECT_EQ(static_cast<std::size_t>(pTask->GetHypotheses().GetSize()), nExpected);
    ASSERT_TRUE(pTask->LoadResults()) << m_reports.Log();
    EXPECT_EQ(static_cast<std::size_t>(pTask->GetHypotheses().GetSize()), nExpected);
    ASSERT_TRUE(pTask->InitAttributes()) << m_reports.Log();
    for (const char* pszName : {"Amount", "Region", "Paid"}) {
        EXPECT_TRUE(g_OVMetabase.GetAttributes().FindAttribute(pszName, nullptr)->IsPrepared()) << pszName;
    }
    EXPECT_EQ(pTask->GetHypothesisAttributes().GetSize(), 3);
    EXPECT_GT(pTask->GetHypothesisLiterals().GetSize(), 0);
    pTask->FreeResults();
    EXPECT_EQ(pTask->GetHypotheses().GetSize(), 0);
}

// A run that cannot be made ends failed with its reason in the task, where the script reads it, not only in the
// pooler's own log.
TEST_P(PoolerProgramTest, ARunThatCannotBeMadeEndsFailedWithItsReasonInTheTask) {
    const std::string region = "SELECT CategoryID FROM tmCategory WHERE QuantityID IN (SELECT QuantityID FROM "
                               "tmQuantity WHERE Name = 'Region')";
    const struct {
        const char* pszCase;
        std::vector<std::string> changes;
        const char* pszReason;
    } cases[] = {
        {"another procedure", {"UPDATE taTask SET TaskSubTypeID = 3"}, "tasks is not supported yet!"},
        {"an attribute without categories",
         {"DELETE FROM tmCategoryEnumValue WHERE CategoryID IN (" + region + ")", "DELETE FROM tmCategory WHERE "
                                                                                  "CategoryID IN (" +
                                                                                      region + ")"},
         "No categories defined for the attribute Region!"},
    };
    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        for (const std::string& change : test.changes) {
            Run(GetMainMetabase(),
                change + (change.starts_with("UPDATE taTask") ? " WHERE TaskID = " + std::to_string(m_nTaskID) : ""));
        }
        ExpectRunFailsWith(test.pszReason);
        Run(GetMainMetabase(), "UPDATE taTask SET TaskSubTypeID = 1" + task.substr(task.find(" WHERE")));
    }
}

// The pooler run from a root folder of the test's own (see UseOwnRoot).
class PoolerFileTest : public PoolerProgramTest {
protected:
    void SetUp() override {
        PoolerProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseOwnRoot();
    }
    std::string ExportedFile(const std::string& strExtension) { return ExportedFileOf("Repayment", strExtension); }
    // Waits (a minute at most) until the pooler's log holds the text.
    void WaitForPoolerLog(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PoolerLog().find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    static std::size_t Occurrences(const std::string& strLog, const std::string& text) {
        std::size_t nCount = 0;
        for (std::size_t at = strLog.find(text); at != std::string::npos; at = strLog.find(text, at + 1)) {
            ++nCount;
        }
        return nCount;
    }
};

// With the JSON option the file holds every hypothesis the run found, each as the result model writes it, joined
// by ",\n" in the envelope, also when the hypotheses are kept out of the metabase; with the CSV option alone it is
// a CSV file (python3, which reads the files back, comes with scripts/install-deps.sh).
class PoolerFileContentTest : public PoolerFileTest {
protected:
    // Per stored hypothesis in its order: its text and its frequencies a, b, c and d, apart by '\x1f', each
    // ended by '\0', as the result model loads them.
    std::string StoredTextsAndFrequencies() {
        g_LoadOptions.LoadFTResults = true;
        g_LoadOptions.LoadInterpretation = true;
        EXPECT_TRUE(Reload()) << m_reports.Log();
        std::string records;
        const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
        for (int i = 0; i < tasks.GetSize(); ++i) {
            if (const auto* pTask = dynamic_cast<const COVTaskTop*>(tasks.GetAt(i));
                pTask != nullptr && pTask->GetID() == m_nTaskID) {
                for (int h = 0; h < pTask->GetHypotheses().GetSize(); ++h) {
                    const auto& hypothesis = dynamic_cast<const COVHypothesisFT&>(*pTask->GetHypotheses().GetAt(h));
                    records += hypothesis.GetText();
                    for (int nCell = 0; nCell < 4; ++nCell) {
                        records += '\x1f' + std::to_string(hypothesis.GetTable().GetCell(nCell / 2, nCell % 2));
                    }
                    records += '\0';
                }
            }
        }
        g_OVMetabase.Clear();
        return records;
    }
    // Python's own readers check the file against the expected records; the exit status says whether it held.
    int ReadWithPython(const std::string& strMode, const std::string& strContent, const std::string& strExpected,
                       const std::string& strCategory) {
        const std::string strFile = m_folder.Path("read-back");
        const std::string strExpectedFile = m_folder.Path("expected");
        std::ofstream(strFile, std::ios::binary) << strContent;
        std::ofstream(strExpectedFile, std::ios::binary) << strExpected;
        return PoolerProcess({"-c", kReadBack, strMode, strFile, strExpectedFile, strCategory}, "/usr/bin/python3")
            .Wait();
    }

    // "csv": a header, then one record per hypothesis with its text, frequencies, the task's two quantifiers and
    // the table's values, the confidence among them; "json": the envelope holds as many hypotheses, and the
    // category comes back among their categories.
    static constexpr const char* kReadBack = R"(
import csv, json, sys
mode, path, expected_path, category = sys.argv[1:5]
expected = [r.split('\x1f') for r in open(expected_path, encoding='utf-8', newline='').read().split('\0') if r]
def check(ok, what):
    if not ok:
        print('read back:', what)
        sys.exit(1)
if mode == 'csv':
    rows = list(csv.reader(open(path, encoding='utf-8', newline='')))
    header = rows[0]
    check(header[:2] == ['Ord', 'Hypothesis'] and len(header) == 2 + 2 + 27, header)
    check(all(len(row) == len(header) for row in rows), 'ragged rows')
    cells = [header.index(name) for name in ('a', 'b', 'c', 'd')]
    got = [[row[1]] + [row[i] for i in cells] for row in rows[1:]]
    check(got == expected, (got, expected))
    check([row[0] for row in rows[1:]] == [str(i + 1) for i in range(len(expected))], 'order')
    for row in rows[1:]:
        a, b = float(row[cells[0]]), float(row[cells[1]])
        check(abs(float(row[header.index('Conf')]) - a / (a + b)) < 1e-9, row)
        check(all(float(value) >= 0 for value in row[2:4]), row)
    check(any(category in row[1] for row in rows[1:]), category)
else:
    hypotheses = json.load(open(path, encoding='utf-8'))['Hypotheses']
    check(len(hypotheses) == len(expected), len(hypotheses))
    names = {c['Category'] for h in hypotheses for part in h['Antecedent'] for literal in part['Literals']
             for c in literal['Categories']}
    check(category in names, names)
)";
};

TEST_P(PoolerFileContentTest, WritesEveryHypothesisIntoTheFileTheNoticeAsksFor) {
    MakeExportFolder();
    SetNotice("Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strJSON = ExportedFile("json");
    const std::vector<std::string> texts = StoredJSONTexts();
    ASSERT_EQ(texts.size(), ExpectedHypotheses().size());
    std::string strJoined;
    for (const std::string& text : texts) {
        strJoined += (strJoined.empty() ? "" : ",\n") + text;
    }
    EXPECT_EQ(strJSON, "{\"Hypotheses\":[\n" + strJoined + "]}\n");
    EXPECT_TRUE(JsonSyntax::IsValid(strJSON)) << strJSON;

    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    const struct {
        const char* pszNotice;
        const char* pszExtension;
        std::string content;
        bool bStored;
    } cases[] = {
        {"Hypo-no-DBStore Hypo-to-File-JSON", "json", strJSON, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszNotice);
        MakeExportFolder();
        SetNotice(test.pszNotice);
        if (!test.bStored) {
            // More than the metabase may take: allowed, since the hypotheses go to the file only.
            Run(GetMainMetabase(),
                "UPDATE taTask SET HypothesesCountMax = 50001 WHERE TaskID = " + std::to_string(m_nTaskID));
        }
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        EXPECT_EQ(ExportedFile(test.pszExtension), test.content);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), test.bStored ? static_cast<long>(texts.size()) : 0);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiLiteralI") == 0, !test.bStored);
        EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 3);
    }
    EXPECT_EQ(StoredLong("SELECT HypothesesInTxtCount" + task), static_cast<long>(texts.size()));
}

// The CSV option alone gives a file that a spreadsheet reads: a header line and a line per hypothesis, with its
// text, frequencies and values. With the JSON option too, the ".csv" file holds the JSON envelope. Names with
// quotes, commas, line breaks and markup come back as they were; the task's name is made a valid file name.
TEST_P(PoolerFileContentTest, PythonReadsTheFilesBackWhateverTheNames) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "python3 reads the files back";
    }
    const std::string strCategory = "Region \"one\", 1\n</script>";
    Run(GetMainMetabase(), "UPDATE tmCategory SET Name = 'Region \"one\", 1' || char(10) || '</script>' "
                           "WHERE Name = 'Region1'");
    Run(GetMainMetabase(), "UPDATE taTask SET Name = 'Loans \"due\", late' || char(10) || '</script>' "
                           "WHERE TaskID = " +
                               std::to_string(m_nTaskID));
    const std::string strFileName = "Loans -due-, late-{-script}";

    MakeExportFolder();
    SetNotice("Hypo-to-File-CSV");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strCSV = ExportedFileOf(strFileName, "csv");
    const std::string strExpected = StoredTextsAndFrequencies();
    ASSERT_NE(strExpected.find(strCategory), std::string::npos) << "the renamed category is in some hypothesis";
    EXPECT_EQ(ReadWithPython("csv", strCSV, strExpected, strCategory), 0) << strCSV;

    MakeExportFolder();
    SetNotice("Hypo-to-File-CSV Hypo-to-File-JSON");
    ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
    const std::string strJSON = ExportedFileOf(strFileName, "csv");
    EXPECT_TRUE(strJSON.starts_with("{\"Hypotheses\":[\n")) << strJSON;
    EXPECT_EQ(ReadWithPython("json", strJSON, strExpected, strCategory), 0) << strJSON;
}

// A file that cannot be made fails a run that keeps its hypotheses out of the metabase, with the file's path in
// the task's message; a run that stores them goes on without the file.
TEST_P(PoolerFileTest, AFileThatCannotBeMadeFailsOnlyARunThatStoresNothingElse) {
    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    SetNotice("Hypo-no-DBStore Hypo-to-File-JSON");
    EXPECT_EQ(RunPoolerProcess(), 1);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 5);
    const auto message = Rows("SELECT GenerationMsg" + task);
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message[0][0].find("could not open '" + ExportFolder() + "/Repayment."), std::string::npos)
        << message[0][0];
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);

    SetNotice("Hypo-to-File-JSON");
    EXPECT_EQ(RunPoolerProcess(), 0);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 3);
    EXPECT_EQ(StoredRules(), ExpectedHypotheses());
    EXPECT_FALSE(std::filesystem::exists(ExportFolder()));
}

// A run that ends failed, whether refused before it starts or failing on its way, leaves none of the hypotheses of
// the run before it under the task: they would pass for its own.
TEST_P(PoolerFileTest, ARunThatEndsFailedLeavesNoHypothesesOfAnEarlierRun) {
    const struct {
        const char* pszCase;
        const char* pszChange;
        const char* pszUndo;
        const char* pszReason;
    } cases[] = {
        {"a refused setting", "UPDATE taTaskFT SET Prolong100S = 0", "UPDATE taTaskFT SET Prolong100S = 1",
         "Prolong100S = 0 is not supported: "},
        {"a disabled task", "UPDATE taTask SET DisabledFlag = 1", "UPDATE taTask SET DisabledFlag = 0", "is disabled!"},
        {"a procedure without a generation", "UPDATE taTask SET TaskSubTypeID = 3",
         "UPDATE taTask SET TaskSubTypeID = 1", "tasks is not supported yet!"},
        // The export folder is missing, and the hypotheses would be stored nowhere else.
        {"a hypothesis file that cannot be made", "UPDATE taTask SET Notice = 'Hypo-no-DBStore Hypo-to-File-JSON'",
         "UPDATE taTask SET Notice = '-', HypothesesInTxtFlag = 0", "could not open"},
    };
    const std::string strWhere = " WHERE TaskID = " + std::to_string(m_nTaskID);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        ASSERT_EQ(RunPoolerProcess(), 0) << m_reports.Log();
        ASSERT_EQ(StoredRules(), ExpectedHypotheses());
        Run(GetMainMetabase(), test.pszChange + strWhere);
        ExpectRunFailsWith(test.pszReason);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiLiteralI"), 0);
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiCoefficient"), 0);
        Run(GetMainMetabase(), test.pszUndo + strWhere);
    }
}

// A run that fails after its file was opened leaves no file: none half written, and none empty.
TEST_P(PoolerFileTest, ARunThatFailsLeavesNoHypothesisFile) {
    Run(GetMainMetabase(), "UPDATE taTask SET TaskSubTypeID = 3 WHERE TaskID = " + std::to_string(m_nTaskID));
    for (const char* pszNotice : {"Hypo-to-File-JSON", "Hypo-to-File-CSV"}) {
        SCOPED_TRACE(pszNotice);
        MakeExportFolder();
        SetNotice(pszNotice);
        ExpectRunFailsWith("tasks is not supported yet!");
        EXPECT_TRUE(std::filesystem::is_empty(ExportFolder()));
    }
}

// A run whose hypotheses go to its file alone ends failed at the first write into the file that fails (the export
// folder is a filesystem of a few kilobytes here, the loans' every antecedent a rule, so that it fills on the way):
// the task says why and that nothing found is kept, counts no hypothesis, its file is gone, and the search went no
// further (the pooler never logs the count of a finished run).
TEST_P(PoolerFileTest, AFileOnlyRunWhoseFileFailsEndsFailedAtOnce) {
    MakeExportFolder();
    const SmallFilesystem disk(ExportFolder());
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "a small filesystem over the export folder needs the right to mount one";
    }
    const std::string strWhere = " WHERE TaskID = " + std::to_string(m_nTaskID);
    Run(GetMainMetabase(), "UPDATE tdFTQuantifier SET ParamBeta = 1, ParamP = 0.01" + strWhere);
    Run(GetMainMetabase(), "UPDATE taTaskFT SET IncludeSymetric = 1" + strWhere);
    Run(GetMainMetabase(), "UPDATE taTask SET HypothesesCountMax = 2000000000" + strWhere);
    SetNotice("Hypo-no-DBStore Hypo-to-File-JSON");
    EXPECT_EQ(RunPoolerProcess(), 1);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask" + strWhere), 5);
    EXPECT_EQ(StoredLong("SELECT HypothesesInTxtCount FROM taTask" + strWhere), 0);
    const auto message = Rows("SELECT GenerationMsg FROM taTask" + strWhere);
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message[0][0].find("Error writing the hypothesis file: "), std::string::npos) << message[0][0];
    EXPECT_NE(message[0][0].find("The hypotheses of task 'Repayment' go to its file alone, which could not be "
                                 "written: nothing found is kept"),
              std::string::npos)
        << message[0][0];
    EXPECT_EQ(message[0][0].find("stored"), std::string::npos) << message[0][0];
    EXPECT_TRUE(std::filesystem::is_empty(ExportFolder()));
    EXPECT_EQ(PoolerLog().find("tables verified"), std::string::npos) << PoolerLog();
}

// Killed at any moment, the pooler leaves either no hypotheses or all of them, and the stored state says which;
// a task it left unfinished runs again at once: its lock is free once its holder has ended.
TEST_P(PoolerProgramTest, AKilledPoolerLeavesAllOrNoHypothesesAndTheTaskRunsAgain) {
    const long nAll = static_cast<long>(ExpectedHypotheses().size());
    const std::string state = "SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    for (int nDelayMs : {100, 600, 1200}) {
        SCOPED_TRACE(nDelayMs);
        if (StoredLong(state) != 2) {
            Request();
        }
        PoolerProcess pooler(Arguments());
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        kill(pooler.pid, SIGKILL);
        pooler.Wait();
        const long nStored = StoredLong("SELECT COUNT(*) FROM tiHypothesis");
        if (nStored == 0) {
            EXPECT_NE(StoredLong(state), 3) << "a task stored as solved has its hypotheses";
        } else {
            EXPECT_EQ(nStored, nAll);
        }
    }
    if (StoredLong(state) != 2) {
        Request();
    }
    EXPECT_EQ(PoolerProcess(Arguments()).Wait(), 0);
    EXPECT_EQ(StoredRules(), ExpectedHypotheses());
}

// Two poolers started for one task: the generation lock lets one run it; the other leaves it, and its results, alone.
TEST_P(PoolerProgramTest, OfTwoPoolersOneRunsTheTask) {
    Request();
    PoolerProcess first(Arguments());
    PoolerProcess second(Arguments());
    const int nFirst = first.Wait();
    const int nSecond = second.Wait();
    EXPECT_EQ(std::min(nFirst, nSecond), 0);
    EXPECT_EQ(std::max(nFirst, nSecond), 1);
    EXPECT_EQ(StoredRules(), ExpectedHypotheses());
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
}

// A pooler whose task waits for another task's generation says so once, and once more when its turn comes,
// however long the wait. Meanwhile it keeps the claim on its task that its launcher wrote fresh, and its run's end
// removes the claim.
TEST_P(PoolerFileTest, APoolerWaitingForAnotherTasksLockLogsTheWaitOnce) {
    Run(GetMainMetabase(), HoldGenerationLockSQL(999, ClockSecondsFromNow(60)));
    Request();
    PoolerProcess pooler(Arguments(), m_strPooler);
    ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), m_nTaskID, GetProcessIdentity(pooler.pid)));
    const std::string strTask = "Task " + std::to_string(m_nTaskID);
    // Made stale once the pooler waits, the claim is fresh again only if the pooler refreshes it in its wait.
    WaitForPoolerLog("waits for the generation");
    Run(GetMainMetabase(), HoldClaimSinceSQL(m_nTaskID, ClockSecondsFromNow(-3600)));
    const auto claimIsFresh = [this] {
        SDateTime claimed;
        return GetMainMetabase().SelectValue(&claimed, kDBKindDateTime, "dateValue", "tpParamsDB",
                                             "Name = 'TaskGenClaim:" + std::to_string(m_nTaskID) + "'", "") &&
               CompareDateTime(claimed, ClockSecondsFromNow(-60)) > 0;
    };
    EXPECT_TRUE(WaitUntil(claimIsFresh)) << "the waiting pooler keeps its claim fresh";
    Run(GetMainMetabase(), "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'");
    EXPECT_EQ(pooler.Wait(), 0);
    const std::string strLog = PoolerLog();
    EXPECT_EQ(Occurrences(strLog, strTask + " waits for the generation of task 999"), 1u) << strLog;
    EXPECT_EQ(Occurrences(strLog, strTask + " has the generation lock"), 1u) << strLog;
    EXPECT_EQ(Occurrences(strLog, "Simultaneous running"), 0u) << strLog;
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 3);
    EXPECT_EQ(IsTaskPoolerGone(GetMainMetabase(), m_nTaskID), std::nullopt);
}

// A pooler killed while it waits for the lock leaves its task requested, under a claim that names a process
// known to have ended; the task runs in the next pooler.
TEST_P(PoolerFileTest, APoolerKilledWhileItWaitsLeavesAClaimKnownGone) {
    Run(GetMainMetabase(), HoldGenerationLockSQL(999, ClockSecondsFromNow(60)));
    Request();
    PoolerProcess pooler(Arguments(), m_strPooler);
    ASSERT_TRUE(WriteTaskPoolerClaim(GetMainMetabase(), m_nTaskID, GetProcessIdentity(pooler.pid)));
    WaitForPoolerLog("waits for the generation");
    EXPECT_EQ(IsTaskPoolerGone(GetMainMetabase(), m_nTaskID), false);
    kill(pooler.pid, SIGKILL);
    pooler.Wait();
    EXPECT_EQ(IsTaskPoolerGone(GetMainMetabase(), m_nTaskID), true);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID)), 6);
    Run(GetMainMetabase(), "UPDATE tpParamsDB SET longValue = -1 WHERE Name = 'TaskGenLock'");
    EXPECT_EQ(PoolerProcess(Arguments(), m_strPooler).Wait(), 0);
    EXPECT_EQ(StoredRules(), ExpectedHypotheses());
}

// The pooler waits for the server at its login as long as the program that started it says: a metabase on a server
// that never answers fails the run at that timeout, named in the log.
TEST_P(PoolerFileTest, APoolerWaitsForTheServerAsLongAsItsLauncherSays) {
    const SilentServer server;
    std::vector<std::string> arguments = Arguments();
    arguments[0] =
        "/ODBCConnectionString=\"Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(server.Port()) +
        ";Database=ov;Uid=ov;Pwd=ov\"";
    arguments.back() = "/ODBCLoginTimeout:2";
    PoolerProcess pooler(arguments, m_strPooler);
    EXPECT_EQ(pooler.WaitWithin(60), 1) << PoolerLog();
    EXPECT_NE(PoolerLog().find("did not answer within the login timeout of 2 s"), std::string::npos) << PoolerLog();
}

// A task that is not in the metabase ends the pooler with a failure and nothing else: under the sanitizers, a
// model left to the end of the program would be freed after the records it points to.
TEST_P(PoolerProgramTest, APoolerForAMissingTaskEndsCleanly) {
    std::vector<std::string> arguments = Arguments();
    arguments[1] = "/TaskID:999";
    EXPECT_EQ(PoolerProcess(arguments, m_strPooler, {"ASAN_OPTIONS=exitcode=86", "UBSAN_OPTIONS=exitcode=87"}).Wait(),
              1);
}

// A pooler asked to stop by a signal ends its run as a user break: the task interrupted with the reason, the
// lock free, and the task runs again afterwards. The pooler sends the signal to itself in its generation, which a
// look from outside may meet only after a fast run has ended.
TEST_P(PoolerProgramTest, ASignalEndsTheRunAsAUserBreak) {
    SearchEveryAmountAndRegion();
    const std::string task = " FROM taTask WHERE TaskID = " + std::to_string(m_nTaskID);
    for (int nSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(nSignal);
        Request();
        PoolerProcess pooler(Arguments(), kPoolerPath,
                             {std::string(kPoolerSignalVariable) + "=" + std::to_string(nSignal)});
        EXPECT_EQ(pooler.Wait(), 0);
        EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 4);
        const auto message = Rows("SELECT GenerationMsg" + task);
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message[0][0], "The pooler was stopped; the generation stopped there");
        EXPECT_EQ(StoredLong("SELECT longValue FROM tpParamsDB WHERE Name = 'TaskGenLock'"), -1);
    }
    ASSERT_EQ(RunPoolerProcess(), 0);
    EXPECT_EQ(StoredLong("SELECT TaskGenerationStatus" + task), 3);
    EXPECT_GT(StoredLong("SELECT COUNT(*) FROM tiHypothesis"), 0);
}

OV_METABASE_STORES(PoolerProgramTest);
OV_METABASE_STORES(PoolerSameTableTest);
OV_METABASE_STORES(PoolerFileTest);
INSTANTIATE_TEST_SUITE_P(Stores, PoolerFileContentTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
