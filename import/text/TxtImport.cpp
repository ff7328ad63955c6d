/*
 * Loads the head of a delimited text file, derives a column list from it and cuts lines into
 * fields. ReadSample settles the separator, so it runs before PrepareColumns, which asks
 * PrepareTxtImportColumn for field 0, 1, 2 and so on until that answers false. Names and kinds
 * come from the metadata lines where these are present and from the sample otherwise. Fields that
 * may be quoted are cut by one tokenizer whose line, cursor and last field number live in the
 * object, so calls in rising field order go on where the last one stopped.
 */
#include "import/text/TxtImport.h"

#include "base/AppLog.h"
#include "base/ExtStdioFile.h"
#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "persist/DBMessageText.h"
#include "persist/DBParams.h"
#include "persist/SQLIdentifier.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr int kMetadataLines = 4;
// A table takes at most this many columns less one: the last place is the ID column's.
constexpr int kMaxColumns = 255;

// The meaning of the metadata lines by their place.
enum MetadataLine { kLineNames = 0, kLineTypes = 1, kLineSkip = 2, kLineMultiColumn = 3 };

struct STypeWord {
    const char* word;
    int kind;
    int dateSubType;
};

constexpr STypeWord kTypeWords[] = {
    {"varchar", kTxtKindText, kTxtDateNone},          {"string", kTxtKindText, kTxtDateNone},
    {"text", kTxtKindText, kTxtDateNone},             {"integer", kTxtKindInteger, kTxtDateNone},
    {"long", kTxtKindInteger, kTxtDateNone},          {"double", kTxtKindDouble, kTxtDateNone},
    {"float", kTxtKindDouble, kTxtDateNone},          {"decimal number", kTxtKindDouble, kTxtDateNone},
    {"boolean", kTxtKindBoolean, kTxtDateNone},       {"bool", kTxtKindBoolean, kTxtDateNone},
    {"date", kTxtKindDateTime, kTxtDateOnly},         {"time", kTxtKindDateTime, kTxtTimeOnly},
    {"date/time", kTxtKindDateTime, kTxtDateAndTime},
};

constexpr const char* kSkipMarkers[] = {"no", "0", "disabled", "skip"};

// Field k of a metadata line split plainly at every separator, quotes not considered; empty beyond the last.
std::string PlainField(std::string_view line, char cSeparator, int nIndex) {
    std::size_t from = 0;
    for (int k = 0; k < nIndex; ++k) {
        const std::size_t at = line.find(cSeparator, from);
        if (at == std::string_view::npos)
            return {};
        from = at + 1;
    }
    // For "a;b;c" and index 1 the loop leaves from at 2, and the result is "b". After the last
    // separator find gives npos, a count that substr cuts down to the rest of the line.
    return std::string(line.substr(from, line.find(cSeparator, from) - from));
}

// The lines of a file in order, until the count is reached (one line at least) or the file ends. A file that
// does not open and a read error are reported with the given texts, the path in place of their "%s"; a line
// that cannot be read is named first.
bool ReadHeadLines(const std::string& strPath, int nCount, CExtStringArray& lines, const char* pszNotFound,
                   const char* pszReadError) {
    lines.RemoveAll();
    CExtStdioFile file;
    if (!file.Open(strPath, CExtStdioFile::modeRead)) {
        WriteAppLog("TxtImport - '" + strPath + "' cannot be read: " + file.GetOpenFailure());
        ReportErrorMessage(FillMessage(pszNotFound, {strPath}));
        return false;
    }
    try {
        std::string line;
        while (file.ReadString(line)) {
            lines.Add(line);
            if (lines.GetSize() >= nCount)
                break;
        }
    } catch (const CFileException& error) {
        ReportErrorMessage(error.what());
        ReportErrorMessage(FillMessage(pszReadError, {strPath}));
        return false;
    }
    return true;
}

