#pragma once

// The import of a PMML file with the program's data-mining extensions into the open metabase: for a data table
// that is already there it sets the primary key and the local data cache flag and adds derived columns, it makes
// attributes with their groups and categories, and it makes 4ft, CF, ETree and MCluster tasks with their settings. The
// sections are read in a fixed order and the first failure ends the import, which then leaves the metabase as it was:
// the import runs in one transaction of the metabase, and the model objects it made are taken away again. Every error
// is one coded text in the importer's list.

#include "base/StringArrays.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CProgressLevel;
class CXMLSimpleParser;
class CXMLUzel;
class COVDataColumn;
class COVDataTable;
class COVObject;
class COVTask;
class COVFTCedentSettings;
class COVTaskFT;
class COVTaskCF;
class COVTaskET;
class COVTaskMC;

class CZurImport {
public:
    CZurImport();
    CZurImport(const CZurImport&) = delete;
    CZurImport& operator=(const CZurImport&) = delete;

    // Reads the source file, rewrites it by the alias file (none when the path is empty), parses it and runs the
    // section readers; the task models only when bImportTasks. True when every step succeeded.
    bool ImportPMML(const std::string& pathNameSrc, const std::string& pathNameAlias, bool bImportTasks,
                    bool bCheckPrimaryKeyUnique);
    // Rewrites the lines in place by the lines of the alias file; false (and the error recorded) when the alias
    // file cannot be read.
    bool CheckAlias(CExtStringArray& lines, const std::string& pathNameAlias);
    // The error list into the application log and, unless quiet, one summary box; nothing for an empty list.
    void ReportErrors() const;

    // "Yes" in any case; every other text is false.
    static bool IsYes(std::string_view text);

    const CExtStringArray& GetErrors() const { return m_errors; }

    // The section readers, each true when its section was read or is absent and not required.
    bool LookupDataTable(std::string& strTableName, COVDataTable*& pDataTable, bool bPrepare,
                         bool bCheckPrimaryKeyUnique, const CXMLSimpleParser& parser);
    bool ImportDatabaseDictionary(const CXMLSimpleParser& parser, bool bRequired);
    bool ImportDataDictionary(const CXMLSimpleParser& parser, bool bRequired);
    // One "DerivedColumn" of the database dictionary into a new column of the table, unless the table has a
    // column of its name and date part or the kind is none that the dictionary makes.
    bool ImportDerivedColumn(COVDataTable& table, const CXMLUzel& column);
    bool ImportTransformationDictionary(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable);
    // The task slot receives the task as soon as it is stored; on failure the frame deletes what it holds.
    bool ImportFTTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable, COVTask*& pTask);
    bool ImportCFTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable, COVTask*& pTask);
    bool ImportETTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable, COVTask*& pTask);
    bool ImportMCTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable, COVTask*& pTask);
    // Rebuilds the bag, partial cedents and literals of one cedent type of the task from the DBA and BBA
    // settings of the "TaskSetting" element; true also when the element names none for the type.
    bool ImportFTCedentBagD(COVTask* pTask, long nCedentType, const CXMLUzel& taskSetting);

    // Notes an object that the import stored, so that a failed import can take it away again; the objects that
    // hang below it go with it.
    void NoteCreated(COVObject* pObject) { m_created.push_back(pObject); }
    // Remembers the table's primary key and local data cache flag before the import first changes them.
    void NoteTableChange(COVDataTable& table);

    // Names in the application log an element of the file that the import passes over, with the reason.
    static void NotePassedOver(const std::string& strWhat, const std::string& strReason);
    // A derived field skipped for the error: the error recorded and the field named in the log; always false.
    bool PassOverField(const CXMLUzel& field, const std::string& strError);

    // Appends the text to the error list, showing it first unless quiet (or bShow is off); always false, so that
    // a reader can return it.
    bool RecordError(const std::string& strText, bool bShow = true);
    // A whole number of the element's text, for a long or a 32-bit column; false, the error recorded with the
    // element and the text, when the text is no whole number or the number does not fit. ReadLength does the same
    // for a length bound, which an empty text leaves.
    bool ReadWhole(std::string_view element, const std::string& text, long& value);
    bool ReadWhole32(std::string_view element, const std::string& text, std::int32_t& value);
    bool ReadLength(const CXMLUzel& setting, std::string_view element, std::int32_t& nLength);
    // False, the error recorded likewise, when the element's decimal number is beyond what a column holds.
    bool CheckDecimalFits(std::string_view element, const std::string& text);
    // Writes the changes of an object that the import stored; false, the error recorded with the kind and name of
    // the object, when the store refuses them. The store has logged the statement and the driver's text.
    bool StoreChanges(COVObject& object, std::string_view kind, const std::string& strName);
    // The error text of such a refusal.
    static std::string StoreFailedText(std::string_view kind, const std::string& strName);

