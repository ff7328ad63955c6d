#pragma once

// What the SQLite ODBC driver alone takes to write and to read rows: the bare ODBC calls, with the rows already
// in memory and nothing made of what is read. The driver compiles its statement again at every execution, so
// these are the least any import or read over it can take; the benchmarks measure them beside the program's own.

#include "platform/odbc/OdbcConnectionString.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A column as the program binds its values: texts, integers, doubles, a date-time as its ISO text and a Boolean
// as an integer stored in a small integer.
enum class BareKind { Text, Integer, Double, Timestamp, Boolean };

// One value of a row in memory: the text of a text or date-time, the number of the others.
struct BareCell {
    std::string text;
    long long integer = 0;
    double real = 0.0;
};
using BareRow = std::vector<BareCell>;

inline BareCell BareText(std::string text) {
    BareCell cell;
    cell.text = std::move(text);
    return cell;
}
inline BareCell BareInteger(long long integer) {
    BareCell cell;
    cell.integer = integer;
    return cell;
}
inline BareCell BareReal(double real) {
    BareCell cell;
    cell.real = real;
    return cell;
}

// A connection in manual-commit mode to a database file, made when missing; valid() false when a step failed.
class BareOdbcConnection {
public:
    explicit BareOdbcConnection(const std::string& path) {
        std::string connect = *SqliteConnectionString(path, SqliteOpen::CreateIfMissing, 2000);
        m_valid = SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment)) &&
                  SQL_SUCCEEDED(SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                                              reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) &&
                  SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection)) &&
                  SQL_SUCCEEDED(SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()),
                                                 SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)) &&
                  SQL_SUCCEEDED(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                                                  reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    }
    ~BareOdbcConnection() {
        if (m_connection != nullptr) {
            SQLDisconnect(m_connection);
            SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        }
        if (m_environment != nullptr)
            SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }
    BareOdbcConnection(const BareOdbcConnection&) = delete;
    BareOdbcConnection& operator=(const BareOdbcConnection&) = delete;

    bool valid() const { return m_valid; }
    SQLHDBC handle() const { return m_connection; }
    bool execute(std::string sql) {
        SQLHSTMT statement = nullptr;
        const bool done = m_valid && SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement)) &&
                          SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
        if (statement != nullptr)
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return done;
    }
    bool commit() { return m_valid && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT)); }

private:
    SQLHENV m_environment = nullptr;
    SQLHDBC m_connection = nullptr;
    bool m_valid = false;
};