// Flags gathered over the values of one field.
struct SKindFlags {
    bool digit = false;
    bool letter = false;
    bool point = false;
    bool comma = false;
    bool colon = false;
    bool innerBlank = false;
    bool other = false;
    // Set by InferKind, not by ClassifyValue: TextToDouble accepted at least one value.
    bool number = false;
    std::size_t longest = 0;
};

void ClassifyValue(std::string_view value, char cThousands, SKindFlags& flags) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        // The order of the tests matters. The thousands separator comes before the point and the
        // comma, so with ',' as separator "1,234" sets digit and nothing else.
        if (ch >= '0' && ch <= '9') {
            flags.digit = true;
        } else if (cThousands != '\0' && ch == cThousands) {
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            // Stops the scan before a closing AM or PM, so that "10:30 PM" keeps its digit, colon
            // and blank flags and is not made text by a letter.
            if (i + 2 == value.size() && (TextEndsWithNoCase(value, "AM") || TextEndsWithNoCase(value, "PM")))
                break;
            flags.letter = true;
        } else if (ch == '.') {
            flags.point = true;
        } else if (ch == ',') {
            flags.comma = true;
        } else if (ch == ':') {
            flags.colon = true;
        } else if (ch == ' ') {
            flags.innerBlank = flags.innerBlank || i > 0;
        } else if ((ch == '-' && i == 0) || ch == '+') {
        } else {
            flags.other = true;
        }
    }
}

void KindOfFlags(const SKindFlags& flags, int& nKind, int& nDateSubType) {
    nDateSubType = kTxtDateNone;
    // Length decides between the whole kinds: "12345678" is still an integer, while one value of
    // nine characters makes the whole field text.
    const int nWholeKind = flags.longest <= 8 ? kTxtKindInteger : kTxtKindText;
    if (!flags.digit || flags.letter || flags.other) {
        nKind = kTxtKindText;
    } else if ((flags.point || flags.comma) && !flags.colon && !flags.innerBlank) {
        // A point alone is ambiguous. If some value converts to a number, the field holds doubles;
        // if none does, as with "12.05.2020", the points are taken as those of a date. Commas
        // without any number give text.
        if (flags.number) {
            nKind = kTxtKindDouble;
        } else if (flags.comma) {
            nKind = kTxtKindText;
        } else {
            nKind = kTxtKindDateTime;
            nDateSubType = kTxtDateOnly;
        }
    } else if (flags.point && !flags.comma) {
        nKind = kTxtKindDateTime;
        // Here a colon or an inner blank came with the points: "12.05.2020 10:30" has both and is
        // a date with time, "12. 5. 2020" has only blanks and is a date.
        nDateSubType = flags.colon ? kTxtDateAndTime : kTxtDateOnly;
    } else if (flags.comma) {
        nKind = nWholeKind;
    } else if (flags.colon) {
        nKind = kTxtKindDateTime;
        nDateSubType = kTxtTimeOnly;
    } else {
        nKind = nWholeKind;
    }
}

// Indexes count from 0 and names from 1, so index 0 gives "Field01". The width is a minimum: index
// 99 gives "Field100".
std::string DefaultColumnName(int nIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "Field%02d", nIndex + 1);
    return name;
}

} // namespace

// The column list gets this importer because its BuildValues reads lines through an owner and
// refuses to work without one. The global date order is copied once, so a later change to it does
// not reach this object.
CTxtImport::CTxtImport() : m_columns(this), m_bDateYearFirst(g_bDateYearFirst) {}

CTxtImport::~CTxtImport() = default;

void CTxtImport::SetColumnSeparator(char cSeparator) {
    m_cColumnSeparator = cSeparator;
    m_bSeparatorGiven = true;
}

void CTxtImport::SetRowLimit(int nRows) {
    m_bRowLimitOn = true;
    m_nRowLimit = nRows;
}

