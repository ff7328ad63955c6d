#pragma once

#include "base/StringArrays.h"
#include "import/text/TxtImportColumn.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDBDatabase;
class CExtStdioFile;

// The import of one delimited text file (a record per line, fields split by one separator character) into a
// new table of a database: a new database file made from the empty analysed-data template beside the text
// file, or the analysed-data database that is open. It reads a sample of the first lines and an optional
// metadata file, builds the column list from them, checks the names, creates the table and inserts one row
// per line through one prepared statement inside one transaction. A failed import leaves the database as it
// was: no half-made table, and no new file. A user break keeps the rows read until then, but a new file then
// keeps its part name and the import answers false, so a broken import never passes for a whole one; a break
// while the database opens ends the import before anything is written.
class CTxtImport {
public:
    enum Mode : int { kModeNewFile = 0, kModeOpenDatabase = 1 };

    static constexpr const char* kIDColumnName = "ID_OV";
    static constexpr const char* kOpenDatabaseDestination = "<currently opened database>";

    CTxtImport();
    ~CTxtImport();
    CTxtImport(const CTxtImport&) = delete;
    CTxtImport& operator=(const CTxtImport&) = delete;

    // The settings, set before ReadSample.
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    const std::string& GetSourcePath() const { return m_strSourcePath; }
    void SetSourcePath(std::string strPath) { m_strSourcePath = std::move(strPath); }
    const std::string& GetMetadataPath() const { return m_strMetadataPath; }
    void SetMetadataPath(std::string strPath) { m_strMetadataPath = std::move(strPath); }
    const std::string& GetDestination() const { return m_strDestination; }
    void SetDestination(std::string strDestination) { m_strDestination = std::move(strDestination); }
    int GetSampleSize() const { return m_nSampleSize; }
    void SetSampleSize(int nLines) { m_nSampleSize = nLines; }
    char GetColumnSeparator() const { return m_cColumnSeparator; }
    void SetColumnSeparator(char cSeparator);
    const std::string& GetThousandsSeparator() const { return m_strThousandsSeparator; }
    void SetThousandsSeparator(std::string strSeparator) { m_strThousandsSeparator = std::move(strSeparator); }
    bool HasTitleLine() const { return m_bTitleLine; }
    void SetTitleLine(bool bTitleLine) { m_bTitleLine = bTitleLine; }
    bool IsDateYearFirst() const { return m_bDateYearFirst; }
    void SetDateYearFirst(bool bYearFirst) { m_bDateYearFirst = bYearFirst; }
    bool IsDateMonthFirst() const { return m_bDateMonthFirst; }
    void SetDateMonthFirst(bool bMonthFirst) { m_bDateMonthFirst = bMonthFirst; }
    // Turns the row limit on with this many rows.
    void SetRowLimit(int nRows);
    bool IsRowLimitOn() const { return m_bRowLimitOn; }
    int GetRowLimit() const { return m_nRowLimit; }
    void SetRandomRows(bool bRandom) { m_bRandomRows = bRandom; }
    const std::string& GetTableName() const { return m_strTableName; }
    void SetTableName(std::string strName) { m_strTableName = std::move(strName); }
    bool IsAddIDColumn() const { return m_bAddIDColumn; }
    void SetAddIDColumn(bool bAdd) { m_bAddIDColumn = bAdd; }

    const CExtStringArray& GetSample() const { return m_sample; }
    const CExtStringArray& GetMetadata() const { return m_metadata; }
    const CTxtImportColumnArray& GetColumns() const { return m_columns; }
    CTxtImportColumnArray& GetColumns() { return m_columns; }
    // Data lines read by the insert pass (empty ones included), and rows inserted.
    long GetLinesRead() const { return m_nLinesRead; }
    long GetRowsInserted() const { return m_nRowsInserted; }
    // Whether the user broke the import off: while its database opened (nothing written), or in the insert pass
    // (the rows inserted until then are committed).
    bool IsUserBreak() const { return m_bUserBreak; }

