/*
 * Moves the contingency table of a KL hypothesis between its stored cell rows and memory, and
 * builds the short text, JSON and highlights from the attributes, the aggregate function and the
 * condition. Equality is decided here too, with the table and attributes compared before the base
 * is asked.
 */
#include "model/hypotheses/OVHypothesisKL.h"

#include "base/Numbers.h"
#include "model/OVCategory.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/tasks/OVTaskKL.h"

void COVHypothesisKL::LoadCells(const Detail& detail) {
    // The size must be set first, because each cell is then placed by its own row and column,
    // whatever the order of the records.
    m_table.SetSize(detail.m_nRows, detail.m_nCols);
    for (int i = 0; i < detail.m_frequencies.GetSize(); ++i) {
        const CDBKLFrequencyI& cell = *detail.m_frequencies.GetAt(i);
        m_table.SetAt(cell.m_nRow, cell.m_nCol, cell.m_nFrequency);
    }
}

bool COVHypothesisKL::InsertCells(Detail& detail) const {
    for (int nRow = 0; nRow < detail.m_nRows; ++nRow) {
        for (int nCol = 0; nCol < detail.m_nCols; ++nCol) {
            // Each cell gets a row, so a 2 by 3 table stores six; the first one refused ends the
            // work with false. A frequency of 2.5 is stored as 3 and loads back as 3.
            if (!InsertCell(new CDBKLFrequencyI(&detail, nRow, nCol, RoundToLong(m_table.GetAt(nRow, nCol))))) {
                return false;
            }
        }
    }
    return true;
}

int COVHypothesisKL::GetLiteralCount() const {
    // The 2 stands for the row and column attributes: a condition of three literals gives 5.
    return CountLiterals({HypothesisRole::Condition}) + 2;
}

std::string COVHypothesisKL::GetText() const {
    std::string strText = GetAttributesText() + ": " + GetKLTask().GetTableValueCaption();
    AppendConditionText(strText);
    return strText;
}

std::string COVHypothesisKL::GetJSONText() const {
    // The object is left open here so that the aggregate and the condition can be appended; the
    // return closes it.
    std::string strText = "{\"AttributeRow\":\"" + EscapeJSON(GetLiteralAttributeName(kRow)) +
                          "\",\"AttributeCol\":\"" + EscapeJSON(GetLiteralAttributeName(kCol)) + "\"";
    const COVTaskKL& task = GetKLTask();
    AppendAggregateJSON(strText, task.GetAggregateType(), task.GetAggregateAttribute());
    AppendConditionJSON(strText);
    return strText + "}";
}

void COVHypothesisKL::FillHighlights(CHypothesisHighlightArray& highlights) const {
    AppendAttributesHighlights(highlights);
    const COVTaskKL& task = GetKLTask();
    AppendAggregateHighlights(highlights, task.GetAggregateType(), task.GetAggregateAttribute());
    AppendConditionHighlights(highlights);
}

bool COVHypothesisKL::IsEqual(const COVHypothesis& other) const {
    const auto* pOther = dynamic_cast<const COVHypothesisKL*>(&other);
    // The null test must come first, since a hypothesis of another class leaves pOther null.
    return pOther != nullptr && GetTaskType() == other.GetTaskType() && m_table.IsEqual(pOther->m_table) &&
           GetRowAttribute() == pOther->GetRowAttribute() && GetColAttribute() == pOther->GetColAttribute() &&
           COVHypothesis::IsEqual(other);
}
