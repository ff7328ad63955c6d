/*
 * Decides whether a name may stand in a statement, turns other text into such a name, and quotes
 * names for the dialect. There are two standards: IsValidSQLIdentifier, on which
 * CheckedSQLIdentifier rests, takes points but no reserved words, while QuotedSQLName takes
 * reserved words but no points. MakeValidSQLIdentifier repairs text to meet the first standard.
 * QuoteSQLIdentifier does the quoting for both and checks nothing itself. The reserved words form
 * one sorted table, searched without regard to ASCII case.
 */
#include "persist/SQLIdentifier.h"

#include "base/Diacritics.h"
#include "base/Texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// The reserved words of the SQL dialects that the system meets, in ASCII order for the search.
// clang-format off
constexpr std::string_view kReservedWords[] = {
    "ABORT", "ABS", "ABSOLUTE", "ACCESS", "ACTION", "ADA", "ADD", "ADMIN", "AFTER", "AGGREGATE", "ALIAS", "ALL",
    "ALLOCATE", "ALSO", "ALTER", "ALWAYS", "ANALYSE", "ANALYZE", "AND", "ANY", "ARE", "ARRAY", "AS", "ASC",
    "ASENSITIVE", "ASSERTION", "ASSIGNMENT", "ASYMMETRIC", "AT", "ATOMIC", "ATTRIBUTE", "ATTRIBUTES", "AUDIT",
    "AUTHORIZATION", "AUTO_INCREMENT", "AVG", "AVG_ROW_LENGTH", "BACKUP", "BACKWARD", "BEFORE", "BEGIN",
    "BERNOULLI", "BETWEEN", "BIGINT", "BINARY", "BIT", "BITVAR", "BIT_LENGTH", "BLOB", "BOOL", "BOOLEAN", "BOTH",
    "BREADTH", "BREAK", "BROWSE", "BULK", "BY", "CACHE", "CALL", "CALLED", "CARDINALITY", "CASCADE", "CASCADED",
    "CASE", "CAST", "CATALOG", "CATALOG_NAME", "CEIL", "CEILING", "CHAIN", "CHANGE", "CHAR", "CHARACTER",
    "CHARACTERISTICS", "CHARACTERS", "CHARACTER_LENGTH", "CHARACTER_SET_CATALOG", "CHARACTER_SET_NAME",
    "CHARACTER_SET_SCHEMA", "CHAR_LENGTH", "CHECK", "CHECKED", "CHECKPOINT", "CHECKSUM", "CLASS", "CLASS_ORIGIN",
    "CLOB", "CLOSE", "CLUSTER", "CLUSTERED", "COALESCE", "COBOL", "COLLATE", "COLLATION", "COLLATION_CATALOG",
    "COLLATION_NAME", "COLLATION_SCHEMA", "COLLECT", "COLUMN", "COLUMNS", "COLUMN_NAME", "COMMAND_FUNCTION",
    "COMMAND_FUNCTION_CODE", "COMMENT", "COMMIT", "COMMITTED", "COMPLETION", "COMPRESS", "COMPUTE", "CONDITION",
    "CONDITION_NUMBER", "CONNECT", "CONNECTION", "CONNECTION_NAME", "CONSTRAINT", "CONSTRAINTS",
    "CONSTRAINT_CATALOG", "CONSTRAINT_NAME", "CONSTRAINT_SCHEMA", "CONSTRUCTOR", "CONTAINS", "CONTAINSTABLE",
    "CONTINUE", "CONVERSION", "CONVERT", "COPY", "CORR", "CORRESPONDING", "COUNT", "COVAR_POP", "COVAR_SAMP",
    "CREATE", "CREATEDB", "CREATEROLE", "CREATEUSER", "CROSS", "CSV", "CUBE", "CUME_DIST", "CURRENCY", "CURRENT",
    "CURRENT_DATE", "CURRENT_DEFAULT_TRANSFORM_GROUP", "CURRENT_PATH", "CURRENT_ROLE", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_TRANSFORM_GROUP_FOR_TYPE", "CURRENT_USER", "CURSOR", "CURSOR_NAME", "CYCLE",
    "DATA", "DATABASE", "DATABASES", "DATE", "DATETIME", "DATETIME_INTERVAL_CODE", "DATETIME_INTERVAL_PRECISION",
    "DAY", "DAYOFMONTH", "DAYOFWEEK", "DAYOFYEAR", "DAY_HOUR", "DAY_MICROSECOND", "DAY_MINUTE", "DAY_SECOND",
    "DBCC", "DEALLOCATE", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DEFAULTS", "DEFERRABLE", "DEFERRED", "DEFINED",
    "DEFINER", "DEGREE", "DELAYED", "DELAY_KEY_WRITE", "DELETE", "DELIMITER", "DELIMITERS", "DENSE_RANK", "DENY",
    "DEPTH", "DEREF", "DERIVED", "DESC", "DESCRIBE", "DESCRIPTOR", "DESTROY", "DESTRUCTOR", "DETERMINISTIC",
    "DIAGNOSTICS", "DICTIONARY", "DISABLE", "DISCONNECT", "DISK", "DISPATCH", "DISTINCT", "DISTINCTROW",
    "DISTRIBUTED", "DIV", "DO", "DOMAIN", "DOUBLE", "DROP", "DUAL", "DUMMY", "DUMP", "DYNAMIC", "DYNAMIC_FUNCTION",
    "DYNAMIC_FUNCTION_CODE", "EACH", "ELEMENT", "ELSE", "ELSEIF", "ENABLE", "ENCLOSED", "ENCODING", "ENCRYPTED",
    "END", "END-EXEC", "ENUM", "EQUALS", "ERRLVL", "ESCAPE", "ESCAPED", "EVERY", "EXCEPT", "EXCEPTION", "EXCLUDE",
    "EXCLUDING", "EXCLUSIVE", "EXEC", "EXECUTE", "EXISTING", "EXISTS", "EXIT", "EXP", "EXPLAIN", "EXTERNAL",
    "EXTRACT", "FALSE", "FETCH", "FIELDS", "FILE", "FILLFACTOR", "FILTER", "FINAL", "FIRST", "FLOAT", "FLOAT4",
    "FLOAT8", "FLOOR", "FLUSH", "FOLLOWING", "FOR", "FORCE", "FOREIGN", "FORTRAN", "FORWARD", "FOUND", "FREE",
    "FREETEXT", "FREETEXTTABLE", "FREEZE", "FROM", "FULL", "FULLTEXT", "FUNCTION", "FUSION", "GENERAL", "GENERATED",
    "GET", "GLOBAL", "GO", "GOTO", "GRANT", "GRANTED", "GRANTS", "GREATEST", "GROUP", "GROUPING", "GUID", "HANDLER",
    "HAVING", "HEADER", "HEAP", "HIERARCHY", "HIGH_PRIORITY", "HOLD", "HOLDLOCK", "HOST", "HOSTS", "HOUR",
    "HOUR_MICROSECOND", "HOUR_MINUTE", "HOUR_SECOND", "IDENTIFIED", "IDENTITY", "IDENTITYCOL", "IDENTITY_INSERT",
    "IF", "IGNORE", "ILIKE", "IMMEDIATE", "IMMUTABLE", "IMPLEMENTATION", "IMPLICIT", "IN", "INCLUDE", "INCLUDING",
    "INCREMENT", "INDEX", "INDICATOR", "INFILE", "INFIX", "INHERIT", "INHERITS", "INITIAL", "INITIALIZE",
    "INITIALLY", "INNER", "INOUT", "INPUT", "INSENSITIVE", "INSERT", "INSERT_ID", "INSTANCE", "INSTANTIABLE",
    "INSTEAD", "INT", "INT1", "INT2", "INT3", "INT4", "INT8", "INTEGER", "INTERSECT", "INTERSECTION", "INTERVAL",
    "INTO", "INVOKER", "IS", "ISAM", "ISNULL", "ISOLATION", "ITERATE", "JOIN", "KEY", "KEYS", "KEY_MEMBER",
    "KEY_TYPE", "KILL", "LANCOMPILER", "LANGUAGE", "LARGE", "LAST", "LAST_INSERT_ID", "LATERAL", "LEADING", "LEAST",
    "LEAVE", "LEFT", "LENGTH", "LESS", "LEVEL", "LIKE", "LIMIT", "LINENO", "LINES", "LISTEN", "LN", "LOAD", "LOCAL",
    "LOCALTIME", "LOCALTIMESTAMP", "LOCATION", "LOCATOR", "LOCK", "LOGIN", "LOGS", "LONG", "LONGBLOB", "LONGTEXT",
    "LOOP", "LOWER", "LOW_PRIORITY", "MAP", "MATCH", "MATCHED", "MAX", "MAXEXTENTS", "MAXVALUE", "MAX_ROWS",
    "MEDIUMBLOB", "MEDIUMINT", "MEDIUMTEXT", "MEMBER", "MERGE", "MESSAGE_LENGTH", "MESSAGE_OCTET_LENGTH",
    "MESSAGE_TEXT", "METHOD", "MIDDLEINT", "MIN", "MINUS", "MINUTE", "MINUTE_MICROSECOND", "MINUTE_SECOND",
    "MINVALUE", "MIN_ROWS", "MLSLABEL", "MOD", "MODE", "MODIFIES", "MODIFY", "MODULE", "MONTH", "MONTHNAME", "MORE",
    "MOVE", "MULTISET", "MUMPS", "MYISAM", "NAME", "NAMES", "NATIONAL", "NATURAL", "NCHAR", "NCLOB", "NESTING",
    "NEW", "NEXT", "NO", "NOAUDIT", "NOCHECK", "NOCOMPRESS", "NOCREATEDB", "NOCREATEROLE", "NOCREATEUSER",
    "NOINHERIT", "NOLOGIN", "NONCLUSTERED", "NONE", "NORMALIZE", "NORMALIZED", "NOSUPERUSER", "NOT", "NOTHING",
    "NOTIFY", "NOTNULL", "NOWAIT", "NO_WRITE_TO_BINLOG", "NULL", "NULLABLE", "NULLIF", "NULLS", "NUMBER", "NUMERIC",
    "OBJECT", "OCTETS", "OCTET_LENGTH", "OF", "OFF", "OFFLINE", "OFFSET", "OFFSETS", "OIDS", "OLD", "ON", "ONLINE",
    "ONLY", "OPEN", "OPENDATASOURCE", "OPENQUERY", "OPENROWSET", "OPENXML", "OPERATION", "OPERATOR", "OPTIMIZE",
    "OPTION", "OPTIONALLY", "OPTIONS", "OR", "ORDER", "ORDERING", "ORDINALITY", "OTHERS", "OUT", "OUTER", "OUTFILE",
    "OUTPUT", "OVER", "OVERLAPS", "OVERLAY", "OVERRIDING", "OWNER", "PACK_KEYS", "PAD", "PARAMETER", "PARAMETERS",
    "PARAMETER_MODE", "PARAMETER_NAME", "PARAMETER_ORDINAL_POSITION", "PARAMETER_SPECIFIC_CATALOG",
    "PARAMETER_SPECIFIC_NAME", "PARAMETER_SPECIFIC_SCHEMA", "PARTIAL", "PARTITION", "PASCAL", "PASSWORD", "PATH",
    "PCTFREE", "PERCENT", "PERCENTILE_CONT", "PERCENTILE_DISC", "PERCENT_RANK", "PLACING", "PLAN", "PLI",
    "POSITION", "POSTFIX", "POWER", "PRECEDING", "PRECISION", "PREFIX", "PREORDER", "PREPARE", "PREPARED",
    "PRESERVE", "PRIMARY", "PRINT", "PRIOR", "PRIVILEGES", "PROC", "PROCEDURAL", "PROCEDURE", "PROCESS",
    "PROCESSLIST", "PUBLIC", "PURGE", "QUOTE", "RAID0", "RAISERROR", "RANGE", "RANK", "RAW", "READ", "READS",
    "READTEXT", "REAL", "RECHECK", "RECONFIGURE", "RECURSIVE", "REF", "REFERENCES", "REFERENCING", "REGEXP",
    "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY",
    "REGR_SYY", "REINDEX", "RELATIVE", "RELEASE", "RELOAD", "RENAME", "REPEAT", "REPEATABLE", "REPLACE",
    "REPLICATION", "REQUIRE", "RESET", "RESIGNAL", "RESOURCE", "RESTART", "RESTORE", "RESTRICT", "RESULT", "RETURN",
    "RETURNED_CARDINALITY", "RETURNED_LENGTH", "RETURNED_OCTET_LENGTH", "RETURNED_SQLSTATE", "RETURNS", "REVOKE",
    "RIGHT", "RLIKE", "ROLE", "ROLLBACK", "ROLLUP", "ROUTINE", "ROUTINE_CATALOG", "ROUTINE_NAME", "ROUTINE_SCHEMA",
    "ROW", "ROWCOUNT", "ROWGUIDCOL", "ROWID", "ROWNUM", "ROWS", "ROW_COUNT", "ROW_NUMBER", "RULE", "SAVE",
    "SAVEPOINT", "SCALE", "SCHEMA", "SCHEMAS", "SCHEMA_NAME", "SCOPE", "SCOPE_CATALOG", "SCOPE_NAME",
    "SCOPE_SCHEMA", "SCROLL", "SEARCH", "SECOND", "SECOND_MICROSECOND", "SECTION", "SECURITY", "SELECT", "SELF",
    "SENSITIVE", "SEPARATOR", "SEQUENCE", "SERIALIZABLE", "SERVER_NAME", "SESSION", "SESSION_USER", "SET", "SETOF",
    "SETS", "SETUSER", "SHARE", "SHOW", "SHUTDOWN", "SIGNAL", "SIMILAR", "SIMPLE", "SIZE", "SMALLINT", "SOME",
    "SONAME", "SOURCE", "SPACE", "SPATIAL", "SPECIFIC", "SPECIFICTYPE", "SPECIFIC_NAME", "SQL", "SQLCA", "SQLCODE",
    "SQLERROR", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "SQL_BIG_RESULT", "SQL_BIG_SELECTS", "SQL_BIG_TABLES",
    "SQL_CALC_FOUND_ROWS", "SQL_LOG_OFF", "SQL_LOG_UPDATE", "SQL_LOW_PRIORITY_UPDATES", "SQL_SELECT_LIMIT",
    "SQL_SMALL_RESULT", "SQL_WARNINGS", "SQRT", "SSL", "STABLE", "START", "STARTING", "STATE", "STATEMENT",
    "STATIC", "STATISTICS", "STDDEV_POP", "STDDEV_SAMP", "STDIN", "STDOUT", "STORAGE", "STRAIGHT_JOIN", "STRICT",
    "STRING", "STRUCTURE", "STYLE", "SUBCLASS_ORIGIN", "SUBLIST", "SUBMULTISET", "SUBSTRING", "SUCCESSFUL", "SUM",
    "SUPERUSER", "SYMMETRIC", "SYNONYM", "SYSDATE", "SYSID", "SYSTEM", "SYSTEM_USER", "TABLE", "TABLES",
    "TABLESAMPLE", "TABLESPACE", "TABLE_NAME", "TEMP", "TEMPLATE", "TEMPORARY", "TERMINATE", "TERMINATED", "TEXT",
    "TEXTSIZE", "THAN", "THEN", "TIES", "TIME", "TIMESTAMP", "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TINYBLOB",
    "TINYINT", "TINYTEXT", "TO", "TOAST", "TOP", "TOP_LEVEL_COUNT", "TRAILING", "TRAN", "TRANSACTION",
    "TRANSACTIONS_COMMITTED", "TRANSACTIONS_ROLLED_BACK", "TRANSACTION_ACTIVE", "TRANSFORM", "TRANSFORMS",
    "TRANSLATE", "TRANSLATION", "TREAT", "TRIGGER", "TRIGGER_CATALOG", "TRIGGER_NAME", "TRIGGER_SCHEMA", "TRIM",
    "TRUE", "TRUNCATE", "TRUSTED", "TSEQUAL", "TYPE", "UESCAPE", "UID", "UNBOUNDED", "UNCOMMITTED", "UNDER", "UNDO",
    "UNENCRYPTED", "UNION", "UNIQUE", "UNKNOWN", "UNLISTEN", "UNLOCK", "UNNAMED", "UNNEST", "UNSIGNED", "UNTIL",
    "UPDATE", "UPDATETEXT", "UPPER", "USAGE", "USE", "USER", "USER_DEFINED_TYPE_CATALOG", "USER_DEFINED_TYPE_CODE",
    "USER_DEFINED_TYPE_NAME", "USER_DEFINED_TYPE_SCHEMA", "USING", "UTC_DATE", "UTC_TIME", "UTC_TIMESTAMP",
    "VACUUM", "VALID", "VALIDATE", "VALIDATOR", "VALUE", "VALUES", "VARBINARY", "VARCHAR", "VARCHAR2",
    "VARCHARACTER", "VARIABLE", "VARIABLES", "VARYING", "VAR_POP", "VAR_SAMP", "VERBOSE", "VIEW", "VOLATILE",
    "WAITFOR", "WHEN", "WHENEVER", "WHERE", "WHILE", "WIDTH_BUCKET", "WINDOW", "WITH", "WITHIN", "WITHOUT", "WORK",
    "WRITE", "WRITETEXT", "X509", "XOR", "YEAR", "YEAR_MONTH", "ZEROFILL", "ZONE",
};
// clang-format on

