#pragma once

#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcDiagnostics.h"
#include "platform/odbc/OdbcParameterSink.h"
#include "platform/odbc/OdbcTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One statement on a connection: direct or prepared execution with bound parameters, the catalog calls, and
// a forward-only walk over the result reading each column as an integer, a double, a text or a date-time.
// Parameters are kept by value, so a caller's temporaries may go away after binding; the driver keeps them bound
// from one execution to the next, so rebinding the same parameters before each run costs it nothing. No call
// throws; a failing one answers false (or OdbcFetch::Failed) and leaves the driver's text in lastError().
class OdbcStatement : public OdbcParameterSink {
public:
    // Texts are read from the driver in chunks of this many bytes; longer values take several.
    static constexpr std::size_t kTextChunkBytes = 4096;

    explicit OdbcStatement(OdbcConnection& connection);
    ~OdbcStatement() override;
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // False when no statement could be allocated (the connection is closed, or the driver refused).
    bool isValid() const { return m_handle != nullptr; }

    // Seconds a statement may run before the driver cancels it; 0 waits without end.
    bool setQueryTimeout(int seconds);

    bool executeDirect(std::string_view sql);

    // A data-changing statement that begins with WITH (WITH ... INSERT, UPDATE or DELETE) is refused on the SQLite
    // driver before it runs: the driver takes it for a query, so in its step mode it would change nothing, and
    // without it count no changed row, answering success either way. Such a statement begins with its INSERT,
    // UPDATE or DELETE and puts the WITH into its SELECT or a sub-select.
    //
    // Prepared execution: prepare drops the parameters of the previous statement. Parameter indexes
    // start at 1 (a bind answers false for an index out of range); texts are UTF-8; a Boolean goes as the
    // integer 1 or 0. execute() fails when a parameter below the highest bound one has no value.
    bool prepare(std::string_view sql);
    bool bindInteger(int index, std::int64_t value) override;
    bool bindDouble(int index, double value) override;
    bool bindText(int index, std::string_view value) override;
    bool bindBoolean(int index, bool value) override;
    bool bindTimestamp(int index, const OdbcTimestamp& value) override;
    bool bindNull(int index, OdbcParameterKind kind) override;
    bool execute();

    // Rows changed by the last INSERT, UPDATE or DELETE; -1 when the driver cannot tell.
    std::int64_t affectedRowCount() const { return m_affectedRowCount; }

    // The catalog as a result set (the standard columns of SQLTables and SQLColumns; see OdbcCatalog.h).
    // An absent argument matches everything; a given name matches exactly that name ('_' and '%' are no
    // wildcards here). The table types are a comma-separated list such as "'TABLE', 'VIEW'".
    bool tables(std::optional<std::string_view> catalog, std::optional<std::string_view> schema,
                std::optional<std::string_view> table, std::optional<std::string_view> tableTypes);
    bool columns(std::optional<std::string_view> catalog, std::optional<std::string_view> schema,
                 std::optional<std::string_view> table, std::optional<std::string_view> column);

    bool describeResult(std::vector<OdbcColumnDescription>& columns);
    // The type of each result column as its descriptor's verbose type (every date-time type is DateTime): all that
    // reading the columns needs, answered from the result alone. The full description costs the PostgreSQL driver a
    // query of the catalog for every table of a result that it has not described on the connection before.
    bool describeResultTypes(std::vector<OdbcSqlType>& types);
    OdbcFetch fetch();
    // Column numbers start at 1. An SQL NULL leaves the value empty; each column is read once per row.
    bool getLong(int column, std::optional<std::int64_t>& value);
    bool getDouble(int column, std::optional<double>& value);
    bool getText(int column, std::optional<std::string>& value);
    bool getTimestamp(int column, std::optional<OdbcTimestamp>& value);
    // Ends reading the current result, so the statement can run again. A result not read to its end takes the
    // statement's handle with it (see renewHandle).
    bool closeCursor();

