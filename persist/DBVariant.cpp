/*
 * Turns one column of a result row into a tagged value. A plan made from the driver's column type
 * and the wanted kind names the buffer and the tag; the two readers then follow it, one asking the
 * statement for the value, the other taking it from a column bound beforehand. The plan must be
 * the one the column was bound with, since its buffer type selects the accessor. Consumers go by
 * the tag, because it alone tells NULL from a zero or an empty text.
 */
#include "persist/DBVariant.h"

#include "persist/DBValue.h"
#include "platform/odbc/OdbcStatement.h"

#include <optional>

namespace {

// How the driver reports a column's type, and how the column is fetched and tagged.
struct DescribedType {
    OdbcSqlType sqlType;
    DBVariantFetch fetch;
};

// All integer widths share one buffer type, so the tag is the only trace of the width the driver
// described.
constexpr DBVariantFetch IntegerFetch(DBVariantType type) {
    return {true, OdbcBufferType::Integer, type};
}
constexpr DBVariantFetch RealFetch(DBVariantType type) {
    return {true, OdbcBufferType::Double, type};
}
constexpr DBVariantFetch kStamp = {true, OdbcBufferType::Timestamp, DBVariantType::Date};
constexpr DBVariantFetch kWideText = {true, OdbcBufferType::Text, DBVariantType::WString};
// Binary data, which no column of the system holds, is not fetched.
constexpr DBVariantFetch kBinary = {false, OdbcBufferType::Text, DBVariantType::Binary};

// Types that are not listed fall back to kText. Each type stands here once; the search does not
// stop at a match, so of two rows for one type the later would win.
constexpr DescribedType kDescribedTypes[] = {
    {OdbcSqlType::Bit, IntegerFetch(DBVariantType::Bool)},
    {OdbcSqlType::TinyInt, IntegerFetch(DBVariantType::UChar)},
    {OdbcSqlType::SmallInt, IntegerFetch(DBVariantType::Short)},
    {OdbcSqlType::Integer, IntegerFetch(DBVariantType::Long)},
    // COUNT(*) and SUM(...) of integers are BIGINT on a server; they are still integers to the program.
    {OdbcSqlType::BigInt, IntegerFetch(DBVariantType::Long)},
    {OdbcSqlType::Real, RealFetch(DBVariantType::Single)},
    {OdbcSqlType::Float, RealFetch(DBVariantType::Double)},
    {OdbcSqlType::Double, RealFetch(DBVariantType::Double)},
    // AVG(...) on a server answers NUMERIC; read as a number it converts into every numeric kind.
    {OdbcSqlType::Numeric, RealFetch(DBVariantType::Double)},
    {OdbcSqlType::Decimal, RealFetch(DBVariantType::Double)},
    {OdbcSqlType::DateTime, kStamp},
    {OdbcSqlType::TypeDate, kStamp},
    {OdbcSqlType::TypeTime, kStamp},
    {OdbcSqlType::TypeTimestamp, kStamp},
    {OdbcSqlType::WideChar, kWideText},
    {OdbcSqlType::WideVarChar, kWideText},
    {OdbcSqlType::WideLongVarChar, kWideText},
    {OdbcSqlType::Binary, kBinary},
    {OdbcSqlType::VarBinary, kBinary},
    {OdbcSqlType::LongVarBinary, kBinary},
};

// Every other type (the character types, GUIDs, a driver's own codes) is read as an 8-bit text.
constexpr DBVariantFetch kText = {true, OdbcBufferType::Text, DBVariantType::AString};

} // namespace

