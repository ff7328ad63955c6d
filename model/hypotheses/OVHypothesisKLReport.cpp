// The text report and the value row of a KL hypothesis: the attributes and the aggregate function, the condition,
// the quantifiers, the table's values, and the table with its row and column sums. What needs an attribute's
// categories is left out once that attribute was redefined after the hypothesis was stored.

#include "model/hypotheses/OVHypothesisKL.h"

#include "base/OutputASCII.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskKL.h"
#include "persist/tasks/DBKLSettings.h"

void COVHypothesisKL::WriteReport(COutputASCII& document) const {
    WriteReportHeader(document);
    WriteAttributeLines(document);
    document.AddColumns2("Aggregate function", GetKLTask().GetTableValueCaption(), 1);
    document.AddEmptyLine();
    if (HasLiterals(HypothesisRole::Condition)) {
        GetCedent(HypothesisRole::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    WriteQuantifierSection(document, GetQuantifierValues());
    WriteValueSection(document,
                      "Various interest measures from the contingency table:", SReportValueTable::Of(m_table));
    document.AddEmptyLine();
    WriteTableSections(document, m_table);
}

void COVHypothesisKL::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

std::vector<SReportQuantifier> COVHypothesisKL::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    const CSortOVKLQuantifierSettingsOrderArray& quantifiers = GetKLTask().GetKLQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        const COVKLQuantifierSettings& quantifier = *quantifiers.GetQuantifierAt(i);
        const CDBKLQuantifierSettings& record = *quantifier.GetRecord();
        lines.push_back({RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strShortName) + " " +
                             RowText(record.m_pKLTableValueType, &CDBCodeTableRow::m_strShortName) + " " +
                             quantifier.GetRangeText(),
                         quantifier.GetValue(m_table, GetRowAttribute(), GetColAttribute()),
                         RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strNotice)});
    }
    return lines;
}

std::vector<SReportValueTable> COVHypothesisKL::GetValueTables() const {
    return {SReportValueTable::Of(m_table)};
}

std::optional<std::string> COVHypothesisKL::GetFrequencyText() const {
    return ContingencyText(m_table);
}
