// The synchronisation of the data description with the analysed database: tables and columns the database has
// become data tables and columns; those it lost are marked, never deleted.

#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "model/MCFieldsDescription.h"
#include "model/OVDataColumnDBField.h"
#include "model/OVDataColumnDatePart.h"
#include "model/OVDataColumnMCField.h"
#include "model/OVDataTable.h"
#include "model/OVRelationship.h"
#include "persist/CatalogColumns.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/SQLIdentifier.h"
#include "persist/ServerUserTypes.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Read from the metabase's parameters at each call, so table and column names are held to the same
// limit.
long NameLengthMax() {
    return GetMainMetabase().GetParams().GetNameLengthMax();
}

// Stores an object the synchronisation made; one that cannot be stored is dropped again. False then.
bool InsertNewObject(CDBWrap* pObject) {
    // After false the object may already be freed, so a caller must not touch the pointer again.
    // The memory is given back only when Delete reports success.
    if (pObject->Insert()) {
        return true;
    }
    if (pObject->Delete()) {
        delete pObject;
    }
    return false;
}

// The twelve parts of a date column that the table does not have yet.
void AddMissingDateParts(COVDataTable& table, COVDataColumn& dateColumn) {
    // The loop counts from the year to the month of range, so the values of the enum in between
    // must stay without gaps. Parts are looked up by the date column's name as their formula,
    // which lets a second run add just what is absent. A part that cannot be stored does not stop
    // the others.
    for (long nPart = COVDataColumn::DatePartYear; nPart <= COVDataColumn::DatePartMonthOfRange; ++nPart) {
        if (table.GetColumns().FindByFormulaAndDatePart(dateColumn.GetName(), nPart) == nullptr) {
            InsertNewObject(new COVDataColumnDatePart(&table, dateColumn.GetName(), &dateColumn, nullptr, nPart));
        }
    }
}

// The types of the server whose values the program reads and measures. The driver lists other types (documents,
// arrays, intervals, amounts of money and the like) under a standard text or number type, but the server takes
// neither the length nor the average nor the square of them that the statistics of their table ask for.
constexpr std::string_view kServerTypeNames[] = {"int2", "int4",    "int8",      "float4",     "float8", "numeric",
                                                 "text", "varchar", "bpchar",    "char",       "name",   "bool",
                                                 "date", "time",    "timestamp", "timestamptz"};

bool IsServerTypeRead(const SCatalogColumn& column) {
    // Only PostgreSQL is held to the list; for another dialect the standard type alone decides, in
    // ValueSubTypeOfColumn. Names are compared exactly, case included.
    return GetDataMiningDatabase().GetDialect() != SQLDialect::PostgreSQL ||
           std::find(std::begin(kServerTypeNames), std::end(kServerTypeNames), column.typeName) !=
               std::end(kServerTypeNames);
}

// The catalog's columns with the type of each domain and enum of the server named as the built-in type whose
// values it holds, so that they are read as that type.
std::vector<SCatalogColumn> WithBuiltInTypes(std::vector<SCatalogColumn> columns,
                                             const std::map<std::string, std::string>& builtInTypes) {
    // This must happen before the columns are judged by IsServerTypeRead. A domain "price" over
    // numeric would fail there under its own name, but passes once its typeName reads "numeric".
    // The sqlType stays as the catalog gave it.
    for (SCatalogColumn& column : columns) {
        if (const auto builtIn = builtInTypes.find(column.typeName); builtIn != builtInTypes.end()) {
            column.typeName = builtIn->second;
        }
    }
    return columns;
}

// The value type of a column the program reads; false for any other.
bool ValueSubTypeOfColumn(const SCatalogColumn& column, long& nValueSubType) {
    // The server's type is tested first, so nValueSubType keeps its old value when that test
    // refuses the column.
    return IsServerTypeRead(column) && ValueSubTypeFromSQLType(nValueSubType, column.sqlType);
}

