/*
 * Converts the fields of a text line into typed values and those into SQL literals, and keeps the
 * column names of a list apart. BuildValues points the importer's tokenizer at the line; then each
 * column that is not skipped fetches its raw text with ReadValue and converts it with ToSQLValue.
 * A value that cannot be converted rejects the whole line. The tokenizer and the raw text buffer
 * are shared by all columns of a list, so one list handles one line at a time.
 */
#include "import/text/TxtImportColumn.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "import/text/TxtImport.h"
#include "persist/SQLIdentifier.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

bool IsAsciiDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// An optional sign, at least one digit, at most one decimal point, an optional exponent; sets bFraction
// when a point or an exponent makes it no whole number.
bool IsDecimalNumber(std::string_view text, bool& bFraction) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    int nDigits = 0;
    bool bPoint = false;
    // Digits on both sides of the point go into one count, so "5." and ".5" pass while "." does
    // not.
    for (; at < text.size(); ++at) {
        if (IsAsciiDigit(text[at]))
            ++nDigits;
        else if (text[at] == '.' && !bPoint)
            bPoint = true;
        else
            break;
    }
    if (nDigits == 0)
        return false;
    bFraction = bPoint;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        bFraction = true;
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t digitsFrom = at;
        while (at < text.size() && IsAsciiDigit(text[at]))
            ++at;
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (at == digitsFrom)
            return false;
    }
    return at == text.size();
}

bool ToNumber(std::string_view raw, const std::string& thousands, bool bInteger, STxtImportValue& out) {
    std::string number(TrimChars(raw, kWhiteSpace));
    if (number.empty()) {
        out.kind = STxtImportValue::Kind::Null;
        return true;
    }
    // Thousands separators go before commas turn into points. With '.' as separator "1.234,5"
    // becomes "1234.5"; in the other order the new decimal point would be removed too, leaving
    // "12345".
    if (!thousands.empty())
        ReplaceAll(number, thousands, "");
    for (char& ch : number)
        if (ch == ',')
            ch = '.';
    bool bFraction = false;
    // Checked before the conversion because from_chars for doubles also accepts words such as
    // "inf" and "nan".
    if (!IsDecimalNumber(number, bFraction))
        return false;
    // from_chars takes no leading '+'.
    const std::size_t from = number[0] == '+' ? 1 : 0;
    const char* first = number.data() + from;
    const char* last = number.data() + number.size();
    // A fraction in an integer column, or a whole number too large for 64 bits, falls through to
    // the double below instead of failing: "2.5" is kept as 2.5.
    if (bInteger && !bFraction) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) {
            out.kind = STxtImportValue::Kind::Integer;
            out.integer = value;
            out.text = std::move(number);
            return true;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number beyond the range of a double, such as "1e999", ends here as a failed conversion.
    if (error != std::errc() || end != last)
        return false;
    out.kind = STxtImportValue::Kind::Double;
    out.real = value;
    out.text = std::move(number);
    return true;
}

// The date part is read day first whatever the order flags say: they shape only the literal.
bool ToDateTime(std::string_view raw, int nDateSubType, SDateTime& out) {
    const std::string_view text = TrimChars(raw, kWhiteSpace);
    SDate date;
    STime time;
    if (nDateSubType == kTxtTimeOnly) {
        if (!ParseTime(text, time))
            return false;
    } else {
        std::string_view datePart = text;
        std::string_view timePart;
        if (nDateSubType == kTxtDateAndTime) {
            // The search starts at position 6 to pass over blanks inside the date. In "1. 5. 2020
            // 10:30" the blanks at 2 and 5 are ignored and the one at 10 parts date and time.
            // Without such a blank the whole text is the date.
            const std::size_t blank = text.size() > 6 ? text.find(' ', 6) : std::string_view::npos;
            if (blank != std::string_view::npos) {
                datePart = text.substr(0, blank);
                timePart = TrimChars(text.substr(blank + 1), kWhiteSpace);
            }
        }
        if (!ParseDate(datePart, date) || (!timePart.empty() && !ParseTime(timePart, time)))
            return false;
    }
    out.Set(date.year, date.month, date.day, time.hour, time.minute, time.second);
    return true;
}

