#pragma once

// What the demo scripts of examples/ print, read back, and the loans of examples/loans.txt, so that their tests
// count again by a plain loop over the file's rows what a script found, without the program's cards or kernel.

#include "tests/host/RunOVExec.h"
#include "tests/support/BuildPaths.h"

#include <map>
#include <string>
#include <vector>

// The examples folder lies beside the tests folder.
inline const std::string kExamples = std::string(kTestScriptsDir) + "/../../examples";

// ovexec run quietly on the example script of that name, its files and data sources in a fresh folder that goes
// when the run ends; with literals=yes, the script also prints the literal lines that the tests check.
RunResult RunExample(const std::string& script, const std::vector<std::string>& parameters = {});
// The same on the server of the connection string, set up as README.md says: a data source each for the metabase
// and the analysed data, a schema each in the server's database, the metabase made by its schema script; the
// script gets the data sources as its parameters metabase and data. Where the run left its data and results: the
// rows of the table loans in the data's schema and the tasks in the metabase's schema.
RunResult RunExampleOnServer(const std::string& script, const std::string& server, long& nLoans, long& nTasks);

// A loan: its texts by column name.
using LoanRow = std::map<std::string, std::string>;

std::vector<LoanRow> ReadLoans();

std::vector<std::string> Split(const std::string& text, char separator);
// The log line without its indentation.
std::string Unindented(const std::string& line);

// One interval of an interval category: "<" or "(" from ";" to ">" or ")", with -inf and inf for open ends.
struct Interval {
    std::string from, to;
    bool closedLeft = false, closedRight = false;

    bool Holds(double value) const;
};

// A category: the values of an enumeration ({value,value...}), or the intervals of an interval category joined
// by "+".
struct Category {
    std::vector<std::string> values;
    std::vector<Interval> intervals;

    bool Holds(const std::string& value) const;
};

// False for a text that is no category.
bool ParseCategory(const std::string& text, Category& category);

struct Literal {
    std::string column;
    bool negated = false;
    std::vector<Category> categories;

    bool Holds(const LoanRow& row) const;
};

struct Part {
    bool disjunction = false;
    std::vector<Literal> literals;
};

// A cedent by the numbers of its parts. It holds when each of its parts does (an empty cedent always holds); a
// part joins its literals by its operator.
using Cedent = std::map<int, Part>;
bool Holds(const Cedent& cedent, const LoanRow& row);

// A line "literal <cedent> <part> <Conjunction|Disjunction> <column> <negated> <category>|<category>...", added to
// the cedent of that name; false for another line.
bool ParseLiteralLine(const std::string& line, std::map<std::string, Cedent>& cedents);