// One catalog column of a plain table: reported and skipped, or a column of the table of its type.
void SyncCatalogColumn(COVDataTable& table, const SCatalogColumn& column) {
    const std::string& strName = column.name;
    // Name, length and type are checked before the table is touched, so a column refused by one of
    // them changes nothing in the description.
    if (!IsValidSQLIdentifier(strName)) {
        ReportErrorMessage("Column '" + strName + "' in matrix '" + table.GetName() +
                           "' doesn't match SQL rules for names of objects or is a reserved keyword. You have to "
                           "change its name. Name can contains characters 'A' to 'Z', digits '0' to '9' and "
                           "underscore only and cannot start with a digit!");
        return;
    }
    // A name exactly as long as the limit is still accepted.
    if (static_cast<long>(strName.size()) > NameLengthMax()) {
        ReportErrorMessage("Too many characters in the attribute name in matrix " + table.GetName() + " (" + strName +
                           ")!");
        return;
    }
    long nValueSubType = 0;
    if (!ValueSubTypeOfColumn(column, nValueSubType)) {
        // A type of the server that the driver lists as a standard one is named by the server's own name.
        const std::string strType = IsServerTypeRead(column) ? std::to_string(column.sqlType) : column.typeName;
        ReportErrorMessage("Unknown datatype '" + strType + "' of column '" + strName + "' in matrix '" +
                           table.GetName() + "'!");
        return;
    }
    // Asking for DatePartNotSet finds the column itself and not a date part derived from it.
    COVDataColumn* pColumn = table.GetColumns().FindByNameAndDatePart(strName, COVDataColumn::DatePartNotSet);
    if (pColumn == nullptr) {
        pColumn = new COVDataColumnDBField(&table, strName, nValueSubType, nullptr);
        if (!InsertNewObject(pColumn)) {
            // The new column may be gone by now, so the date parts below must not be reached with
            // it.
            return;
        }
    } else if (pColumn->GetValueSubType() != nValueSubType) {
        // Categories of an attribute hold values of the column's type, so a used column keeps its
        // old type and the change is only reported.
        if (pColumn->IsUsed()) {
            ReportErrorMessage("Cannot change data type of the column " + pColumn->GetName() + " in database table " +
                               table.GetName() +
                               " while it is used (probably in some attribute)! Remove the attribute and try again.");
        } else {
            pColumn->SetValueSubType(nValueSubType);
            pColumn->Update();
        }
    }
    // The type the column ended up with decides, not the catalog's. A used column whose change to
    // a date was refused gets no date parts, while an unchanged date column gets those it still
    // lacks.
    if (pColumn->GetValueSubType() == ValueSubType::DateTime) {
        AddMissingDateParts(table, *pColumn);
    }
}

// The view's column that stands for the column of a joined table, or null.
COVDataColumn* FindViewColumn(const COVDataTable& view, const COVDataColumn* pParent, long nDatePart) {
    // The match goes by the parent's identity and the date part, not by name, because the view's
    // column may carry a prefix or a name made unique.
    const CSortOVDataColumnNameArray& columns = view.GetColumns();
    for (int i = 0; i < columns.GetSize(); ++i) {
        if (columns.GetAt(i)->GetParentColumn() == pParent && columns.GetAt(i)->GetDatePart() == nDatePart) {
            return columns.GetAt(i);
        }
    }
    return nullptr;
}

