// Tasks over columns of the server's user types as a script meets them: tests/scripts/column_tasks.lua run by
// ovexec makes a category per value of a column of a domain (over a text type, and over that domain) and of an
// enum, and a CF task's histogram over each counts what the server counts, whatever the table's other columns of
// types the program does not read.
#include "tests/host/RunOVExec.h"
#include "tests/model/AnalysedDataStore.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ServerTypeColumnTasksTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The enum's labels are declared out of alphabetical order, which is the order the server sorts them in.
        Write("CREATE DOMAIN shorttext AS VARCHAR(20)");
        Write("CREATE DOMAIN nick AS shorttext");
        Write("CREATE DOMAIN document AS JSONB");
        Write("CREATE TYPE mood AS ENUM ('sad', 'ok', 'happy')");
        Write("CREATE TABLE Feelings (ID INTEGER, Label shorttext, Mood mood, Nickname nick, Doc document, "
              "Attrs JSONB, Tags INTEGER[], Paid INTEGER)");
        Write("INSERT INTO Feelings VALUES "
              "(1, 'calm', 'happy', 'bo', '{}', '{}', '{1}', 1), (2, 'tense', 'sad', 'al', '{}', '{}', '{2}', 0), "
              "(3, 'calm', 'ok', 'bo', '{}', '{}', '{3}', 1), (4, 'calm', 'happy', 'cy', '{}', '{}', '{}', 0), "
              "(5, 'wry', 'happy', 'bo', '{}', '{}', '{5}', 1)");
        g_OVMetabase.Clear();
        setenv("OV_TEST_METABASE_CONNECT", m_connect.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("OV_TEST_METABASE_CONNECT");
        AnalysedDataStoreTest::TearDown();
    }
};

// The words of a logged line after its "<what>: <column> " part.
std::vector<std::string> LoggedWords(const std::vector<std::string>& lines, const std::string& strPrefix) {
    for (const std::string& line : lines) {
        if (const std::size_t at = line.find(strPrefix); at != std::string::npos) {
            std::istringstream words(line.substr(at + strPrefix.size()));
            std::vector<std::string> found;
            for (std::string word; words >> word;)
                found.push_back(word);
            return found;
        }
    }
    return {};
}

TEST_P(ServerTypeColumnTasksTest, AHistogramOverADomainOrAnEnumCountsWhatTheServerCounts) {
    const char* columns[] = {"Label", "Mood", "Nickname"};
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/column_tasks.lua",
                                     "-ScriptParam:table=Feelings", "-ScriptParam:columns=Label,Mood,Nickname"});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    for (const char* column : columns) {
        SCOPED_TRACE(column);
        std::map<std::string, std::string> expected;
        for (const std::string& row : StoreRows(m_connect, std::string("SELECT CAST(") + column +
                                                               " AS TEXT), COUNT(*) FROM Feelings GROUP BY 1")) {
            expected[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
        }
        const std::vector<std::string> categories =
            LoggedWords(run.logTexts, std::string("categories: ") + column + " ");
        const std::vector<std::string> cells = LoggedWords(run.logTexts, std::string("histogram: ") + column + " ");
        ASSERT_EQ(categories.size(), cells.size());
        std::map<std::string, std::string> counted;
        for (std::size_t i = 0; i < categories.size(); ++i)
            counted[categories[i]] = cells[i];
        EXPECT_EQ(counted, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerTypeColumnTasksTest, ::testing::Values(kStores[1]), StoreName);

} // namespace
