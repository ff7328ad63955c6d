/*
 * Keeps two histograms of the same attribute, one for each set of rows, as a pair that is loaded,
 * stored and reported together. The cell rows carry a cedent type that tells the sets apart, and
 * both loading and storing run once for the first set and once for the second. Reports and value
 * rows take their figures from the pair, from each histogram alone and from the difference tables
 * derived from the pair. The cells must be loaded before any of these are asked for.
 */
#include "model/hypotheses/OVHypothesisDC.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBCFSettings.h"

namespace {

// Cedent type codes as stored with the cells; changing them would detach the rows already stored
// from their set.
constexpr long kFirstSet = 5;
constexpr long kSecondSet = 6;
constexpr char kFirstSetName[] = "FirstSet";
constexpr char kSecondSetName[] = "SecondSet";

using R = HypothesisRole;

} // namespace

// The pair is sized once for both histograms before any cell is set. Cells are placed by their own
// column number, so the order of the rows does not matter.
void COVHypothesisDC::LoadCells(const Detail& detail) {
    m_pair.SetSize(detail.m_nCols);
    for (const bool bSecond : {false, true}) {
        const auto& cells = bSecond ? detail.m_frequencies.m_secondSet : detail.m_frequencies.m_firstSet;
        CCFCetnost& histogram = bSecond ? m_pair.GetSecond() : m_pair.GetFirst();
        for (int i = 0; i < cells.GetSize(); ++i) {
            histogram.SetAt(cells.GetAt(i)->m_nCol, cells.GetAt(i)->m_nFrequency);
        }
    }
}

bool COVHypothesisDC::InsertCells(Detail& detail) const {
    for (const bool bSecond : {false, true}) {
        const CCFCetnost& histogram = bSecond ? m_pair.GetSecond() : m_pair.GetFirst();
        // Looked up once per set and shared by all cells of that set.
        CDBCedentType* pCedentType = FindDBCedentType(bSecond ? kSecondSet : kFirstSet);
        for (int i = 0; i < detail.m_nCols; ++i) {
            // Zeros are stored as well, so a detail with 4 columns yields 8 rows, the first set's
            // before the second's. A failed insert ends the work for both sets.
            if (!InsertCell(new CDBDCFrequencyI(&detail, pCedentType, i, RoundToLong(histogram.GetAt(i))))) {
                return false;
            }
        }
    }
    return true;
}

int COVHypothesisDC::GetLiteralCount() const {
    // Two literals in the first set, one in the second and an empty condition give 5.
    return CountLiterals({R::FirstSet, R::SecondSet, R::Condition}) + 2;
}

std::string COVHypothesisDC::GetText() const {
    std::string strText = GetHistogramAttributeName();
    AppendSetsText(strText);
    AppendConditionText(strText);
    return strText;
}

void COVHypothesisDC::FillHighlights(CHypothesisHighlightArray& highlights) const {
    highlights.AddName(this, GetHistogramAttributeName());
    AppendSetsHighlights(highlights);
    AppendConditionHighlights(highlights);
}

// Goes from the general to the particular: the rule, the quantifiers, the values of the pair and
// of each set, and then four tables by category.
void COVHypothesisDC::WriteReport(COutputASCII& document) const {
    WriteReportHeader(document);
    document.AddColumns2("Attribute", GetHistogramAttributeName(), 1);
    document.AddEmptyLine();
    WriteCedentGroup(document, {R::FirstSet, R::SecondSet});
    if (HasLiterals(R::Condition)) {
        GetCedent(R::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    WriteQuantifierSection(document, GetQuantifierValues());
    WriteValueSection(document, "Various interest measures from the frequency table:", SReportValueTable::Of(m_pair));
    WriteValueSection(document, "Values from FIRST SET:", SReportValueTable::Of(m_pair.GetFirst()));
    WriteValueSection(document, "Values from SECOND SET:", SReportValueTable::Of(m_pair.GetSecond()));
    document.AddEmptyLine();
    // Held in local variables because the list below stores only pointers, which must stay valid
    // until the loop has finished.
    const CCFCetnost absolute = m_pair.GetAbsDiffTable();
    const CCFCetnost relative = m_pair.GetRelDiffAbsTable();
    const std::pair<const char*, const CCFCetnost*> sections[] = {
        {"Differences of absolute frequencies", &absolute},
        {"Differences of relative frequencies", &relative},
        {"First Set Summary", &m_pair.GetFirst()},
        {"Second Set Summary", &m_pair.GetSecond()},
    };
    for (const auto& [pszCaption, pHistogram] : sections) {
        // Separator and caption are written before the table decides whether it can be shown, so
        // with a redefined attribute the captions still appear, with no table under them.
        WriteSeparator(document);
        document.AddLine(pszCaption);
        document.AddEmptyLine();
        WriteHistogramTable(document, *pHistogram);
        document.AddEmptyLine();
    }
}

// Labels each column with the category at the same position, which is why a redefined attribute
// gets no table. The percentages refer to the sum and maximum of the histogram passed in, not to
// those of the pair: frequencies 10 and 40 give 20 and 80 percent of the sum, and 25 and 100
// percent of the maximum.
void COVHypothesisDC::WriteHistogramTable(COutputASCII& document, const CCFCetnost& histogram) const {
    if (!IsAttributeUnchanged()) {
        return;
    }
    document.AddLine("Contingency table");
    document.AddIndentedLine("Category\tFrequency\t% of Sum\t% of Max", 1);
    const CSortOVCategoryOrderArray& categories = GetHistogramAttribute()->GetCategories();
    const double dSum = histogram.GetTotal();
    const double dMax = histogram.GetMaxAll();
    for (int i = 0; i < histogram.GetSize(); ++i) {
        const double dFrequency = histogram.GetAt(i);
        document.AddIndentedLine(categories.GetAt(i)->GetName() + "\t" + std::to_string(RoundToLong(dFrequency)) +
                                     "\t" + FormatPercent(dFrequency, dSum, 1) + "\t" +
                                     FormatPercent(dFrequency, dMax, 1),
                                 1);
    }
}

void COVHypothesisDC::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

std::vector<SReportQuantifier> COVHypothesisDC::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    // The cast is unchecked and relies on this hypothesis belonging to a COVTaskDC; with another
    // kind of task the behaviour would be undefined.
    const auto& quantifiers = static_cast<const COVTaskDC&>(GetCFTask()).GetDCQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        const COVDCQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(i);
        const CDBDCQuantifierSettings& record = *quantifier.GetRecord();
        const std::string strType = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName);
        // The range text follows the quantifier and source type in the label. The longer
        // description puts the source type's full name first.
        lines.push_back({strType + " " + RowText(record.m_pSourceType, &CDBCodeTableRow::m_strShortName) + " " +
                             quantifier.GetQuantifierRangeText(),
                         quantifier.GetValue(m_pair, GetHistogramAttribute()),
                         RowText(record.m_pSourceType, &CDBCodeTableRow::m_strName) + ": " + strType});
    }
    return lines;
}

std::vector<SReportValueTable> COVHypothesisDC::GetValueTables() const {
    // Both histograms offer values of the same names, so the set name given with each table tells
    // them apart; the pair's own values carry none.
    return {SReportValueTable::Of(m_pair), SReportValueTable::Of(m_pair.GetFirst(), kFirstSetName),
            SReportValueTable::Of(m_pair.GetSecond(), kSecondSetName)};
}

std::optional<std::string> COVHypothesisDC::GetFrequencyText() const {
    return HistogramText(m_pair.GetFirst()) + " | " + HistogramText(m_pair.GetSecond());
}
