// The demo's mining run as a user meets it: ovexec runs examples/demo.lua, which imports examples/loans.txt,
// builds attributes and defines a 4ft task (or imports both from examples/loans.pmml), runs it in the pooler and
// prints each rule with its four-fold table and its literals. Every printed frequency is counted again here from the text file by a plain loop over its rows,
// from the categories the script printed, without the program's cards or kernel.
#include "tests/examples/LoansDemoLog.h"
#include "tests/support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Hypothesis {
    std::string text;
    long printed[4] = {-1, -1, -1, -1};
    std::map<std::string, Cedent> cedents;
};

// The rules as the script printed them (see examples/demo.lua).
std::vector<Hypothesis> ParseHypotheses(const std::vector<std::string>& logTexts) {
    std::vector<Hypothesis> hypotheses;
    for (const std::string& raw : logTexts) {
        const std::string line = Unindented(raw);
        if (line.rfind("Hypothesis ", 0) == 0) {
            hypotheses.emplace_back().text = line;
        } else if (line.rfind("a=", 0) == 0 && !hypotheses.empty()) {
            Hypothesis& h = hypotheses.back();
            std::sscanf(line.c_str(), "a=%ld b=%ld c=%ld d=%ld", &h.printed[0], &h.printed[1], &h.printed[2],
                        &h.printed[3]);
        } else if (!hypotheses.empty()) {
            ParseLiteralLine(line, hypotheses.back().cedents);
        }
    }
    return hypotheses;
}

void ExpectEveryPrintedFrequencyMatchesTheDataFile(const RunResult& run) {
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LoggedMatching(" *Who defaults: Solved"));

    const std::vector<Hypothesis> hypotheses = ParseHypotheses(run.logTexts);
    ASSERT_GT(hypotheses.size(), 0u);
    EXPECT_TRUE(run.LoggedMatching(" *Hypotheses: " + std::to_string(hypotheses.size())));
    const auto rows = ReadLoans();
    ASSERT_EQ(rows.size(), 3000u);
    const Cedent none;
    for (const Hypothesis& hypothesis : hypotheses) {
        SCOPED_TRACE(hypothesis.text);
        ASSERT_EQ(hypothesis.cedents.count("Antecedent"), 1u);
        ASSERT_EQ(hypothesis.cedents.count("Succedent"), 1u);
        const auto condition = hypothesis.cedents.find("Condition");
        long counted[4] = {0, 0, 0, 0};
        for (const auto& row : rows) {
            if (!Holds(condition == hypothesis.cedents.end() ? none : condition->second, row))
                continue;
            const bool antecedent = Holds(hypothesis.cedents.at("Antecedent"), row);
            const bool succedent = Holds(hypothesis.cedents.at("Succedent"), row);
            ++counted[(antecedent ? 0 : 2) + (succedent ? 0 : 1)];
        }
        for (int cell = 0; cell < 4; ++cell)
            EXPECT_EQ(hypothesis.printed[cell], counted[cell]) << "cell " << "abcd"[cell];
    }
}

// The task the script defines, and the one examples/loans.pmml describes, which the script imports instead.
class DemoMiningTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoMiningTest, EveryPrintedFourFoldFrequencyMatchesTheDataFile) {
    ExpectEveryPrintedFrequencyMatchesTheDataFile(RunExample("demo.lua", {GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Tasks, DemoMiningTest, ::testing::Values("pmml=no", "pmml=yes"));

// The same run with metabase and analysed data on the server, set up as README.md says.
TEST(DemoMiningServerTest, EveryPrintedFourFoldFrequencyMatchesTheDataFile) {
    std::string server;
    OV_USE_POSTGRES_TEST_SERVER(server);
    long nLoans = 0;
    long nTasks = 0;
    const RunResult run = RunExampleOnServer("demo.lua", server, nLoans, nTasks);
    ExpectEveryPrintedFrequencyMatchesTheDataFile(run);
    EXPECT_TRUE(run.LoggedMatching(" *Hypotheses: 139"));
    EXPECT_EQ(nLoans, 3000);
    EXPECT_EQ(nTasks, 1);
}

} // namespace
