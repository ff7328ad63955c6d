// The data table that a PMML file describes: finding it in the metabase, its primary key, local data cache flag
// and derived columns from the program's database dictionary, and the primary-key positions and the column check
// of the standard data dictionary.

#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"

#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVValidator.h"
#include "persist/DBMessageText.h"
#include "persist/DBObjectList.h"
#include "persist/data/DBDataTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Brings one data table of the metabase in line with a PMML file. Both dictionary importers let
// LookupDataTable resolve and check the table, with its key checks switched off, and call
// NoteTableChange before they alter it. They collect pairs of position and column name and leave
// ordering and checking to BuildPrimaryKey. The database dictionary sets a key only on a table
// without one and then handles the cache flag, derived columns and reload; the data dictionary
// replaces a key only where one exists, then checks that the listed columns exist.
COVDataColumn* FindColumn(const COVDataTable& table, std::string_view strName) {
    return static_cast<COVDataColumn*>(table.GetColumns().FindName(strName));
}

// The key's columns from the pairs of column name and position, by ascending position (a stable sort keeps the
// file's order among equal positions). The texts say which column is missing or derived.
struct SKeyTexts {
    // The texts are filled by position from brace lists, so the order of these fields must match
    // the callers. Each text takes the column name first and the table name second.
    const char* missing;
    const char* derived;
    const char* twice;
};

} // namespace

// Resolves the table in stages: name, metabase entry, initialisation, then the key checks if asked
// for. strTableName is an output, and callers reuse it to find the table's element in the file.
// pDataTable is null after a failure to find the table but already set when a later check fails,
// so only the return value tells whether it may be used.
bool CZurImport::LookupDataTable(std::string& strTableName, COVDataTable*& pDataTable, bool bPrepare,
                                 bool bCheckPrimaryKeyUnique, const CXMLSimpleParser& parser) {
    pDataTable = nullptr;
    const CXMLUzel* pHeader = parser.FindUzel("PMML/Header");
    if (pHeader == nullptr)
        return RecordError("(DataTable.001) ZurImport.LookupDataTable - XML Header tag not found");
    CSortOVDataTableNameArray& tables = g_OVMetabase.GetDataTables();
    // The dataset extension decides when present. Without it the name can be inferred only if the
    // metabase holds exactly one table; with none or with several the choice would be a guess, so
    // it is an error.
    if (const CXMLUzel* pDataset = FindExtension(*pHeader, "dataset"))
        strTableName = pDataset->GetAtributValue("value");
    else if (tables.GetSize() == 1)
        strTableName = tables.GetAt(0)->GetName();
    else
        return RecordError(
            "(DataTable.002) ZurImport.LookupDataTable - XML tag 'Header' extension 'dataset' not found");
    pDataTable = static_cast<COVDataTable*>(tables.FindName(strTableName));
    if (pDataTable == nullptr)
        return RecordError(FillMessage(
            "(DataTable.003) ZurImport.LookupDataTable - data matrix '%s' not found in the metabase", {strTableName}));

    // The model's checks have shown and logged their own messages; these texts only go to the list.
    const std::string& strStored = pDataTable->GetName();
    // A table that is already initialised is not loaded again; forcing a reload is left to the
    // reloadTableInfo step of the database dictionary.
    if (!pDataTable->IsInitialised() && !pDataTable->Init(false, GetProgressService().IsProgressShown()))
        return RecordError(
            FillMessage("(DataTable.004) ZurImport.LookupDataTable - data matrix '%s' cannot be initialised",
                        {strStored}),
            false);
    COVValidator validator;
    if (!pDataTable->CheckInitialised(validator, true))
        return RecordError(
            FillMessage("(DataTable.005) ZurImport.LookupDataTable - data matrix '%s' cannot be used", {strStored}),
            false);
    // Callers that may still have to build the key pass false here, because a table without a
    // primary key would fail the next check.
    if (!bPrepare)
        return true;
    if (!pDataTable->CheckPrimaryKeyDefined(validator, true))
        return RecordError(
            FillMessage("(DataTable.006) ZurImport.LookupDataTable - no primary key defined for the data matrix '%s'",
                        {strStored}),
            false);
    // Uniqueness is tested only after a key is known to be defined, and only on request.
    if (bCheckPrimaryKeyUnique && !pDataTable->CheckPrimaryKeyUnique(validator, true))
        return RecordError(
            FillMessage(
                "(DataTable.007) ZurImport.LookupDataTable - duplicities found in the primary key for data matrix '%s'",
                {strStored}),
            false);
    return true;
}

