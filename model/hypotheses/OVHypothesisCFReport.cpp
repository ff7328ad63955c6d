// The text report and the value row of a CF hypothesis: the attribute and the aggregate function, the condition,
// the quantifiers, the histogram's values and its cardinal values, and the frequency table. What needs the
// attribute's categories is left out once the attribute was redefined after the hypothesis was stored.

#include "model/hypotheses/OVHypothesisCF.h"

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/FrequencyTableInputs.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/tasks/DBCFSettings.h"

namespace {

// Shared by both branches of the report, so the section has the same heading whether or not its
// values can be computed.
constexpr const char* kCardinalCaption = "Values from underlying data:";

} // namespace

// The values are computed only when the table is read, through a lambda that holds this and the
// attribute pointer. The table must therefore not outlive the hypothesis. The callers here ask for
// it only while the attribute is unchanged, because the numbers come from its present categories.
SReportValueTable COVHypothesisCF::CardinalValues() const {
    const COVAttribute* pAttribute = GetHistogramAttribute();
    return {CCFCetnost::kCardinalValueCount,
            [this, pAttribute](int i) { return m_histogram.GetCardinalValue(i, GetCategoryNumericValues(pAttribute)); },
            &CCFCetnost::GetCardinalValueName,
            &CCFCetnost::GetCardinalValueDescription,
            {}};
}

void COVHypothesisCF::WriteReport(COutputASCII& document) const {
    WriteReportHeader(document);
    document.AddColumns2("Attribute", GetHistogramAttributeName(), 1);
    document.AddColumns2("Aggregate function", GetCFTask().GetHistogramValueCaption(), 1);
    document.AddEmptyLine();
    if (HasLiterals(HypothesisRole::Condition)) {
        GetCedent(HypothesisRole::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    WriteQuantifierSection(document, GetQuantifierValues());
    WriteValueSection(document,
                      "Various interest measures from the frequency table:", SReportValueTable::Of(m_histogram));
    // Cardinal values depend on what the categories stand for now. After a redefinition the
    // section keeps its caption and gives a note in place of numbers that would belong to other
    // categories.
    if (IsAttributeUnchanged()) {
        WriteValueSection(document, kCardinalCaption, CardinalValues());
    } else {
        document.AddEmptyLine();
        document.AddLine(kCardinalCaption);
        document.AddLine("Attribute definition changed, could not compute values");
    }
    document.AddEmptyLine();
    WriteFrequencyTable(document, m_histogram);
}

// Prints two tables, all categories and then the most frequent ones. It takes the histogram as a
// parameter but reads names and row counts from this hypothesis's attribute, so the histogram
// passed in must have the same columns.
void COVHypothesisCF::WriteFrequencyTable(COutputASCII& document, const CCFCetnost& histogram) const {
    if (!IsAttributeUnchanged()) {
        return;
    }
    COVAttribute& attribute = *GetHistogramAttribute();
    document.AddLine("Frequency table");
    document.AddIndentedLine("Category\tFrequency\t% Cummulative\t% of Sum\t% of Max\t% of Category", 1);
    // Has to succeed before the categories are read. On failure the output ends after the caption
    // and column heading written above.
    if (!attribute.PrepareKartaKategorie(GetTask()->GetID())) {
        return;
    }
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    const double dTotal = histogram.GetTotal();
    const double dMax = histogram.GetMaxAll();
    double dCumulative = 0.0;
    // Column i is labelled with category i, which holds only because a redefined attribute was
    // turned away at the start. For frequencies 20, 50 and 30 the cumulative shares are 20, 70 and
    // 100 percent, the shares of the sum 20, 50 and 30, and those of the maximum 40, 100 and 60.
    for (int i = 0; i < histogram.GetSize(); ++i) {
        const double dFrequency = histogram.GetAt(i);
        dCumulative += dFrequency;
        const COVCategory& category = *categories.GetAt(i);
        document.AddIndentedLine(category.GetName() + "\t" + FormatDoubleTrim(dFrequency, 3) + "\t" +
                                     FormatPercent(dCumulative, dTotal, 1) + "\t" +
                                     FormatPercent(dFrequency, dTotal, 1) + "\t" + FormatPercent(dFrequency, dMax, 1) +
                                     "\t" + FormatPercent(dFrequency, category.GetRowCount(), 1),
                                 1);
    }
    document.AddEmptyLine();
    document.AddLine("Most-frequent category (or categories)");
    document.AddIndentedLine("Category\tFrequency\t% of Sum\t% of Max\t% of Category", 1);
    for (int i = 0; i < histogram.GetSize(); ++i) {
        const double dFrequency = histogram.GetAt(i);
        // Skips what lies below the maximum, so ties are all listed: 20, 50 and 50 gives the
        // second and third category. If all frequencies are 0, each category is listed.
        if (CompareDouble(dFrequency, dMax) < 0) {
            continue;
        }
        const COVCategory& category = *categories.GetAt(i);
        // The frequency is rounded to a whole number here, while the table above keeps decimals.
        document.AddIndentedLine(category.GetName() + "\t" + std::to_string(RoundToLong(dFrequency)) + "\t" +
                                     FormatPercent(dFrequency, dTotal, 1) + "\t" + FormatPercent(dFrequency, dMax, 1) +
                                     "\t" + FormatPercent(dFrequency, category.GetRowCount(), 1),
                                 1);
    }
}

void COVHypothesisCF::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

// Pairs each quantifier of the task with its value on this histogram, in the task's order. The
// values are computed at the call, so the list is a snapshot that does not follow later changes to
// the histogram.
std::vector<SReportQuantifier> COVHypothesisCF::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    const CSortOVCFQuantifierSettingsOrderArray& quantifiers = GetCFTask().GetCFQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        const COVCFQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(i);
        const CDBCFQuantifierSettings& record = *quantifier.GetRecord();
        lines.push_back({RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strShortName) + " " +
                             RowText(record.m_pHistogramValueType, &CDBCodeTableRow::m_strShortName) + " " +
                             quantifier.GetQuantifierRangeText(),
                         quantifier.GetValue(m_histogram, GetHistogramAttribute()),
                         RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strNotice)});
    }
    return lines;
}

// Feeds the value row. With a redefined attribute the cardinal table is missing altogether, so
// that row is shorter.
std::vector<SReportValueTable> COVHypothesisCF::GetValueTables() const {
    if (IsAttributeUnchanged()) {
        return {SReportValueTable::Of(m_histogram), CardinalValues()};
    }
    return {SReportValueTable::Of(m_histogram)};
}

std::optional<std::string> COVHypothesisCF::GetFrequencyText() const {
    return HistogramText(m_histogram);
}