// Overwrites a destination and a table name set earlier, so names of the caller's own have to be
// set after this call. MakeValidSQLIdentifier may change the table name, but not the file name
// taken from the same text.
bool CTxtImport::MakeFileNames() {
    const std::string strFile = RemoveFileExtension(ExtractFileName(m_strSourcePath));
    m_strDestination = m_nMode == kModeNewFile
                           ? AddTrailingBackslash(ExtractFolder(m_strSourcePath)) + strFile + ".Data.mdb"
                           : std::string(kOpenDatabaseDestination);
    m_strTableName = strFile;
    return MakeValidSQLIdentifier(m_strTableName, true);
}

bool CTxtImport::ReadSample() {
    if (!ReadHeadLines(m_strSourcePath, m_nSampleSize, m_sample, "Could not find the file '%s' for reading a sample!",
                       "Error reading sample data from '%s'!"))
        return false;
    // An empty file is logged and still counts as read, since metadata alone can describe columns.
    // PrepareColumns answers false when both are empty.
    if (m_sample.GetSize() == 0)
        WriteAppLog("TxtImport - '" + m_strSourcePath + "' is empty: it has no line to import");
    if (m_bSeparatorGiven)
        return true;
    long nCommas = 0, nSemicolons = 0, nTabs = 0, nPipes = 0;
    for (int i = 0; i < m_sample.GetSize(); ++i)
        for (char ch : m_sample[i]) {
            nCommas += ch == ',';
            nSemicolons += ch == ';';
            nTabs += ch == '\t';
            nPipes += ch == '|';
        }
    // Each test wants a strict majority, so a tie goes down the chain: five commas and five
    // semicolons give ';', five tabs and five pipes give '|'. With none of the four in the sample
    // the result is ';'.
    if (nCommas > nSemicolons && nCommas > nTabs && nCommas > nPipes)
        m_cColumnSeparator = ',';
    else if (nTabs > nSemicolons && nTabs > nPipes)
        m_cColumnSeparator = '\t';
    else if (nPipes > nSemicolons)
        m_cColumnSeparator = '|';
    else
        m_cColumnSeparator = ';';
    return true;
}

bool CTxtImport::ReadMetadata() {
    return ReadHeadLines(m_strMetadataPath, kMetadataLines, m_metadata, "Could not find the file '%s' for reading metadata!",
                         "Error reading metadata from '%s'!");
}

bool CTxtImport::PrepareColumns() {
    m_columns.Clear();
    if (m_sample.GetSize() == 0 && m_metadata.GetSize() == 0)
        return false;
    // The fields past the limit would never reach the table, and each costs a scan of the lines up to it: a
    // wide file stops at the limit.
    for (int k = 0; PrepareTxtImportColumn(k); ++k) {
        if (m_columns.GetSize() < kMaxColumns)
            continue;
        // The 255th entry stays in the list but is marked skipped, which leaves 254 for the
        // import. Fields left out by a marker and further members of a multi-column add no entry
        // and so use up no place.
        m_columns.GetColumn(m_columns.GetUpperBound())->SetSkipped(true);
        ReportErrorMessage("TxtImport - '" + m_strSourcePath + "' too many columns. Data were truncated!");
        break;
    }
    // Reached as well when a column was refused with a reported error: the loop ends there, and
    // the columns built before it stay in the list.
    return true;
}

