/*
 * Computes a row's score as the weighted sum of other columns' values, each taken relative to its
 * mean. The record's parameter text is the lasting form of the component, source IDs, weights and
 * means: FormatParams writes it, and ParseParams turns it back into members, finding the sources
 * among the table's columns. PrepareSourceData parses the text while the column is unprepared and
 * makes sure of the sources' row values, which ReadValue then indexes by row. Insert and Delete
 * also keep count of the uses of the sources.
 */
#include "model/OVDataColumnPCA.h"

#include "base/Numbers.h"
#include "model/OVDataTable.h"
#include "model/OVLinRMatrix.h"
#include "model/OVValue.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"

#include <limits>
#include <string_view>

namespace {

// The items of a list part; an empty item ends the list.
std::vector<std::string> ListItems(std::string_view text) {
    std::vector<std::string> items;
    while (!text.empty()) {
        // Without a further comma find returns npos, and the minimum makes the rest of the text
        // the last item. "7,9," gives 7 and 9, while "7,,9" gives only 7.
        const std::size_t nComma = std::min(text.find(','), text.size());
        if (nComma == 0) {
            break;
        }
        items.emplace_back(text.substr(0, nComma));
        // The last item may have no comma behind it, so the step is cut to what is left;
        // remove_prefix must not go past the end.
        text.remove_prefix(std::min(nComma + 1, text.size()));
    }
    return items;
}

bool ReadNumbers(std::string_view text, std::vector<double>& numbers) {
    numbers.clear();
    for (std::string item : ListItems(text)) {
        double value = 0;
        // One unreadable item rejects the whole list; the numbers read before it stay in the
        // vector, so the caller must heed the result.
        if (!TextToDouble(item, value)) {
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

std::string NumberList(const std::vector<double>& numbers) {
    std::string text;
    for (const double value : numbers) {
        // The comma after the last number is harmless, because ListItems stops once the text is
        // used up.
        text += FormatDoubleTrim(value, 14) + ",";
    }
    return text;
}

} // namespace

COVDataColumnPCA::COVDataColumnPCA(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumn(pDataTable, pRecord) {}

COVDataColumnPCA::COVDataColumnPCA(COVDataTable* pDataTable, const std::string& strName,
                                   const std::string& strParams)
    : COVDataColumn(pDataTable, strName, KindPCA, ValueSubType::Float, nullptr, DatePartNotSet) {
    GetRecord()->m_strPCAParams = strParams;
    // The result is not checked here: PrepareSourceData parses again before any row is read and
    // refuses a bad text.
    ParseParams();
}

COVDataColumnPCA::COVDataColumnPCA(COVDataTable* pDataTable, const std::string& strName,
                                   const std::vector<COVDataColumn*>& sources, int nComponent,
                                   const COVLinRMatrix& weights, const std::vector<double>& means)
    : COVDataColumn(pDataTable, strName, KindPCA, ValueSubType::Float, nullptr, DatePartNotSet) {
    // The matrix has a row per source and a column per component, so one component's weights are
    // picked down its column, in the order of the sources.
    std::vector<double> column;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        column.push_back(weights.At(static_cast<int>(i), nComponent));
    }
    GetRecord()->m_strPCAParams = FormatParams(nComponent, sources, column, means);
    // Reading back the text just written makes a new column work with the same numbers as one
    // loaded from its record later.
    ParseParams();
}

std::string COVDataColumnPCA::FormatParams(int nComponent, const std::vector<COVDataColumn*>& sources,
                                           const std::vector<double>& weights, const std::vector<double>& means) {
    std::string strIDs;
    for (const COVDataColumn* pSource : sources) {
        strIDs += (strIDs.empty() ? "" : ",") + std::to_string(pSource->GetID());
    }
    // Component 1 of the sources with IDs 7 and 9 starts as "1;7,9;", followed by two weights, a
    // semicolon and two means. The three lists share one order, which ties each number to its
    // source.
    return std::to_string(nComponent) + ";" + strIDs + ";" + NumberList(weights) + ";" + NumberList(means);
}

bool COVDataColumnPCA::ParseParams() {
    // The component stays -1 until everything has been read, so a failed parse never leaves a
    // usable component number behind.
    m_nComponent = -1;
    m_sources.clear();
    m_weights.clear();
    m_means.clear();
    const std::string& strParams = GetRecord()->m_strPCAParams;
    if (strParams.empty()) {
        return false;
    }
    std::vector<std::string_view> parts;
    std::string_view rest = strParams;
    for (std::size_t nSemicolon; (nSemicolon = rest.find(';')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, nSemicolon));
        rest.remove_prefix(nSemicolon + 1);
    }
    // What follows the last semicolon is a part too, even when empty, so a valid text has exactly
    // three semicolons.
    parts.push_back(rest);
    if (parts.size() != 4) {
        return false;
    }
    // A number with more behind it ("12abc") is no number here: its leading digits could name another column.
    long nComponent = -1;
    if (!TextToLong(parts[0], nComponent) || nComponent > std::numeric_limits<int>::max()) {
        return false;
    }
    for (const std::string& strID : ListItems(parts[1])) {
        long nID = 0;
        if (!TextToLong(strID, nID)) {
            return false;
        }
        COVDataColumn* pSource = nullptr;
        // IDs are looked up in this table only, so its columns must be loaded before the text can
        // be parsed.
        for (int i = 0; i < m_pDataTable->GetColumns().GetSize() && pSource == nullptr; ++i) {
            if (m_pDataTable->GetColumns().GetAt(i)->GetID() == nID) {
                pSource = m_pDataTable->GetColumns().GetAt(i);
            }
        }
        if (pSource == nullptr) {
            return false;
        }
        m_sources.push_back(pSource);
    }
    // ReadValue indexes the weights and means by the source's position without checking, so the
    // three lists must be equally long.
    if (!ReadNumbers(parts[2], m_weights) || !ReadNumbers(parts[3], m_means) ||
        m_weights.size() != m_sources.size() || m_means.size() != m_sources.size()) {
        return false;
    }
    m_nComponent = static_cast<int>(nComponent);
    return true;
}

bool COVDataColumnPCA::Insert() {
    if (!COVDataColumn::Insert()) {
        return false;
    }
    if (m_sources.empty()) {
        ParseParams();
    }
    // Uses are counted only after the record has been inserted, so a failed insert leaves the
    // counts alone.
    CountSourceUses(m_sources, true);
    return true;
}

bool COVDataColumnPCA::Delete() {
    if (m_sources.empty()) {
        ParseParams();
    }
    // The copy is taken before the base deletes the column, so the counting afterwards does not
    // depend on what is left of the members.
    const std::vector<COVDataColumn*> sources = m_sources;
    if (!COVDataColumn::Delete()) {
        return false;
    }
    CountSourceUses(sources, false);
    return true;
}

bool COVDataColumnPCA::CheckInDatabase(COVValidator& validator) {
    return CheckOnlineInDatabase(validator, "PCA");
}

bool COVDataColumnPCA::PrepareSourceData() {
    // ParseParams accepts an empty source list and does not compare the component with the
    // sources, so both are checked here: 3 sources allow components 0 to 2.
    if (!m_bPrepared && (!ParseParams() || m_nComponent < 0 || m_sources.empty() ||
                         m_nComponent > static_cast<int>(m_sources.size()) - 1)) {
        return false;
    }
    // The sources drop their row values whenever their statistics are computed again, as a table's init does in
    // the order of the names, perhaps after this column's: they are made sure of at every read.
    m_bPrepared = EnsureSourceValueLists(m_sources);
    return m_bPrepared;
}

bool COVDataColumnPCA::ReadValue(COVValue& value, int nRow) {
    double dScore = 0;
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        const CDoubleArray& values = m_sources[i]->GetRowValues();
        // A row without a number in a source has no score (and no row lies beyond the row values).
        if (nRow < 0 || nRow >= values.GetSize() || IsNaNDouble(values[nRow])) {
            value.SetNull(true);
            return true;
        }
        // Values 5 and 3 with means 4 and 1 and weights 0.5 and 2 give 1 * 0.5 + 2 * 2 = 4.5.
        dScore += (values[nRow] - m_means[i]) * m_weights[i];
    }
    value.SetDouble(dScore);
    return true;
}
