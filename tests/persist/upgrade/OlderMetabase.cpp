/*
 * Winds a metabase's schema back to an earlier version, fills it with rows of that version, and
 * supplies what a test needs to judge the upgrade that follows. MakeReachedSchema brings in
 * columns that upgraded metabases hold, and TakeBackRowsFrom then reverses the upgrade program's
 * rows down to the wanted version; both hand their lists of changes to RunChanges. FillOlderRows
 * comes after them, because it picks its values by the columns it finds in the catalog. Once the
 * upgrade has run, KeptRowsOf gives the row counts to check, while ReadSchema and
 * SchemaDifferences compare two schemas. KeptColumnNames and DifferingColumns bring expected and
 * found differences into one sorted form.
 */
#include "tests/persist/upgrade/OlderMetabase.h"

#include "base/StringArrays.h"
#include "base/Texts.h"
#include "persist/CatalogColumns.h"
#include "persist/DBMetabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/upgrade/SchemaUpgrade.h"
#include "persist/upgrade/UpgradeChangeForms.h"
#include "tests/persist/StoreStatements.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using enum ColumnKind;

// The columns that a metabase upgraded from the oldest versions holds and a new one lacks: the 4ft settings that
// tasks held before their own table (the rows copy them but never drop them), the testing settings that moved
// on, a few columns whose names the program's tables no longer use, and one that a step adds as a decimal
// number where a new metabase keeps a whole one.
constexpr UpgradeChange kKeptByOldMetabases[] = {
    AddColumn("taTask", "MissingsTypeID", Integer),
    AddColumn("taTask", "Prolong100A", Boolean),
    AddColumn("taTask", "Prolong100S", Boolean),
    AddColumn("taTask", "IncludeSymetric", Boolean),
    AddColumn("taTask", "PerformTest", Boolean),
    AddColumn("taTask", "ParamP", Float),
    AddColumn("taTask", "ParamAlfa", Float),
    AddColumn("taTask", "ParamBeta", Float),
    AddColumn("taTask", "ParamDelta", Float),
    AddColumn("taTask", "QuantifierTypeID", Integer),
    AddColumn("taTask", "TestingTypeID", Integer),
    AddColumn("taTask", "TestingFolds", Integer),
    AddColumn("taTask", "TestingPercSplit", Integer),
    AddColumn("tdCFQuantifier", "Threshold", Float),
    AddColumn("tqZeqPatternGridCol", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGridItem", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGridRow", "ParentGroupID", Integer),
    AddColumn("tmQuantityMutualDep", "RowAttributeID", Integer),
    AddColumn("tmQuantityMutualDep", "ColAttributeID", Integer),
    AddColumn("tmQuantityGridRow", "MutualDepGridGroupID", Integer),
    AddColumn("tmQuantityGridCol", "MutualDepGridGroupID", Integer),
    AddColumn("tbFTAtomicAssociationRule", "MutualDepID", Integer),
    AddColumn("taTaskET", "NodeFreqMin", Float),
    AddColumn("tmValue", "IsNULL", Boolean),
    AddColumn("ctCTCharib", "MutationModifyDelta", Integer),
    AddColumn("taTaskDC", "AggregateIndexNormalizeFlag", Boolean),
    AddColumn("taTaskDK", "AggregateIndexNormalizeFlag", Boolean),
    AddColumn("tiBKMICedent", "Notice", Memo),
};

// Names from the upgrade program, the catalog and the tables of this code are compared in this
// form, so a difference in letter case alone doesn't count.
std::string Lower(const std::string& text) {
    return ToLowerAscii(text);
}

// Runs the changes through the upgrade itself, as one row that any stored version passes.
bool RunChanges(CDBMetabase& metabase, const std::vector<UpgradeChange>& changes) {
    // The guard is the current schema version, so the row isn't taken for one that the metabase
    // has already passed.
    const UpgradeRow row{kMetabaseSchemaVersion, changes};
    // The program points at the local row, which has to live until the call returns. Its list of
    // fixes is empty, so the run makes schema changes without touching data through fixes.
    return RunSchemaUpgrade(metabase, UpgradeProgram{{&row, 1}, {}, LONG_MIN});
}

