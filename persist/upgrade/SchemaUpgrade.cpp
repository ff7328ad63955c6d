/*
 * Brings a stored metabase forward in two phases: table changes before the load, data fixes after
 * it. In the first, one run object reads the stored version, opens a transaction per row and sends
 * each change through one dispatcher, which asks the catalog lists before it creates or drops
 * anything. A failure that counts ends in one routine, which rolls the row back, drops the lists
 * and reports. The second phase belongs after a successful first one, because it steps the stored
 * version up to the current number.
 */
#include "persist/upgrade/SchemaUpgrade.h"

#include "base/MessageBoxes.h"
#include "base/TimeLog.h"
#include "persist/CatalogColumns.h"
#include "persist/DBFailure.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DBValue.h"
#include "persist/upgrade/BaseFolderMoves.h"
#include "persist/upgrade/UpgradeCatalog.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/TransactionGuard.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

std::string UpgradeFailedText(long nVersion) {
    return "Error updating database to new version " + std::to_string(nVersion) + "!";
}

// Every code table begins with the same four columns after its identifier.
constexpr UpgradeChange CodeTableColumn(const char* name, ColumnKind kind) {
    return {.op = UpgradeOp::AddColumn, .name = name, .kind = kind};
}
constexpr UpgradeChange kCodeTableColumns[] = {
    CodeTableColumn("Name", ColumnKind::Text),
    CodeTableColumn("ShortName", ColumnKind::Text),
    CodeTableColumn("Ord", ColumnKind::Integer),
    CodeTableColumn("Notice", ColumnKind::Memo),
};
// The code tables made since their rows have key names.
constexpr UpgradeChange kKeyedCodeTableColumns[] = {
    CodeTableColumn("Name", ColumnKind::Text),
    CodeTableColumn("KeyName", ColumnKind::Text),
    CodeTableColumn("ShortName", ColumnKind::Text),
    CodeTableColumn("Ord", ColumnKind::Integer),
    CodeTableColumn("Notice", ColumnKind::Memo),
};

// One run of the rows over one metabase: the working version and the transaction of the row that runs.
class CUpgradeRun {
public:
    explicit CUpgradeRun(CDBMetabase& metabase)
        : m_metabase(metabase), m_catalog(metabase), m_nWorking(metabase.GetParams().GetVersionDB()) {}

    long GetWorkingVersion() const { return m_nWorking; }

    bool RunRow(const UpgradeRow& row) {
        m_pRowTransaction.emplace(m_metabase.GetConnection());
        for (const UpgradeChange& change : row.changes) {
            // False arrives only after Fail has rolled back and reported, so nothing more is shown
            // here.
            if (!RunChange(change, row.guard)) {
                m_pRowTransaction.reset();
                return false;
            }
        }
        const bool bCommitted = !m_pRowTransaction->isActive() || m_pRowTransaction->commit();
        // The driver's text is copied out first, since the reset destroys the guard that holds it.
        std::string driverText = bCommitted ? std::string() : m_pRowTransaction->lastError().text;
        m_pRowTransaction.reset();
        if (!bCommitted)
            return Fail(row.guard + 1, driverText);
        return true;
    }

private:
    // The row's changes are undone (its transaction ends unfinished, so it rolls back) and both boxes report it.
    bool Fail(long nVersion, const std::string& driverText) {
        // The rollback comes before the boxes, so that no transaction stays open while they are
        // shown.
        m_pRowTransaction.reset();
        // The lists may name tables and columns that the rollback has just taken away.
        m_catalog.Forget();
        ShowErrorMessageEvenWhenQuiet(UpgradeFailedText(nVersion));
        if (!driverText.empty())
            ShowInfoMessageEvenWhenQuiet(driverText);
        return false;
    }

