/*
 * Copies the current row of a catalog result into a plain struct, driven by tables that pair a
 * column number with a member pointer. Each fetch function advances the statement first and then
 * walks its table, reading through ReadText or ReadNumber. A new field needs a struct member and a
 * table entry, not new code.
 */
#include "platform/odbc/OdbcCatalog.h"

#include "platform/odbc/OdbcStatement.h"

#include <optional>

namespace {

// The catalog results keep the same column order on every driver; a row is one table of these.
struct TextField {
    int column;
    std::string OdbcTableRow::*member;
};

// Entries stay in ascending column order, since ODBC lets a driver refuse SQLGetData calls that go
// backwards in a row.
constexpr TextField kTableFields[] = {
    {1, &OdbcTableRow::catalog}, {2, &OdbcTableRow::schema},  {3, &OdbcTableRow::name},
    {4, &OdbcTableRow::type},    {5, &OdbcTableRow::remarks},
};

// SQLColumns: texts and numbers interleave, so each field says which it is.
struct ColumnField {
    int column;
    std::string OdbcColumnRow::*text;
    int OdbcColumnRow::*number;
};

// Exactly one of the two pointers is set in each entry; FetchColumnRow tests only the text one and
// uses the other unchecked.
constexpr ColumnField kColumnFields[] = {
    {1, &OdbcColumnRow::catalog, nullptr},       {2, &OdbcColumnRow::schema, nullptr},
    {3, &OdbcColumnRow::table, nullptr},         {4, &OdbcColumnRow::name, nullptr},
    {5, nullptr, &OdbcColumnRow::dataType},      {6, &OdbcColumnRow::typeName, nullptr},
    {7, nullptr, &OdbcColumnRow::columnSize},    {8, nullptr, &OdbcColumnRow::bufferLength},
    {9, nullptr, &OdbcColumnRow::decimalDigits}, {10, nullptr, &OdbcColumnRow::radix},
    {11, nullptr, &OdbcColumnRow::nullable},     {12, &OdbcColumnRow::remarks, nullptr},
};

bool ReadText(OdbcStatement& statement, int column, std::string& text) {
    std::optional<std::string> value;
    if (!statement.getText(column, value)) {
        return false;
    }
    // Assigned even for NULL, so a reused row keeps nothing from the row before.
    text = value.value_or(std::string());
    return true;
}

bool ReadNumber(OdbcStatement& statement, int column, int& number) {
    std::optional<std::int64_t> value;
    if (!statement.getLong(column, value)) {
        return false;
    }
    number = static_cast<int>(value.value_or(0));
    return true;
}

} // namespace

OdbcFetch FetchTableRow(OdbcStatement& statement, OdbcTableRow& row) {
    OdbcFetch fetched = statement.fetch();
    if (fetched != OdbcFetch::Row) {
        return fetched;
    }
    for (const TextField& field : kTableFields) {
        // A failure midway leaves the row mixed: if column 3 fails, catalog and schema are already
        // new while name, type and remarks are still old.
        if (!ReadText(statement, field.column, row.*field.member)) {
            return OdbcFetch::Failed;
        }
    }
    return OdbcFetch::Row;
}

OdbcFetch FetchColumnRow(OdbcStatement& statement, OdbcColumnRow& row) {
    OdbcFetch fetched = statement.fetch();
    if (fetched != OdbcFetch::Row) {
        return fetched;
    }
    for (const ColumnField& field : kColumnFields) {
        // Column 5 has no text pointer, so it goes through ReadNumber into dataType; column 6 goes
        // through ReadText into typeName.
        bool read = field.text != nullptr ? ReadText(statement, field.column, row.*field.text)
                                          : ReadNumber(statement, field.column, row.*field.number);
        if (!read) {
            return OdbcFetch::Failed;
        }
    }
    return OdbcFetch::Row;
}