// What a row that the older metabase has already passed created or added: a later row that makes it again
// (and passes over it) must not take it away.
struct EarlierChanges {
    // Both sets hold lower-case names; a lookup has to pass its names through Lower as well, or it
    // misses.
    std::set<std::string> tables;
    // Pairs of table and column, since the same column name occurs in several tables, as
    // TestingFolds does in taTask and taTaskFT.
    std::set<std::pair<std::string, std::string>> columns;

    // Gathers names recursively and adds to what earlier calls gathered, so one object can collect
    // the rows of the program one after another.
    void Collect(std::span<const UpgradeChange> changes) {
        for (const UpgradeChange& change : changes) {
            if (change.op == UpgradeOp::CreateTable || change.op == UpgradeOp::CreateCodeTable ||
                change.op == UpgradeOp::CreateKeyedCodeTable)
                tables.insert(Lower(change.table));
            // A column added by the log-only form counts like any other, because AppendUndo drops
            // columns for both forms.
            if (change.op == UpgradeOp::AddColumn || change.op == UpgradeOp::AddColumnLogOnly)
                columns.insert({Lower(change.table), Lower(change.name)});
            // Both branches of a conditional change are searched, whichever of them a real
            // metabase would have taken; a name in either is enough to protect the table or column
            // from being dropped.
            Collect(change.whenMissing);
            Collect(change.whenFound);
        }
    }
};

// What the change adds, taken away, and what it takes away, put back.
void AppendUndo(std::span<const UpgradeChange> changes, const EarlierChanges& earlier,
                std::vector<UpgradeChange>& undo) {
    // Changes are undone last to first. When a row creates a table and then adds a column to it,
    // the column goes before the table; the other order would look for the column in a table
    // already dropped.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        switch (it->op) {
        case UpgradeOp::CreateTable:
        case UpgradeOp::CreateCodeTable:
        case UpgradeOp::CreateKeyedCodeTable:
            // A table that an earlier row also creates stays, because a metabase of the older
            // version already has it.
            if (!earlier.tables.contains(Lower(it->table)))
                undo.push_back({.op = UpgradeOp::DropTable, .table = it->table});
            break;
        case UpgradeOp::AddColumn:
        case UpgradeOp::AddColumnLogOnly:
            // The same rule for columns, looked up by table and column together.
            if (!earlier.columns.contains({Lower(it->table), Lower(it->name)}))
                undo.push_back({.op = UpgradeOp::DropColumn, .table = it->table, .name = it->name});
            break;
        case UpgradeOp::Probe:
            // A probe is reversed as if it had found nothing, so its whenMissing branch is undone,
            // again from last to first.
            AppendUndo(it->whenMissing, earlier, undo);
            break;
        case UpgradeOp::SelectValue:
            // Here the opposite branch counts: the value is taken as found, and the changes that
            // followed from it are undone.
            AppendUndo(it->whenFound, earlier, undo);
            break;
        default:
            // Other operations can't be reversed from their own fields, as a dropped column no
            // longer tells its type, so they carry their own undo list. It is appended in the
            // order it is written, not reversed; an empty list adds nothing.
            undo.insert(undo.end(), it->undo.begin(), it->undo.end());
            break;
        }
    }
}

// A column of a filled row, with a value that metabases stored from the first version below the second hold.
struct FilledValue {
    // A column may be listed twice with different values, but the version ranges must not overlap,
    // or the INSERT would name the column twice.
    const char* column;
    // SQL text put into the statement as it stands, so a string brings its own quotes, as in
    // 'Loans'.
    const char* literal;
    // The range includes from and excludes below. In taTask, QuantifierTypeID is 17 below 21 and
    // 15 from 21, so version 20 stores 17 and version 21 stores 15.
    long from = LONG_MIN;
    long below = LONG_MAX;
};

