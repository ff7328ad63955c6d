/*
 * Checks how a driver is turned into the SQL variations the persistence layer needs.
 * DetectSQLDialect goes by the driver's file name and yields the dialect, the keyword for adding a
 * column and, for some drivers, the length function. Where that function is null,
 * ChooseLengthFunction picks one from the bit mask of string functions the driver reports.
 */
#include "persist/SQLDialect.h"

#include "platform/odbc/OdbcTypes.h"

#include <gtest/gtest.h>

namespace {

// Letter case, a leading folder and the variant at the end of the name (psqlodbcw, psqlodbca) must
// not matter. An unknown or empty name gives Other with usable defaults and recognised set to
// false.
TEST(SQLDialectTest, DriverFileNameTellsTheDialect) {
    struct Case {
        const char* driver;
        SQLDialect dialect;
        bool recognised;
        const char* addColumn;
        const char* lengthFunction; // null: the driver's report decides
    };
    const Case cases[] = {
        {"ACEODBC.DLL", SQLDialect::Access, true, "ADD COLUMN", "LEN"},
        {"odbcjt32.dll", SQLDialect::Access, true, "ADD COLUMN", "LEN"},
        {"SQLSRV32.DLL", SQLDialect::SQLServer, true, "ADD", "LEN"},
        {"psqlodbcw.so", SQLDialect::PostgreSQL, true, "ADD COLUMN", nullptr},
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so", SQLDialect::PostgreSQL, true, "ADD COLUMN", nullptr},
        {"sqlite3odbc.so", SQLDialect::SQLite, true, "ADD COLUMN", "LENGTH"},
        {"libmyodbc8w.so", SQLDialect::Other, false, "ADD COLUMN", nullptr},
        {"", SQLDialect::Other, false, "ADD COLUMN", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const DriverDialect detected = DetectSQLDialect(c.driver);
        EXPECT_EQ(detected.dialect, c.dialect);
        EXPECT_EQ(detected.recognised, c.recognised);
        EXPECT_STREQ(detected.addColumnKeyword, c.addColumn);
        if (c.lengthFunction == nullptr) {
            EXPECT_EQ(detected.lengthFunction, nullptr);
        } else {
            EXPECT_STREQ(detected.lengthFunction, c.lengthFunction);
        }
    }
}

TEST(SQLDialectTest, LengthFunctionIsTheFirstTheDriverOffers) {
    // Joins the functions into one mask, one OR per entry, so the order in which they are listed
    // is lost.
    auto mask = [](std::initializer_list<OdbcStringFunction> functions) {
        std::uint32_t bits = 0;
        for (OdbcStringFunction function : functions) {
            bits |= static_cast<std::uint32_t>(function);
        }
        return bits;
    };
    EXPECT_EQ(ChooseLengthFunction(0), "CHAR_LENGTH") << "never a name that is no function";
    EXPECT_EQ(ChooseLengthFunction(mask({OdbcStringFunction::Length})), "LENGTH");
    // The preference is the chooser's own: CHAR_LENGTH wins over LENGTH although LENGTH is listed
    // first here.
    EXPECT_EQ(ChooseLengthFunction(mask({OdbcStringFunction::Length, OdbcStringFunction::CharLength})), "CHAR_LENGTH");
    EXPECT_EQ(ChooseLengthFunction(mask({OdbcStringFunction::OctetLength, OdbcStringFunction::Position})), "POSITION");
}

} // namespace
