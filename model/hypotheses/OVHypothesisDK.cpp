/*
 * Keeps a pair of contingency tables for one hypothesis and turns it into cell rows, texts,
 * highlights and report sections. LoadCells and InsertCells are mirror images: both go through the
 * first set, then the second, and the cedent type stored with a cell tells the two apart. The
 * reporting methods read the same pair, so the tables must be filled before they are called. The
 * quantifier values are computed from the pair on each call and are not kept.
 */
#include "model/hypotheses/OVHypothesisDK.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBKLSettings.h"

namespace {

// Stored with each cell row, so a changed number would no longer match the cells already in the
// database.
constexpr long kFirstSet = 5;
constexpr long kSecondSet = 6;
constexpr char kFirstSetName[] = "FirstSet";
constexpr char kSecondSetName[] = "SecondSet";

using R = HypothesisRole;

} // namespace

void COVHypothesisDK::LoadCells(const Detail& detail) {
    // The size comes first because SetAt below writes by the row and column that each cell
    // carries, and these must lie within the shape.
    m_pair.SetSize(detail.m_nRows, detail.m_nCols);
    for (const bool bSecond : {false, true}) {
        const auto& cells = bSecond ? detail.m_frequencies.m_secondSet : detail.m_frequencies.m_firstSet;
        CKLCetnost& table = bSecond ? m_pair.GetSecond() : m_pair.GetFirst();
        for (int i = 0; i < cells.GetSize(); ++i) {
            table.SetAt(cells.GetAt(i)->m_nRow, cells.GetAt(i)->m_nCol, cells.GetAt(i)->m_nFrequency);
        }
    }
}

// Writes a row for each position, zero frequencies included: two tables of 3 rows and 4 columns
// give 24 cell rows. The detail row must be stored before, as every cell refers to it.
bool COVHypothesisDK::InsertCells(Detail& detail) const {
    for (const bool bSecond : {false, true}) {
        const CKLCetnost& table = bSecond ? m_pair.GetSecond() : m_pair.GetFirst();
        CDBCedentType* pCedentType = FindDBCedentType(bSecond ? kSecondSet : kFirstSet);
        for (int nRow = 0; nRow < table.GetRowCount(); ++nRow) {
            for (int nCol = 0; nCol < table.GetColCount(); ++nCol) {
                // The table's value is rounded because the cell row takes a whole number.
                const long nFrequency = RoundToLong(table.GetAt(nRow, nCol));
                // InsertCell frees a cell that fails, so nothing is left to clean up here before
                // giving up.
                if (!InsertCell(new CDBDKFrequencyI(&detail, pCedentType, nRow, nCol, nFrequency))) {
                    return false;
                }
            }
        }
    }
    return true;
}

int COVHypothesisDK::GetLiteralCount() const {
    // The 2 stands for the row and the column attribute, which are there beside the cedents: one
    // literal in the first set, one in the second and no condition give 4.
    return CountLiterals({R::FirstSet, R::SecondSet, R::Condition}) + 2;
}

std::string COVHypothesisDK::GetText() const {
    std::string strText = GetAttributesText();
    AppendSetsText(strText);
    AppendConditionText(strText);
    return strText;
}

void COVHypothesisDK::FillHighlights(CHypothesisHighlightArray& highlights) const {
    AppendAttributesHighlights(highlights);
    AppendSetsHighlights(highlights);
    AppendConditionHighlights(highlights);
}

void COVHypothesisDK::WriteReport(COutputASCII& document) const {
    WriteReportHeader(document);
    WriteAttributeLines(document);
    WriteCedentGroup(document, {R::FirstSet, R::SecondSet});
    if (HasLiterals(R::Condition)) {
        GetCedent(R::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    WriteQuantifierSection(document, GetQuantifierValues());
    WriteValueSection(document, "Various interest measures from the contingency table:", SReportValueTable::Of(m_pair));
    WriteValueSection(document, "Values from FIRST SET:", SReportValueTable::Of(m_pair.GetFirst()));
    WriteValueSection(document, "Values from SECOND SET:", SReportValueTable::Of(m_pair.GetSecond()));
    document.AddEmptyLine();
    // The difference tables are held in locals because the blocks below keep only pointers, which
    // must stay valid until the loop has written the last table.
    const CKLCetnost absolute = m_pair.GetAbsDiffTable();
    const CKLCetnost relative = m_pair.GetRelDiffAbsTable();
    const std::pair<const char*, const CKLCetnost*> blocks[] = {
        {"Differences of absolute frequencies", &absolute},
        {"Differences of relative frequencies", &relative},
        {"First Set Summary", &m_pair.GetFirst()},
        {"Second Set Summary", &m_pair.GetSecond()},
    };
    for (const auto& [pszCaption, pTable] : blocks) {
        WriteSeparator(document);
        document.AddLine(pszCaption);
        document.AddEmptyLine();
        WriteTableSections(document, *pTable);
    }
}

void COVHypothesisDK::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

std::vector<SReportQuantifier> COVHypothesisDK::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    // The cast relies on this hypothesis belonging to a DK task; nothing checks it at run time.
    const auto& quantifiers = static_cast<const COVTaskDK&>(GetKLTask()).GetDKQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        const COVDKQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(i);
        const CDBDKQuantifierSettings& record = *quantifier.GetRecord();
        const std::string strType = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName);
        // Each line gets a short label (type, short source name, range), the value for this pair,
        // and a longer description made of the source's full name and the type.
        lines.push_back({strType + " " + RowText(record.m_pSourceType, &CDBCodeTableRow::m_strShortName) + " " +
                             quantifier.GetRangeText(),
                         quantifier.GetValue(m_pair),
                         RowText(record.m_pSourceType, &CDBCodeTableRow::m_strName) + ": " + strType});
    }
    return lines;
}

std::vector<SReportValueTable> COVHypothesisDK::GetValueTables() const {
    // The pair's values carry no set name; the prefixes keep the values of the two single tables
    // apart, since both offer the same ones.
    return {SReportValueTable::Of(m_pair), SReportValueTable::Of(m_pair.GetFirst(), kFirstSetName),
            SReportValueTable::Of(m_pair.GetSecond(), kSecondSetName)};
}

std::optional<std::string> COVHypothesisDK::GetFrequencyText() const {
    return ContingencyText(m_pair.GetFirst()) + " | " + ContingencyText(m_pair.GetSecond());
}
