// The demo's mining run as a user meets it: ovexec runs examples/demo.lua, which imports examples/loans.txt,
// builds attributes, defines and runs a 4ft task in the pooler and prints each rule with its four-fold table and
// its literals. Every printed frequency is counted again here from the text file by a plain loop over its rows,
// from the categories the script printed, without the program's cards or kernel.
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The examples folder lies beside the tests folder.
const std::string kExamples = std::string(OV_TEST_SCRIPTS_DIR) + "/../../examples";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// One interval of an interval category: "<" or "(" from ";" to ">" or ")", with -inf and inf for open ends.
struct Interval {
    std::string from, to;
    bool closedLeft = false, closedRight = false;

    bool Holds(double value) const {
        double border = 0;
        if (from != "-inf" && ParseNumber(from, border) && (closedLeft ? value < border : value <= border))
            return false;
        if (to != "inf" && ParseNumber(to, border) && (closedRight ? value > border : value >= border))
            return false;
        return true;
    }
};

// A category: the values of an enumeration, or the intervals of an interval category.
struct Category {
    std::vector<std::string> values;
    std::vector<Interval> intervals;

    bool Holds(const std::string& value) const {
        double number = 0;
        const bool bNumber = ParseNumber(value, number);
        for (const Interval& interval : intervals)
            if (bNumber && interval.Holds(number))
                return true;
        for (const std::string& each : values) {
            double other = 0;
            if (each == value || (bNumber && ParseNumber(each, other) && other == number))
                return true;
        }
        return false;
    }
};

Category ParseCategory(const std::string& text) {
    Category category;
    if (text.front() == '{') {
        category.values = Split(text.substr(1, text.size() - 2), ',');
        return category;
    }
    for (const std::string& piece : Split(text, '+')) {
        Interval interval;
        interval.closedLeft = piece.front() == '<';
        interval.closedRight = piece.back() == '>';
        const std::vector<std::string> borders = Split(piece.substr(1, piece.size() - 2), ';');
        interval.from = borders.at(0);
        interval.to = borders.at(1);
        category.intervals.push_back(interval);
    }
    return category;
}

struct Literal {
    std::string column;
    bool negated = false;
    std::vector<Category> categories;
};

struct Part {
    bool disjunction = false;
    std::vector<Literal> literals;
};

struct Hypothesis {
    std::string text;
    long printed[4] = {-1, -1, -1, -1};
    // By cedent, then by the part's number.
    std::map<std::string, std::map<int, Part>> cedents;
};

// The rules as the script printed them (see examples/demo.lua).
std::vector<Hypothesis> ParseHypotheses(const std::vector<std::string>& logTexts) {
    std::vector<Hypothesis> hypotheses;
    for (const std::string& raw : logTexts) {
        const std::string line = raw.substr(std::min(raw.find_first_not_of(' '), raw.size()));
        if (line.rfind("Hypothesis ", 0) == 0) {
            hypotheses.emplace_back().text = line;
        } else if (line.rfind("a=", 0) == 0 && !hypotheses.empty()) {
            Hypothesis& h = hypotheses.back();
            std::sscanf(line.c_str(), "a=%ld b=%ld c=%ld d=%ld", &h.printed[0], &h.printed[1], &h.printed[2],
                        &h.printed[3]);
        } else if (line.rfind("literal ", 0) == 0 && !hypotheses.empty()) {
            const std::vector<std::string> fields = Split(line, ' ');
            EXPECT_EQ(fields.size(), 7u) << line;
            if (fields.size() != 7)
                continue;
            Part& part = hypotheses.back().cedents[fields[1]][std::stoi(fields[2])];
            part.disjunction = fields[3] == "Disjunction";
            Literal literal{fields[4], fields[5] == "true", {}};
            for (const std::string& category : Split(fields[6], '|'))
                literal.categories.push_back(ParseCategory(category));
            part.literals.push_back(literal);
        }
    }
    return hypotheses;
}

// The loans as rows of texts by column name.
std::vector<std::map<std::string, std::string>> ReadLoans() {
    std::ifstream file(kExamples + "/loans.txt");
    std::string line;
    std::getline(file, line);
    const std::vector<std::string> columns = Split(line, ';');
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> values = Split(line, ';');
        auto& row = rows.emplace_back();
        for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
    }
    return rows;
}

bool Holds(const Literal& literal, const std::map<std::string, std::string>& row) {
    const std::string& value = row.at(literal.column);
    bool any = false;
    for (const Category& category : literal.categories)
        any = any || category.Holds(value);
    return any != literal.negated;
}

// A cedent holds when each of its parts does (an empty cedent always holds); a part joins its literals by its
// operator.
bool Holds(const std::map<int, Part>& cedent, const std::map<std::string, std::string>& row) {
    for (const auto& [number, part] : cedent) {
        bool value = !part.disjunction;
        for (const Literal& literal : part.literals)
            value = part.disjunction ? (value || Holds(literal, row)) : (value && Holds(literal, row));
        if (!value)
            return false;
    }
    return true;
}

TEST(DemoMiningTest, EveryPrintedFourFoldFrequencyMatchesTheDataFile) {
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    const RunResult run = RunOVExec({"-Quiet", "-Input:" + kExamples + "/demo.lua",
                                     "-ScriptParam:folder=" + folder.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_TRUE(run.LoggedMatching(" *Who defaults: Solved"));

    const std::vector<Hypothesis> hypotheses = ParseHypotheses(run.logTexts);
    ASSERT_GT(hypotheses.size(), 0u);
    EXPECT_TRUE(run.LoggedMatching(" *Hypotheses: " + std::to_string(hypotheses.size())));
    const auto rows = ReadLoans();
    ASSERT_EQ(rows.size(), 3000u);
    const std::map<int, Part> none;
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

} // namespace