static_assert(std::size(kReservedWords) == 821);
// The binary search works only on a table sorted by character code, where digits come before
// capitals and '_' after them: INT8 stands before INTEGER, and BITVAR before BIT_LENGTH. A new
// word must go in at its place and the count above be raised with it. That count also catches a
// lost comma, which would join two neighbouring words into one string while the order might still
// hold.
static_assert(std::is_sorted(std::begin(kReservedWords), std::end(kReservedWords)));

// Only a whole word counts: select and Select are found, selection and select_ are not. The table
// holds capitals, so the text is raised to capitals first.
bool IsReservedSQLWord(std::string_view text) {
    const std::string upper = ToUpperAscii(text);
    return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), std::string_view(upper));
}

// Plain ranges make the answer independent of the locale, and each byte of a UTF-8 character
// beyond ASCII is refused.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Quotes {
    char open;
    char close;
};

// SQL Server and Access take names in brackets; PostgreSQL, SQLite and an unrecognised driver get
// the double quotes of standard SQL.
Quotes QuotesOf(SQLDialect dialect) {
    switch (dialect) {
    case SQLDialect::SQLServer:
    case SQLDialect::Access:
        return {'[', ']'};
    default:
        return {'"', '"'};
    }
}

} // namespace

bool IsValidSQLIdentifier(std::string_view text) {
    // The empty test must come first, since front() has no character to return for an empty view;
    // it also makes the substr(1) below valid.
    if (text.empty() || !IsAsciiLetter(text.front())) {
        return false;
    }
    for (char c : text.substr(1)) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_' && c != '.') {
            return false;
        }
    }
    return !IsReservedSQLWord(text);
}

