/*
 * Runs SQL on one ODBC statement handle, from binding parameters to reading rows. prepare or
 * executeDirect sets the text, the bind methods store values in m_parameters, and execute hands
 * their addresses to the driver and runs the statement; fetch then moves through the rows, which
 * are read by the get methods or from buffers set up with bindColumn. Before a new run resetCursor
 * clears the old result, and with rows unread it replaces the whole handle. The connection's
 * session is held weakly, so each public call that needs the driver first asks usableHandle
 * whether it still exists.
 */
#include "platform/odbc/OdbcStatement.h"

#include "platform/odbc/OdbcCalls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

// The largest parameter number ODBC can address.
constexpr int kMaxParameterIndex = 32767;

// The text buffer of a bound column: most texts of the system's tables are names and short notes, and a
// longer one costs one more call.
constexpr std::size_t kBoundTextBytes = 256;

// How each kind of parameter travels: its C buffer type and the SQL type the server is told.
struct ParameterType {
    // The key TypeOf searches by; the other fields are what execute passes to SQLBindParameter.
    OdbcParameterKind kind;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize; // for texts, the text's length is used instead
};

constexpr ParameterType kParameterTypes[] = {
    {OdbcParameterKind::Integer, SQL_C_SBIGINT, SQL_BIGINT, 19},
    {OdbcParameterKind::Double, SQL_C_DOUBLE, SQL_DOUBLE, 15},
    {OdbcParameterKind::Text, SQL_C_CHAR, SQL_VARCHAR, 0},
    // A Boolean is stored as a small integer on every store.
    {OdbcParameterKind::Boolean, SQL_C_SBIGINT, SQL_SMALLINT, 5},
    // A date-time goes as its ISO text: from a timestamp structure the SQLite driver would store
    // "2026-12-14 07:05:00.000", which no longer equals the literal '2026-12-14 07:05:00' of generated SQL.
    {OdbcParameterKind::Timestamp, SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 19},
};

// The result of the search is used unchecked, so each OdbcParameterKind needs a row in the table;
// a new kind has to be added there too.
const ParameterType& TypeOf(OdbcParameterKind kind) {
    return *std::find_if(std::begin(kParameterTypes), std::end(kParameterTypes),
                         [kind](const ParameterType& type) { return type.kind == kind; });
}

// The fraction of a second is dropped, as OdbcTimestamp takes whole seconds here.
OdbcTimestamp FromDriverTimestamp(const SQL_TIMESTAMP_STRUCT& stamp) {
    return {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
}

// Catalog names are search patterns to the driver, where '_' and '%' match any character: the columns of
// "p_x" would include those of "pax". Escaping them makes a name match only itself.
std::optional<std::string> ExactName(std::optional<std::string_view> name, std::string_view escape) {
    if (!name) {
        return std::nullopt;
    }
    std::string exact;
    for (char c : *name) {
        // With the escape "\" the name "p_x" goes out as "p\_x". The escape character itself is
        // escaped as well, and with no escape known the name stays as it is. An absent name stays
        // absent, which is not the same as an empty one.
        if (!escape.empty() && (c == '_' || c == '%' || escape.find(c) != std::string_view::npos)) {
            exact += escape;
        }
        exact += c;
    }
    return exact;
}

// The SQLite driver reads "'TABLE', 'VIEW'" as the table type alone: it takes no blanks after the commas.
std::optional<std::string> TypeList(std::optional<std::string_view> types) {
    if (!types) {
        return std::nullopt;
    }
    std::string list;
    std::size_t pos = 0;
    // For "'TABLE', 'VIEW'" the first item ends at the comma at 7 and the second runs from 8 to
    // 15, losing its leading blank, which gives "'TABLE','VIEW'". The loop includes pos == size so
    // that an empty item after a last comma is kept.
    while (pos <= types->size()) {
        std::size_t end = std::min(types->find(',', pos), types->size());
        std::string_view item = types->substr(pos, end - pos);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        while (!item.empty() && item.back() == ' ') {
            item.remove_suffix(1);
        }
        if (pos > 0) {
            list += ',';
        }
        list += item;
        pos = end + 1;
    }
    return list;
}

// A catalog argument: null matches everything.
SQLCHAR* CatalogText(const std::optional<std::string>& text) {
    return text ? InputText(*text) : nullptr;
}

SQLSMALLINT CatalogLength(const std::optional<std::string>& text) {
    return text ? static_cast<SQLSMALLINT>(text->size()) : 0;
}

// Whether the first word of the statement, after blanks and comments, is WITH.
bool BeginsWithWith(std::string_view sql) {
    std::size_t pos = 0;
    while (pos < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[pos]))) {
            ++pos;
        } else if (sql.substr(pos, 2) == "--") {
            // Stops on the line break, which the blank test takes in the next round. A comment
            // that never ends leads to the end of the text, and the word is then empty.
            pos = std::min(sql.find('\n', pos), sql.size());
        } else if (sql.substr(pos, 2) == "/*") {
            const std::size_t end = sql.find("*/", pos + 2);
            pos = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    // Five characters are enough: the fifth tells "WITH x" and "WITH(" from longer words such as
    // "WITHOUT".
    const std::string_view word = sql.substr(pos, 5);
    return word.size() >= 4 &&
           std::equal(word.begin(), word.begin() + 4, "WITH",
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }) &&
           (word.size() == 4 || !(std::isalnum(static_cast<unsigned char>(word[4])) || word[4] == '_'));
}

} // namespace

