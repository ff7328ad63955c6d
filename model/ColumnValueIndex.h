#pragma once

// What one read of a column in key order tells: its distinct values as they came from the data, each with its
// count, and for every row which of them it holds. The column keeps it, so that its distinct values and the
// cards of the attributes over it come without another read of the column.

#include "base/LongArray.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class COVValue;
class CSortOVValueArray;
struct CDBVariant;

class CColumnValueIndex {
public:
    // A row entry takes two bytes, so an index holds at most this many values.
    static constexpr int kValuesMax = 65535;

    CColumnValueIndex();
    ~CColumnValueIndex();
    CColumnValueIndex(const CColumnValueIndex&) = delete;
    CColumnValueIndex& operator=(const CColumnValueIndex&) = delete;

    // Counts the field of the next row. A value not seen before is made by the caller's make (a new value that
    // the field was converted into as the column converts it) and kept; false when it is new and the index
    // holds nMaxValues (at most kValuesMax) already, or make gave none.
    template <class Make> bool AddRow(const CDBVariant& field, int nMaxValues, Make make) {
        KeyOf(field);
        auto found = m_positions.find(m_key);
        if (found == m_positions.end()) {
            COVValue* pValue = static_cast<int>(m_values.size()) < std::min(nMaxValues, kValuesMax) ? make(field)
                                                                                                  : nullptr;
            if (pValue == nullptr) {
                return false;
            }
            m_values.emplace_back(pValue);
            found = m_positions.emplace(m_key, static_cast<std::uint16_t>(m_values.size() - 1)).first;
            m_counts.push_back(0);
        }
        ++m_counts[found->second];
        m_rows.push_back(found->second);
        return true;
    }
    // The read is over: what only the read needed goes.
    void Finish();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    const COVValue& GetValue(int nValue) const { return *m_values[static_cast<std::size_t>(nValue)]; }
    // The position of row r's value among the values.
    int GetValueOfRow(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)]; }
    // The distinct values sorted, with their counts, as the grouped read gives them; false, leaving both empty,
    // when two of the values compare as equal: which of them a list shows then depends on the database's
    // order, which only the grouped read knows.
    bool CopyDistinctValues(CSortOVValueArray& values, CLongArray& frequencies) const;

private:
    // The exact content of the field, type first, into m_key: values that differ in any bit stay apart.
    void KeyOf(const CDBVariant& field);

    std::vector<std::unique_ptr<COVValue>> m_values;
    std::vector<long> m_counts;
    std::vector<std::uint16_t> m_rows;
    std::unordered_map<std::string, std::uint16_t> m_positions;
    std::string m_key;
};
