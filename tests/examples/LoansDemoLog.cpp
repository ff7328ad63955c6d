/*
 * Runs an example script through ovexec and turns the literal lines it logs into cedents, whose
 * truth on a row of the loans file is then worked out here. A question to a cedent goes down
 * through its parts, literals and categories to single intervals and values. Texts are compared as
 * numbers where they parse as such, so the way a number is written does not matter. A log line
 * must lose its indentation before it is parsed, because the literal prefix is looked for at its
 * very start.
 */
#include "tests/examples/LoansDemoLog.h"

#include "tests/base/TempFolder.h"
#include "tests/persist/StoreStatements.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// The number must fill the whole text: "1.5" passes, "12a" does not. On an empty text strtod stops
// where it began, which is also the end, hence the separate test for emptiness.
bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

} // namespace

RunResult RunExample(const std::string& script, const std::vector<std::string>& parameters) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first, while the folder with its file's path
    // still exists.
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    std::vector<std::string> arguments = {"-Quiet", "-Input:" + kExamples + "/" + script,
                                          "-ScriptParam:folder=" + folder.Path(), "-ScriptParam:literals=yes"};
    for (const std::string& parameter : parameters)
        arguments.push_back("-ScriptParam:" + parameter);
    return RunOVExec(arguments);
}

RunResult RunExampleOnServer(const std::string& script, const std::string& server, long& nLoans, long& nTasks) {
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    // The process id keeps test processes that share a server apart: 4711 gives ovdemometa4711 and
    // ovdemodata4711. Index 0 is the metabase and 1 the data, in both arrays.
    const std::string suffix = std::to_string(getpid());
    const std::string schemas[] = {"ovdemometa" + suffix, "ovdemodata" + suffix};
    const std::string sources[] = {"Loans Server MB", "Loans Server Data"};
    {
        // The enclosing block closes the stream, so the file is complete on disk before a program
        // reads it. The search_path sends unqualified table names to the data source's own schema.
        std::ofstream ini(folder.Path("odbc.ini"));
        for (int i = 0; i < 2; ++i)
            ini << "[" << sources[i]
                << "]\nDriver = PostgreSQL Unicode\nServername = " << PostgresAttribute(server, "Server")
                << "\nPort = " << PostgresAttribute(server, "Port")
                << "\nDatabase = " << PostgresAttribute(server, "Database")
                << "\nUsername = " << PostgresAttribute(server, "Uid") << "\nConnSettings = SET search_path TO "
                << schemas[i] << "\n";
    }
    // The password goes by the environment, as a user's ~/.pgpass would give it, to psql, ovexec and the pooler.
    setenv("PGPASSWORD", PostgresAttribute(server, "Pwd").c_str(), 1);
    // ON_ERROR_STOP makes psql exit with an error when a statement of the schema script fails; the
    // checks of std::system below depend on it.
    const std::string psql = "psql -X -q -v ON_ERROR_STOP=1 -h " + PostgresAttribute(server, "Server") + " -p " +
                             PostgresAttribute(server, "Port") + " -U " + PostgresAttribute(server, "Uid") + " -d " +
                             PostgresAttribute(server, "Database");
    // Serves before and after the run: IF EXISTS lets it pass when there is nothing to drop yet,
    // CASCADE takes the tables along.
    const std::string drop = "DROP SCHEMA IF EXISTS " + schemas[0] + ", " + schemas[1] + " CASCADE";
    const std::string schema = folder.Path("schema.sql");
    RunResult run;
    if (std::system((psql + " -c '" + drop + "; CREATE SCHEMA " + schemas[0] + "; CREATE SCHEMA " + schemas[1] + "'")
                        .c_str()) == 0 &&
        RunOVExec({"-Quiet", "-ExportMBSchema:" + schema, "-SQLPlatform:PostgreSQL"}).exitCode == 0 &&
        std::system(
            ("PGOPTIONS='-c search_path=" + schemas[0] + "' " + psql + " -f '" + schema + "' 2>/dev/null").c_str()) ==
            0)
        run = RunOVExec({"-Quiet", "-Input:" + kExamples + "/" + script, "-ScriptParam:metabase=" + sources[0],
                         "-ScriptParam:data=" + sources[1], "-ScriptParam:literals=yes"});
    else
        ADD_FAILURE() << "the server store could not be set up";
    // Gives -1 unless the query returns exactly one row, so a failed count differs from an empty
    // table.
    const auto count = [&server](const std::string& schema, const std::string& table) {
        const std::vector<std::string> rows =
            StoreRows(server + ";ConnSettings=SET search_path TO " + schema, "SELECT COUNT(*) FROM " + table);
        return rows.size() == 1 ? std::stol(rows[0]) : -1L;
    };
    // Both counts must come before the drop, which removes the tables.
    nLoans = count(schemas[1], "loans");
    nTasks = count(schemas[0], "tatask");
    std::system((psql + " -c '" + drop + "'").c_str());
    unsetenv("PGPASSWORD");
    return run;
}