// The leading zeros keep the text at one width: 7:05 on 14 December 2026 gives "2026-12-14
// 07:05:00", 19 characters like the column size of the Timestamp kind.
std::string TimestampText(const OdbcTimestamp& stamp) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day,
                  stamp.hour, stamp.minute, stamp.second);
    return text.data();
}

// Does not throw on failure: the reason goes to m_lastError and the handle stays null, so later
// calls answer false through usableHandle.
OdbcStatement::OdbcStatement(OdbcConnection& connection) : m_session(connection.m_session) {
    if (connection.m_session == nullptr) {
        m_lastError = LayerError("The ODBC connection is not open");
        return;
    }
    m_takesWithForQuery = connection.m_session->takesWithForQuery;
    allocateHandle(*connection.m_session);
}

bool OdbcStatement::allocateHandle(OdbcConnection::Session& session) {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, session.handle, &handle);
    if (!SQL_SUCCEEDED(rc)) {
        // There is no statement handle to ask yet, so the driver's records are read from the
        // connection handle.
        m_lastError = ReadDiagnostics(SQL_HANDLE_DBC, session.handle, "SQLAllocHandle", rc);
        session.noteFailure(m_lastError);
        return false;
    }
    m_handle = handle;
    return true;
}

OdbcStatement::~OdbcStatement() {
    // When the connection has gone, disconnecting freed this statement with it.
    if (m_handle != nullptr && !m_session.expired()) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
}

void* OdbcStatement::usableHandle() {
    if (m_handle == nullptr) {
        // An error already noted, such as the one from the constructor, tells more than this
        // general text and is kept.
        if (m_lastError.empty()) {
            m_lastError = LayerError("The ODBC statement could not be allocated");
        }
        return nullptr;
    }
    if (m_session.expired()) {
        m_lastError = LayerError("The ODBC connection of the statement is closed");
        return nullptr;
    }
    return m_handle;
}

// "Success with info" counts as success, but SQL_NO_DATA does not, so callers for which it is a
// normal answer test it first. A success leaves m_lastError as it was; the text belongs to the
// last call that failed.
bool OdbcStatement::succeeded(int returnCode, const char* what) {
    if (SQL_SUCCEEDED(returnCode)) {
        return true;
    }
    m_lastError = ReadDiagnostics(SQL_HANDLE_STMT, m_handle, what, static_cast<SQLRETURN>(returnCode));
    if (const std::shared_ptr<OdbcConnection::Session> session = m_session.lock()) {
        session->noteFailure(m_lastError);
    }
    return false;
}

bool OdbcStatement::setQueryTimeout(int seconds) {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return false;
    }
    SQLULEN timeout = static_cast<SQLULEN>(std::max(seconds, 0));
    if (!succeeded(SQLSetStmtAttr(handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0),
                   "SQLSetStmtAttr(SQL_ATTR_QUERY_TIMEOUT)")) {
        return false;
    }
    // Remembered because the setting belongs to the handle: renewHandle applies it again to the
    // new one. A negative value is kept as given and becomes 0, no limit, each time it is applied.
    m_queryTimeoutSeconds = seconds;
    return true;
}

