/*
 * Runs one PMML import from start to end and takes it back on failure. ImportPMML parses the file,
 * looks the data table up, opens a transaction when a metabase is open, and has ImportSections
 * call the section readers, dictionaries before task models. The steps share the importer's state:
 * m_errors gathers the failures, m_created the stored objects, and m_pChangedTable with its saved
 * key and flag the table's earlier state. UndoImport works from that state, so objects must be
 * noted once stored and the table before it is changed.
 */
#include "import/pmml/ZurImport.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "import/pmml/PMMLDocument.h"
#include "import/pmml/PMMLReading.h"
#include "model/OVDataTable.h"
#include "model/OVTask.h"
#include "persist/DBMessageText.h"
#include "persist/DBMetabase.h"
#include "persist/DatabaseMode.h"
#include "persist/data/DBDataTable.h"
#include "platform/odbc/TransactionGuard.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// The task readers in the order the frame calls them, with the frame's text for a task that failed after it was
// made.
struct STaskReader {
    // The shared signature lets one loop call every task reader, so a new kind of task needs a
    // reader of this form and a row in the table below.
    bool (CZurImport::*read)(const CXMLSimpleParser&, bool, COVDataTable*, COVTask*&);
    const char* modelName;
    const char* failedText;
};

// Each failedText takes two values in this order: the task's name, then the path of the source
// file.
constexpr STaskReader kTaskReaders[] = {
    {&CZurImport::ImportFTTask, "AssociationModel",
     "(ZurImport.ImportPMML.001) ZurImport.ImportPMML - error importing 4ft-task (%s, %s)"},
    {&CZurImport::ImportCFTask, "CFDelvoModel",
     "(ZurImport.ImportPMML.002) ZurImport.ImportPMML - error importing CF-task (%s, %s)"},
    {&CZurImport::ImportETTask, "ETreeModel",
     "(ZurImport.ImportPMML.003) ZurImport.ImportPMML - error importing ETree-task (%s, %s)"},
    {&CZurImport::ImportMCTask, "MClusterModel",
     "(ZurImport.ImportPMML.004) ZurImport.ImportPMML - error importing MCluster-task (%s, %s)"},
};

} // namespace

CZurImport::CZurImport() = default;

bool CZurImport::IsYes(std::string_view text) {
    return CompareNoCase(text, "Yes") == 0;
}

// Quiet mode suppresses only the message box; the text enters the list either way.
bool CZurImport::RecordError(const std::string& strText, bool bShow) {
    if (bShow && !g_bQuietMode)
        ShowErrorMessage(strText);
    m_errors.Add(strText);
    return false;
}

bool CZurImport::ReadWhole(std::string_view element, const std::string& text, long& value) {
    return ReadWholeNumber(text, value) || RecordNumberOutOfRange(element, text);
}

bool CZurImport::ReadWhole32(std::string_view element, const std::string& text, std::int32_t& value) {
    return ReadWholeNumber32(text, value) || RecordNumberOutOfRange(element, text);
}

bool CZurImport::ReadLength(const CXMLUzel& setting, std::string_view element, std::int32_t& nLength) {
    const std::string text = setting.GetChildText(element);
    // An empty or absent bound succeeds without touching nLength, so the caller's default stands.
    return text.empty() || ReadWhole32(element, text, nLength);
}

bool CZurImport::CheckDecimalFits(std::string_view element, const std::string& text) {
    return DecimalNumberFits(text) || RecordNumberOutOfRange(element, text);
}

bool CZurImport::StoreChanges(COVObject& object, std::string_view kind, const std::string& strName) {
    return object.Update() || RecordError(StoreFailedText(kind, strName));
}

std::string CZurImport::StoreFailedText(std::string_view kind, const std::string& strName) {
    return FillMessage("(General.007) ZurImport.Update - error storing the %s '%s'", {kind, strName});
}

bool CZurImport::RecordNumberOutOfRange(std::string_view element, const std::string& text) {
    return RecordError(
        FillMessage("(General.004) ZurImport.ReadNumber - the number '%s' of <%s> does not fit its column",
                    {text, std::string(element)}));
}