// One INSERT, with a version range of its own on top of the ranges of its values.
struct FilledRow {
    const char* table;
    std::vector<FilledValue> values;
    // In this struct below stands before from, the reverse of FilledValue. The A-quantifier row
    // ends in 28, 21 and so is stored for versions 21 to 27; swapping the two numbers would leave
    // it out of every version.
    long below = LONG_MAX;
    long from = LONG_MIN;
};

// The values are those that a metabase of each version holds, so the upgrade of any version must end with the
// same rows: where a later version has a column, its value is the one the upgrade writes there.
const std::vector<FilledRow>& OlderRows() {
    // The rows are inserted in this order, so a row must follow those it refers to: tmMatrix, then
    // tmAttribute, then tmQuantity. Older and newer names of a setting may stand side by side,
    // like Min and ValueMin, both 10; FillOlderRows leaves out the ones that the table lacks.
    static const std::vector<FilledRow> rows = {
        {"tpUser", {{"UserID", "2"}, {"Name", "'ov'"}, {"wSavedCountUsed", "0"}}},
        {"tmMatrix", {{"MatrixID", "1"}, {"Name", "'Loans'"}}},
        {"tmAttribute",
         {{"AttributeID", "1"},
          {"MatrixID", "1"},
          {"Name", "'Amount'"},
          {"Min", "10"},
          {"Max", "90"},
          {"Avg", "40.5"},
          {"Modus", "30"},
          {"Variability", "2.5"},
          {"Derived", "0"},
          {"ValueMin", "10"},
          {"ValueMax", "90"},
          {"ValueAvg", "40.5"},
          {"ValueModus", "30"},
          {"ValueVariability", "2.5"},
          {"AttributeSubTypeID", "1"},
          {"MCPosition", "0"},
          {"MCLength", "0"}}},
        {"tmAttribute",
         {{"AttributeID", "2"},
          {"MatrixID", "1"},
          {"Name", "'Rate'"},
          {"Min", "1"},
          {"Max", "9"},
          {"Avg", "4"},
          {"Modus", "3"},
          {"Variability", "0.5"},
          {"Derived", "1"},
          {"ValueMin", "1"},
          {"ValueMax", "9"},
          {"ValueAvg", "4"},
          {"ValueModus", "3"},
          {"ValueVariability", "0.5"},
          {"AttributeSubTypeID", "2"},
          {"MCPosition", "0"},
          {"MCLength", "0"}}},
        {"tmQuantity",
         {{"QuantityID", "1"},
          {"AttributeID", "1"},
          {"Name", "'Amount'"},
          {"ShortName", "'Amount'"},
          {"UserID", "2"},
          {"ItemShift", "0"},
          {"ParentGroupID", "1"},
          {"ActionTypeID", "1"}}},
        {"tmCategory", {{"CategoryID", "1"}, {"QuantityID", "1"}, {"Name", "'low'"}}},
        {"tsQuantifierType", {{"QuantifierTypeID", "13"}, {"Name", "'A-quantifier'"}}, 28, 21},
        {"tsQuantifierType", {{"QuantifierTypeID", "15"}, {"Name", "'Founded implication'"}}},
        {"tsQuantifierType", {{"QuantifierTypeID", "17"}, {"Name", "'Founded implication (old)'"}}, 21},
        {"taTask",
         {{"TaskID", "1"},
          {"Name", "'Loans 4ft'"},
          {"TaskSubTypeID", "1"},
          {"MatrixID", "1"},
          {"UserID", "2"},
          {"MissingsTypeID", "1"},
          {"Prolong100A", "1"},
          {"Prolong100S", "0"},
          {"IncludeSymetric", "0"},
          {"PerformTest", "0"},
          {"ParamP", "0.9"},
          {"ParamAlfa", "0.05"},
          {"ParamBeta", "3"},
          {"ParamDelta", "0"},
          {"QuantifierTypeID", "17", LONG_MIN, 21},
          {"QuantifierTypeID", "15", 21},
          {"TestingTypeID", "2"},
          {"TestingFolds", "10"},
          {"TestingPercSplit", "66"},
          {"HypothesisGenerated", "1"},
          {"TaskGenerationStatus", "3", 49},
          {"GenerationIterationIndex", "1", 93},
          {"PrimeCheck", "1", 119},
          {"GridProjectIDNumber", "-1"},
          {"GridProjectStatus", "0"},
          {"GenerationNrOfTests_Hi", "0"},
          {"GridStreamedResultsCount", "0"},
          {"HypothesesCountMax", "1000"}}},
        {"taTask",
         {{"TaskID", "2"},
          {"Name", "'Loans CF'"},
          {"TaskSubTypeID", "4"},
          {"MatrixID", "1"},
          {"UserID", "2"},
          {"QuantifierTypeID", "1"},
          {"TestingTypeID", "2"},
          {"TestingFolds", "10"},
          {"TestingPercSplit", "66"},
          {"GridProjectIDNumber", "-1"},
          {"GridProjectStatus", "0"},
          {"GenerationNrOfTests_Hi", "0"},
          {"GridStreamedResultsCount", "0"},
          {"HypothesesCountMax", "1000"}}},
        {"taTaskFT",
         {{"TaskFTID", "1"},
          {"TaskID", "1"},
          {"MissingsTypeID", "1"},
          {"Prolong100A", "1"},
          {"Prolong100S", "0"},
          {"IncludeSymetric", "0"},
          {"PerformTest", "0"},
          {"ParamP", "0.9"},
          {"ParamChiAlpha", "0.05"},
          {"ParamBand", "3"},
          {"TestingTypeID", "2"},
          {"TestingFolds", "10"},
          {"TestingPercSplit", "66"},
          {"ParamBASERelativ", "0"},
          {"ParamBASE", "0"},
          {"PrimeCheck", "1"}}},
        {"tdFTQuantifier",
         {{"FTQuantifierID", "1"},
          {"TaskID", "1"},
          {"FTQuantifierTypeID", "15"},
          {"ParamP", "0.9"},
          {"ParamAlfa", "0.05"},
          {"ParamBeta", "3"},
          {"ParamDelta", "0"},
          {"Ord", "1"},
          {"ParamRelativ", "0"},
          {"CompareTypeID", "5"},
          {"ValuePar", "0"},
          {"FTQuantifierValueTypeID", "4"}}},
        {"tdFTQuantifier", {{"FTQuantifierID", "2"}, {"TaskID", "1"}, {"FTQuantifierTypeID", "13"}}, 28},
        {"tdCFQuantifier",
         {{"CFQuantifierID", "1"},
          {"TaskID", "2"},
          {"CFQuantifierTypeID", "1"},
          {"FromCol", "1"},
          {"ToCol", "-1", LONG_MIN, 56},
          {"ToCol", "-100", 56}}},
        {"tdCedentD",
         {{"CedentDID", "1"},
          {"TaskID", "1"},
          {"CedentTypeID", "2"},
          {"MinLen", "1"},
          {"MaxLen", "2"},
          {"Name", "'Cedent'"},
          {"Ord", "0"},
          {"BoolOpTypeID", "1"}}},
        {"tdLiteralD", {{"LiteralDID", "1"}, {"CedentDID", "1"}, {"QuantityID", "1"}}},
        {"tiHypothesis",
         {{"HypothesisID", "1"}, {"TaskID", "1"}, {"FreqA", "5"}, {"FreqB", "1"}, {"FreqC", "2"}, {"FreqD", "9"}}},
        {"tiLiteralI",
         {{"LiteralIID", "1"},
          {"HypothesisID", "1"},
          {"LiteralDID", "1"},
          {"TaskID", "1"},
          {"ActionStateTypeID", "1"}}},
        {"tiCoefficient", {{"CoefficientID", "1"}, {"LiteralIID", "1"}, {"CategoryID", "1"}, {"TaskID", "1"}}},
    };
    return rows;
}