namespace {

// Orders the named columns by position and checks every one before the key changes, so that a bad file never
// leaves the table with a half-built key. The first column that is missing, derived or at a taken position is
// answered in strError with its text, and so is a key whose positions the store refused; an empty list leaves the
// key as it was.
bool BuildPrimaryKey(COVDataTable& table, std::vector<std::pair<long, std::string>> positions, const SKeyTexts& texts,
                     std::string& strError) {
    // A file that gives no positions is no error, and the early return keeps SetPrimaryKey from
    // being called with an empty list.
    if (positions.empty())
        return true;
    // Sorting puts equal positions next to each other, which the duplicate test in the loop
    // depends on. Pairs (2, b) and (1, a) give the key a, b. Gaps do not matter: positions 1, 5
    // and 9 give the same key as 1, 2 and 3.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<COVDataColumn*> key;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string& strName = positions[i].second;
        // Two columns at one position leave their order in the key undefined.
        if (i > 0 && positions[i - 1].first == positions[i].first) {
            // With (1, a) and (1, b) the error names b, the later of the two in the file.
            strError = FillMessage(texts.twice, {strName, table.GetName()});
            return false;
        }
        COVDataColumn* pColumn = FindColumn(table, strName);
        // The null test must stay first, as the second operand dereferences the pointer.
        if (pColumn == nullptr || pColumn->IsDerived()) {
            strError = FillMessage(pColumn == nullptr ? texts.missing : texts.derived, {strName, table.GetName()});
            return false;
        }
        key.push_back(pColumn);
    }
    // The key is handed over whole, after the loop has accepted each column; until this call the
    // table is unchanged.
    if (table.SetPrimaryKey(key))
        return true;
    strError = CZurImport::StoreFailedText("primary key of the data matrix", table.GetName());
    return false;
}

} // namespace

// Missing parts of the file are an error only when bRequired is set; otherwise they end the step
// with success. A table that cannot be looked up or a value that cannot be read fails in either
// case.
bool CZurImport::ImportDatabaseDictionary(const CXMLSimpleParser& parser, bool bRequired) {
    CProgressLevel progress("Database Dictionary", 0);
    const CTimeLogScope timeLog("Database Dictionary", true);
    const CXMLUzel* pBuildTask = parser.FindUzel("PMML/MiningBuildTask");
    if (pBuildTask == nullptr)
        return !bRequired ||
               RecordError("(DatabaseDictionary.001) ZurImport.DatabaseDictionary - no MiningBuildTask found");
    const CXMLUzel* pDictionary = FindExtension(*pBuildTask, "DatabaseDictionary");
    if (pDictionary == nullptr)
        return !bRequired ||
               RecordError("(DatabaseDictionary.002) ZurImport.DatabaseDictionary - no DatabaseDictionary found");
    std::string strTableName;
    COVDataTable* pDataTable = nullptr;
    if (!LookupDataTable(strTableName, pDataTable, false, false, parser))
        return false;
    COVDataTable& table = *pDataTable;
    // The table is noted before the first change, so the call also happens when the file turns out
    // to hold nothing for it.
    NoteTableChange(table);
    const CXMLUzel* pTable = pDictionary->FindChildByAtribut("Table", "name", strTableName);
    if (pTable == nullptr)
        return !bRequired ||
               RecordError(FillMessage("(DatabaseDictionary.003) ZurImport.DatabaseDictionary - table '%s' not found",
                                       {strTableName}));

    // An existing key is left alone, even if the file describes a different one.
    if (table.GetPrimaryKey().GetSize() == 0)
        if (const CXMLUzel* pKey = pTable->GetChild("PrimaryKey")) {
            std::vector<std::pair<long, std::string>> positions;
            CSortXMLUzelNameArray columns;
            columns.SelectByName(pKey->GetChildren(), "Column");
            for (int i = 0; i < columns.GetSize(); ++i) {
                long nPosition = 0;
                // One unreadable position refuses the whole key, before BuildPrimaryKey is called.
                if (!ReadWhole("primaryKeyPosition", columns.GetUzel(i)->GetAtributValue("primaryKeyPosition"),
                               nPosition))
                    return false;
                positions.emplace_back(nPosition, columns.GetUzel(i)->GetAtributValue("name"));
            }
            std::string strError;
            if (!BuildPrimaryKey(table, std::move(positions),
                                 {"(DatabaseDictionary.006) ZurImport.DatabaseDictionary - column '%s' not found in "
                                  "the table '%s'",
                                  "(DatabaseDictionary.007) ZurImport.DatabaseDictionary - derived column '%s' could "
                                  "not be part of the primary key in table '%s'",
                                  "(DatabaseDictionary.008) ZurImport.DatabaseDictionary - primary key position of "
                                  "column '%s' already taken in the table '%s'"},
                                 strError))
                return RecordError(strError);
        }

    const std::string strCache = pTable->GetAtributValue("LocalDataCache");
    // An absent or empty attribute leaves the flag as it is, and so does a value equal to the
    // stored one, which avoids a needless write.
    if (!strCache.empty() && IsYes(strCache) != table.GetRecord()->m_bLocalDataCache) {
        table.SetLocalDataCache(IsYes(strCache));
        if (!StoreChanges(table, "data matrix", table.GetName()))
            return false;
        // The cached data goes only after the switched-off flag has been stored, so a failed store
        // leaves the cache in place.
        if (!IsYes(strCache))
            table.RemoveLocalDataCache();
    }

    if (const CXMLUzel* pDerived = pTable->GetChild("DerivedColumns")) {
        CSortXMLUzelNameArray derived;
        derived.SelectByName(pDerived->GetChildren(), "DerivedColumn");
        // The first derived column that fails ends the import; ones that are merely passed over
        // return true and let the loop go on.
        for (int i = 0; i < derived.GetSize(); ++i)
            if (!ImportDerivedColumn(table, *derived.GetUzel(i)))
                return false;
    }

    // The reload stands last so that it runs on the table with its key and derived columns in
    // place. The local cache is dropped after it, since data cached earlier need not match what
    // was just loaded.
    if (IsYes(pTable->GetAtributValue("reloadTableInfo"))) {
        if (!table.Init(true, !g_bQuietMode))
            return RecordError(FillMessage("(DatabaseDictionary.004) ZurImport.DatabaseDictionary - error loading "
                                           "information for table '%s'",
                                           {strTableName}));
        table.RemoveLocalDataCache();
    }
    return true;
}

