#pragma once

#include "base/DateTime.h"
#include "base/ExtObArray.h"
#include "base/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The columns of a text import: which field of a line feeds which column of the new table, the column's kind
// and name, and the conversion of a field's text into the value that is bound for it. A multi-column gathers
// the texts of several fields into one memo column; the data table later splits it again by its members.

class CDBDatabase;
class CTxtImport;

// The kinds of an imported column.
enum TxtColumnKind : int {
    kTxtKindBoolean = 1,
    kTxtKindInteger = 4,
    kTxtKindDouble = 6,
    kTxtKindText = 8,
    kTxtKindMemo = 997, // a multi-column: the texts of its members
    kTxtKindDateTime = 998,
};

// The date subtypes of a date-time column.
enum TxtDateSubType : int {
    kTxtDateNone = 0,
    kTxtDateOnly = 1,
    kTxtDateAndTime = 4,
    kTxtTimeOnly = 9,
};

// One converted field, as it is bound to the INSERT statement.
struct STxtImportValue {
    enum class Kind { Null, Text, Integer, Double, Boolean, DateTime };
    Kind kind = Kind::Null;
    std::string text; // Text; for Integer and Double the number as written (thousands gone, comma a point)
    std::int64_t integer = 0;
    double real = 0.0;
    bool boolean = false;
    SDateTime dateTime;
};

class CTxtImportColumnArray;

class CTxtImportColumn : public CObject {
public:
    CTxtImportColumn(std::string name, int nFieldIndex, int nKind, int nDateSubType);
    ~CTxtImportColumn() override;

    const std::string& GetName() const { return m_strName; }
    // The field of a data line, from 0; -1 for a multi-column.
    int GetFieldIndex() const { return m_nFieldIndex; }
    int GetKind() const { return m_nKind; }
    int GetDateSubType() const { return m_nDateSubType; }
    bool IsSkipped() const { return m_bSkipped; }
    void SetSkipped(bool bSkipped) { m_bSkipped = bSkipped; }
    // The members of a multi-column in the order they were met; owned by the column.
    CTxtImportColumnArray& GetMembers() { return *m_pMembers; }
    const CTxtImportColumnArray& GetMembers() const { return *m_pMembers; }
    bool IsMultiColumn() const;

    // The store's type name of the column's kind; a kind outside the known ones is given the text type.
    std::string GetSQLType(const CDBDatabase& database) const;
    // The raw text of the column in the importer's current line: its field (empty when the line lacks it),
    // or for a multi-column its members' texts joined by the column separator, empty leading ones left out.
    bool ReadValue(CTxtImport& importer, std::string& out) const;
    // The value of a raw text; false when the text cannot be converted to the column's kind.
    bool ToSQLValue(std::string_view raw, const CTxtImport& importer, STxtImportValue& out) const;
    // The same value as SQLLiteralOf writes it; false as above.
    bool ToSQLLiteral(std::string_view raw, const CTxtImport& importer, std::string& out) const;
    // True for a valid SQL identifier; otherwise reported (log, and a box unless quiet).
    bool CheckName() const;

private:
    std::string m_strName;
    int m_nFieldIndex;
    int m_nKind;
    int m_nDateSubType;
    bool m_bSkipped = false;
    CTxtImportColumnArray* m_pMembers;
};

// The columns in the order they were added; deletes them when emptied or destroyed. The importer's list knows
// the importer; a member list has none.
class CTxtImportColumnArray : public CExtObArray {
public:
    explicit CTxtImportColumnArray(CTxtImport* pOwner = nullptr) : m_pOwner(pOwner) {}
    ~CTxtImportColumnArray() override;

    CTxtImportColumn* GetColumn(int nIndex) const { return static_cast<CTxtImportColumn*>(GetAt(nIndex)); }
    CTxtImport* GetOwner() const { return m_pOwner; }
    // Deletes every column.
    void Clear();

    // The name when no column has it (without regard to case); else "base_n" with the first free n, where a
    // name ending in '_' and digits counts on from its number.
    std::string MakeUniqueName(const std::string& strName) const;
    int CountImported() const;
    bool CheckColumnNames() const;
    bool CheckUniqueNames() const;
    // The names of the columns not skipped, each quoted by the quote, joined by ", ".
    std::string GetColumnList(const CDBDatabase& database) const;
    // The values of one data line (the importer's current line) for the columns not skipped; false for an
    // empty line, or after logging the first value that cannot be converted.
    bool BuildValues(std::string_view line, std::vector<STxtImportValue>& values) const;

private:
    CTxtImport* m_pOwner;
    mutable std::string m_strRaw; // the raw text of the value being built, kept from line to line
};

// A copy of the column's name.
std::string GetColumnName(const CTxtImportColumn& column);
// The first column of the list named so without regard to case, or null.
CTxtImportColumn* FindColumnByName(const CTxtImportColumnArray& columns, std::string_view name);
// The value written as an SQL literal, dates in the importer's date format and order.
std::string SQLLiteralOf(const STxtImportValue& value, const CTxtImport& importer);