// A single word of letters, or an optional sign and digits (non-zero is true). Of the words, true/yes and
// false/no are known; any other text cannot be converted.
bool ToBoolean(std::string_view raw, STxtImportValue& out) {
    const std::string_view word = TrimChars(raw, kWhiteSpace);
    if (word.empty()) {
        out.kind = STxtImportValue::Kind::Null;
        return true;
    }
    const std::size_t digitsFrom = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    if (digitsFrom < word.size() && IsDigitsOnly(word.substr(digitsFrom))) {
        out.kind = STxtImportValue::Kind::Boolean;
        // After the sign and digit test, any character besides a sign or 0 is a non-zero digit:
        // "-0" and "00" are false, "10" is true.
        out.boolean = word.find_first_not_of("+-0") != std::string_view::npos;
        return true;
    }
    static constexpr struct {
        const char* word;
        bool value;
    } kWords[] = {{"true", true}, {"yes", true}, {"false", false}, {"no", false}};
    for (const auto& known : kWords)
        if (CompareNoCase(word, known.word) == 0) {
            out.kind = STxtImportValue::Kind::Boolean;
            out.boolean = known.value;
            return true;
        }
    return false;
}

// Doubles each single quote so that it does not end the literal: O'Brien becomes 'O''Brien'.
std::string QuotedText(std::string_view text) {
    std::string literal = "'";
    for (char ch : text) {
        literal += ch;
        if (ch == '\'')
            literal += '\'';
    }
    return literal + "'";
}

} // namespace

// The member list is allocated for ordinary columns too, so the other methods use it without a
// null test. The column owns it and deletes it in its destructor.
CTxtImportColumn::CTxtImportColumn(std::string name, int nFieldIndex, int nKind, int nDateSubType)
    : m_strName(std::move(name)), m_nFieldIndex(nFieldIndex), m_nKind(nKind), m_nDateSubType(nDateSubType),
      m_pMembers(new CTxtImportColumnArray()) {}

CTxtImportColumn::~CTxtImportColumn() {
    delete m_pMembers;
}

bool CTxtImportColumn::IsMultiColumn() const {
    return m_pMembers->GetSize() > 0;
}

bool CTxtImportColumn::ReadValue(CTxtImport& importer, std::string& out) const {
    out.clear();
    if (!IsMultiColumn()) {
        // The answer of GetField is not needed: on a line too short for this field the text stays
        // empty, and ToSQLValue makes that NULL.
        importer.GetField(m_nFieldIndex, out);
        return true;
    }
    std::string member;
    for (int i = 0; i < m_pMembers->GetSize(); ++i) {
        m_pMembers->GetColumn(i)->ReadValue(importer, member);
        // The separator is added only once there is text before it. Members "a", "" and "c" give
        // "a;;c" with ';', but empty members at the front leave no trace: "" and "b" give "b".
        if (!out.empty())
            out += importer.GetColumnSeparator();
        out += member;
    }
    return true;
}

bool CTxtImportColumn::ToSQLValue(std::string_view raw, const CTxtImport& importer, STxtImportValue& out) const {
    // The value object is reused from line to line and may still hold older contents, so the kind
    // alone says which of its fields counts.
    out.kind = STxtImportValue::Kind::Null;
    if (raw.empty())
        return true;
    switch (m_nKind) {
    case kTxtKindInteger:
    case kTxtKindDouble:
        return ToNumber(raw, importer.GetThousandsSeparator(), m_nKind == kTxtKindInteger, out);
    case kTxtKindDateTime:
        if (!ToDateTime(raw, m_nDateSubType, out.dateTime))
            return false;
        out.kind = STxtImportValue::Kind::DateTime;
        return true;
    case kTxtKindBoolean:
        return ToBoolean(raw, out);
    // Text and memo are taken untrimmed, so a field of blanks stays text here, whereas a number or
    // boolean column turns it into NULL.
    default:
        out.kind = STxtImportValue::Kind::Text;
        out.text.assign(raw);
        return true;
    }
}

bool CTxtImportColumn::ToSQLLiteral(std::string_view raw, const CTxtImport& importer, std::string& out) const {
    STxtImportValue value;
    if (!ToSQLValue(raw, importer, value))
        return false;
    out = SQLLiteralOf(value, importer);
    return true;
}

bool CTxtImportColumn::CheckName() const {
    if (IsValidSQLIdentifier(m_strName))
        return true;
    ReportErrorMessage("Name of the column '" + m_strName +
                       "' doesn't obey SQL naming rules (only 'a'..'z', digits or '_' allowed) or is a SQL reserverd "
                       "keyword!");
    return false;
}

