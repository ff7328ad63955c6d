#pragma once

// A hypothesis as one line of a CSV hypothesis file, for a spreadsheet: its order, its text, its frequencies
// where its value tables leave them out, the values of the task's quantifiers on it, and the values of its value
// tables. Every hypothesis of a task has the same columns, so the names of the first make the header.

#include <string>
#include <vector>

class COVHypothesis;

struct SHypothesisCSVColumns {
    std::vector<std::string> names;
    std::vector<std::string> values;
};

// Numbers are written in the "C" locale without trailing zeros; an undefined value leaves its field empty.
SHypothesisCSVColumns GetHypothesisCSVColumns(const COVHypothesis& hypothesis);