// One column of a table the view joins: the view's column for it, made when missing; null when it has none.
COVDataColumn* SyncViewColumn(COVDataTable& view, COVDataColumn& source) {
    // An existing column is returned as it is, even if its type differs from the source's;
    // UpdateAttributArray compares the types afterwards.
    COVDataColumn* pColumn = FindViewColumn(view, &source, source.GetDatePart());
    if (pColumn != nullptr) {
        return pColumn;
    }
    if (source.GetKind() == COVDataColumn::KindDBField) {
        // With the prefix flag a view names its columns by table and column, as they are read in its statements.
        const std::string strName = view.GetRecord()->m_bColumnMatrixPrefix
                                        ? source.GetDataTable()->GetName() + "." + source.GetName()
                                        : source.GetName();
        // Two joined tables can both have a column of the same name, hence the unique name. With
        // the prefix, column A of table T is first proposed as "T.A". The source is passed as
        // parent, which is how FindViewColumn recognises the column next time.
        pColumn = new COVDataColumnDBField(&view, view.GetColumns().MakeUniqueName(strName), source.GetValueSubType(),
                                           &source);
    } else {
        // A date part in the view hangs on the view's own date column, not on that of the joined
        // table, so the date column must already be in the view when its parts are taken.
        COVDataColumn* pBase = FindViewColumn(view, source.GetSourceColumn(), COVDataColumn::DatePartNotSet);
        // A search for a null parent can match a column that has no parent, so a null source
        // column has to be refused separately.
        if (pBase == nullptr || source.GetSourceColumn() == nullptr) {
            ReportErrorMessage("No base date/time column found for column '" + source.GetSQLExpression() +
                               "' in the database table '" + view.GetName() + "'!");
            return nullptr;
        }
        pColumn = new COVDataColumnDatePart(&view, pBase->GetName(), pBase, &source, source.GetDatePart());
    }
    return InsertNewObject(pColumn) ? pColumn : nullptr;
}

// The column stays in the table and only loses its readiness. CheckAttributesSource reads that
// mark on parent columns, so a loss in a plain table carries on to the date parts of the views
// above it.
void ReportMissingColumn(COVDataColumn& column, const std::string& strColumn, const std::string& strTable) {
    ReportErrorMessage("Missing column '" + strColumn + "' in the matrix '" + strTable + "'!");
    column.SetReady(false);
}

} // namespace

bool CSortOVDataTableNameArray::UpdateDataTableArray() {
    // The work goes in steps that build on each other: new tables are added, lost ones marked, the
    // columns of the remaining plain tables checked, and the views judged last by the state of
    // their sources. Existing columns are only checked here; UpdateAttributArray is what adds
    // them. A false result does not undo the steps already done.
    CDBDataMiningDatabase& data = GetDataMiningDatabase();
    if (!data.IsConnected()) {
        return false;
    }
    CAutoWaitCursor waitCursor;
    CTimeLogScope timeLog("CSortOVDataTableArray::UpdateDataTableArray", true);
    CExtStringArray names;
    if (!data.LoadTablesArray(names)) {
        return false;
    }
    std::set<std::string> upperNames;
    for (int i = 0; i < names.GetSize(); ++i) {
        const std::string& strName = names[i];
        // Each listed name is noted before any check can skip it, so a known table is not marked
        // as lost because its name is now too long or no longer valid. Upper case lets "Loans"
        // match "LOANS".
        upperNames.insert(ToUpperAscii(strName));
        // An invalid table name is passed over silently, whereas one that is too long is reported
        // below.
        if (FindName(strName) != nullptr || !IsValidSQLIdentifier(strName)) {
            continue;
        }
        if (static_cast<long>(strName.size()) > NameLengthMax()) {
            ReportErrorMessage("Too many characters in the matrix name (" + strName + ")!");
            continue;
        }
        InsertNewObject(new COVDataTableStatic(strName));
    }
    // The loops below walk this copy, taken after the new tables were made, so a change of the
    // array cannot shift them.
    std::vector<COVDataTable*> tables;
    for (int i = 0; i < GetSize(); ++i) {
        tables.push_back(GetAt(i));
    }
    for (COVDataTable* pTable : tables) {
        // Views are not judged by the database's list of tables; their presence follows from their
        // sources further down.
        if (pTable->IsStatic() && upperNames.count(ToUpperAscii(pTable->GetName())) == 0) {
            pTable->SetNotPresent();
        }
    }
    // This is asked again for each table after the marking above, so a table just found lost is
    // not searched for its columns.
    const auto isChecked = [](const COVDataTable* pTable) { return pTable->IsStatic() && pTable->IsPresent(); };
    if (std::any_of(tables.begin(), tables.end(), isChecked)) {
        // One read of the catalog for all tables: a database of many tables is not asked once per table.
        CCatalogTables catalog;
        std::map<std::string, std::string> builtInTypes;
        // A failed read ends the run here: neither columns nor views are judged on an incomplete
        // catalog.
        if (!catalog.Read(GetDataMiningDatabase()) || !ReadServerUserTypes(GetDataMiningDatabase(), builtInTypes)) {
            return false;
        }
        for (COVDataTable* pTable : tables) {
            if (isChecked(pTable)) {
                // Domains and enums must be renamed first, or on PostgreSQL their columns would
                // count as unreadable and be reported missing.
                pTable->GetColumns().CheckAttributesInDatabase(
                    *pTable, WithBuiltInTypes(catalog.Find(pTable->GetName()), builtInTypes));
            }
        }
    }
    // This loop has to follow the plain tables, because it reads the presence and readiness that
    // were settled there.
    for (COVDataTable* pTable : tables) {
        if (!pTable->IsView()) {
            continue;
        }
        CSortOVDataTableNameArray joined;
        pTable->CollectJoinedTables(joined);
        // One lost source is enough: for a view over A that joins B and C, losing B turns the flag
        // false, and it stays false whatever C says.
        bool bPresent = pTable->GetParentTable() != nullptr && pTable->GetParentTable()->IsPresent();
        for (int i = 0; i < joined.GetSize(); ++i) {
            bPresent = bPresent && joined.GetAt(i)->IsPresent();
        }
        if (!bPresent) {
            pTable->SetNotPresent();
        } else {
            pTable->GetColumns().CheckAttributesSource(*pTable);
        }
    }
    return true;
}