bool CTxtImport::PrepareTxtImportColumn(int nIndex) {
    const int nMetadata = m_metadata.GetSize();
    if (nMetadata > kLineSkip) {
        const std::string strMarker = PlainField(m_metadata[kLineSkip], m_cColumnSeparator, nIndex);
        // A marked field adds no column, yet the answer is true so that PrepareColumns goes on to
        // the next field. Beyond the end of the marker line the text is empty and matches no
        // marker.
        for (const char* marker : kSkipMarkers)
            if (CompareNoCase(strMarker, marker) == 0)
                return true;
    }

    std::string strName;
    if (m_bTitleLine && m_sample.GetSize() > 0)
        GetField(m_sample[0], nIndex, strName);
    // GetField empties the name before it looks, so a names line in the metadata replaces the
    // title even where its field is empty or absent.
    if (nMetadata > kLineNames)
        GetField(m_metadata[kLineNames], nIndex, strName);

    int nKind = 0;
    int nDateSubType = kTxtDateNone;
    if (nMetadata > kLineTypes) {
        const std::string strWord = PlainField(m_metadata[kLineTypes], m_cColumnSeparator, nIndex);
        for (const STypeWord& row : kTypeWords)
            if (CompareNoCase(strWord, row.word) == 0) {
                nKind = row.kind;
                nDateSubType = row.dateSubType;
                break;
            }
    }
    SNotNumbers notNumbers;
    // This is where the column list normally ends: no known type word, no value in the sample and
    // no name. A named field without values goes on as text, the kind InferKind gives when it saw
    // no digit.
    if (nKind == 0 && !InferKind(nIndex, nKind, nDateSubType, notNumbers) && strName.empty())
        return false;

    if (strName.empty())
        strName = DefaultColumnName(nIndex);
    const std::string strGivenName = strName;
    if (!MakeValidSQLIdentifier(strName, true))
        return false;
    // The pointer owns the column until a list takes it, so the error returns below free it. The
    // column keeps the field's number in the file, which differs from its place in the list once a
    // field was left out.
    auto pColumn =
        std::make_unique<CTxtImportColumn>(m_columns.MakeUniqueName(strName), nIndex, nKind, nDateSubType);
    // A script names the column as the table has it, so a name the import changed is said.
    if (pColumn->GetName() != strGivenName)
        WriteAppLog("TxtImport - column '" + strGivenName + "' is named '" + pColumn->GetName() + "' in the table");
    // A marker of a missing value such as "?" turns a column of numbers into text, whose statistics and
    // categories then mean nothing: the user is told which values did it.
    if (notNumbers.nCount > 0)
        WriteAppLog("TxtImport - column '" + pColumn->GetName() +
                    "' is imported as text: " + std::to_string(notNumbers.nCount) + " of its values in the first " +
                    std::to_string(m_sample.GetSize()) + " lines are not numbers, the first '" + notNumbers.strFirst +
                    "' on line " + std::to_string(notNumbers.nLine) + " (a missing value is an empty field)");

    const std::string strMulti =
        nMetadata > kLineMultiColumn ? PlainField(m_metadata[kLineMultiColumn], m_cColumnSeparator, nIndex) : "";
    if (strMulti.empty()) {
        m_columns.Add(pColumn.release());
        return true;
    }
    // Of the kinds a field can have at this point, only date-time is turned away.
    if (nKind != kTxtKindBoolean && nKind != kTxtKindInteger && nKind != kTxtKindDouble && nKind != kTxtKindText) {
        ReportErrorMessage("An unsupported data-type for a column '" + pColumn->GetName() +
                           "' to be a part of a multi-column");
        return false;
    }
    // Looked up by the name it gets in the table, so that every member of a multi-column whose text is no valid
    // name finds the one column made for it.
    std::string strMultiName = strMulti;
    if (!MakeValidSQLIdentifier(strMultiName, true)) {
        ReportErrorMessage("CTxtImport::PrepareTxtImportColumn -- multi-column '" + strMulti + "' has an invalid name");
        return false;
    }
    CTxtImportColumn* pMulti = FindColumnByName(m_columns, strMultiName);
    if (pMulti == nullptr) {
        // Index -1 says that the multi-column has no field of its own; ReadValue joins the texts
        // of its members instead. ToSQLValue passes a memo on as plain text.
        pMulti = new CTxtImportColumn(strMultiName, -1, kTxtKindMemo, kTxtDateNone);
        m_columns.Add(pMulti);
    } else if (pMulti->GetKind() != kTxtKindMemo) {
        ReportErrorMessage("Multi-column '" + strMulti + "' for '" + pColumn->GetName() + "' is not of type 'memo'");
        return false;
    }
    // The member goes into the multi-column's own list, so it becomes no column of the table, and
    // CheckNames does not look at its name.
    pMulti->GetMembers().Add(pColumn.release());
    return true;
}