// The table's columns in the metabase, in lower case; none for a table that it does not have yet.
std::set<std::string> ColumnsOf(CDBMetabase& metabase, const std::string& table) {
    // Stays empty also when the catalog can't be read, so the caller treats that table like a
    // missing one.
    std::set<std::string> names;
    std::vector<SCatalogColumn> columns;
    if (metabase.TableExists(table) && ReadCatalogColumns(metabase, table, columns))
        for (const SCatalogColumn& column : columns)
            names.insert(Lower(column.name));
    return names;
}

} // namespace

// Drops each listed column and adds it again from the same entry. The drop comes first so that a
// column the metabase already has with another type returns with the type listed here.
bool MakeReachedSchema(CDBMetabase& metabase) {
    std::vector<UpgradeChange> changes;
    for (const UpgradeChange& column : kKeptByOldMetabases) {
        changes.push_back({.op = UpgradeOp::DropColumn, .table = column.table, .name = column.name});
        changes.push_back(column);
    }
    return RunChanges(metabase, changes);
}

// Leaves the metabase as it was before the rows guarded by nVersion or higher ran. For 33, rows
// with guards up to 32 count as passed and protect what they made, and those from 33 on are
// undone.
bool TakeBackRowsFrom(CDBMetabase& metabase, long nVersion) {
    const UpgradeProgram& program = GetUpgradeProgram();
    EarlierChanges earlier;
    for (const UpgradeRow& row : program.rows)
        if (row.guard < nVersion)
            earlier.Collect(row.changes);
    // Walks from the newest row back and stops at the first guard below nVersion, which relies on
    // the program's rows being sorted by rising guard.
    std::vector<UpgradeChange> undo;
    for (auto it = program.rows.rbegin(); it != program.rows.rend() && it->guard >= nVersion; ++it)
        AppendUndo(it->changes, earlier, undo);
    // The version is written last and only if the changes succeeded, so a failed run doesn't get
    // the older number from here.
    return RunChanges(metabase, undo) && metabase.GetParams().SetVersionDB(nVersion);
}

