// Mutual influences as scripts meet them: tests/scripts/domain_influences.lua run by ovexec on the loans with the 4ft
// task "Repayment". The script defines three influences on Paid and spells them out as rules, the pooler finds the
// hypotheses, and every verdict and count the script reads must equal a plain evaluation of the rules here.
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A literal of a hypothesis or a rule: its attribute and the positions of its categories ("Amount1" is 1).
struct Literal {
    std::string attribute;
    std::set<int> categories;
};

struct Rule {
    Literal antecedent;
    Literal succedent;
};

// The rules of the influences in the script's order: Amount on Paid along the first diagonal and along the second,
// Region on Paid along the first. Two slices each: the four amounts halve, the three regions split 2 and 1.
const std::array<std::vector<Rule>, 3> kRules = {{
    {{{"Amount", {0, 1}}, {"Paid", {0}}}, {{"Amount", {2, 3}}, {"Paid", {1}}}},
    {{{"Amount", {0, 1}}, {"Paid", {1}}}, {{"Amount", {2, 3}}, {"Paid", {0}}}},
    {{{"Region", {0, 1}}, {"Paid", {0}}}, {{"Region", {2}}, {"Paid", {1}}}},
}};

// "Amount(Amount0,Amount1) -Region(Region2)": the negation plays no part in the check.
std::vector<Literal> ParseLiterals(const std::string& text) {
    std::vector<Literal> literals;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        Literal literal;
        const std::size_t open = word.find('(');
        literal.attribute = word.substr(word[0] == '-' ? 1 : 0, open - (word[0] == '-' ? 1 : 0));
        std::istringstream names(word.substr(open + 1, word.size() - open - 2));
        for (std::string name; std::getline(names, name, ',');)
            literal.categories.insert(name.back() - '0');
        literals.push_back(literal);
    }
    return literals;
}

bool IsSubset(const std::set<int>& inner, const std::set<int>& outer) {
    for (int category : inner)
        if (!outer.count(category))
            return false;
    return true;
}

// Every literal of the cedent is on the rule literal's attribute with its categories among the rule literal's
// (equal or narrower), and there is one. Wider and overlapping succedents, which implicational quantifiers would
// admit, cannot occur: the succedent is one category of Paid, as is each rule's.
bool Ties(const std::vector<Literal>& cedent, const Literal& rule) {
    for (const Literal& literal : cedent)
        if (literal.attribute != rule.attribute || literal.categories.empty() ||
            !IsSubset(literal.categories, rule.categories))
            return false;
    return !cedent.empty();
}

// 3 when a rule of the influence matches the hypothesis, 2 when none does. An influence without cedents of its own
// admits no condition.
int Verdict(const std::vector<Rule>& rules, const std::vector<Literal>& antecedent,
            const std::vector<Literal>& succedent, const std::vector<Literal>& condition) {
    for (const Rule& rule : rules)
        if (condition.empty() && Ties(antecedent, rule.antecedent) && Ties(succedent, rule.succedent))
            return 3;
    return 2;
}

std::string Counts(const std::array<int, 5>& counts) {
    std::string text;
    for (int count : counts)
        text += (text.empty() ? "" : " ") + std::to_string(count);
    return text;
}

using OVLuaMutualInfluenceTest = LoanTaskScriptTest;

