// The frame that the text reports of every procedure's hypotheses share: header, quantifier section, value
// sections, separator, the four tables of a four-fold table and the one-line value row. Columns and indents are
// TAB characters; an undefined value reads "undef.".

#include "model/hypotheses/OVHypothesis.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "kernel/FTCetnost.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "persist/codes/CodeTableLookups.h"

#include <cstdio>

namespace {

// Keys for FindDBCedentType, so they must match the IDs in the cedent type table.
constexpr long kAntecedent = 2;
constexpr long kSuccedent = 3;
// Used where a sum is compared with itself. It reads 100.00 even when that sum is 0, where
// PercentText would give 0.00.
constexpr char kConstantPercent[] = "100.00";

std::string CedentTypeName(long nCedentType) {
    const CDBCedentType* pType = FindDBCedentType(nCedentType);
    // An unknown type gives an empty name; the table is still written, with blank labels.
    return pType != nullptr ? pType->m_strName : std::string();
}

std::string CountText(long long nCount) {
    return std::to_string(nCount);
}

// 100 * part / whole with two decimals; a whole of 0 gives 0.
std::string PercentText(long long nPart, long long nWhole) {
    // The counts become double before the division, as integer division would drop the fraction: 3
    // of 8 gives 37.50.
    const double dPercent = nWhole == 0 ? 0.0 : 100.0 * static_cast<double>(nPart) / static_cast<double>(nWhole);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", dPercent);
    return text;
}

} // namespace

// Does nothing, so a hypothesis class that does not override it simply adds no report text.
void COVHypothesis::WriteReport(COutputASCII&) const {}

void COVHypothesis::WriteValueRow(COutputASCII&) const {}

void COVHypothesis::WriteReportHeader(COutputASCII& document) const {
    document.AddLine("*** Hypothesis ID: " + std::to_string(GetRecord()->m_nOrd));
    document.AddEmptyLine();
}

void COVHypothesis::WriteCedentGroup(COutputASCII& document, std::initializer_list<HypothesisRole> roles) const {
    // The cedents appear in the order the caller lists the roles, with one empty line after the
    // whole group and none between them.
    for (const HypothesisRole role : roles) {
        GetCedent(role).WriteToReport(document);
    }
    document.AddEmptyLine();
}

void COVHypothesis::WriteQuantifierSection(COutputASCII& document, const std::vector<SReportQuantifier>& quantifiers) {
    document.AddLine("Quantifiers values:");
    for (const SReportQuantifier& quantifier : quantifiers) {
        // Each value is shown twice, formatted with 2 and then with 10, between the short and the
        // long label.
        document.AddColumns4(quantifier.strShortLabel, TrimmedValueText(quantifier.dValue, 2),
                             TrimmedValueText(quantifier.dValue, 10), quantifier.strLongLabel, 1);
    }
}

void COVHypothesis::WriteValueSection(COutputASCII& document, const char* pszCaption,
                                      const SReportValueTable& values) {
    // The section brings its own leading empty line, so callers need not add one. With an nCount
    // of 0 only the caption follows.
    document.AddEmptyLine();
    document.AddLine(pszCaption);
    for (int i = 0; i < values.nCount; ++i) {
        // Read once and used for both columns, so the two texts come from the same number.
        const double dValue = values.value(i);
        document.AddColumns4(values.name(i), TrimmedValueText(dValue, 2), TrimmedValueText(dValue, 10), values.description(i), 1);
    }
}

void COVHypothesis::WriteSeparator(COutputASCII& document) {
    document.AddLine(std::string(58, '-'));
}

void COVHypothesis::WriteTableSection(COutputASCII& document, const char* pszCaption, const CFTCetnost& table) {
    // The separator belongs to the section, so that consecutive tables stay apart.
    WriteSeparator(document);
    document.AddLine(pszCaption);
    document.AddEmptyLine();
    WriteFourFoldBlock(document, table);
}

void COVHypothesis::WriteValueRowOf(COutputASCII& document, const std::vector<SReportValueTable>& tables) const {
    std::string strValues;
    for (const SReportValueTable& table : tables) {
        for (int i = 0; i < table.nCount; ++i) {
            // Each value is followed by a TAB, so the row also ends in one. Order 7 with values
            // 0.5 and 1.25 gives 7, the text, 0.5 and 1.25, each followed by a TAB.
            strValues += TrimmedValueText(table.value(i), 10) + '\t';
        }
    }
    document.AddLine(std::to_string(GetRecord()->m_nOrd) + '\t' + GetText() + '\t' + strValues);
}