private:
    // The section readers in their order, and the check that the file held something to import.
    bool ImportSections(const CXMLSimpleParser& parser, const std::string& pathNameSrc, bool bImportTasks,
                        bool bCheckPrimaryKeyUnique, CProgressLevel& progress);
    // Names in the log each model of the file that no reader took: the models of the reader kinds are those
    // named, the taken ones those the readers found.
    static void NotePassedOverModels(const CXMLSimpleParser& parser, std::span<const std::string_view> readerModels,
                                     std::span<const CXMLUzel* const> taken);
    // The tasks, attributes (with their number of categories) and columns the import made, in one log line.
    void LogImported(const std::string& pathNameSrc) const;
    // Takes away what the failed import stored, newest first, and puts the table's key and flag back.
    void UndoImport();
    bool RecordNumberOutOfRange(std::string_view element, const std::string& text);
    // One literal of the partial cedent from the DBA setting that the reference names.
    bool ImportFTLiteralD(COVFTCedentSettings* pCedent, const std::string& strReference, const std::string& strCedentID,
                          const std::string& strPartialID, const CXMLUzel& dbaSettings, const CXMLUzel& bbaSettings);
    // The quantifiers of the 4ft task from the interest measures; false at the first that fails.
    bool ImportFTQuantifiers(COVTaskFT& task, const CXMLUzel& taskSetting);
    // Each cedent type of the task's bags, in ascending order, through ImportFTCedentBagD.
    bool ImportTaskCedentBags(COVTask& task, const CXMLUzel& taskSetting);

    // The CF task's quantifiers from the thresholds, replacing the defaults; its CF partial cedents and literals
    // from the partial groups.
    bool ImportCFQuantifiers(COVTaskCF& task, const CXMLUzel& taskSetting);
    bool ImportCFQuantifier(COVTaskCF& task, const CXMLUzel& threshold, bool bPrimary);
    bool ImportCFCedentBagD(COVTaskCF& task, const CXMLUzel& taskSetting);
    // The ETree task's attribute cedents, its class attribute and its tree limits.
    bool ImportETAntecedentD(COVTaskET& task, const CXMLUzel& taskSetting);
    bool ImportETClassD(COVTaskET& task, const CXMLUzel& taskSetting);
    bool ImportETLimits(COVTaskET& task, const CXMLUzel& taskSetting);
    // The MCluster task's attribute groups, its target cluster counts and its cluster limits.
    bool ImportMCAntecedentD(COVTaskMC& task, const CXMLUzel& taskSetting);
    bool ImportMCTargetSettings(COVTaskMC& task, const CXMLUzel& taskSetting);
    bool ImportMCLimits(COVTaskMC& task, const CXMLUzel& taskSetting);

    CExtStringArray m_errors;
    std::vector<COVObject*> m_created;
    // The table as it was before the import changed it, when it did.
    COVDataTable* m_pChangedTable = nullptr;
    std::vector<COVDataColumn*> m_keyBefore;
    bool m_bLocalDataCacheBefore = false;
};
