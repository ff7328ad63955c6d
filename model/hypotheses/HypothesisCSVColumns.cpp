/*
 * Builds the column names and cell texts of one hypothesis as two parallel lists. Every column
 * goes through one local helper that appends to both, so the lists stay equally long and a name
 * and its value share an index.
 */
#include "model/hypotheses/HypothesisCSVColumns.h"

#include "base/Numbers.h"
#include "model/hypotheses/OVHypothesis.h"

#include <cmath>
#include <optional>

namespace {

// A spreadsheet reads an empty cell as no value, where a text such as "undef." would turn the column into text.
std::string CSVNumber(double dValue) {
    return std::isnan(dValue) ? std::string() : FormatDoubleTrim(dValue, 10);
}

} // namespace

SHypothesisCSVColumns GetHypothesisCSVColumns(const COVHypothesis& hypothesis) {
    SHypothesisCSVColumns columns;
    const auto add = [&columns](std::string strName, std::string strValue) {
        columns.names.push_back(std::move(strName));
        columns.values.push_back(std::move(strValue));
    };
    add("Ord", std::to_string(hypothesis.GetRecord()->m_nOrd));
    add("Hypothesis", hypothesis.GetText());
    // Without a frequency text the column is left out altogether, not written empty.
    if (const std::optional<std::string> frequencies = hypothesis.GetFrequencyText()) {
        add("Frequencies", *frequencies);
    }
    for (const SReportQuantifier& quantifier : hypothesis.GetQuantifierValues()) {
        add(quantifier.strShortLabel, CSVNumber(quantifier.dValue));
    }
    for (const SReportValueTable& table : hypothesis.GetValueTables()) {
        // The dot belongs to the prefix: prefix "A" and item "x" give "A.x", while an empty prefix
        // gives plain "x".
        const std::string strPrefix = table.strPrefix.empty() ? std::string() : table.strPrefix + ".";
        for (int i = 0; i < table.nCount; ++i) {
            add(strPrefix + table.name(i), CSVNumber(table.value(i)));
        }
    }
    return columns;
}