// One INSERT of many rows, as the import writes them (999 parameters a statement at most): each parameter is
// bound once to a cell of a staging batch, which every execution refills.
class BareBatchInsert {
public:
    BareBatchInsert(BareOdbcConnection& connection, const std::string& head, std::vector<BareKind> kinds,
                    int rowsPerStatement)
        : m_kinds(std::move(kinds)), m_rows(rowsPerStatement),
          m_cells(static_cast<std::size_t>(m_rows) * m_kinds.size()) {
        std::string row = "(";
        for (std::size_t c = 0; c < m_kinds.size(); ++c)
            row += c == 0 ? "?" : ", ?";
        row += ")";
        std::string sql = head;
        for (int r = 0; r < m_rows; ++r)
            sql += (r == 0 ? "" : ", ") + row;
        m_valid = SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &m_statement)) &&
                  SQL_SUCCEEDED(SQLPrepare(m_statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
        for (std::size_t i = 0; m_valid && i < m_cells.size(); ++i)
            m_valid = Bind(i);
    }
    ~BareBatchInsert() {
        if (m_statement != nullptr)
            SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    }
    BareBatchInsert(const BareBatchInsert&) = delete;
    BareBatchInsert& operator=(const BareBatchInsert&) = delete;

    int rows() const { return m_rows; }
    // Writes rows() rows from first on.
    bool write(const BareRow* first) {
        for (int r = 0; m_valid && r < m_rows; ++r)
            for (std::size_t c = 0; c < m_kinds.size(); ++c)
                Fill(m_cells[static_cast<std::size_t>(r) * m_kinds.size() + c], first[r][c]);
        return m_valid && SQL_SUCCEEDED(SQLExecute(m_statement));
    }

private:
    struct Staged {
        std::array<char, 64> text{};
        long long integer = 0;
        double real = 0.0;
        SQLLEN length = 0;
    };

    bool IsText(BareKind kind) const { return kind == BareKind::Text || kind == BareKind::Timestamp; }
    bool Bind(std::size_t i) {
        const BareKind kind = m_kinds[i % m_kinds.size()];
        Staged& cell = m_cells[i];
        const auto index = static_cast<SQLUSMALLINT>(i + 1);
        if (IsText(kind))
            return SQL_SUCCEEDED(SQLBindParameter(m_statement, index, SQL_PARAM_INPUT, SQL_C_CHAR,
                                                  kind == BareKind::Text ? SQL_VARCHAR : SQL_TYPE_TIMESTAMP,
                                                  cell.text.size(), 0, cell.text.data(),
                                                  static_cast<SQLLEN>(cell.text.size()), &cell.length));
        if (kind == BareKind::Double)
            return SQL_SUCCEEDED(SQLBindParameter(m_statement, index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                                  &cell.real, 0, &cell.length));
        return SQL_SUCCEEDED(SQLBindParameter(m_statement, index, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                                              kind == BareKind::Integer ? SQL_BIGINT : SQL_SMALLINT, 19, 0,
                                              &cell.integer, 0, &cell.length));
    }
    static void Fill(Staged& staged, const BareCell& cell) {
        const std::size_t size = std::min(cell.text.size(), staged.text.size());
        std::copy_n(cell.text.data(), size, staged.text.data());
        staged.length = static_cast<SQLLEN>(size);
        staged.integer = cell.integer;
        staged.real = cell.real;
    }

    std::vector<BareKind> m_kinds;
    int m_rows;
    std::vector<Staged> m_cells;
    SQLHSTMT m_statement = nullptr;
    bool m_valid = false;
};

// Writes the rows by statements of as many rows as 999 parameters hold, the last few by one-row statements.
inline bool BareInsertRows(BareOdbcConnection& connection, const std::string& head, const std::vector<BareKind>& kinds,
                           const std::vector<BareRow>& rows) {
    BareBatchInsert batch(connection, head, kinds, std::max(1, 999 / static_cast<int>(kinds.size())));
    std::size_t i = 0;
    bool done = true;
    for (; done && i + static_cast<std::size_t>(batch.rows()) <= rows.size();
         i += static_cast<std::size_t>(batch.rows()))
        done = batch.write(&rows[i]);
    BareBatchInsert single(connection, head, kinds, 1);
    for (; done && i < rows.size(); ++i)
        done = single.write(&rows[i]);
    return done;
}

// Reads every row of the SELECT into bound text buffers; -1 when it fails, else the rows read.
inline long BareReadRows(BareOdbcConnection& connection, std::string select, int columns) {
    SQLHSTMT statement = nullptr;
    std::vector<std::array<char, 64>> buffers(static_cast<std::size_t>(columns));
    std::vector<SQLLEN> lengths(static_cast<std::size_t>(columns));
    bool done = SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &statement)) &&
                SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(select.data()), SQL_NTS));
    for (int c = 0; done && c < columns; ++c) {
        std::array<char, 64>& buffer = buffers[static_cast<std::size_t>(c)];
        done = SQL_SUCCEEDED(SQLBindCol(statement, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buffer.data(),
                                        static_cast<SQLLEN>(buffer.size()), &lengths[static_cast<std::size_t>(c)]));
    }
    long rows = 0;
    SQLRETURN fetched = SQL_SUCCESS;
    while (done && SQL_SUCCEEDED(fetched = SQLFetch(statement)))
        ++rows;
    done = done && fetched == SQL_NO_DATA;
    if (statement != nullptr)
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return done ? rows : -1;
}