void COVHypothesis::WriteFourFoldTable(COutputASCII& document, const char* pszCaption,
                                       const std::string (&cells)[9]) {
    // The cells arrive row by row, cell (r, c) at r * 3 + c, with the sums in the third row and
    // column. The array reference accepts exactly nine strings, so a shorter array does not
    // compile.
    const std::string strSuccedent = CedentTypeName(kSuccedent);
    const std::string strAntecedent = CedentTypeName(kAntecedent);
    document.AddLine(pszCaption);
    // Indented one column deeper than the rows, because a row starts with its label; the line of
    // column sums below has no label and is indented likewise.
    document.AddColumns2(strSuccedent, "NOT " + strSuccedent, 2);
    document.AddColumns4(strAntecedent, cells[0], cells[1], cells[2], 1);
    document.AddColumns4("NOT " + strAntecedent, cells[3], cells[4], cells[5], 1);
    document.AddColumns3(cells[6], cells[7], cells[8], 2);
}

void COVHypothesis::WriteContingencyTable(COutputASCII& document, const CFTCetnost& t) {
    // Index 2 addresses a sum: (0, 2) is the sum of the first row and (2, 2) the grand total.
    const std::string cells[9] = {
        CountText(t.GetCell(0, 0)), CountText(t.GetCell(0, 1)), CountText(t.GetCell(0, 2)),
        CountText(t.GetCell(1, 0)), CountText(t.GetCell(1, 1)), CountText(t.GetCell(1, 2)),
        CountText(t.GetCell(2, 0)), CountText(t.GetCell(2, 1)), CountText(t.GetCell(2, 2)),
    };
    WriteFourFoldTable(document, "Contingency table", cells);
}

void COVHypothesis::WriteRowPercentages(COutputASCII& document, const CFTCetnost& t) {
    std::string cells[9];
    for (int nRow = 0; nRow < 3; ++nRow) {
        // The whole is the row's own sum: a row of 30 and 10 with sum 40 gives 75.00 and 25.00.
        // The loop also covers the sum row, which shows the overall split.
        cells[nRow * 3] = PercentText(t.GetCell(nRow, 0), t.GetCell(nRow, 2));
        cells[nRow * 3 + 1] = PercentText(t.GetCell(nRow, 1), t.GetCell(nRow, 2));
        cells[nRow * 3 + 2] = kConstantPercent;
    }
    WriteFourFoldTable(document, "Row percentage", cells);
}

void COVHypothesis::WriteColumnPercentages(COutputASCII& document, const CFTCetnost& t) {
    std::string cells[9];
    // Stops before the sum row, since each sum is 100 percent of its own column and is filled in
    // below.
    for (int nRow = 0; nRow < 2; ++nRow) {
        for (int nCol = 0; nCol < 3; ++nCol) {
            cells[nRow * 3 + nCol] = PercentText(t.GetCell(nRow, nCol), t.GetCell(2, nCol));
        }
    }
    cells[6] = cells[7] = cells[8] = kConstantPercent;
    WriteFourFoldTable(document, "Column percentage", cells);
}

void COVHypothesis::WriteTotalPercentages(COutputASCII& document, const CFTCetnost& t) {
    std::string cells[9];
    for (int i = 0; i < 9; ++i) {
        // Turns the flat index back into row and column: i = 5 is row 1, column 2.
        cells[i] = PercentText(t.GetCell(i / 3, i % 3), t.GetCell(2, 2));
    }
    // Replaces the computed text, so the grand total reads 100.00 even for an empty table.
    cells[8] = kConstantPercent;
    WriteFourFoldTable(document, "Total percentage", cells);
}

void COVHypothesis::WriteFourFoldBlock(COutputASCII& document, const CFTCetnost& table) {
    // The list holds plain function pointers, so a table writer added here must be static and have
    // the same signature. The list order is the report order.
    for (auto write : {&WriteContingencyTable, &WriteRowPercentages, &WriteColumnPercentages, &WriteTotalPercentages}) {
        write(document, table);
        document.AddEmptyLine();
    }
}