    // Returns true for a change that was made or was not needed, and false only once Fail has
    // reported it. Most messages name guard + 1, the version being reached: a failing add in the
    // row of 104 reports version 105. Nested changes come back through here with the guard of
    // their row.
    bool RunChange(const UpgradeChange& change, long guard) {
        switch (change.op) {
        case UpgradeOp::CreateTable:
            if (m_catalog.HasTable(change.table))
                return true;
            if (!Array(change.table).CreateTable(change.indexed))
                return Fail(guard + 1, {});
            m_catalog.TableCreated(change.table);
            return true;
        case UpgradeOp::CreateCodeTable:
            return CreateCodeTable(change.table, kCodeTableColumns, guard);
        case UpgradeOp::CreateKeyedCodeTable:
            return CreateCodeTable(change.table, kKeyedCodeTableColumns, guard);
        case UpgradeOp::AddColumn:
        case UpgradeOp::AddColumnLogOnly:
            return AddColumn(change, guard);
        case UpgradeOp::DropColumn:
            if (!m_catalog.HasColumn(change.table, change.name))
                return true;
            if (!Array(change.table).DropColumn(change.name))
                return Fail(guard + 1, {});
            m_catalog.ColumnDropped(change.table, change.name);
            return true;
        case UpgradeOp::DropTable:
            return !m_catalog.HasTable(change.table) ||
                   RunBlock({"DROP TABLE " + std::string(change.table)}, BlockRule::Fatal, guard + 1);
        case UpgradeOp::DeleteAllRows:
            return Array(change.table).DeleteAllRows() || Fail(guard + 1, {});
        case UpgradeOp::RunStatements:
            // A block that moves a column (or drops a table) away has run once that column (or table) is gone:
            // a rerun passes it.
            if (change.table != nullptr &&
                (change.name != nullptr ? !m_catalog.HasColumn(change.table, change.name)
                                        : !m_catalog.HasTable(change.table)))
                return true;
            // A failed ignoring block counts as done, so the row goes on; a fatal one has already
            // gone through Fail.
            return RunBlock({change.statements.begin(), change.statements.end()}, change.rule, MessageNumber(change)) ||
                   change.rule == BlockRule::Ignoring;
        case UpgradeOp::Probe:
            // Success ends the probe, failure selects whenMissing. The 0 is never shown, because
            // an ignoring block does not reach Fail.
            return RunBlock({change.statements.front()}, BlockRule::Ignoring, 0) ||
                   RunChanges(change.whenMissing, guard);
        case UpgradeOp::SelectValue:
            return !SelectsRow(change) || RunChanges(change.whenFound, guard);
        case UpgradeOp::MoveOutFile:
        case UpgradeOp::MoveOutFolderTree:
            // File moves stand outside the database transaction: rolling the row back does not
            // return what was moved.
            MoveOutOfBaseFolder(change.name);
            return true;
        case UpgradeOp::MoveOutFolderFiles:
            MoveFilesOutOfBaseFolder(change.mask);
            return true;
        case UpgradeOp::SetVersion:
            if (!m_metabase.GetParams().SetVersionDB(change.version))
                return Fail(guard + 1, {});
            // Later rows are tested against this number: once 26 is written, a row guarded by 25
            // or less is passed over, while one guarded by 27 still runs.
            m_nWorking = change.version;
            return true;
        case UpgradeOp::Message:
            ShowInfoMessageEvenWhenQuiet(change.name);
            return true;
        }
        return true;
    }

    // The creation succeeds for a table that is already there, so its missing columns are still
    // added one by one. Each column is taken by value because the shared lists are constant and
    // carry no table name; the first failure stops the rest.
    bool CreateCodeTable(const char* table, std::span<const UpgradeChange> columns, long guard) {
        return RunChange({.op = UpgradeOp::CreateTable, .table = table, .indexed = true}, guard) &&
               std::all_of(columns.begin(), columns.end(), [&](UpgradeChange column) {
                   column.table = table;
                   return RunChange(column, guard);
               });
    }