DBVariantFetch PlanDBVariantFetch(OdbcSqlType describedType, int nKind) {
    DBVariantFetch fetch = kText;
    for (const DescribedType& described : kDescribedTypes) {
        if (described.sqlType == describedType) {
            fetch = described.fetch;
        }
    }
    // A text column is read in the type that an integer, double or date kind asks for.
    if (!fetch.fetched || fetch.buffer != OdbcBufferType::Text) {
        // kBinary names the Text buffer too, so the fetched flag must be tested as well; otherwise
        // an integer kind would turn a binary column into a fetched number. Numbers and dates keep
        // the driver's type whatever the kind: a Double column stays Double for an integer kind.
        return fetch;
    }
    switch (nKind) {
    case kDBKindInteger:
        return IntegerFetch(DBVariantType::Long);
    case kDBKindDouble:
        return RealFetch(DBVariantType::Double);
    case kDBKindDate:
    case kDBKindDateTime:
        return kStamp;
    default:
        // Boolean, text and memo kinds end here and keep the 8-bit or wide text plan.
        return fetch;
    }
}

bool ReadDBVariant(OdbcStatement& statement, int nColumn, OdbcSqlType describedType, int nKind, CDBVariant& value) {
    const DBVariantFetch fetch = PlanDBVariantFetch(describedType, nKind);
    // Clears what an earlier read left, so a failed read returns with the tag Null and no old
    // value.
    value = CDBVariant{};
    bool isNull = false;
    if (fetch.fetched) {
        switch (fetch.buffer) {
        case OdbcBufferType::Integer: {
            std::optional<std::int64_t> number;
            if (!statement.getLong(nColumn, number)) {
                return false;
            }
            isNull = !number;
            value.longValue = number.value_or(0);
            // Set for every integer type, so a flag stored in a wider integer column can be read
            // as a truth value: 0 gives false, 5 gives true.
            value.boolValue = value.longValue != 0;
            break;
        }
        case OdbcBufferType::Double: {
            std::optional<double> number;
            if (!statement.getDouble(nColumn, number)) {
                return false;
            }
            isNull = !number;
            value.doubleValue = number.value_or(0.0);
            break;
        }
        case OdbcBufferType::Timestamp: {
            std::optional<OdbcTimestamp> stamp;
            if (!statement.getTimestamp(nColumn, stamp)) {
                return false;
            }
            isNull = !stamp;
            // A NULL leaves dateValue as the reset above made it; there is no stamp to read from.
            if (stamp) {
                value.dateValue.Set(stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute, stamp->second);
            }
            break;
        }
        case OdbcBufferType::Text: {
            std::optional<std::string> text;
            if (!statement.getText(nColumn, text)) {
                return false;
            }
            isNull = !text;
            value.textValue = text.value_or(std::string());
            break;
        }
        }
    }
    // The tag comes last, after every failure exit. An unfetched column is never tested for NULL,
    // so it is tagged Binary even when it holds none.
    value.type = isNull ? DBVariantType::Null : fetch.type;
    return true;
}

// Does not reset the value first: only the tag and the members of the current buffer type are
// written, and the others may still hold an earlier row's data.
bool ReadBoundDBVariant(OdbcStatement& statement, int nColumn, const DBVariantFetch& fetch, CDBVariant& value) {
    if (!fetch.fetched) {
        value.type = fetch.type;
        return true;
    }
    if (statement.isBoundNull(nColumn)) {
        // Only the tag changes here, so after a row with 7 a NULL still shows 7 in longValue; the
        // tag must be checked before the number is used.
        value.type = DBVariantType::Null;
        return true;
    }
    value.type = fetch.type;
    switch (fetch.buffer) {
    case OdbcBufferType::Integer:
        value.longValue = statement.boundInteger(nColumn);
        value.boolValue = value.longValue != 0;
        return true;
    case OdbcBufferType::Double:
        value.doubleValue = statement.boundDouble(nColumn);
        return true;
    case OdbcBufferType::Timestamp: {
        const OdbcTimestamp stamp = statement.boundTimestamp(nColumn);
        value.dateValue.Set(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
        return true;
    }
    case OdbcBufferType::Text:
        // The one bound read that can fail; the tag is already set by then, so the result must be
        // checked before the text is used.
        return statement.boundText(nColumn, value.textValue);
    }
    return false;
}