// An UPDATE or DELETE that matched no row answers SQL_NO_DATA; that is a success with no rows changed.
bool OdbcStatement::finishExecution(int returnCode, const char* what) {
    // -1 stands for a count that is not known, and it stays when the execution or SQLRowCount
    // fails.
    m_affectedRowCount = -1;
    if (returnCode != SQL_NO_DATA && !succeeded(returnCode, what)) {
        return false;
    }
    SQLLEN rows = -1;
    if (SQL_SUCCEEDED(SQLRowCount(m_handle, &rows))) {
        m_affectedRowCount = returnCode == SQL_NO_DATA ? 0 : static_cast<std::int64_t>(rows);
    }
    noteResult();
    return true;
}

// A result with columns counts as unread even when it has no rows; the mark goes when fetch meets
// the end or the handle is renewed. resetCursor and closeCursor decide by it.
void OdbcStatement::noteResult() {
    SQLSMALLINT columns = 0;
    m_hasUnreadRows = SQL_SUCCEEDED(SQLNumResultCols(m_handle, &columns)) && columns > 0;
}

bool OdbcStatement::executeDirect(std::string_view sql) {
    // Forgotten before resetCursor, which may renew the handle and would otherwise prepare the old
    // text again for nothing.
    m_preparedSql.reset();
    if (usableHandle() == nullptr || !resetCursor()) {
        return false;
    }
    m_parameters.clear();
    releaseParameters();
    // Goes through prepare because checkRunsWhole needs a prepared statement to count the columns
    // of the result before anything runs.
    if (m_takesWithForQuery && BeginsWithWith(sql)) {
        return prepare(sql) && execute();
    }
    return finishExecution(SQLExecDirect(m_handle, InputText(sql), static_cast<SQLINTEGER>(sql.size())),
                           "SQLExecDirect");
}

// Must follow a successful SQLPrepare. A WITH statement that yields columns is a query and passes;
// one without columns would change data, and is refused when the driver takes WITH for a query.
bool OdbcStatement::checkRunsWhole(std::string_view sql) {
    if (!m_takesWithForQuery || !BeginsWithWith(sql)) {
        return true;
    }
    SQLSMALLINT columns = 0;
    if (!succeeded(SQLNumResultCols(m_handle, &columns), "SQLNumResultCols")) {
        return false;
    }
    if (columns > 0) {
        return true;
    }
    m_lastError = LayerError("The SQLite driver runs a statement that begins with WITH as a query, so it would not "
                             "change data: begin it with its INSERT, UPDATE or DELETE and put the WITH into its "
                             "SELECT or a sub-select");
    return false;
}

bool OdbcStatement::prepare(std::string_view sql) {
    m_preparedSql.reset();
    if (usableHandle() == nullptr || !resetCursor()) {
        return false;
    }
    // Values bound before prepare are dropped, so the bind calls have to come after it.
    m_parameters.clear();
    releaseParameters();
    if (!succeeded(SQLPrepare(m_handle, InputText(sql), static_cast<SQLINTEGER>(sql.size())), "SQLPrepare") ||
        !checkRunsWhole(sql)) {
        return false;
    }
    // Set only once the preparation has succeeded, since renewHandle prepares this text again on a
    // new handle.
    m_preparedSql = std::string(sql);
    return true;
}

bool OdbcStatement::storeParameter(int index, Parameter parameter) {
    if (index < 1 || index > kMaxParameterIndex) {
        m_lastError = LayerError("Parameter index " + std::to_string(index) + " is out of range");
        return false;
    }
    // Parameters may be bound in any order: binding 3 first makes room for three, and 1 and 2 stay
    // unbound until they get a value. execute refuses to run while one is missing.
    if (static_cast<std::size_t>(index) > m_parameters.size()) {
        m_parameters.resize(static_cast<std::size_t>(index));
    }
    parameter.bound = true;
    // The value stays after an execution, so a next run needs new values only for the parameters
    // that change.
    m_parameters[static_cast<std::size_t>(index) - 1] = std::move(parameter);
    return true;
}

bool OdbcStatement::bindInteger(int index, std::int64_t value) {
    return storeParameter(index, {.kind = OdbcParameterKind::Integer, .integer = value});
}

bool OdbcStatement::bindDouble(int index, double value) {
    return storeParameter(index, {.kind = OdbcParameterKind::Double, .real = value});
}

bool OdbcStatement::bindText(int index, std::string_view value) {
    return storeParameter(index, {.kind = OdbcParameterKind::Text, .text = std::string(value)});
}

