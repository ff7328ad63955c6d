#include "platform/odbc/OdbcConnectionString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(OdbcConnectionStringTest, MaskPasswordHidesEveryFormOfThePassword) {
    struct Case {
        const char* connect;
        const char* masked;
    };
    const Case cases[] = {
        {"Driver={PostgreSQL Unicode};Uid=ov;PWD=secret;Port=5432",
         "Driver={PostgreSQL Unicode};Uid=ov;PWD=***;Port=5432"},
        {"DSN=base;pwd=secret", "DSN=base;pwd=***"},
        {"DSN=base;Password=secret;Uid=ov", "DSN=base;Password=***;Uid=ov"},
        // A braced value may hold ';' and an escaped '}'; all of it is the password.
        {"Pwd={se;cr}}et};Database=d", "Pwd=***;Database=d"},
        {"Pwd={never closed;Database=d", "Pwd=***"},
        {" PWD = secret ;Port=1", " PWD =***;Port=1"},
        // A value that merely looks like a key is not a password.
        {"Uid=PWD;Database=Pwd=x", "Uid=PWD;Database=Pwd=x"},
        {"Driver=SQLite3;Database=/tmp/a.db;PWD=", "Driver=SQLite3;Database=/tmp/a.db;PWD="},
        {"DSN=a;PWD=one;PWD=two", "DSN=a;PWD=***;PWD=***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        EXPECT_EQ(MaskPassword(c.connect), c.masked);
    }
}

// A program started with a masked connect text gets the password apart and must rebuild the very same text.
TEST(OdbcConnectionStringTest, AMaskedConnectTextGetsItsPasswordBackExactly) {
    const char* connects[] = {"Driver={PostgreSQL Unicode};Uid=ov;PWD=secret;Port=5432", "Pwd={se;cr}}et};Database=d",
                              " PWD = secret ;Port=1", "DSN=base;Password=***x;Uid=ov"};
    for (const char* connect : connects) {
        SCOPED_TRACE(connect);
        const std::optional<std::string> password = PasswordValueAsWritten(connect);
        ASSERT_TRUE(password.has_value());
        EXPECT_EQ(ReplacePasswordValues(MaskPassword(connect), *password), connect);
    }
    EXPECT_FALSE(PasswordValueAsWritten("DSN=base;Uid=PWD").has_value());
}

// Only the values of password keys are masked, each to its end; a password elsewhere in a text is a word like
// any other, so that masking never tells where it stood.
TEST(OdbcConnectionStringTest, MaskPasswordInHidesTheValuesOfPasswordKeysAndNothingElse) {
    const struct {
        const char* text;
        const char* connect;
        const char* masked;
    } cases[] = {
        {"timeout expired", "DSN=a;PWD=x", "timeout expired"},
        {"the x is in xx", "DSN=a;Pwd=x", "the x is in xx"},
        {"login failed for 'ov' with 'se;cr}et'", "Uid=ov;Pwd={se;cr}}et}", "login failed for 'ov' with 'se;cr}et'"},
        // The connect text inside a message: the value of the connection's password, and what closes around it.
        {"Cannot open 'DSN=a;Uid=ov;PWD=x'!", "DSN=a;Uid=ov;PWD=x", "Cannot open 'DSN=a;Uid=ov;PWD=***'!"},
        {"open 'Pwd={se;cr}}et};Port=1' failed", "Pwd={se;cr}}et}", "open 'Pwd=***;Port=1' failed"},
        // Passwords the connection does not know run as in a connection string, to the end of their line.
        {"password=other;Port=1", "DSN=a", "password=***;Port=1"},
        {"bad Password = two words\nnext line", "", "bad Password =***\nnext line"},
        // A password key must be a word of its own, with its '='.
        {"PWD is wrong; MYPWD=y; PASSWORDS=z", "PWD=x", "PWD is wrong; MYPWD=y; PASSWORDS=z"},
        // A value that begins with the known password and goes on is another one, masked whole.
        {"PWD=xyz", "PWD=x", "PWD=***"},
        {"PWD=;Port=1", "PWD=x", "PWD=;Port=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MaskPasswordIn(c.text, c.connect), c.masked);
    }
}

TEST(OdbcConnectionStringTest, AConnectionStringNamesItsFirstAttributeWithAKey) {
    const struct {
        const char* text;
        bool bConnectionString;
    } cases[] = {
        {"Driver=SQLite3;Database=/data/a.mdb", true},
        {"FILEDSN=/dsn/a.dsn;DBQ=/data/a.mdb", true},
        {"DSN=OV Test;PWD=x", true},
        {"OV Test", false},
        // A data source name with attributes of its own stays a name.
        {"OV Test;UID=ov", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsConnectionString(c.text), c.bConnectionString);
    }
}

TEST(OdbcConnectionStringTest, SqliteConnectionStringRunsInWalModeRowByRowAndRefusesInjectedAttributes) {
    EXPECT_EQ(SqliteConnectionString("/data/OV Meta.mdb", SqliteOpen::CreateIfMissing, 2000),
              "Driver=SQLite3;Database=/data/OV Meta.mdb;JournalMode=WAL;Timeout=2000;StepAPI=1");
    EXPECT_EQ(SqliteConnectionString("rel/base.db", SqliteOpen::MustExist, 0),
              "Driver=SQLite3;Database=rel/base.db;JournalMode=WAL;Timeout=0;StepAPI=1;NoCreat=1");

    const std::string refused[] = {"", "/tmp/a.db;NoCreat=0", "/tmp/{a}.db", "/tmp/a}.db", std::string("/tmp/a\0b", 8)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(SqliteConnectionString(path, SqliteOpen::CreateIfMissing, 100).has_value());
    }
    EXPECT_FALSE(SqliteConnectionString("/tmp/a.db", SqliteOpen::CreateIfMissing, -1).has_value());
}

} // namespace
