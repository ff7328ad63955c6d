#include "persist/DBVariant.h"

#include "persist/DBValue.h"
#include "platform/odbc/OdbcStatement.h"

#include <optional>

namespace {

// How a column is fetched: as an integer, a double, a date-time or a text, or not at all (binary data, which
// no column of the system holds).
enum class Fetch { Integer, Real, Timestamp, Text, Nothing };

struct DescribedType {
    OdbcSqlType sqlType;
    Fetch fetch;
    DBVariantType type;
};

constexpr DescribedType kDescribedTypes[] = {
    {OdbcSqlType::Bit, Fetch::Integer, DBVariantType::Bool},
    {OdbcSqlType::TinyInt, Fetch::Integer, DBVariantType::UChar},
    {OdbcSqlType::SmallInt, Fetch::Integer, DBVariantType::Short},
    {OdbcSqlType::Integer, Fetch::Integer, DBVariantType::Long},
    // COUNT(*) and SUM(...) of integers are BIGINT on a server; they are still integers to the program.
    {OdbcSqlType::BigInt, Fetch::Integer, DBVariantType::Long},
    {OdbcSqlType::Real, Fetch::Real, DBVariantType::Single},
    {OdbcSqlType::Float, Fetch::Real, DBVariantType::Double},
    {OdbcSqlType::Double, Fetch::Real, DBVariantType::Double},
    // AVG(...) on a server answers NUMERIC; read as a number it converts into every numeric kind.
    {OdbcSqlType::Numeric, Fetch::Real, DBVariantType::Double},
    {OdbcSqlType::Decimal, Fetch::Real, DBVariantType::Double},
    {OdbcSqlType::DateTime, Fetch::Timestamp, DBVariantType::Date},
    {OdbcSqlType::TypeDate, Fetch::Timestamp, DBVariantType::Date},
    {OdbcSqlType::TypeTime, Fetch::Timestamp, DBVariantType::Date},
    {OdbcSqlType::TypeTimestamp, Fetch::Timestamp, DBVariantType::Date},
    {OdbcSqlType::WideChar, Fetch::Text, DBVariantType::WString},
    {OdbcSqlType::WideVarChar, Fetch::Text, DBVariantType::WString},
    {OdbcSqlType::WideLongVarChar, Fetch::Text, DBVariantType::WString},
    {OdbcSqlType::Binary, Fetch::Nothing, DBVariantType::Binary},
    {OdbcSqlType::VarBinary, Fetch::Nothing, DBVariantType::Binary},
    {OdbcSqlType::LongVarBinary, Fetch::Nothing, DBVariantType::Binary},
};

// Every other type (the character types, GUIDs, a driver's own codes) is read as an 8-bit text.
constexpr DescribedType kTextType = {OdbcSqlType::VarChar, Fetch::Text, DBVariantType::AString};

DescribedType Describe(OdbcSqlType sqlType) {
    for (const DescribedType& described : kDescribedTypes) {
        if (described.sqlType == sqlType) {
            return described;
        }
    }
    return kTextType;
}

// A text column read in the type that an integer, double or date kind asks for.
DescribedType ForKind(DescribedType described, int nKind) {
    if (described.fetch != Fetch::Text) {
        return described;
    }
    switch (nKind) {
    case kDBKindInteger:
        return {described.sqlType, Fetch::Integer, DBVariantType::Long};
    case kDBKindDouble:
        return {described.sqlType, Fetch::Real, DBVariantType::Double};
    case kDBKindDate:
    case kDBKindDateTime:
        return {described.sqlType, Fetch::Timestamp, DBVariantType::Date};
    default:
        return described;
    }
}

} // namespace

bool ReadDBVariant(OdbcStatement& statement, int nColumn, OdbcSqlType describedType, int nKind, CDBVariant& value) {
    const DescribedType described = ForKind(Describe(describedType), nKind);
    value = CDBVariant{};
    bool isNull = true;
    switch (described.fetch) {
    case Fetch::Integer: {
        std::optional<std::int64_t> number;
        if (!statement.getLong(nColumn, number)) {
            return false;
        }
        isNull = !number;
        value.longValue = number.value_or(0);
        value.boolValue = value.longValue != 0;
        break;
    }
    case Fetch::Real: {
        std::optional<double> number;
        if (!statement.getDouble(nColumn, number)) {
            return false;
        }
        isNull = !number;
        value.doubleValue = number.value_or(0.0);
        break;
    }
    case Fetch::Timestamp: {
        std::optional<OdbcTimestamp> stamp;
        if (!statement.getTimestamp(nColumn, stamp)) {
            return false;
        }
        isNull = !stamp;
        if (stamp) {
            value.dateValue.Set(stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute, stamp->second);
        }
        break;
    }
    case Fetch::Text: {
        std::optional<std::string> text;
        if (!statement.getText(nColumn, text)) {
            return false;
        }
        isNull = !text;
        value.textValue = text.value_or(std::string());
        break;
    }
    case Fetch::Nothing:
        isNull = false;
        break;
    }
    value.type = isNull ? DBVariantType::Null : described.type;
    return true;
}