bool CSortOVDataColumnNameArray::UpdateAttributArray(COVDataTable& table) {
    // A plain table takes its columns from the catalog, a view from the tables it joins. A table
    // that is not present has nothing to bring up to date, which counts as success.
    if (!table.IsPresent()) {
        return true;
    }
    CAutoWaitCursor waitCursor;
    CTimeLogScope timeLog("CSortOVDataColumnArray::UpdateAttributArray", true);
    if (table.IsStatic()) {
        // Without a connection the known columns are left alone and the call still succeeds; false
        // is kept for a catalog that could not be read.
        if (!GetDataMiningDatabase().IsConnected()) {
            return true;
        }
        std::vector<SCatalogColumn> catalog;
        std::map<std::string, std::string> builtInTypes;
        if (!ReadCatalogColumns(GetDataMiningDatabase(), table.GetName(), catalog) ||
            !ReadServerUserTypes(GetDataMiningDatabase(), builtInTypes)) {
            return false;
        }
        for (const SCatalogColumn& column : WithBuiltInTypes(catalog, builtInTypes)) {
            SyncCatalogColumn(table, column);
        }
        return true;
    }
    CSortOVDataTableNameArray joined;
    table.CollectJoinedTables(joined);
    for (int t = 0; t < joined.GetSize(); ++t) {
        // A snapshot: the view's own columns grow while its sources are walked.
        std::vector<COVDataColumn*> sources;
        for (int i = 0; i < joined.GetAt(t)->GetColumns().GetSize(); ++i) {
            sources.push_back(joined.GetAt(t)->GetColumns().GetAt(i));
        }
        for (COVDataColumn* pSource : sources) {
            // Only database fields and date parts pass into a view; columns of other kinds stay
            // with their own table.
            if (pSource->GetKind() != COVDataColumn::KindDBField && pSource->GetKind() != COVDataColumn::KindDatePart) {
                continue;
            }
            COVDataColumn* pColumn = SyncViewColumn(table, *pSource);
            // A database field made just now already has its source's type, so the update below
            // concerns columns that were in the view before.
            if (pColumn == nullptr || pColumn->GetValueSubType() == pSource->GetValueSubType()) {
                continue;
            }
            if (pColumn->IsUsed()) {
                ReportErrorMessage("Cannot change data type of the column " + pColumn->GetSQLExpression() +
                                   " in database table " + table.GetName() + " while it is used!");
            } else {
                pColumn->SetValueSubType(pSource->GetValueSubType());
                pColumn->Update();
            }
        }
    }
    return true;
}