bool OdbcStatement::bindBoolean(int index, bool value) {
    return storeParameter(index, {.kind = OdbcParameterKind::Boolean, .integer = value ? 1 : 0});
}

bool OdbcStatement::bindTimestamp(int index, const OdbcTimestamp& value) {
    return storeParameter(index, {.kind = OdbcParameterKind::Timestamp, .text = TimestampText(value)});
}

bool OdbcStatement::bindNull(int index, OdbcParameterKind kind) {
    // The kind still matters for a null, because execute tells the driver the SQL type that
    // belongs to it.
    return storeParameter(index, {.isNull = true, .kind = kind});
}

// What the driver holds for a parameter between executions. A parameter whose type, place and size still fit is
// not bound again: its indicator is only rewritten, which spares the driver and its manager a bind call per value.
struct OdbcStatement::ParameterBinding {
    SQLSMALLINT cType = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN columnSize = 0;
    // Points into the matching entry of m_parameters, or into the buffer of its text; the driver
    // reads it there when the statement runs.
    SQLPOINTER value = nullptr;
    SQLLEN bufferLength = 0;
    // The driver keeps the address of this field, not its value. The vector must therefore not
    // change its size while the driver holds bindings.
    SQLLEN indicator = 0;
};

// The driver lets go of the addresses first, and only then is the memory behind them freed.
void OdbcStatement::releaseParameters() {
    if (!m_parameterBindings.empty() && m_handle != nullptr && !m_session.expired()) {
        SQLFreeStmt(m_handle, SQL_RESET_PARAMS);
    }
    m_parameterBindings.clear();
}

bool OdbcStatement::execute() {
    if (usableHandle() == nullptr || !resetCursor()) {
        return false;
    }
    // Read after resetCursor, which may have put a new handle in place of the old one.
    void* handle = m_handle;
    // A new number of parameters also means that m_parameters may have moved, so everything is
    // bound afresh.
    if (m_parameterBindings.size() != m_parameters.size()) {
        // The indicators stay at their addresses while the driver holds them.
        releaseParameters();
        m_parameterBindings.resize(m_parameters.size());
    }
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        Parameter& parameter = m_parameters[i];
        if (!parameter.bound) {
            m_lastError = LayerError("Parameter " + std::to_string(i + 1) + " has no value");
            return false;
        }
        const ParameterType& type = TypeOf(parameter.kind);
        ParameterBinding wanted{.cType = static_cast<SQLSMALLINT>(type.cType),
                                .sqlType = static_cast<SQLSMALLINT>(type.sqlType),
                                .columnSize = type.columnSize,
                                .value = &parameter.integer};
        // The fixed types need no length; for them the indicator only matters when it says null.
        SQLLEN indicator = 0;
        if (type.cType == SQL_C_DOUBLE) {
            wanted.value = &parameter.real;
        } else if (type.cType == SQL_C_CHAR) {
            wanted.value = parameter.text.data();
            wanted.bufferLength = static_cast<SQLLEN>(parameter.text.capacity());
            indicator = static_cast<SQLLEN>(parameter.text.size());
        }
        if (parameter.isNull) {
            indicator = SQL_NULL_DATA;
        }
        ParameterBinding& binding = m_parameterBindings[i];
        // Written before the comparison below, so that a parameter whose binding is kept still
        // gets its new length or null mark.
        binding.indicator = indicator;
        if (parameter.kind == OdbcParameterKind::Text) {
            // A text's column size is the longest it may be; some drivers refuse 0, which an empty text would give.
            const SQLULEN size = std::max<SQLULEN>(parameter.text.size(), 1);
            // The larger size is kept: after "abc" with size 3, the text "ab" needs only 2 and
            // goes on under 3, while "abcd" raises it to 4 and is bound again.
            wanted.columnSize = binding.value != nullptr && size <= binding.columnSize ? binding.columnSize : size;
        }
        // A fresh entry has a null value address and so never matches. A text that now lies in
        // another buffer differs in its address and is bound again.
        if (binding.value == wanted.value && binding.cType == wanted.cType && binding.sqlType == wanted.sqlType &&
            binding.columnSize == wanted.columnSize && binding.bufferLength == wanted.bufferLength) {
            continue;
        }
        wanted.indicator = indicator;
        // The entry is filled before the call, because the driver is given the address of the
        // indicator inside it.
        binding = wanted;
        SQLRETURN rc =
            SQLBindParameter(handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, binding.cType, binding.sqlType,
                             binding.columnSize, 0, binding.value, binding.bufferLength, &binding.indicator);
        if (!succeeded(rc, "SQLBindParameter")) {
            // The entry already describes a binding the driver did not accept. Dropping them makes
            // the next execute bind each parameter anew.
            releaseParameters();
            return false;
        }
    }
    return finishExecution(SQLExecute(handle), "SQLExecute");
}