// Empty parts inside the text are kept, but none follows a trailing separator: "a;;b" gives three
// parts, "a;" one and an empty text none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// A line of blanks only has no first other character; the minimum then cuts at its size and gives
// an empty text.
std::string Unindented(const std::string& line) {
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

std::vector<LoanRow> ReadLoans() {
    std::ifstream file(kExamples + "/loans.txt");
    std::string line;
    std::getline(file, line);
    const std::vector<std::string> columns = Split(line, ';');
    std::vector<LoanRow> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> values = Split(line, ';');
        LoanRow& row = rows.emplace_back();
        // A line with too few values leaves the last columns out of the row, and surplus values
        // are dropped.
        for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
    }
    return rows;
}

// Each border can only rule the value out: <10;20) holds 10 but not 20.
bool Interval::Holds(double value) const {
    double border = 0;
    if (from != "-inf" && ParseNumber(from, border) && (closedLeft ? value < border : value <= border))
        return false;
    if (to != "inf" && ParseNumber(to, border) && (closedRight ? value > border : value >= border))
        return false;
    return true;
}

bool Category::Holds(const std::string& value) const {
    double number = 0;
    const bool bNumber = ParseNumber(value, number);
    for (const Interval& interval : intervals)
        if (bNumber && interval.Holds(number))
            return true;
    // Equal text is enough; otherwise both sides must be numbers, so "36" matches "36.0".
    for (const std::string& each : values) {
        double other = 0;
        if (each == value || (bNumber && ParseNumber(each, other) && other == number))
            return true;
    }
    return false;
}

// The category is emptied first, but after a false result it may hold the pieces read so far.
bool ParseCategory(const std::string& text, Category& category) {
    category = {};
    if (text.size() < 2)
        return false;
    if (text.front() == '{') {
        category.values = Split(text.substr(1, text.size() - 2), ',');
        return text.back() == '}';
    }
    for (const std::string& piece : Split(text, '+')) {
        // Without its brackets "<10;20)" splits into "10" and "20"; the brackets themselves decide
        // which ends are closed.
        const std::vector<std::string> borders =
            piece.size() < 2 ? std::vector<std::string>() : Split(piece.substr(1, piece.size() - 2), ';');
        if (borders.size() != 2 || (piece.front() != '<' && piece.front() != '(') ||
            (piece.back() != '>' && piece.back() != ')'))
            return false;
        category.intervals.push_back({borders[0], borders[1], piece.front() == '<', piece.back() == '>'});
    }
    return !category.intervals.empty();
}

bool Literal::Holds(const LoanRow& row) const {
    // The server folds the names of imported columns to lower case.
    const auto sameName = [this](const auto& field) {
        // With both ends given, names of different length never match, so a prefix is not taken
        // for the column.
        return std::equal(field.first.begin(), field.first.end(), column.begin(), column.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    const auto field = std::find_if(row.begin(), row.end(), sameName);
    // A column that the row lacks makes the literal false, even a negated one.
    if (field == row.end())
        return false;
    const std::string& value = field->second;
    bool any = false;
    for (const Category& category : categories)
        any = any || category.Holds(value);
    return any != negated;
}

bool Holds(const Cedent& cedent, const LoanRow& row) {
    for (const auto& [number, part] : cedent) {
        // Starts from the operator's neutral value, so a part without literals holds as a
        // conjunction and fails as a disjunction.
        bool value = !part.disjunction;
        for (const Literal& literal : part.literals)
            value = part.disjunction ? (value || literal.Holds(row)) : (value && literal.Holds(row));
        if (!value)
            return false;
    }
    return true;
}

bool ParseLiteralLine(const std::string& line, std::map<std::string, Cedent>& cedents) {
    if (line.rfind("literal ", 0) != 0)
        return false;
    const std::vector<std::string> fields = Split(line, ' ');
    EXPECT_EQ(fields.size(), 7u) << line;
    // A malformed literal line fails the test but still counts as recognised, so callers do not
    // try it as another kind of line. Fields are split at blanks, so no category may contain one.
    if (fields.size() != 7)
        return true;
    // The first line for a cedent and part number creates both; later ones add their literals to
    // the same part.
    Part& part = cedents[fields[1]][std::stoi(fields[2])];
    part.disjunction = fields[3] == "Disjunction";
    Literal literal{fields[4], fields[5] == "true", {}};
    for (const std::string& text : Split(fields[6], '|')) {
        Category category;
        EXPECT_TRUE(ParseCategory(text, category)) << line;
        literal.categories.push_back(category);
    }
    part.literals.push_back(literal);
    return true;
}