bool CTxtImport::InferKind(int nIndex, int& nKind, int& nDateSubType, SNotNumbers& notNumbers) {
    // ClassifyValue can pass over a single character only. A longer separator is still removed
    // before TextToDouble, but its characters count in the flags.
    const char cThousands = m_strThousandsSeparator.size() == 1 ? m_strThousandsSeparator[0] : '\0';
    SKindFlags flags;
    // The same over the values that are numbers, and how many they are.
    SKindFlags numberFlags;
    int nNumbers = 0;
    notNumbers = SNotNumbers();
    bool bAnyValue = false;
    std::string field;
    for (int i = m_bTitleLine ? 1 : 0; i < m_sample.GetSize(); ++i) {
        GetField(m_sample[i], nIndex, field);
        const std::string_view value = TrimChars(field, kWhiteSpace);
        if (value.empty())
            continue;
        bAnyValue = true;
        flags.longest = std::max(flags.longest, value.size());
        ClassifyValue(value, cThousands, flags);
        std::string number(value);
        if (!m_strThousandsSeparator.empty())
            ReplaceAll(number, m_strThousandsSeparator, "");
        double dValue = 0.0;
        const bool bNumber = TextToDouble(number, dValue);
        flags.number = flags.number || bNumber;
        if (bNumber) {
            ++nNumbers;
            numberFlags.longest = std::max(numberFlags.longest, value.size());
            ClassifyValue(value, cThousands, numberFlags);
            numberFlags.number = true;
        } else if (notNumbers.nCount++ == 0) {
            notNumbers.strFirst = value;
            notNumbers.nLine = i + 1;
        }
    }
    KindOfFlags(flags, nKind, nDateSubType);
    int nNumberKind = kTxtKindText;
    int nNumberDateSubType = kTxtDateNone;
    KindOfFlags(numberFlags, nNumberKind, nNumberDateSubType);
    // The report stays only if the field became text, the numbers outnumber the rest, and by
    // themselves they would make an integer or double column. The values 1, 2, ?, 3 keep it, with
    // three numbers against one; 1 and ? are a tie and drop it.
    if (nKind != kTxtKindText || nNumbers <= notNumbers.nCount ||
        (nNumberKind != kTxtKindInteger && nNumberKind != kTxtKindDouble))
        notNumbers = SNotNumbers();
    return bAnyValue;
}

// Needs the finished column list, so it belongs after PrepareColumns. It only turns the ID column
// off and does not turn it on again.
void CTxtImport::AutoIDColumn() {
    if (FindColumnByName(m_columns, kIDColumnName) != nullptr)
        m_bAddIDColumn = false;
}

std::string CTxtImport::GetIDColumnName() const {
    return m_columns.MakeUniqueName(kIDColumnName);
}

bool CTxtImport::CheckNames() const {
    if (!IsValidSQLIdentifier(m_strTableName) || m_strTableName.find('.') != std::string::npos) {
        ReportErrorMessage("Name of the table '" + m_strTableName +
                           "' doesn't obey SQL naming rules (only 'a'..'z', digits or '_' allowed) or is a SQL "
                           "reserverd keyword!");
        return false;
    }
    if (m_columns.CountImported() == 0) {
        ReportErrorMessage("No columns to create!");
        return false;
    }
    if (!m_columns.CheckColumnNames()) {
        ReportErrorMessage("Column names violate SQL syntax!");
        return false;
    }
    if (!m_columns.CheckUniqueNames()) {
        ReportErrorMessage("Duplicite column names found!");
        return false;
    }
    return true;
}