void CSortOVDataColumnNameArray::CheckAttributesInDatabase(COVDataTable& table,
                                                           const std::vector<SCatalogColumn>& catalog) {
    CAutoWaitCursor waitCursor;
    CTimeLogScope timeLog("CSortOVDataColumnArray::CheckAttributesInDatabase", true);
    // Columns of a type the program cannot read are left out of the set, so a column changed to
    // such a type is reported as missing although the database still has it.
    std::set<std::string> present;
    for (const SCatalogColumn& column : catalog) {
        long nValueSubType = 0;
        if (ValueSubTypeOfColumn(column, nValueSubType)) {
            present.insert(ToUpperAscii(column.name));
        }
    }
    std::vector<COVDataColumn*> columns;
    for (int i = 0; i < GetSize(); ++i) {
        columns.push_back(GetAt(i));
    }
    for (COVDataColumn* pColumn : columns) {
        std::string strSource;
        // A database field is looked up under its own name. A date part or a part of a multi-value
        // field is looked up by its formula, the name of the field it is read from: the year of
        // BORN is present as long as BORN is. Other kinds are not looked up.
        switch (pColumn->GetKind()) {
        case COVDataColumn::KindDBField:
            strSource = pColumn->GetName();
            break;
        case COVDataColumn::KindMCField:
        case COVDataColumn::KindDatePart:
            strSource = pColumn->GetFormula();
            break;
        default:
            continue;
        }
        if (present.count(ToUpperAscii(strSource)) == 0) {
            ReportMissingColumn(*pColumn, pColumn->GetName(), table.GetName());
        }
    }
}

bool CSortOVDataColumnNameArray::CheckAttributesSource(COVDataTable& view) {
    CTimeLogScope timeLog("CSortOVDataColumnArray::CheckAttributesSource", true);
    std::vector<COVDataColumn*> columns;
    for (int i = 0; i < GetSize(); ++i) {
        columns.push_back(GetAt(i));
    }
    for (COVDataColumn* pColumn : columns) {
        // A date part holds while its parent column is ready and lies in the view's parent table
        // or in a table still joined. A hypothesis column is refused outright. What was refused
        // shows in the column's readiness, not in the result.
        bool bPasses = true;
        if (pColumn->GetKind() == COVDataColumn::KindDatePart) {
            const COVDataColumn* pParent = pColumn->GetParentColumn();
            bPasses = pParent != nullptr && pParent->IsReady() &&
                      (pParent->GetDataTable() == view.GetParentTable() ||
                       view.GetJoins().FindJoinByTable(pParent->GetDataTable()) != nullptr);
        } else if (pColumn->GetKind() == COVDataColumn::KindHypothesis) {
            bPasses = false;
        }
        if (!bPasses) {
            ReportMissingColumn(*pColumn, pColumn->GetSQLExpression(), view.GetName());
        }
    }
    return true;
}

bool COVDataTable::CreateMCFields(const SMCFieldsDescription& description, COVDataColumnArray& columns) {
    // The caller's array only lists the new columns. It must not own them, or clearing it would
    // delete columns that belong to this table.
    columns.SetOwning(false);
    const std::string strDelimiter(1, description.cDelimiter);
    // One item that fails does not stop the rest, so after false the array can still hold the
    // columns that were made.
    bool bAll = true;
    for (const SMCFieldsDescription::SField& field : description.fields) {
        for (std::size_t i = 0; i < field.items.size(); ++i) {
            const SMCFieldsDescription::SItem& item = field.items[i];
            long nValueSubType = 0;
            if (!ValueSubTypeFromColumnKind(nValueSubType, item.nKind)) {
                ReportErrorMessage("An unknown data-type for column '" + item.strName + "'!");
                bAll = false;
                continue;
            }
            // The item's place in its field is passed on, not a count of the columns made. If the
            // second of three items has an unknown kind, the third still gets index 2. Items of
            // different fields may share a name, hence the unique one.
            auto* pColumn = new COVDataColumnMCField(this, m_columns.MakeUniqueName(item.strName), field.strName,
                                                     static_cast<int>(i), 0, strDelimiter, nValueSubType, "-");
            if (!InsertNewObject(pColumn)) {
                bAll = false;
                continue;
            }
            columns.Add(pColumn);
        }
    }
    return bAll;
}
