#pragma once

// The rows of the schema upgrade: each row is guarded by the schema version it upgrades from and holds the
// changes that the program made to the metabase's tables at that version, in the order they run. The data
// fixes run on the loaded records afterwards, one per version that needs one.

#include <span>

class CDBMetabase;

// The kind of a new column; its SQL type name comes from the metabase (its parameter row, else the default).
enum class ColumnKind { Text, Integer, Float, Boolean, DateTime, Memo };

enum class UpgradeOp {
    CreateTable,       // table; indexed: with the unique index on its ID column
    CreateCodeTable,   // table, with its key index and the columns Name, ShortName, Ord and Notice of a code table
    CreateKeyedCodeTable, // the same with the column KeyName as well
    AddColumn,         // table, name, kind (or typeLiteral), defaultLiteral, indexed
    AddColumnLogOnly,  // the same, its failure only logged
    DropColumn,        // table, name
    DropTable,         // table
    DeleteAllRows,     // table
    RunStatements,     // statements, as one block under its rule; with a table (and a name), only while that
                       // table (or its column) is there
    Probe,             // statements[0] is opened to learn whether it works; when it does not, whenMissing runs
    SelectValue,       // "SELECT name FROM table WHERE condition": when it yields a row, whenFound runs
    MoveOutFile,       // name, relative to the base folder: moved into the folder of removed files
    MoveOutFolderFiles, // mask: the files of the base folder that match it, moved the same way
    MoveOutFolderTree, // name, relative to the base folder: the folder with all it holds, moved the same way
    SetVersion,        // version
    Message,           // name: an information box
};

// What a failing statement of a block does: ends the upgrade, or ends the block silently.
enum class BlockRule { Fatal, Ignoring };
// The version that the message of a failing fatal block names.
enum class MessageVersion { Working, WorkingPlusOne, Fixed };

struct UpgradeChange {
    UpgradeOp op;
    const char* table = nullptr;
    const char* name = nullptr;
    ColumnKind kind = ColumnKind::Text;
    const char* typeLiteral = nullptr;
    const char* defaultLiteral = nullptr;
    bool trueDefault = false; // the default is the metabase's literal for TRUE
    bool indexed = false;
    std::span<const char* const> statements = {};
    BlockRule rule = BlockRule::Fatal;
    MessageVersion messageVersion = MessageVersion::Working;
    long version = 0; // the number written, or the fixed number of a fatal block's message
    const char* mask = nullptr;
    std::span<const UpgradeChange> whenMissing = {};
    const char* condition = nullptr;
    std::span<const UpgradeChange> whenFound = {};
    // What the change takes away, put back: the older schema before a block of statements that drops tables or
    // columns. Only the making of older metabases reads it; a create or an add is undone without it.
    std::span<const UpgradeChange> undo = {};
};

struct UpgradeRow {
    long guard; // the row runs for a working version of at most this number (0 stands for "below 1")
    std::span<const UpgradeChange> changes;
};

// A fix of the loaded data for a metabase that still has the version of its key.
struct DataFix {
    long key;
    void (*run)(CDBMetabase& metabase);
};

// What this program can upgrade: its rows in order, its data fixes by key, and the oldest stored version from
// which they reach the current schema. A metabase stored below that is refused untouched.
struct UpgradeProgram {
    std::span<const UpgradeRow> rows;
    std::span<const DataFix> fixes;
    long oldestVersion;
};

const UpgradeProgram& GetUpgradeProgram();
