// What the SQLite ODBC driver alone takes for the database work of bench/mining_run.sh: the rows of its text file,
// read into memory first, written into a new database file as the import writes them (the same table, the line
// number as ID_OV, the unique index made after the rows), then the data columns read back in key order as the
// attributes read them. Prints the milliseconds of each, for the script to set beside the whole run.
//
//   ovbareodbc TEXT_FILE DATABASE_FILE        (';'-separated, a title line; the database file is made anew)
#include "bench/BareOdbc.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char ch : line) {
        if (ch == ';')
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    return fields;
}

bool IsInteger(const std::string& text) {
    std::size_t used = 0;
    try {
        std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// The file's columns (a column of integers only is an integer column, as the import finds), and its rows with
// the line number last.
struct TextTable {
    std::vector<std::string> names;
    std::vector<BareKind> kinds;
    std::vector<BareRow> rows;
};

bool ReadTextTable(const std::string& path, TextTable& table) {
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line))
        return false;
    table.names = Fields(line);
    std::vector<std::vector<std::string>> lines;
    while (std::getline(file, line))
        lines.push_back(Fields(line));
    table.kinds.assign(table.names.size(), BareKind::Integer);
    for (const std::vector<std::string>& fields : lines)
        for (std::size_t c = 0; c < table.kinds.size(); ++c)
            if (c >= fields.size() || !IsInteger(fields[c]))
                table.kinds[c] = BareKind::Text;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        BareRow row;
        for (std::size_t c = 0; c < table.kinds.size(); ++c) {
            const std::string field = c < lines[r].size() ? lines[r][c] : "";
            row.push_back(table.kinds[c] == BareKind::Integer ? BareInteger(std::stoll(field)) : BareText(field));
        }
        // The import numbers the lines after the title from 1.
        row.push_back(BareInteger(static_cast<long long>(r) + 1));
        table.rows.push_back(std::move(row));
    }
    table.kinds.push_back(BareKind::Integer);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ovbareodbc TEXT_FILE DATABASE_FILE\n");
        return 2;
    }
    TextTable table;
    if (!ReadTextTable(argv[1], table)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string path = argv[2];
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    std::string create = "CREATE TABLE bench (";
    std::string columns;
    for (std::size_t c = 0; c < table.names.size(); ++c) {
        create += table.names[c] + (table.kinds[c] == BareKind::Integer ? " INTEGER, " : " TEXT, ");
        columns += (c == 0 ? "" : ", ") + table.names[c];
    }
    create += "ID_OV INTEGER NOT NULL)";

    const Clock::time_point start = Clock::now();
    {
        BareOdbcConnection connection(path);
        if (!connection.valid() || !connection.execute(create) ||
            !BareInsertRows(connection, "INSERT INTO bench (" + columns + ", ID_OV) VALUES ", table.kinds,
                            table.rows) ||
            !connection.execute("CREATE UNIQUE INDEX bench_pk_idx ON bench (ID_OV)") || !connection.commit()) {
            std::fprintf(stderr, "the bare insert failed\n");
            return 1;
        }
    }
    const long insert = MillisecondsSince(start);

    const Clock::time_point readStart = Clock::now();
    BareOdbcConnection connection(path);
    const long rows = BareReadRows(connection, "SELECT " + columns + " FROM bench ORDER BY ID_OV",
                                   static_cast<int>(table.names.size()));
    if (rows != static_cast<long>(table.rows.size())) {
        std::fprintf(stderr, "the bare read failed\n");
        return 1;
    }
    std::printf("insert %ld\nread %ld\n", insert, MillisecondsSince(readStart));
    return 0;
}