// An empty answer, from a closed session or a failed call, makes ExactName leave names unescaped.
std::string OdbcStatement::searchPatternEscape() {
    std::shared_ptr<const OdbcConnection::Session> session = m_session.lock();
    std::array<char, 8> escape{};
    SQLSMALLINT length = 0;
    if (session == nullptr || !SQL_SUCCEEDED(SQLGetInfo(session->handle, SQL_SEARCH_PATTERN_ESCAPE, escape.data(),
                                                        static_cast<SQLSMALLINT>(escape.size()), &length))) {
        return {};
    }
    return escape.data();
}

bool OdbcStatement::tables(std::optional<std::string_view> catalog, std::optional<std::string_view> schema,
                           std::optional<std::string_view> table, std::optional<std::string_view> tableTypes) {
    return queryCatalog(CatalogQuery::Tables, catalog, schema, table, tableTypes);
}

bool OdbcStatement::columns(std::optional<std::string_view> catalog, std::optional<std::string_view> schema,
                            std::optional<std::string_view> table, std::optional<std::string_view> column) {
    return queryCatalog(CatalogQuery::Columns, catalog, schema, table, column);
}

bool OdbcStatement::queryCatalog(CatalogQuery query, std::optional<std::string_view> catalog,
                                 std::optional<std::string_view> schema, std::optional<std::string_view> table,
                                 std::optional<std::string_view> last) {
    m_preparedSql.reset();
    if (usableHandle() == nullptr || !resetCursor()) {
        return false;
    }
    void* handle = m_handle;
    std::string escape = searchPatternEscape();
    // The catalog goes as given, without escapes. The copies live until the end of the method, as
    // the driver is passed pointers into them.
    std::optional<std::string> catalogName = catalog ? std::optional<std::string>(*catalog) : std::nullopt;
    std::optional<std::string> schemaName = ExactName(schema, escape);
    std::optional<std::string> tableName = ExactName(table, escape);
    bool isTables = query == CatalogQuery::Tables;
    // The last argument is a list of table types for SQLTables but a column name for SQLColumns,
    // so one is tidied and the other escaped.
    std::optional<std::string> lastArgument = isTables ? TypeList(last) : ExactName(last, escape);
    // Both calls take the same arguments.
    auto* call = isTables ? &SQLTables : &SQLColumns;
    if (!succeeded(call(handle, CatalogText(catalogName), CatalogLength(catalogName), CatalogText(schemaName),
                        CatalogLength(schemaName), CatalogText(tableName), CatalogLength(tableName),
                        CatalogText(lastArgument), CatalogLength(lastArgument)),
                   isTables ? "SQLTables" : "SQLColumns")) {
        return false;
    }
    noteResult();
    return true;
}

// count is set only on success. A statement without a result gives 0, and the describing methods
// then succeed with an empty list.
void* OdbcStatement::resultHandle(int& count) {
    void* handle = usableHandle();
    SQLSMALLINT columns = 0;
    if (handle == nullptr || !succeeded(SQLNumResultCols(handle, &columns), "SQLNumResultCols")) {
        return nullptr;
    }
    count = columns;
    return handle;
}

