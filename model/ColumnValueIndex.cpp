/*
 * Sorts the fields of one column read into distinct values by an exact byte key, so that AddRow
 * converts a field only when its key is new. A value's position is its index in both m_values and
 * m_counts, and m_rows stores that position per row. Finish ends the read by dropping the keys; no
 * row may be added after it, because known values would then look new.
 */
#include "model/ColumnValueIndex.h"

#include "model/ColumnReadLimits.h"
#include "model/OVValue.h"
#include "model/OVValueArray.h"
#include "persist/DBVariant.h"

#include <cstring>

namespace {

template <class T> void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

} // namespace

CColumnValueIndex::CColumnValueIndex() = default;

CColumnValueIndex::~CColumnValueIndex() = default;

void CColumnValueIndex::KeyOf(const CDBVariant& field) {
    // The type byte leads the key, so a Short 1 and a Long 1 stay two values although their
    // remaining bytes agree.
    m_key.assign(1, static_cast<char>(field.type));
    switch (field.type) {
    case DBVariantType::Null:
    case DBVariantType::Binary:
        break;
    case DBVariantType::Bool:
        m_key += field.boolValue ? '1' : '0';
        break;
    case DBVariantType::UChar:
    case DBVariantType::Short:
    case DBVariantType::Long:
        AppendBytes(m_key, field.longValue);
        break;
    case DBVariantType::Single:
    case DBVariantType::Double:
        // The bits are compared, not the numbers: 0.0 and -0.0 get separate keys.
        AppendBytes(m_key, field.doubleValue);
        break;
    case DBVariantType::Date:
        // The parts are appended one by one rather than as a whole struct, so no padding bytes can
        // get into the key.
        AppendBytes(m_key, field.dateValue.year);
        for (const std::uint8_t part : {field.dateValue.month, field.dateValue.day, field.dateValue.hour,
                                        field.dateValue.minute, field.dateValue.second}) {
            m_key += static_cast<char>(part);
        }
        break;
    case DBVariantType::String:
    case DBVariantType::AString:
    case DBVariantType::WString:
        m_key += field.textValue;
        break;
    }
}

void CColumnValueIndex::Finish() {
    m_positions = {};
    m_key = {};
    m_rows.shrink_to_fit();
}

bool CColumnValueIndex::CopyDistinctValues(CSortOVValueArray& values, CLongArray& frequencies) const {
    values.DeleteAll();
    frequencies.RemoveAll();
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        CountValue(values, frequencies, *m_values[i], m_counts[i]);
    }
    // A value equal to an earlier one adds to that entry instead of getting its own, so 5 values
    // that leave 4 entries mean a tie.
    if (values.GetSize() == GetValueCount()) {
        return true;
    }
    values.DeleteAll();
    frequencies.RemoveAll();
    return false;
}