    // Bound result columns, for long walks over a result: bound once after execution, before the first
    // fetch, each fetch then writes the row's value into the column's buffer, with no call per field.
    // Executing again unbinds them. A column is either bound or read with the get* calls.
    bool bindColumn(int column, OdbcBufferType type);
    // The current row's value of a bound column; a NULL reads as zeros or as an empty text.
    bool isBoundNull(int column) const;
    std::int64_t boundInteger(int column) const;
    double boundDouble(int column) const;
    OdbcTimestamp boundTimestamp(int column) const;
    // Replaces the value's content (its storage is reused); a text longer than the buffer is read in full
    // with one more call. False when that call fails.
    bool boundText(int column, std::string& value);

    const OdbcDiagnostics& lastError() const { return m_lastError; }

private:
    // Every field has an initializer, so a bind names only the fields it sets.
    struct Parameter {
        bool bound = false;
        bool isNull = false;
        OdbcParameterKind kind = OdbcParameterKind::Integer;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text{}; // also a date-time, as its ISO text
    };

    // A new statement handle of the session; false, with the driver's text in lastError(), when none was made.
    bool allocateHandle(OdbcConnection::Session& session);
    // The statement handle when it may be used, else null with the reason in lastError().
    void* usableHandle();
    // The usable handle and the number of its result's columns; null with the reason in lastError().
    void* resultHandle(int& count);
    // Keeps the parameter as bound at the index; false (with lastError() set) when the index is out of range.
    bool storeParameter(int index, Parameter parameter);
    bool succeeded(int returnCode, const char* what);
    // SQLGetData of a fixed-size C type.
    bool getFixed(int column, int cType, void* buffer, bool& isNull, const char* what);
    bool finishExecution(int returnCode, const char* what);
    // False, with the reason in lastError(), for a prepared data-changing statement that the driver would run
    // as a query (see prepare).
    bool checkRunsWhole(std::string_view sql);
    // The driver's escape character of catalog search patterns; empty when it has none.
    std::string searchPatternEscape();
    // SQLTables or SQLColumns; the last argument is the table types or the column name.
    enum class CatalogQuery { Tables, Columns };
    bool queryCatalog(CatalogQuery query, std::optional<std::string_view> catalog,
                      std::optional<std::string_view> schema, std::optional<std::string_view> table,
                      std::optional<std::string_view> last);
    // Appends the column's whole text with SQLGetData; isNull tells an SQL NULL.
    bool appendText(int column, std::string& text, bool& isNull);
    // Closes the open result and unbinds its columns before the statement runs again.
    bool resetCursor();
    // The SQLite driver, reading row by row, keeps a result that was not read to its end, and with it its
    // connection's snapshot of the database, until the statement is freed: closing the cursor is not enough, so
    // the connection would miss other connections' later writes, and a prepared statement run again would go on
    // from the row where it stopped. Such a result is ended by freeing the handle for a new one, which gets the
    // old one's query timeout and prepared text. False, with no handle left, when the new one cannot be made.
    bool renewHandle();
    // After an execution: whether it opened a result, whose rows are then still to read.
    void noteResult();
    // Releases the bound columns' buffers after telling the driver to stop writing into them.
    void unbindColumns();
    // Tells the driver to forget the bound parameters, before their buffers change or the statement does.
    void releaseParameters();
    struct ParameterBinding;
    struct BoundColumn;
    const BoundColumn& boundAt(int column) const;

    std::weak_ptr<OdbcConnection::Session> m_session;
    bool m_takesWithForQuery = false;
    void* m_handle = nullptr;
    std::optional<int> m_queryTimeoutSeconds;
    std::optional<std::string> m_preparedSql;
    bool m_hasUnreadRows = false;
    std::vector<Parameter> m_parameters;
    // Indexed by parameter number - 1; what the driver was last given (see execute).
    std::vector<ParameterBinding> m_parameterBindings;
    // Indexed by column number - 1; the buffers stay at their addresses while bound.
    std::vector<std::unique_ptr<BoundColumn>> m_boundColumns;
    std::int64_t m_affectedRowCount = -1;
    OdbcDiagnostics m_lastError;
};