// Rebuilds the text in place. With bReplacePoints set, 1st place becomes x_1st_place, _id becomes
// x_id, a.b becomes a_b, order becomes order_ and an empty text becomes field. Different texts can
// end in the same name, as a b and a-b both give a_b, so a caller that needs distinct names must
// see to that itself.
bool MakeValidSQLIdentifier(std::string& text, bool bReplacePoints) {
    const std::string plain = RemoveDiacriticsCopy(text);
    text.clear();
    if (plain.empty()) {
        // The loop below has nothing to read in this case, so this is the final name; it is not
        // among the reserved words.
        text = "field";
    }
    for (std::size_t pos = 0; pos < plain.size(); ++pos) {
        const char c = plain[pos];
        if (pos == 0 && !IsAsciiLetter(c)) {
            // Runs at the first character, when the text is still empty, so the assignment loses
            // nothing. The character itself is added further down: 7 gives x_7, and an underscore
            // needs only the x because it follows as itself. A % gives x__, since it is turned
            // into '_' after the prefix.
            text = c == '_' ? "x" : "x_";
        }
        // A character of several UTF-8 bytes is one character of the name, so it becomes one '_'.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && pos > 0 &&
            static_cast<unsigned char>(plain[pos - 1]) >= 0x80) {
            // A euro sign in plain is the bytes E2 82 AC: the first gives '_' and the other two
            // are skipped here. The first byte of the next character is no continuation byte, so
            // two such characters give two underscores.
            continue;
        }
        const bool keep = IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || (c == '.' && !bReplacePoints);
        text += keep ? c : '_';
    }
    // Tested on the finished text, since the replacements can form a reserved word: row count
    // becomes row_count, which is in the table, and so ends as row_count_. One underscore is
    // enough, because no word in the table ends with one.
    if (IsReservedSQLWord(text)) {
        text += '_';
    }
    // The steps above already leave a letter first, permitted characters after it and no reserved
    // word. If the rules of IsValidSQLIdentifier are tightened, the repairs here must follow, or
    // this begins to answer false.
    return IsValidSQLIdentifier(text);
}