// Needs the schema already taken back to the same nVersion: the number selects rows and values,
// while the catalog decides which columns can be named.
void FillOlderRows(CDBMetabase& metabase, long nVersion) {
    const SQLDialect dialect = metabase.GetDialect();
    for (const FilledRow& row : OlderRows()) {
        const std::set<std::string> columns = ColumnsOf(metabase, row.table);
        // Skips a row outside its half-open range, and one whose table doesn't exist at this
        // version.
        if (nVersion >= row.below || nVersion < row.from || columns.empty())
            continue;
        std::string names;
        std::string values;
        for (const FilledValue& value : row.values) {
            // A value has to pass both tests, since a range says which value a version holds but
            // not whether the column exists yet.
            if (nVersion < value.from || nVersion >= value.below || !columns.contains(Lower(value.column)))
                continue;
            // Names and literals grow in the same pass, so the nth literal always belongs to the
            // nth column.
            names += (names.empty() ? "" : ", ") + QuoteSQLIdentifier(value.column, dialect);
            values += (values.empty() ? "" : ", ") + std::string(value.literal);
        }
        RunStatement(metabase, "INSERT INTO " + QuoteSQLIdentifier(row.table, dialect) + " (" + names + ") VALUES (" +
                                   values + ")");
    }
}

// The counts hold after the upgrade, not after filling: a metabase filled at version 40 stores
// ToCol -1 in tdCFQuantifier, yet its check looks for -100.
std::vector<KeptRows> KeptRowsOf(long nVersion) {
    // Both bounds of a check are inclusive, unlike those of the filled rows. For tdFTQuantifier
    // without a condition, 2 rows are expected up to version 28 and 1 from version 29.
    static const KeptRows kChecks[] = {
        {"tpUser", "UserID = 2 AND wSavedCountUsed = 0", 1},
        {"tmAttribute", "AttributeID = 1 AND ValueMin = 10 AND ValueAvg = 40.5 AND AttributeSubTypeID = 1", 1},
        {"tmAttribute", "AttributeID = 2 AND ValueVariability = 0.5 AND AttributeSubTypeID = 2", 1},
        {"tmQuantity", "QuantityID = 1 AND ShortName = 'Amount' AND UserID = 2 AND ParentGroupID = 1", 1},
        {"tmQuantity", "QuantityID = 1 AND ItemShift = 0 AND ActionTypeID = 1", 1},
        {"tmCategory", "CategoryID = 1", 1},
        {"tsQuantifierType", "QuantifierTypeID = 13", 0},
        {"taTask", "TaskID = 1 AND QuantifierTypeID = 15 AND TestingFolds = 10 AND HypothesesCountMax = 1000", 1},
        {"taTask", "TaskID = 2 AND GridProjectIDNumber = -1 AND GridProjectStatus = 0", 1},
        {"taTaskFT", "", 1},
        {"taTaskFT", "TaskFTID = 1 AND TaskID = 1 AND ParamChiAlpha = 0.05 AND ParamBand = 3 AND Prolong100A = 1", 1},
        {"taTaskFT", "TaskFTID = 1 AND TestingPercSplit = 66 AND ParamBASE = 0 AND PrimeCheck = 1", 1},
        {"tdFTQuantifier", "", 2, LONG_MIN, 28},
        {"tdFTQuantifier", "FTQuantifierTypeID = 18 AND TaskID = 1 AND ParamBeta = 0 AND ParamRelativ = 1", 1, LONG_MIN, 28},
        {"tdFTQuantifier", "", 1, 29},
        {"tdFTCedentBagD", "TaskID = 1", 3, LONG_MIN, 33},
        {"tdFTCedentBagD", "TaskID = 2 AND CedentTypeID = 4", 1, LONG_MIN, 33},
        {"taTask", "TaskID = 1 AND TaskGenerationStatus = 3 AND GenerationIterationIndex = 1 AND PrimeCheck = 1", 1},
        {"tdFTQuantifier", "FTQuantifierID = 1 AND FTQuantifierTypeID = 15 AND ParamBeta = 3 AND Ord = 1", 1},
        {"tdFTQuantifier", "FTQuantifierID = 1 AND CompareTypeID = 5 AND FTQuantifierValueTypeID = 4", 1},
        {"tdCFQuantifier", "CFQuantifierID = 1 AND ToCol = -100", 1, 18},
        {"tdCFQuantifier", "", 0, LONG_MIN, 17},
        {"tdCedentD", "CedentDID = 1 AND Name = 'Cedent' AND Ord = 0 AND BoolOpTypeID = 1", 1},
        {"tdLiteralD", "LiteralDID = 1", 1},
        {"tiHypothesis", "HypothesisID = 1 AND FreqD = 9", 1, 2},
        {"tiLiteralI", "LiteralIID = 1 AND ActionStateTypeID = 1", 1, 2},
        {"tiCoefficient", "CoefficientID = 1", 1, 2},
        {"tiHypothesis", "", 0, LONG_MIN, 1},
        {"tiLiteralI", "", 0, LONG_MIN, 1},
        {"tiCoefficient", "", 0, LONG_MIN, 1},
    };
    std::vector<KeptRows> checks;
    for (const KeptRows& check : kChecks)
        if (nVersion >= check.fromVersion && nVersion <= check.toVersion)
            checks.push_back(check);
    return checks;
}

