// The demo of the CF, KL, ETree and MCluster procedures as a user meets it: ovexec runs
// examples/demo_procedures.lua, which mines examples/loans.txt under no condition and under each region and prints
// every histogram, contingency table, forest and clustering it found. What it printed is counted again here from
// the text file by a plain loop over its rows, from the categories and conditions the script printed, without the
// program's cards or kernel.
#include "tests/examples/LoansDemoLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One hypothesis as the script printed it.
struct Printed {
    std::string kind;
    std::string header;
    // "<column> <negated> <categories>" of each condition literal, joined by "; ".
    std::string conditionText;
    std::map<std::string, Cedent> cedents;
    // A histogram's attribute, or a table's row and column attributes.
    std::string rowAttribute, colAttribute;
    // A table's column categories, and the lines of categories with their frequencies (one for a histogram).
    std::vector<std::string> colCategories;
    std::vector<std::pair<std::string, std::vector<long>>> cells;
    long root = -1, right = -1;
    double quality = -1;
    long clustered = -1;
    std::vector<long> clusters;
};

struct DemoLog {
    // The categories of each attribute, in their order.
    std::map<std::string, std::vector<std::string>> attributes;
    std::vector<Printed> hypotheses;
};

bool IsCategory(const std::string& text) {
    Category category;
    return ParseCategory(text, category);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A line of a histogram or a table: categories only (a table's header), or a category and its frequencies (a
// histogram's line ends with its bar).
void ParseCells(const std::vector<std::string>& words, Printed& printed) {
    if (std::all_of(words.begin(), words.end(), IsCategory)) {
        printed.colCategories = words;
        return;
    }
    auto& cells = printed.cells.emplace_back(words[0], std::vector<long>());
    for (size_t i = 1; i < words.size() && words[i][0] != '#'; ++i)
        cells.second.push_back(std::stol(words[i]));
}

DemoLog ParseLog(const std::vector<std::string>& logTexts) {
    DemoLog log;
    const std::set<std::string> kinds = {"Histogram", "Table", "Forest", "Clustering"};
    for (const std::string& raw : logTexts) {
        const std::string line = Unindented(raw);
        const std::vector<std::string> words = Words(line);
        if (words.size() >= 2 && kinds.count(words[0]) && std::isdigit(static_cast<unsigned char>(words[1][0])) &&
            words[1].back() == ':') {
            Printed& printed = log.hypotheses.emplace_back();
            printed.kind = words[0];
            printed.header = line;
            continue;
        }
        if (log.hypotheses.empty()) {
            // "<attribute>: <category> <category>..."
            if (words.size() >= 2 && words[0].back() == ':' &&
                std::all_of(words.begin() + 1, words.end(), IsCategory))
                log.attributes[words[0].substr(0, words[0].size() - 1)].assign(words.begin() + 1, words.end());
            continue;
        }
        Printed& printed = log.hypotheses.back();
        char name[64] = "";
        char other[64] = "";
        if (ParseLiteralLine(line, printed.cedents)) {
            const std::vector<std::string> fields = Split(line, ' ');
            printed.conditionText += (printed.conditionText.empty() ? "" : "; ") + fields.at(4) + " " +
                                     fields.at(5) + " " + fields.at(6);
        } else if (std::sscanf(line.c_str(), "histogram of %63s", name) == 1) {
            printed.rowAttribute = name;
        } else if (std::sscanf(line.c_str(), "table of %63s by %63s", name, other) == 2) {
            printed.rowAttribute = name;
            printed.colAttribute = other;
        } else if (std::sscanf(line.c_str(), "root frequency %ld, best tree right for %ld, quality %lf",
                               &printed.root, &printed.right, &printed.quality) == 3) {
        } else if (std::sscanf(line.c_str(), "clustered %ld loans", &printed.clustered) == 1) {
        } else if (long frequency = 0; std::sscanf(line.c_str(), "cluster %*[^:]: %ld loans", &frequency) == 1) {
            printed.clusters.push_back(frequency);
        } else if (!words.empty() && IsCategory(words[0])) {
            ParseCells(words, printed);
        }
    }
    return log;
}

Category CategoryOf(const std::string& text) {
    Category category;
    EXPECT_TRUE(ParseCategory(text, category)) << text;
    return category;
}

const Cedent& ConditionOf(const Printed& printed) {
    static const Cedent none;
    const auto condition = printed.cedents.find("Condition");
    return condition == printed.cedents.end() ? none : condition->second;
}

std::vector<LoanRow> RowsUnder(const std::vector<LoanRow>& rows, const Cedent& condition) {
    std::vector<LoanRow> under;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(under),
                 [&](const LoanRow& row) { return Holds(condition, row); });
    return under;
}

// The position of the row's category among the categories; -1 for none.
int CategoryIndex(const std::vector<std::string>& categories, const std::string& value) {
    for (size_t i = 0; i < categories.size(); ++i)
        if (CategoryOf(categories[i]).Holds(value))
            return static_cast<int>(i);
    return -1;
}

// The rows that the best tree of one split classifies right, as the script's ETree task grows it: every split
// attribute is an alternative at the root; each of its categories is a branch that predicts its most frequent
// class (the first in the class attribute's order on a tie; an empty branch the root's); a split is left out when
// fewer than two of its branches hold rows or all of them predict one class. -1 when no split is left. (Every
// condition of the script has more rows than a node needs and a root far from pure, so the root always splits.)
long BestOneSplitTree(const std::vector<LoanRow>& rows, const DemoLog& log) {
    const std::vector<std::string>& classes = log.attributes.at("Status");
    const auto majority = [](const std::vector<long>& counts) {
        return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    };
    std::vector<long> root(classes.size(), 0);
    for (const LoanRow& row : rows)
        ++root.at(CategoryIndex(classes, row.at("Status")));
    long best = -1;
    for (const char* column : {"Education", "Purpose", "Duration"}) {
        const std::vector<std::string>& categories = log.attributes.at(column);
        std::vector<std::vector<long>> branches(categories.size(), std::vector<long>(classes.size(), 0));
        for (const LoanRow& row : rows)
            ++branches.at(CategoryIndex(categories, row.at(column))).at(CategoryIndex(classes, row.at("Status")));
        int filled = 0;
        long right = 0;
        std::set<int> predicted;
        for (const std::vector<long>& branch : branches) {
            const bool empty = std::all_of(branch.begin(), branch.end(), [](long n) { return n == 0; });
            filled += empty ? 0 : 1;
            predicted.insert(empty ? majority(root) : majority(branch));
            right += branch[majority(branch)];
        }
        if (filled >= 2 && predicted.size() > 1)
            best = std::max(best, right);
    }
    return best;
}

TEST(DemoProceduresTest, EveryPrintedResultMatchesTheDataFile) {
    const RunResult run = RunExample("demo_procedures.lua");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    for (const char* task : {"Purposes", "Amount and repayment", "Who repays", "Applicant groups"})
        EXPECT_TRUE(run.LoggedMatching(std::string(" *") + task + ": Solved")) << task;

    const DemoLog log = ParseLog(run.logTexts);
    const std::vector<LoanRow> rows = ReadLoans();
    ASSERT_EQ(rows.size(), 3000u);
    // The conditions of every task, none and each region, with their rows.
    std::map<std::string, std::vector<LoanRow>> conditions = {{"", rows}};
    for (const LoanRow& row : rows)
        conditions["Region false {" + row.at("Region") + "}"].push_back(row);
    std::map<std::string, std::multiset<std::string>> found;

    for (const Printed& printed : log.hypotheses) {
        SCOPED_TRACE(printed.header);
        found[printed.kind].insert(printed.conditionText);
        const std::vector<LoanRow> under = RowsUnder(rows, ConditionOf(printed));
        if (printed.kind == "Histogram" || printed.kind == "Table") {
            const std::vector<std::string>& rowCategories = log.attributes.at(printed.rowAttribute);
            const std::vector<std::string> colCategories =
                printed.kind == "Table" ? printed.colCategories : std::vector<std::string>{""};
            if (printed.kind == "Table") {
                EXPECT_EQ(printed.colCategories, log.attributes.at(printed.colAttribute));
            }
            ASSERT_EQ(printed.cells.size(), rowCategories.size());
            for (const auto& [category, frequencies] : printed.cells) {
                ASSERT_EQ(frequencies.size(), colCategories.size()) << category;
                for (size_t c = 0; c < colCategories.size(); ++c) {
                    const long counted = std::count_if(under.begin(), under.end(), [&](const LoanRow& row) {
                        return CategoryOf(category).Holds(row.at(printed.rowAttribute)) &&
                               (printed.kind == "Histogram" ||
                                CategoryOf(colCategories[c]).Holds(row.at(printed.colAttribute)));
                    });
                    EXPECT_EQ(frequencies[c], counted) << category << " " << colCategories[c];
                }
            }
        } else if (printed.kind == "Forest") {
            EXPECT_EQ(printed.root, static_cast<long>(under.size()));
            EXPECT_EQ(printed.right, BestOneSplitTree(under, log));
            EXPECT_NEAR(printed.quality, static_cast<double>(printed.right) / printed.root, 0.0005);
        } else {
            EXPECT_EQ(printed.clustered, static_cast<long>(under.size()));
            EXPECT_EQ(printed.clusters.size(), 3u);
            long sum = 0;
            for (long frequency : printed.clusters)
                sum += frequency;
            EXPECT_EQ(sum, printed.clustered);
        }
    }

    // Each condition once for the histograms, tables and clusterings; a forest wherever a split is left.
    std::multiset<std::string> everyCondition, splitting;
    for (const auto& [condition, under] : conditions) {
        everyCondition.insert(condition);
        if (BestOneSplitTree(under, log) >= 0)
            splitting.insert(condition);
    }
    for (const char* kind : {"Histogram", "Table", "Clustering"})
        EXPECT_EQ(found[kind], everyCondition) << kind;
    EXPECT_EQ(found["Forest"], splitting);
}

} // namespace