    bool RunChanges(std::span<const UpgradeChange> changes, long guard) {
        return std::all_of(changes.begin(), changes.end(),
                           [&](const UpgradeChange& change) { return RunChange(change, guard); });
    }

    // A read that fails reports itself and counts as no row; the savepoint keeps the row's transaction usable
    // after it on the stores that abort a transaction at its first failing statement.
    bool SelectsRow(const UpgradeChange& change) {
        long nValue = 0;
        const bool bSavepoint = OpenSavepoint();
        const bool bFound =
            m_metabase.SelectValue(&nValue, kDBKindInteger, change.name, change.table, change.condition, "");
        // Rolling back costs nothing after a read and clears the error that a failed one leaves in
        // the transaction.
        CloseSavepoint(bSavepoint, false);
        return bFound;
    }

    bool AddColumn(const UpgradeChange& change, long guard) {
        // A column already present keeps its values: the default is not written a second time.
        if (m_catalog.HasColumn(change.table, change.name))
            return true;
        const std::string type = change.typeLiteral != nullptr ? change.typeLiteral : TypeName(change.kind);
        // The TRUE notation wins over a literal, and with neither the default is an empty text. A
        // literal may also be a column name, as "Name" for ShortName in the row of 102, which
        // copies that column.
        const std::string defaultLiteral = change.trueDefault                ? m_metabase.GetTRUEStr()
                                           : change.defaultLiteral != nullptr ? change.defaultLiteral
                                                                              : "";
        if (change.op == UpgradeOp::AddColumn) {
            if (!Array(change.table).AddColumn(change.name, type, defaultLiteral, change.indexed))
                return Fail(guard + 1, {});
            m_catalog.ColumnAdded(change.table, change.name);
            return true;
        }
        // A column whose add only logs its failure may fail without harm; a savepoint keeps the row's
        // transaction usable on the stores that abort a transaction at its first failing statement.
        const bool bSavepoint = OpenSavepoint();
        const bool bAdded = Array(change.table).AddColumnEx(change.name, type, defaultLiteral, change.indexed);
        CloseSavepoint(bSavepoint, bAdded);
        if (bAdded)
            m_catalog.ColumnAdded(change.table, change.name);
        return true;
    }

    // Only a fatal block shows this number. With 104 as the working version, Working gives 104 and
    // WorkingPlusOne 105, while Fixed takes the number written in the change itself.
    long MessageNumber(const UpgradeChange& change) const {
        switch (change.messageVersion) {
        case MessageVersion::Working:
            return m_nWorking;
        case MessageVersion::WorkingPlusOne:
            return m_nWorking + 1;
        case MessageVersion::Fixed:
            break;
        }
        return change.version;
    }

    // Runs the statements in order until one fails. A fatal block then fails the upgrade; an ignoring one ends
    // silently, what it ran undone.
    bool RunBlock(const std::vector<std::string>& statements, BlockRule rule, long nMessageVersion) {
        // Nothing asks the catalog while the block runs, so forgetting beforehand is enough: the
        // next question reads the state that the statements left.
        m_catalog.Forget();
        const bool bSavepoint = rule == BlockRule::Ignoring && OpenSavepoint();
        for (const std::string& sql : statements) {
            std::string driverText;
            if (Execute(sql, driverText))
                continue;
            if (rule == BlockRule::Fatal)
                return Fail(nMessageVersion, driverText);
            CloseSavepoint(bSavepoint, false);
            return false;
        }
        CloseSavepoint(bSavepoint, true);
        return true;
    }

    bool Execute(const std::string& sql, std::string& driverText) {
        OdbcStatement statement(m_metabase.GetConnection());
        if (statement.executeDirect(sql))
            return true;
        driverText = statement.lastError().text;
        return false;
    }