void CTxtImport::SetLine(std::string_view line) {
    m_line = line;
    m_nCursor = 0;
    m_nLastField = -1;
    m_bLineEnded = false;
}

bool CTxtImport::GetField(std::string_view line, int nIndex, std::string& out) {
    // The same line is recognised by address and length, not by its text. A caller that refills
    // one buffer has to call SetLine itself, as BuildValues does.
    if (line.data() != m_line.data() || line.size() != m_line.size())
        SetLine(line);
    return GetField(nIndex, out);
}

bool CTxtImport::GetField(int nIndex, std::string& out) {
    // The cursor moves forward only, so a request for the same or an earlier field starts the line
    // again.
    if (nIndex <= m_nLastField)
        SetLine(m_line);
    out.clear();
    // The field before ended at the end of the line: there is nothing after it.
    if (nIndex < 0 || m_bLineEnded) {
        SetLine(m_line);
        return false;
    }
    // The cursor already stands behind the separator of the last field, hence the 1: after field
    // 1, field 4 needs two more separators.
    int nToPass = nIndex - m_nLastField - 1;
    std::size_t start = m_nCursor;
    std::size_t at = m_nCursor;
    bool bQuoted = false;
    bool bDoubled = false;
    for (; at < m_line.size(); ++at) {
        const char ch = m_line[at];
        if (ch == '"') {
            if (bQuoted && at + 1 < m_line.size() && m_line[at + 1] == '"') {
                ++at;
                bDoubled = true;
            } else {
                bQuoted = !bQuoted;
            }
        } else if (ch == m_cColumnSeparator && !bQuoted) {
            if (nToPass == 0)
                break;
            --nToPass;
            start = at + 1;
            // Each field is unquoted by what it holds itself, so its text never depends on the fields before it
            // or on the order in which they were asked for.
            bDoubled = false;
        }
    }
    // The line ended too early, so the field does not exist. A separator at the very end does open
    // one more field: "a;" has field 1, which is empty and found.
    if (nToPass > 0) {
        SetLine(m_line);
        return false;
    }
    std::string_view field = m_line.substr(start, at - start);
    // The length test keeps a lone quote from serving as both ends.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    out.assign(field);
    // Runs after the outer quotes are gone. Four quotes in a row become two and then one; in the
    // other order they would shrink to two and be stripped to nothing.
    if (bDoubled)
        ReplaceAll(out, "\"\"", "\"");
    m_nLastField = nIndex;
    m_bLineEnded = at >= m_line.size();
    m_nCursor = m_bLineEnded ? at : at + 1;
    return true;
}

// Works without the tokenizer's state, so a count in the middle of reading does not move the
// cursor. An empty line counts as one field, "a;b;" as three.
int CTxtImport::CountFields(std::string_view line) const {
    int nFields = 1;
    bool bQuoted = false;
    // A doubled quote inside quotes closes and opens them again, which leaves them open as the tokenizer does.
    for (char ch : line) {
        if (ch == '"')
            bQuoted = !bQuoted;
        else if (ch == m_cColumnSeparator && !bQuoted)
            ++nFields;
    }
    return nFields;
}

// Year first wins when both flags are set, and with neither the order is day, month, year. Nothing
// is padded: 5 March 2021, 08:07:09 gives '5-3-2021 8:7:9', with the year first '2021-3-5 8:7:9'.
std::string CTxtImport::FormatDateLiteral(const SDateTime& dateTime) const {
    int first = dateTime.day, second = dateTime.month, third = dateTime.year;
    if (m_bDateYearFirst) {
        first = dateTime.year;
        second = dateTime.month;
        third = dateTime.day;
    } else if (m_bDateMonthFirst) {
        first = dateTime.month;
        second = dateTime.day;
    }
    char literal[96];
    std::snprintf(literal, sizeof literal, "'%d-%d-%d %d:%d:%d'", first, second, third, dateTime.hour,
                  dateTime.minute, dateTime.second);
    return literal;
}