bool CZurImport::ImportDataDictionary(const CXMLSimpleParser& parser, bool bRequired) {
    // The level is set up for two steps, one after the key and one after the column check; adding
    // or removing a Step call means changing this number.
    CProgressLevel progress("Data Dictionary", 2);
    const CTimeLogScope timeLog("Data Dictionary", true);
    const CXMLUzel* pDictionary = parser.FindUzel("PMML/DataDictionary");
    if (pDictionary == nullptr)
        return !bRequired || RecordError("(DataDictionary.001) ZurImport.DataDictionary - no DataDictionary found");
    std::string strTableName;
    COVDataTable* pDataTable = nullptr;
    if (!LookupDataTable(strTableName, pDataTable, false, false, parser))
        return false;
    COVDataTable& table = *pDataTable;
    NoteTableChange(table);
    CSortXMLUzelNameArray fields;
    fields.SelectByName(pDictionary->GetChildren(), "DataField");

    // Positions are applied only to a table that already has a key. Fields without the extension
    // are not part of the new key, and if no field has it, BuildPrimaryKey gets an empty list and
    // the old key stays.
    if (table.GetPrimaryKey().GetSize() > 0) {
        std::vector<std::pair<long, std::string>> positions;
        for (int i = 0; i < fields.GetSize(); ++i)
            if (const CXMLUzel* pPosition = FindExtension(*fields.GetUzel(i), "PrimaryKeyPosition")) {
                long nPosition = 0;
                if (!ReadWhole("PrimaryKeyPosition", pPosition->GetAtributValue("value"), nPosition))
                    return false;
                positions.emplace_back(nPosition, fields.GetUzel(i)->GetAtributValue("name"));
            }
        std::string strError;
        if (!BuildPrimaryKey(table, std::move(positions),
                             {"(DataDictionary.003) ZurImport.DataDictionary - matrix attribute '%s' not found in the "
                              "matrix '%s'",
                              "(DataDictionary.004) ZurImport.DataDictionary - derived attribute '%s' could not be "
                              "part of the primary key in matrix '%s'",
                              "(DataDictionary.006) ZurImport.DataDictionary - primary key position of attribute "
                              "'%s' already taken in the matrix '%s'"},
                             strError))
            return RecordError(strError);
    }
    progress.Step();
    // All listed fields are checked, not just those in the key, and derived columns count as
    // found. The first name the table lacks ends the import with an error, and no column is
    // created for it.
    for (int i = 0; i < fields.GetSize(); ++i) {
        const std::string strName = fields.GetUzel(i)->GetAtributValue("name");
        if (FindColumn(table, strName) == nullptr)
            return RecordError(
                FillMessage("(DataDictionary.005) ZurImport.DataDictionary - column '%s' not found in the table '%s'",
                            {strName, table.GetName()}));
    }
    progress.Step();
    return true;
}