bool OdbcStatement::describeResult(std::vector<OdbcColumnDescription>& columns) {
    columns.clear();
    int count = 0;
    void* handle = resultHandle(count);
    if (handle == nullptr) {
        return false;
    }
    for (SQLUSMALLINT number = 1; number <= count; ++number) {
        std::vector<SQLCHAR> name(256, 0);
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT decimals = 0;
        SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
        for (;;) {
            SQLRETURN rc = SQLDescribeCol(handle, number, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                          &nameLength, &sqlType, &size, &decimals, &nullable);
            if (!succeeded(rc, "SQLDescribeCol")) {
                return false;
            }
            // nameLength leaves out the terminator, so a name of 255 characters fits into 256. One
            // of 300 comes back cut; the buffer grows to 301 and the column is asked for again.
            if (nameLength < static_cast<SQLSMALLINT>(name.size())) {
                break;
            }
            name.assign(static_cast<std::size_t>(nameLength) + 1, 0);
        }
        OdbcColumnDescription column;
        column.name.assign(reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(nameLength));
        column.sqlType = static_cast<OdbcSqlType>(sqlType);
        column.size = size;
        column.decimals = decimals;
        column.nullability = nullable == SQL_NO_NULLS   ? OdbcNullability::NoNulls
                             : nullable == SQL_NULLABLE ? OdbcNullability::Nullable
                                                        : OdbcNullability::Unknown;
        columns.push_back(std::move(column));
    }
    return true;
}

// Asks for one number per column and so needs no name buffer. After a failure the list holds the
// types read up to then.
bool OdbcStatement::describeResultTypes(std::vector<OdbcSqlType>& types) {
    types.clear();
    int count = 0;
    void* handle = resultHandle(count);
    if (handle == nullptr) {
        return false;
    }
    for (SQLUSMALLINT number = 1; number <= count; ++number) {
        SQLLEN sqlType = 0;
        if (!succeeded(SQLColAttribute(handle, number, SQL_DESC_TYPE, nullptr, 0, nullptr, &sqlType),
                       "SQLColAttribute(SQL_DESC_TYPE)")) {
            return false;
        }
        types.push_back(static_cast<OdbcSqlType>(sqlType));
    }
    return true;
}

OdbcFetch OdbcStatement::fetch() {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return OdbcFetch::Failed;
    }
    SQLRETURN rc = SQLFetch(handle);
    if (rc == SQL_NO_DATA) {
        // With the rows read to the end, the handle can be kept and resetCursor or closeCursor
        // just closes the cursor. A failed fetch leaves the mark set.
        m_hasUnreadRows = false;
        return OdbcFetch::NoMoreRows;
    }
    return succeeded(rc, "SQLFetch") ? OdbcFetch::Row : OdbcFetch::Failed;
}

// For types of fixed size: the buffer length is 0 because the C type already tells the driver the
// size, so buffer must be a variable of just that type. For a null the content of the buffer means
// nothing, and callers look at isNull first.
bool OdbcStatement::getFixed(int column, int cType, void* buffer, bool& isNull, const char* what) {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return false;
    }
    SQLLEN indicator = 0;
    SQLRETURN rc =
        SQLGetData(handle, static_cast<SQLUSMALLINT>(column), static_cast<SQLSMALLINT>(cType), buffer, 0, &indicator);
    if (rc == SQL_NO_DATA) {
        m_lastError = LayerError("Column " + std::to_string(column) + " was already read in this row");
        return false;
    }
    if (!succeeded(rc, what)) {
        return false;
    }
    isNull = indicator == SQL_NULL_DATA;
    return true;
}

// value is changed only on success; a null column gives an empty optional and still answers true.
bool OdbcStatement::getLong(int column, std::optional<std::int64_t>& value) {
    SQLBIGINT number = 0;
    bool isNull = false;
    if (!getFixed(column, SQL_C_SBIGINT, &number, isNull, "SQLGetData(SQL_C_SBIGINT)")) {
        return false;
    }
    value = isNull ? std::nullopt : std::optional<std::int64_t>(number);
    return true;
}

bool OdbcStatement::getDouble(int column, std::optional<double>& value) {
    SQLDOUBLE number = 0;
    bool isNull = false;
    if (!getFixed(column, SQL_C_DOUBLE, &number, isNull, "SQLGetData(SQL_C_DOUBLE)")) {
        return false;
    }
    value = isNull ? std::nullopt : std::optional<double>(number);
    return true;
}

bool OdbcStatement::getTimestamp(int column, std::optional<OdbcTimestamp>& value) {
    SQL_TIMESTAMP_STRUCT stamp{};
    bool isNull = false;
    if (!getFixed(column, SQL_C_TYPE_TIMESTAMP, &stamp, isNull, "SQLGetData(SQL_C_TYPE_TIMESTAMP)")) {
        return false;
    }
    value = isNull ? std::nullopt : std::optional<OdbcTimestamp>(FromDriverTimestamp(stamp));
    return true;
}

