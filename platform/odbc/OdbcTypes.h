#pragma once

#include <cstdint>
#include <string>

// The values that cross the edge of the ODBC layer: type codes, result-column descriptions and the
// date-time record. They carry the driver's own numbers, so the database classes above can decide
// how a column is read without including an ODBC header.

// SQL type codes as drivers report them in result descriptions and catalogs (ODBC 3 numbering).
enum class OdbcSqlType : int {
    Unknown = 0,
    Char = 1,
    Numeric = 2,
    Decimal = 3,
    Integer = 4,
    SmallInt = 5,
    Float = 6,
    Real = 7,
    Double = 8,
    DateTime = 9, // the verbose code of all date-time types in descriptors for dates
    VarChar = 12,
    TypeDate = 91,
    TypeTime = 92,
    TypeTimestamp = 93,
    LongVarChar = -1,
    Binary = -2,
    VarBinary = -3,
    LongVarBinary = -4,
    BigInt = -5,
    TinyInt = -6,
    Bit = -7,
    WideChar = -8,
    WideVarChar = -9,
    WideLongVarChar = -10,
    Guid = -11,
};

enum class OdbcNullability { NoNulls, Nullable, Unknown };

// One column of a result set, as SQLDescribeCol reports it.
struct OdbcColumnDescription {
    std::string name;
    OdbcSqlType sqlType = OdbcSqlType::Unknown; // may hold a code of the driver's own, outside the enumerators
    std::uint64_t size = 0;
    int decimals = 0;
    OdbcNullability nullability = OdbcNullability::Unknown;
};

// A date and time to the second; fractions of a second are dropped on reading and sent as zero.
struct OdbcTimestamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const OdbcTimestamp&) const = default;
};

// The date-time as a parameter's text gives it to the driver: "yyyy-mm-dd hh:mm:ss".
std::string TimestampText(const OdbcTimestamp& stamp);

// What a NULL parameter stands for, so that a typed server accepts it in any column.
enum class OdbcParameterKind { Integer, Double, Text, Boolean, Timestamp };

// Bits of the string-functions mask (SQLGetInfo SQL_STRING_FUNCTIONS) that the dialect detection reads.
enum class OdbcStringFunction : std::uint32_t {
    Length = 0x00000010,
    BitLength = 0x00080000,
    CharLength = 0x00100000,
    OctetLength = 0x00400000,
    Position = 0x00800000,
};

inline bool HasStringFunction(std::uint32_t mask, OdbcStringFunction function) {
    return (mask & static_cast<std::uint32_t>(function)) != 0;
}

// ODBC functions whose support a caller asks about (SQLGetFunctions).
enum class OdbcFunction : int { Columns = 40, Tables = 54 };

// The answer of a fetch: a row is there, the result is exhausted, or the driver failed.
enum class OdbcFetch { Row, NoMoreRows, Failed };

// The buffer a bound result column is fetched into.
enum class OdbcBufferType { Integer, Double, Timestamp, Text };