// Quotes whatever it is given, even an empty name or one with spaces, so a name that needs a check
// goes through one of the two functions below. Price becomes "price" on PostgreSQL, "Price" on
// SQLite and [Price] on SQL Server.
std::string QuoteSQLIdentifier(std::string_view name, SQLDialect dialect) {
    const Quotes quotes = QuotesOf(dialect);
    std::string quoted(1, quotes.open);
    for (char c : name) {
        // PostgreSQL folds unquoted names to lower case but takes quoted ones exactly, so the
        // lower case here lets the quoted name match a table that was created with an unquoted
        // one. Names that differ only in ASCII case become one name there.
        if (dialect == SQLDialect::PostgreSQL) {
            // The cast to unsigned char is needed because tolower is undefined for the negative
            // values that a char beyond ASCII can have.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // A closing quote inside the name is doubled, so it cannot end the name.
        if (c == quotes.close) {
            // In brackets a]b becomes [a]]b], and in double quotes a"b becomes "a""b". An opening
            // '[' inside the name stays single.
            quoted += c;
        }
        quoted += c;
    }
    quoted += quotes.close;
    return quoted;
}

// Refuses a bad name instead of repairing it, so the caller must handle the empty result. A point
// ends up inside the quotes: a.b gives "a.b", which is one name and not a table with its column.
std::optional<std::string> CheckedSQLIdentifier(std::string_view name, SQLDialect dialect) {
    if (!IsValidSQLIdentifier(name)) {
        return std::nullopt;
    }
    return QuoteSQLIdentifier(name, dialect);
}

// Inside quotes a reserved word can serve as a name, so order passes here although
// CheckedSQLIdentifier refuses it. A point is refused, so a.b gives no result. The statements of
// the record layer take their table and column names through this check, and an empty result makes
// them invalid.
std::optional<std::string> QuotedSQLName(std::string_view name, SQLDialect dialect) {
    if (name.empty() || !IsAsciiLetter(name.front()) || !std::all_of(name.begin(), name.end(), [](char c) {
            return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
        })) {
        return std::nullopt;
    }
    return QuoteSQLIdentifier(name, dialect);
}
