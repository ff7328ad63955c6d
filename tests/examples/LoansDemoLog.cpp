#include "tests/examples/LoansDemoLog.h"

#include "tests/base/TempFolder.h"
#include "tests/support/ScopedOdbcIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

} // namespace

RunResult RunExample(const std::string& script, const std::vector<std::string>& parameters) {
    TempFolder folder;
    ScopedOdbcIni odbcIni(folder.Path("odbc.ini"));
    std::vector<std::string> arguments = {"-Quiet", "-Input:" + kExamples + "/" + script,
                                          "-ScriptParam:folder=" + folder.Path(), "-ScriptParam:literals=yes"};
    for (const std::string& parameter : parameters)
        arguments.push_back("-ScriptParam:" + parameter);
    return RunOVExec(arguments);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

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
        for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
    }
    return rows;
}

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
    for (const std::string& each : values) {
        double other = 0;
        if (each == value || (bNumber && ParseNumber(each, other) && other == number))
            return true;
    }
    return false;
}

bool ParseCategory(const std::string& text, Category& category) {
    category = {};
    if (text.size() < 2)
        return false;
    if (text.front() == '{') {
        category.values = Split(text.substr(1, text.size() - 2), ',');
        return text.back() == '}';
    }
    for (const std::string& piece : Split(text, '+')) {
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
    const std::string& value = row.at(column);
    bool any = false;
    for (const Category& category : categories)
        any = any || category.Holds(value);
    return any != negated;
}

bool Holds(const Cedent& cedent, const LoanRow& row) {
    for (const auto& [number, part] : cedent) {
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
    if (fields.size() != 7)
        return true;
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