// Chooses the starting versions from an environment variable, so that a usual run stays short and
// a full one can be asked for.
std::vector<long> UpgradedVersions() {
    const char* pChosen = std::getenv("OV_TEST_UPGRADE_VERSIONS");
    // An unset variable becomes an empty string, so unset and empty both lead to the short list
    // below.
    const std::string chosen = pChosen != nullptr ? pChosen : "";
    // These defaults are the range for "all": from 1 to the version just before the current one,
    // the last that still has something to upgrade.
    long nFrom = 1;
    long nTo = kMetabaseSchemaVersion - 1;
    if (chosen.empty())
        return {1, 26, 33, 55, 99, 101, 128, 151, 156};
    // Both numbers must be read. ADD_FAILURE marks the test as failed but doesn't leave the
    // function, so the loop below still runs with the bounds as they stand.
    if (chosen != "all" && std::sscanf(chosen.c_str(), "%ld-%ld", &nFrom, &nTo) != 2)
        ADD_FAILURE() << "OV_TEST_UPGRADE_VERSIONS is \"all\" or FROM-TO, not " << chosen;
    // Both ends are included: 100-103 gives four versions. A range whose end lies below its start
    // gives none.
    std::vector<long> versions;
    for (long nVersion = nFrom; nVersion <= nTo; ++nVersion)
        versions.push_back(nVersion);
    return versions;
}