bool OdbcStatement::getText(int column, std::optional<std::string>& value) {
    // Collected in a local text, so that value keeps its content when a later piece fails.
    std::string text;
    bool isNull = false;
    if (!appendText(column, text, isNull)) {
        return false;
    }
    value = isNull ? std::nullopt : std::optional<std::string>(std::move(text));
    return true;
}

// Adds to text without clearing it, and the pieces read before a failure stay in it.
bool OdbcStatement::appendText(int column, std::string& text, bool& isNull) {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return false;
    }
    isNull = false;
    std::array<char, kTextChunkBytes> chunk;
    for (bool first = true;; first = false) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(handle, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, chunk.data(),
                                  static_cast<SQLLEN>(chunk.size()), &indicator);
        if (rc == SQL_NO_DATA) {
            // No data on the first call means the column was used up before; on a later call it
            // only means that the last piece has been read.
            if (first) {
                m_lastError = LayerError("Column " + std::to_string(column) + " was already read in this row");
                return false;
            }
            return true;
        }
        if (!succeeded(rc, "SQLGetData(SQL_C_CHAR)")) {
            return false;
        }
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        // A cut chunk fills the buffer but for its terminator; the driver then answers "with info" and gives
        // the whole remaining length, or no total at all.
        bool cut = rc == SQL_SUCCESS_WITH_INFO &&
                   (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(chunk.size()));
        // With a buffer of 4, "abcdef" comes as "abc" with the length 6, which is cut, then as
        // "def" with the length 3, which ends it. The length is tested besides the return code,
        // since "with info" may also carry a mere warning.
        if (!cut) {
            text.append(chunk.data(), static_cast<std::size_t>(indicator));
            return true;
        }
        // The last byte of a full buffer is the terminator and is not part of the text.
        text.append(chunk.data(), chunk.size() - 1);
    }
}

bool OdbcStatement::closeCursor() {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return false;
    }
    // With rows unread the handle is replaced rather than the cursor closed; renewHandle prepares
    // the statement again, so execute can still follow.
    if (m_hasUnreadRows) {
        return renewHandle();
    }
    return succeeded(SQLFreeStmt(handle, SQL_CLOSE), "SQLFreeStmt(SQL_CLOSE)");
}

struct OdbcStatement::BoundColumn {
    OdbcBufferType type = OdbcBufferType::Text;
    // Starts as null, so a column that is bound but not yet fetched reads as null.
    SQLLEN indicator = SQL_NULL_DATA;
    SQLBIGINT integer = 0;
    SQLDOUBLE real = 0.0;
    SQL_TIMESTAMP_STRUCT stamp{};
    std::array<char, kBoundTextBytes> text{};
};

bool OdbcStatement::bindColumn(int column, OdbcBufferType type) {
    void* handle = usableHandle();
    if (handle == nullptr) {
        return false;
    }
    if (column < 1 || column > kMaxParameterIndex) {
        m_lastError = LayerError("Column " + std::to_string(column) + " is out of range");
        return false;
    }
    if (static_cast<std::size_t>(column) > m_boundColumns.size()) {
        // Growing moves only the pointers. The buffers are allocated one by one and stay at the
        // addresses the driver holds.
        m_boundColumns.resize(static_cast<std::size_t>(column));
    }
    auto bound = std::make_unique<BoundColumn>();
    bound->type = type;
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLPOINTER buffer = bound->text.data();
    // Only a text buffer has a length; the driver knows the size of the fixed types.
    SQLLEN bufferLength = type == OdbcBufferType::Text ? static_cast<SQLLEN>(bound->text.size()) : 0;
    switch (type) {
    case OdbcBufferType::Integer:
        cType = SQL_C_SBIGINT;
        buffer = &bound->integer;
        break;
    case OdbcBufferType::Double:
        cType = SQL_C_DOUBLE;
        buffer = &bound->real;
        break;
    case OdbcBufferType::Timestamp:
        cType = SQL_C_TYPE_TIMESTAMP;
        buffer = &bound->stamp;
        break;
    case OdbcBufferType::Text:
        break;
    }
    if (!succeeded(
            SQLBindCol(handle, static_cast<SQLUSMALLINT>(column), cType, buffer, bufferLength, &bound->indicator),
            "SQLBindCol")) {
        return false;
    }
    // An earlier buffer of the column is freed here, after the driver has switched to the new one.
    // If binding fails, the earlier buffer and its binding remain.
    m_boundColumns[static_cast<std::size_t>(column) - 1] = std::move(bound);
    return true;
}