bool CZurImport::ImportPMML(const std::string& pathNameSrc, const std::string& pathNameAlias, bool bImportTasks,
                            bool bCheckPrimaryKeyUnique) {
    // The steps are parsing, the database dictionary, the data dictionary, the transformation
    // dictionary and, with tasks, the task models: 5, or 4 without them. A new step must be
    // counted here as well.
    CProgressLevel progress(pathNameSrc, bImportTasks ? 5 : 4);
    const CTimeLogScope timeLog("ImportPMML - " + pathNameSrc, true);
    CXMLSimpleParser parser;
    std::string strError;
    if (!LoadPMMLDocument(pathNameSrc, pathNameAlias, parser, strError))
        return RecordError(strError);
    progress.Step();

    // The table is found and initialised before the transaction: its initialisation brings the metabase's
    // columns in line with the analysed data, which holds whatever becomes of the import. Every reader looks the
    // table up before it changes anything, so this lookup fails exactly where theirs would.
    std::string strTableName;
    COVDataTable* pDataTable = nullptr;
    if (!LookupDataTable(strTableName, pDataTable, false, false, parser))
        return false;
    // Stays empty outside database mode or without an open metabase; a failed import then relies
    // on the deletes of UndoImport alone.
    std::optional<TransactionGuard> transaction;
    if (g_bDatabaseMode && GetMainMetabase().IsOpen())
        transaction.emplace(GetMainMetabase().GetConnection());
    bool bImported = ImportSections(parser, pathNameSrc, bImportTasks, bCheckPrimaryKeyUnique, progress);
    // A refused commit turns the result into a failure, so the model objects are taken away again
    // below just as after a failed reader.
    if (bImported && transaction && transaction->isActive() && !transaction->commit())
        bImported = RecordError(FillMessage("(General.006) ZurImport.ImportPMML - the import of '%s' could not be "
                                            "stored (%s)",
                                            {pathNameSrc, transaction->lastError().text}));
    if (bImported)
        LogImported(pathNameSrc);
    else
        UndoImport();
    // Cleared only after UndoImport has used them, and before the importer could run again: a
    // later failure must not delete the objects of this import or restore this table's state. The
    // error list is kept.
    m_created.clear();
    m_pChangedTable = nullptr;
    parser.DeleteTree();
    return bImported;
}

void CZurImport::NoteTableChange(COVDataTable& table) {
    // Only the first call saves anything. A second one would overwrite the original key and flag
    // with values the import has already changed, and the undo would restore those.
    if (m_pChangedTable != nullptr)
        return;
    m_pChangedTable = &table;
    m_keyBefore.clear();
    const COVDataColumnArray& key = table.GetPrimaryKey();
    for (int i = 0; i < key.GetSize(); ++i)
        m_keyBefore.push_back(key.GetAt(i));
    m_bLocalDataCacheBefore = table.GetRecord()->m_bLocalDataCache;
}