// Builds lower-case "table.column" names, the form that DifferingColumns returns, so the two lists
// can be compared directly.
std::vector<std::string> KeptColumnNames() {
    std::vector<std::string> names;
    for (const UpgradeChange& column : kKeptByOldMetabases)
        names.push_back(Lower(std::string(column.table) + "." + column.name));
    // Sorted because the array follows its own grouping, not the alphabet.
    std::sort(names.begin(), names.end());
    return names;
}

// Cuts each line of SchemaDifferences at its first colon, so "tatask.paramp: none / 6" becomes
// "tatask.paramp". A line about a whole table leaves just the table's name.
std::vector<std::string> DifferingColumns(const std::vector<std::string>& differences) {
    std::vector<std::string> names;
    for (const std::string& difference : differences)
        names.push_back(difference.substr(0, difference.find(':')));
    // Sorted again after cutting, so the order agrees with KeptColumnNames whatever order the
    // lines came in.
    std::sort(names.begin(), names.end());
    return names;
}

SchemaColumns ReadSchema(CDBMetabase& metabase) {
    SchemaColumns schema;
    CExtStringArray tables;
    metabase.LoadTablesArray(tables);
    for (int i = 0; i < tables.GetSize(); ++i) {
        std::vector<SCatalogColumn> columns;
        // A failed read is recorded with the table's name, and the loop goes on to the remaining
        // tables.
        EXPECT_TRUE(ReadCatalogColumns(metabase, tables.GetAt(i), columns)) << tables.GetAt(i);
        // Looking up the entry creates it, so a table counts as present in the schema even when no
        // columns were read for it.
        auto& table = schema[Lower(tables.GetAt(i))];
        for (const SCatalogColumn& column : columns)
            table[Lower(column.name)] = column.sqlType;
    }
    return schema;
}

// Each line reads "name: actual / expected", so the order of the arguments matters. Equal schemas
// give an empty list.
std::vector<std::string> SchemaDifferences(const SchemaColumns& actual, const SchemaColumns& expected) {
    std::vector<std::string> differences;
    // Gives the type as text, or words for a missing table or column, so that absence and type can
    // be compared with one plain test.
    const auto typeIn = [](const SchemaColumns& schema, const std::string& table, const std::string& column) {
        const auto pTable = schema.find(table);
        if (pTable == schema.end())
            return std::string("no table");
        const auto pColumn = pTable->second.find(column);
        return pColumn == pTable->second.end() ? std::string("none") : std::to_string(pColumn->second);
    };
    // The union of names from both sides, so a column missing from either schema is noticed, and
    // one found in both is compared once.
    std::set<std::pair<std::string, std::string>> names;
    for (const SchemaColumns* pSchema : {&actual, &expected})
        for (const auto& [table, columns] : *pSchema) {
            // An empty column name stands for the table itself and sorts before its columns.
            names.insert({table, ""});
            for (const auto& column : columns)
                names.insert({table, column.first});
        }
    for (const auto& [table, column] : names) {
        const bool bTable = column.empty();
        const std::string a = bTable ? (actual.contains(table) ? "table" : "no table") : typeIn(actual, table, column);
        const std::string e =
            bTable ? (expected.contains(table) ? "table" : "no table") : typeIn(expected, table, column);
        // A table missing on one side yields a line of its own and one more for each of its
        // columns, with "no table" in place of the type.
        if (a != e)
            differences.push_back(table + (bTable ? "" : "." + column) + ": " + a + " / " + e);
    }
    return differences;
}