    // False when no transaction is active or the store refuses the statement; the caller then
    // works without a savepoint and CloseSavepoint does nothing. One fixed name is enough, since
    // each savepoint is closed before nested changes run.
    bool OpenSavepoint() {
        std::string ignored;
        return m_pRowTransaction && m_pRowTransaction->isActive() && Execute("SAVEPOINT ov_upgrade_block", ignored);
    }

    void CloseSavepoint(bool bOpen, bool bKeep) {
        std::string ignored;
        if (bOpen && !bKeep)
            Execute("ROLLBACK TO SAVEPOINT ov_upgrade_block", ignored);
        // Rolling back to a savepoint leaves it defined, so it is released in both cases;
        // otherwise the next one would stack up under the same name.
        if (bOpen)
            Execute("RELEASE SAVEPOINT ov_upgrade_block", ignored);
    }

    std::string TypeName(ColumnKind kind) const {
        switch (kind) {
        case ColumnKind::Text:
            return m_metabase.GetSQLTextName();
        case ColumnKind::Integer:
            return m_metabase.GetSQLIntegerName();
        case ColumnKind::Float:
            return m_metabase.GetSQLFloatName();
        case ColumnKind::Boolean:
            return m_metabase.GetSQLBooleanName();
        case ColumnKind::DateTime:
            return m_metabase.GetSQLDateTimeName();
        case ColumnKind::Memo:
            break;
        }
        return m_metabase.GetSQLMemoName();
    }

    // The metabase's array of the table, or one of its own for a table that this program no longer holds.
    CSortDBObjectArray& Array(const char* table) {
        if (CSortDBObjectArray* pArray = m_metabase.FindTableArray(table))
            return *pArray;
        auto pArray = std::make_unique<CSortDBObjectArray>();
        pArray->SetTable(0, table);
        pArray->SetOwnerDatabase(&m_metabase);
        // The array is held through a pointer, so the reference returned stays valid when the
        // vector grows.
        m_formerTables.push_back(std::move(pArray));
        return *m_formerTables.back();
    }

    CDBMetabase& m_metabase;
    CUpgradeCatalog m_catalog;
    long m_nWorking;
    std::optional<TransactionGuard> m_pRowTransaction;
    std::vector<std::unique_ptr<CSortDBObjectArray>> m_formerTables;
};

} // namespace

bool RunSchemaUpgrade(CDBMetabase& metabase, const UpgradeProgram& program) {
    CTimeLogScope scope("CDBMetabase::UpdateNovaVerzeBeforeLoad", IsMainThread());
    CUpgradeRun run(metabase);
    if (run.GetWorkingVersion() < program.oldestVersion) {
        // The steps from that version are not part of this program: the metabase is refused untouched.
        ReportDBFailure(UpgradeFailedText(run.GetWorkingVersion() + 1), {}, {});
        return false;
    }
    for (const UpgradeRow& row : program.rows) {
        // With 110 stored, the row of 108 is skipped and those of 110, 112 and on run. A row that
        // writes no version leaves the working number as it was, so the rows after it still pass
        // the test.
        if (run.GetWorkingVersion() <= row.guard && !run.RunRow(row))
            return false;
    }
    return true;
}

bool RunDataFixes(CDBMetabase& metabase, const UpgradeProgram& program) {
    CTimeLogScope scope("CDBMetabase::UpdateNovaVerzeAfterLoad", IsMainThread());
    // The fixes find code rows and new identifiers in the metabase being loaded.
    CurrentMetabaseScope current(&metabase);
    CSortDBParamsMBArray& params = metabase.GetParams();
    // The number is stored after the fix, so a fix that is cut short is met again at the next
    // load. With 153 stored, the fix keyed 153 runs if there is one, 154 is stored, and so on;
    // versions without a fix still advance.
    for (long version = params.GetVersionDB(); version < kMetabaseSchemaVersion; ++version) {
        for (const DataFix& fix : program.fixes)
            if (fix.key == version)
                fix.run(metabase);
        params.SetVersionDB(version + 1);
    }
    return true;
}
