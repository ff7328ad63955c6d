#pragma once

#include "base/DateTime.h"
#include "platform/odbc/OdbcTypes.h"

#include <cstdint>
#include <string>

class OdbcStatement;

// One value of a result row as it came from the driver, tagged with its type: the form in which a loaded field
// or a single value reaches the column descriptors, which convert it into their members.

// The types in their fixed numbering; the conversion messages of the log name a value's type by its number.
enum class DBVariantType : int {
    Null = 0,
    Bool = 1,
    UChar = 2,
    Short = 3,
    Long = 4,
    Single = 5,
    Double = 6,
    Date = 7,
    String = 8,
    Binary = 9,
    AString = 10, // an 8-bit text: UTF-8 here
    WString = 11, // a text of a wide column; it arrives converted to UTF-8 as well
};

struct CDBVariant {
    DBVariantType type = DBVariantType::Null;
    bool boolValue = false;
    std::int64_t longValue = 0; // Bool, UChar, Short and Long
    double doubleValue = 0.0;   // Single and Double
    SDateTime dateValue;        // Date
    std::string textValue;      // String, AString and WString

    int TypeNumber() const { return static_cast<int>(type); }
};

// How one column of a result is fetched for a column kind: the buffer the driver fills and the type the value is
// tagged with. A column described as text is read in the kind's own type when the kind is a number or a date:
// SQLite describes its TEXT columns and untyped expressions (MAX(...), a constant) as text, and its driver
// converts the stored numbers and ISO date-times on request. Binary data is not fetched.
struct DBVariantFetch {
    bool fetched;
    OdbcBufferType buffer;
    DBVariantType type;
};

DBVariantFetch PlanDBVariantFetch(OdbcSqlType describedType, int nKind);

// Reads one column of the statement's current row (columns count from 1) as PlanDBVariantFetch says. False, with
// the driver's text in the statement's lastError(), when the driver cannot give the value.
bool ReadDBVariant(OdbcStatement& statement, int nColumn, OdbcSqlType describedType, int nKind, CDBVariant& value);

// The same from a column bound with the plan's buffer type; the value's text storage is reused, so that a long
// walk over a result allocates nothing per field.
bool ReadBoundDBVariant(OdbcStatement& statement, int nColumn, const DBVariantFetch& fetch, CDBVariant& value);