CTxtImportColumnArray::~CTxtImportColumnArray() = default;

void CTxtImportColumnArray::Clear() {
    DeleteAll();
}

std::string CTxtImportColumnArray::MakeUniqueName(const std::string& strName) const {
    if (FindColumnByName(*this, strName) == nullptr)
        return strName;
    std::string base = strName;
    long long nCount = 1;
    const std::size_t underscore = strName.rfind('_');
    // A number at the end is counted on: if "Price_2" is taken, "Price_3" is tried next, while a
    // taken "Price" leads to "Price_1". The part before the underscore must not be empty, so "_25"
    // leads to "_25_1".
    if (strName.size() > 2 && underscore != std::string::npos && underscore > 0 && underscore + 1 < strName.size() &&
        IsDigitsOnly(std::string_view(strName).substr(underscore + 1))) {
        base = strName.substr(0, underscore);
        // A run of digits too long for a number counts from 1 on the whole name instead.
        const std::string digits = strName.substr(underscore + 1);
        long long nNumber = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), nNumber);
        if (error == std::errc() && end == digits.data() + digits.size() && nNumber < 1000000000)
            nCount = nNumber + 1;
        else
            base = strName;
    }
    for (;; ++nCount) {
        std::string candidate = base + "_" + std::to_string(nCount);
        if (FindColumnByName(*this, candidate) == nullptr)
            return candidate;
    }
}

int CTxtImportColumnArray::CountImported() const {
    int nCount = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (!GetColumn(i)->IsSkipped())
            ++nCount;
    return nCount;
}

bool CTxtImportColumnArray::CheckColumnNames() const {
    for (int i = 0; i < GetSize(); ++i)
        if (!GetColumn(i)->IsSkipped() && !GetColumn(i)->CheckName())
            return false;
    return true;
}

// Skipped columns are compared too, unlike in CheckColumnNames. Letter case does not tell names
// apart, so "Price" and "PRICE" collide.
bool CTxtImportColumnArray::CheckUniqueNames() const {
    for (int i = 0; i < GetSize(); ++i)
        for (int j = i + 1; j < GetSize(); ++j)
            if (CompareNoCase(GetColumn(i)->GetName(), GetColumn(j)->GetName()) == 0)
                return false;
    return true;
}

// False means either an empty line or a value that failed; only the second is logged. After a
// false the values are a mix of this line and earlier ones and must not be used.
bool CTxtImportColumnArray::BuildValues(std::string_view line, std::vector<STxtImportValue>& values) const {
    if (line.empty() || m_pOwner == nullptr)
        return false;
    CTxtImport& importer = *m_pOwner;
    importer.SetLine(line);
    // The values and the raw text keep their storage from line to line.
    std::string& raw = m_strRaw;
    std::size_t nValues = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const CTxtImportColumn& column = *GetColumn(i);
        if (column.IsSkipped())
            continue;
        column.ReadValue(importer, raw);
        if (values.size() <= nValues)
            values.emplace_back();
        // Places are counted without the skipped columns, so value k belongs to the k-th imported
        // column.
        if (!column.ToSQLValue(raw, importer, values[nValues++])) {
            WriteAppLog("Error parsing value " + raw + " in column '" + column.GetName() + "'!");
            return false;
        }
    }
    values.resize(nValues);
    return true;
}

std::string GetColumnName(const CTxtImportColumn& column) {
    return column.GetName();
}

CTxtImportColumn* FindColumnByName(const CTxtImportColumnArray& columns, std::string_view name) {
    for (int i = 0; i < columns.GetSize(); ++i)
        if (CompareNoCase(columns.GetColumn(i)->GetName(), name) == 0)
            return columns.GetColumn(i);
    return nullptr;
}

std::string SQLLiteralOf(const STxtImportValue& value, const CTxtImport& importer) {
    switch (value.kind) {
    case STxtImportValue::Kind::Text:
        return QuotedText(value.text);
    case STxtImportValue::Kind::Integer:
    case STxtImportValue::Kind::Double:
        // Numbers are written from the text ToNumber cleaned, not from the converted double, so no
        // digit is lost to rounding and the decimal sign is a point.
        return value.text;
    case STxtImportValue::Kind::Boolean:
        return value.boolean ? "1" : "0";
    case STxtImportValue::Kind::DateTime:
        return importer.FormatDateLiteral(value.dateTime);
    case STxtImportValue::Kind::Null:
        break;
    }
    return "NULL";
}