    // The destination and the table name derived from the source path; whether that name is valid.
    bool MakeFileNames();
    // The first lines of the source file; unless a separator was given, the separator chosen from them.
    bool ReadSample();
    // At most 4 lines of the metadata file: names, type words, skip markers, multi-columns.
    bool ReadMetadata();
    // The column list from the metadata and the sample; false only when both are empty.
    bool PrepareColumns();
    // The column of field k; true when the next field is to be prepared, false when there are no more
    // columns or an error was reported.
    bool PrepareTxtImportColumn(int nIndex);
    // No ID column when the list has a column named ID_OV.
    void AutoIDColumn();
    // "ID_OV", made unique among the column names.
    std::string GetIDColumnName() const;
    // The table and column names, before anything is written; reported.
    bool CheckNames() const;

    bool ImportIntoNewFile();
    bool ImportIntoOpenDatabase();
    // Replaces, creates and fills the table on the open connection, all in one transaction.
    bool ImportIntoDatabase(CDBDatabase& database);

    // The line fields: SetLine points the tokenizer at a line, which must stay alive while it is read.
    void SetLine(std::string_view line);
    // Field nIndex (from 0) of the current line; false, with out empty, when the line has no such field.
    bool GetField(int nIndex, std::string& out);
    // The same on the given line, pointing the tokenizer at it first when it is another line.
    bool GetField(std::string_view line, int nIndex, std::string& out);

    // The number of fields of a line, separators inside quotes not counted.
    int CountFields(std::string_view line) const;

    // A date-time as the literal of the date format, in the order the flags give.
    std::string FormatDateLiteral(const SDateTime& dateTime) const;

private:
    // The values of a field that are not numbers: how many, the first of them and its line (from 1).
    struct SNotNumbers {
        int nCount = 0;
        std::string strFirst;
        int nLine = 0;
    };
    // The kind and date subtype of field k inferred from the data lines of the sample; false when no data
    // line has a value in that field. The values that are not numbers are counted only when they alone make
    // text of a field whose other values, more in number, are numbers of one kind.
    bool InferKind(int nIndex, int& nKind, int& nDateSubType, SNotNumbers& notNumbers);
    // The counts and the break of an import that begins.
    void ResetCounts();
    // Opens the database the rows go into; false when it failed (reported) or the user broke the import off while
    // it opened (a user break, reported).
    bool OpenDatabase(CDBDatabase& database);
    // Reports that the user broke the import off and where its rows are; false.
    bool ReportUserBreak(const std::string& strKeptIn) const;
    bool CreateTable(CDBDatabase& database);
    bool CreateKeyIndex(CDBDatabase& database);
    // Runs one statement that makes the table or its index; false, reported with the driver's text, on failure.
    bool ExecuteTableStatement(CDBDatabase& database, const std::string& strSQL);
    bool InsertRows(CDBDatabase& database, const std::string& strSourcePath);
    // The lines to insert when a random subset is asked for: one flag per non-empty data line; left empty when
    // every line is a candidate. False after a read error, reported.
    bool SelectRandomRows(CExtStdioFile& file, std::uint64_t nFileKB, std::vector<bool>& selection);

    int m_nMode = kModeNewFile;
    std::string m_strSourcePath;
    std::string m_strMetadataPath;
    std::string m_strDestination;
    CExtStringArray m_sample;
    int m_nSampleSize = 200;
    CExtStringArray m_metadata;
    CTxtImportColumnArray m_columns;
    bool m_bSeparatorGiven = false;
    char m_cColumnSeparator = '\t';
    std::string m_strThousandsSeparator;
    bool m_bTitleLine = true;
    bool m_bDateYearFirst;
    bool m_bDateMonthFirst = false;
    bool m_bRowLimitOn = false;
    int m_nRowLimit = 5000;
    bool m_bRandomRows = false;
    std::string m_strTableName;
    bool m_bAddIDColumn = true;
    long m_nLinesRead = 0;
    long m_nRowsInserted = 0;
    bool m_bUserBreak = false;

    // The tokenizer: the line, the cursor and the last field index returned.
    std::string_view m_line;
    std::size_t m_nCursor = 0;
    int m_nLastField = -1;
    bool m_bLineEnded = false; // the last field returned ended at the end of the line
};