TEST_P(OVLuaMutualInfluenceTest, VerdictsAndCountsFollowTheRulesOfTheInfluences) {
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + std::string(kTestScriptsDir) + "/domain_influences.lua"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const std::string influenceText = "'-' \\(MutualInfluence, ID= [0-9]+\\)";
    for (const std::string& expected : std::vector<std::string>{
             " *new: " + influenceText + " 0 Amount Paid true 1 NotSet Not set",
             " *negative: 0",
             " *rules: 2 2 0 2 true",
             " *stored: true - Amount 2  NotSet 1 1",
             " *stored: true - Amount 2 Small loans come back NegativeInfluence 3 4",
             " *stored: true - Region 2  NotSet 1 1",
             " *filters: 2 3 0 1 3 3 3",
             " *found: Small loans come back nil nil nil",
             " *histograms: true 1 true",
         })
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
    // A re-creation deletes the old rules.
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tmQuantityMutualDep"), 3);
    EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tbFTAtomicAssociationRule"), 6);

    const long nHypotheses = StoredHypothesisCount("Repayment");
    ASSERT_GT(nHypotheses, 0);
    const std::regex verdict(" *verdict: (.*) \\| (.*) \\| (.*) \\| ([23]) ([23]) ([23]) \\| (true|false)");
    std::array<std::array<int, 5>, 3> taskCounts{}, groupCounts{};
    std::array<int, 3> matches{};
    long nRead = 0;
    for (const std::string& line : run.logTexts) {
        std::smatch match;
        if (!std::regex_match(line, match, verdict))
            continue;
        SCOPED_TRACE(line);
        ++nRead;
        const std::vector<Literal> antecedent = ParseLiterals(match[1]);
        ASSERT_FALSE(antecedent.empty());
        for (std::size_t i = 0; i < kRules.size(); ++i) {
            const int nExpected = Verdict(kRules[i], antecedent, ParseLiterals(match[2]), ParseLiterals(match[3]));
            EXPECT_EQ(std::stoi(match[4 + i]), nExpected) << "influence " << i + 1;
            ++taskCounts[i][nExpected - 1];
            if (match[7] == "true")
                ++groupCounts[i][nExpected - 1];
            matches[i] += nExpected == 3;
        }
    }
    EXPECT_EQ(nRead, nHypotheses);
    // The loans pay back small amounts: the negative influence holds for some hypotheses, the positive for none.
    EXPECT_EQ(matches[0], 0);
    EXPECT_GT(matches[1], 0);
    EXPECT_LT(matches[1], nHypotheses);
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const std::string expected = " *counts: " + std::to_string(i + 1) + " " + Counts(taskCounts[i]) + " \\| " +
                                     Counts(groupCounts[i]) + " \\| " + Counts(groupCounts[i]);
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
    }

    const std::string error = ": error \\*\\*\\* Error: ";
    const std::string hypothesisText = "HypothesisFT \\(ID= [0-9]+\\)";
    for (const std::string& expected : std::vector<std::string>{
             " *new not a table" + error + "COVLuaMutualInfluence::new - parameters must be passed as a table",
             " *new without row" + error + "COVLuaMutualInfluence::new - no first attribute specified",
             " *new with a task as row" + error + "COVLuaMutualInfluence::new - no first attribute specified",
             " *new without column" + error + "COVLuaMutualInfluence::new - no second attribute specified",
             " *find not a table" + error + "COVLuaBK::FindMutualInfluence - parameters must be passed as a table.*",
             " *count not a table" + error +
                 "COVLuaMutualInfluence::CheckHypothesisArray - parameters must be passed as a table - " +
                 influenceText,
             " *count of nothing" + error +
                 "COVLuaMutualInfluence::CheckHypothesisArray - you have to specify task and/or group of "
                 "hypotheses - " +
                 influenceText,
             " *invalid code" + error + "Invalid code 5 for 'MutualInfluenceScopeType' - " + influenceText,
             " *code kept: 1",
             " *check not a table" + error +
                 "COVLuaHypothesis::CheckMutualInfluence - parameters must be passed as a table - " + hypothesisText,
             " *check without influence" + error +
                 "COVLuaHypothesis::CheckMutualInfluence - no MutualInfluence specified",
             " *check with a task" + error + "COVLuaHypothesis::CheckMutualInfluence - no MutualInfluence specified",
             // An influence whose wrapper a reload detached is no influence at all, not one without rules.
             " *check with a stale influence" + error +
                 "COVLuaHypothesis::CheckMutualInfluence - no MutualInfluence specified",
         })
        EXPECT_TRUE(run.LoggedMatching(expected)) << expected;
}

OV_METABASE_STORES(OVLuaMutualInfluenceTest);

} // namespace