bool CZurImport::ImportSections(const CXMLSimpleParser& parser, const std::string& pathNameSrc, bool bImportTasks,
                                bool bCheckPrimaryKeyUnique, CProgressLevel& progress) {
    // Whether the file holds anything to import, asked before the readers run; told only once the readers, whose
    // errors come first, found nothing wrong.
    bool bFound = parser.FindUzel("PMML/MiningBuildTask") != nullptr ||
                  parser.FindUzel("PMML/DataDictionary") != nullptr ||
                  parser.FindUzel("PMML/TransformationDictionary") != nullptr;
    // Task models count as something to import only when tasks are wanted: a file holding nothing
    // but an "ETreeModel", read with bImportTasks off, ends in the error at the bottom.
    for (const STaskReader& reader : kTaskReaders)
        bFound = bFound || (bImportTasks && FindTaskModel(parser, reader.modelName) != nullptr);

    if (!ImportDatabaseDictionary(parser, false))
        return false;
    progress.Step();
    if (!ImportDataDictionary(parser, false))
        return false;
    progress.Step();
    std::string strTableName;
    COVDataTable* pDataTable = nullptr;
    // This second lookup passes bPrepare as true and the uniqueness check, unlike the one before
    // the transaction; being inside it, its failure leads to the undo.
    if (!LookupDataTable(strTableName, pDataTable, true, bCheckPrimaryKeyUnique, parser) ||
        !ImportTransformationDictionary(parser, false, pDataTable))
        return false;
    progress.Step();

    std::vector<std::string_view> readerModels;
    std::vector<const CXMLUzel*> taken;
    // Without bImportTasks the taken list stays empty while the reader names are still complete,
    // so the log can name the task models as passed over.
    for (const STaskReader& reader : kTaskReaders) {
        readerModels.push_back(reader.modelName);
        if (bImportTasks)
            taken.push_back(FindTaskModel(parser, reader.modelName));
    }
    NotePassedOverModels(parser, readerModels, taken);
    if (bImportTasks) {
        CProgressLevel taskImport("Task Import", 0);
        for (const STaskReader& reader : kTaskReaders) {
            COVTask* pTask = nullptr;
            if ((this->*reader.read)(parser, false, pDataTable, pTask)) {
                // Success with a null task means that the file has no model of this kind. A task
                // that was made is noted here for the undo.
                if (pTask != nullptr)
                    NoteCreated(pTask);
                continue;
            }
            // The failed task was never noted in m_created, so it has to be removed here;
            // UndoImport would not find it. The error comes first because its text needs the
            // task's name.
            if (pTask != nullptr) {
                RecordError(FillMessage(reader.failedText, {pTask->GetName(), pathNameSrc}));
                // A task whose deletion failed is still in the model, which keeps owning it.
                if (pTask->Delete())
                    delete pTask;
            }
            return false;
        }
        progress.Step();
    }
    return bFound || RecordError(FillMessage("(General.005) ZurImport.ImportPMML - no task or dictionary found in "
                                             "the import file '%s'",
                                             {pathNameSrc}));
}

void CZurImport::UndoImport() {
    // Deleting an object takes what hangs below it, which was made after it: newest first, nothing is deleted
    // twice. Inside the transaction the deletes are rolled back with the rest; without one they are the undo.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
        if ((*it)->Delete())
            delete *it;
    if (m_pChangedTable == nullptr)
        return;
    COVDataTable& table = *m_pChangedTable;
    const COVDataColumnArray& key = table.GetPrimaryKey();
    bool bSameKey = key.GetSize() == static_cast<int>(m_keyBefore.size());
    // Compares columns by identity and position: a key of A, B that became B, A counts as changed.
    // An unchanged key is not written again.
    for (int i = 0; bSameKey && i < key.GetSize(); ++i)
        bSameKey = key.GetAt(i) == m_keyBefore[static_cast<std::size_t>(i)];
    // A failure here is only recorded, so the cache flag below is still restored.
    if (!bSameKey && !table.SetPrimaryKey(m_keyBefore))
        RecordError(StoreFailedText("primary key of the data matrix", table.GetName()));
    if (table.GetRecord()->m_bLocalDataCache != m_bLocalDataCacheBefore) {
        table.SetLocalDataCache(m_bLocalDataCacheBefore);
        StoreChanges(table, "data matrix", table.GetName());
    }
}

bool CZurImport::CheckAlias(CExtStringArray& lines, const std::string& pathNameAlias) {
    std::string strError;
    // The alias reader returns its error as text; this wrapper puts it into the importer's list.
    return ApplyAliasFile(lines, pathNameAlias, strError) || RecordError(strError);
}

void CZurImport::ReportErrors() const {
    // The log gets every recorded text, even in quiet mode; only the summary box is left out. The
    // list is not emptied, so a second call reports the same errors again.
    if (m_errors.GetSize() == 0)
        return;
    WriteAppLogEmptyLine();
    WriteAppLog("ZurImport -- some errors encountered during import:");
    for (int i = 0; i < m_errors.GetSize(); ++i)
        WriteAppLog("\t" + m_errors[i]);
    if (!g_bQuietMode)
        ShowErrorMessage("Some errors encountered during import!");
}