const OdbcStatement::BoundColumn& OdbcStatement::boundAt(int column) const {
    // Stands in for a column that is out of range or was never bound, so the bound getters read it
    // as null instead of failing.
    static const BoundColumn kUnbound;
    if (column < 1 || static_cast<std::size_t>(column) > m_boundColumns.size() ||
        m_boundColumns[static_cast<std::size_t>(column) - 1] == nullptr) {
        return kUnbound;
    }
    return *m_boundColumns[static_cast<std::size_t>(column) - 1];
}

bool OdbcStatement::isBoundNull(int column) const {
    return boundAt(column).indicator == SQL_NULL_DATA;
}

// Gives 0 for null, so isBoundNull is needed to tell the two apart. The column must have been
// bound as Integer: the driver fills only the buffer of the bound type.
std::int64_t OdbcStatement::boundInteger(int column) const {
    const BoundColumn& bound = boundAt(column);
    return bound.indicator == SQL_NULL_DATA ? 0 : bound.integer;
}

double OdbcStatement::boundDouble(int column) const {
    const BoundColumn& bound = boundAt(column);
    return bound.indicator == SQL_NULL_DATA ? 0.0 : bound.real;
}

OdbcTimestamp OdbcStatement::boundTimestamp(int column) const {
    const BoundColumn& bound = boundAt(column);
    if (bound.indicator == SQL_NULL_DATA) {
        return {};
    }
    return FromDriverTimestamp(bound.stamp);
}

// May call the driver, unlike the other bound getters, and can therefore fail. A null gives an
// empty text and true.
bool OdbcStatement::boundText(int column, std::string& value) {
    const BoundColumn& bound = boundAt(column);
    value.clear();
    if (bound.indicator == SQL_NULL_DATA) {
        return true;
    }
    // A cut value fills the buffer but for its terminator, and the indicator gives its whole length (or no
    // total); the driver then gives the whole text once more on request.
    if (bound.indicator != SQL_NO_TOTAL && bound.indicator < static_cast<SQLLEN>(bound.text.size())) {
        value.assign(bound.text.data(), static_cast<std::size_t>(bound.indicator));
        return true;
    }
    bool isNull = false;
    return appendText(column, value, isNull);
}

bool OdbcStatement::resetCursor() {
    if (m_hasUnreadRows) {
        return renewHandle();
    }
    // The answer is ignored, since having no open cursor is no failure here.
    SQLFreeStmt(m_handle, SQL_CLOSE);
    // The buffers belong to the old result; left bound, the next fetch would write columns of
    // another statement into them.
    unbindColumns();
    return true;
}

bool OdbcStatement::renewHandle() {
    m_hasUnreadRows = false;
    // Holding the session keeps it from going away while the handle is replaced.
    const std::shared_ptr<OdbcConnection::Session> session = m_session.lock();
    if (session == nullptr) {
        // Disconnecting freed the handle with the connection.
        m_lastError = LayerError("The ODBC connection of the statement is closed");
        return false;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    // Set to null at once, so that a failed allocation does not leave a freed handle for the
    // destructor to free again.
    m_handle = nullptr;
    // The driver wrote into the bound buffers only through the handle that is gone.
    m_boundColumns.clear();
    // The values in m_parameters stay; with no bindings left, the next execute binds them to the
    // new handle.
    m_parameterBindings.clear();
    if (!allocateHandle(*session)) {
        return false;
    }
    if (m_queryTimeoutSeconds && !setQueryTimeout(*m_queryTimeoutSeconds)) {
        return false;
    }
    // A new handle knows nothing of the old statement, so a prepared text is prepared again.
    // Methods that bring a new statement have cleared m_preparedSql before they get here.
    return !m_preparedSql ||
           succeeded(SQLPrepare(m_handle, InputText(*m_preparedSql), static_cast<SQLINTEGER>(m_preparedSql->size())),
                     "SQLPrepare");
}

void OdbcStatement::unbindColumns() {
    if (m_boundColumns.empty()) {
        return;
    }
    if (m_handle != nullptr && !m_session.expired()) {
        // The driver has to forget the addresses before the buffers are freed. If the connection
        // has gone, no handle is left to tell and only the buffers go.
        SQLFreeStmt(m_handle, SQL_UNBIND);
    }
    m_boundColumns.clear();
}
