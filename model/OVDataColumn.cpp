/*
 * Implements the behaviour that column kinds share on top of a database record: definition, ready
 * flag, statistics and use count live in the record, while cached values live in the object. Two
 * caches exist side by side, the value list that PrepareValueList builds and ClearValues drops,
 * and the short distinct list for templates that LoadColumnInfo builds and ClearColumnInfo drops;
 * in the base both are filled through LoadValueList. A column wrapped around a loaded record has
 * no parent or source until ResolveReferences has run, and the SQL expression depends on that
 * parent. DefinitionChanged is the path that makes old results unusable after an edit. The factory
 * at the end picks the class for a record's kind.
 */
#include "model/OVDataColumn.h"

#include "base/AppLog.h"
#include "base/AutoWaitCursor.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "model/ColumnValueIndex.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeArray.h"
#include "model/OVDataColumnDBField.h"
#include "model/OVDataColumnDatePart.h"
#include "model/OVDataColumnGeo.h"
#include "model/OVDataColumnHypoteza.h"
#include "model/OVDataColumnMCField.h"
#include "model/OVDataColumnPCA.h"
#include "model/OVDataColumnQuery.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVValidator.h"
#include "model/TagOVObjectMap.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/DBValue.h"
#include "persist/SQLFragments.h"
#include "persist/SQLIdentifier.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/RecordCopy.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBTask.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* YesNo(bool bYes) {
    return bYes ? "Yes" : "No";
}

} // namespace

COVDataColumn::COVDataColumn(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : CDBWrapName(pRecord), m_pDataTable(pDataTable) {}

void COVDataColumn::ReportCheckError(COVValidator& validator, const std::string& strText) {
    validator.AddError(strText);
    WriteAppLog(strText);
    if (!g_bQuietMode && !validator.m_bCollecting) {
        ShowErrorMessage(strText);
    }
}

// The table must not be null, because its record is read while the new one is being made. The
// parent is linked here at once, both in the record and in the object; the source column stays
// null until SetSourceColumn or ResolveReferences sets it.
COVDataColumn::COVDataColumn(COVDataTable* pDataTable, const std::string& strName, long nKind, long nValueSubType,
                             COVDataColumn* pParent, long nDatePart)
    : CDBWrapName(new CDBDataColumn(CDBDataColumn::NewID(), strName, pDataTable->GetRecord(),
                                    FindDBDataColumnSubType(nKind), FindDBValueSubTypeInDatabase(nValueSubType, &GetMainMetabase()),
                                    pParent != nullptr ? pParent->GetRecord() : nullptr,
                                    FindDBDatePartSubType(nDatePart))),
      m_pDataTable(pDataTable), m_pParent(pParent) {}

COVDataColumn::~COVDataColumn() = default;

void COVDataColumn::Attach() {
    AddToModelArray(m_pDataTable->GetColumns(), this);
}

void COVDataColumn::Detach() {
    RemoveFromModelArray(m_pDataTable->GetColumns(), this);
}

bool COVDataColumn::IsValid() const {
    return IsInModelArray(m_pDataTable->GetColumns(), this);
}

// The record's copy is stored before any model object is built over it, so a failed store leaves
// no column behind. The kind supplies its own constructor through make, since the base cannot know
// which class to create.
COVDataColumn* COVDataColumn::CloneAs(COVDataColumn* (*make)(COVDataTable*, CDBDataColumn*)) const {
    CDBDataColumn* pCopy = GetRecord()->CreateCopy();
    if (!StoreCopy(pCopy)) {
        return nullptr;
    }
    COVDataColumn* pClone = make(m_pDataTable, pCopy);
    return InitModelObject(pClone) ? pClone : nullptr;
}

// Follows the parent links until a column without a parent is reached and names that one. A view's
// column whose parent is Age in the table Clients therefore yields the quoted Clients, a dot and
// the quoted Age, whatever the view or its own column is called.
std::string COVDataColumn::GetSQLExpression() const {
    if (m_pParent != nullptr) {
        return m_pParent->GetSQLExpression();
    }
    const SQLDialect dialect = GetDataMiningDatabase().GetDialect();
    return QuoteSQLIdentifier(m_pDataTable->GetName(), dialect) + "." + QuoteSQLIdentifier(GetName(), dialect);
}

// The row values and the histogram are switched off, so their arrays are only placeholders for the
// call and the bin count of 0 is not used.
bool COVDataColumn::LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                                       bool& bLimit) {
    CDoubleArray noRowValues;
    CLongArray noHistogram;
    return LoadValueList(true, values, frequencies, bStop, nMax, bLimit, false, noRowValues, false, noHistogram, 0);
}

bool COVDataColumn::LoadColumnInfo() {
    ClearColumnInfo();
    const CDBValueSubType* pType = GetRecord()->m_pValueSubType;
    // A column without a value type is treated like one that is not cardinal and gets its distinct
    // list.
    if (pType == nullptr || !pType->m_bCardinal) {
        bool bLimit = false;
        if (!LoadDistinctValues(m_distinctValues, m_distinctFrequencies, true, kDistinctValuesMax, bLimit)) {
            return false;
        }
        // Values and frequencies are parallel arrays, so both lose the same index. Trimming from
        // the end keeps the first values in sort order: with 1002 entries, indexes 1001 and 1000
        // go. The value object is deleted before its slot is removed.
        while (m_distinctValues.GetSize() > kDistinctValuesMax) {
            const int nLast = m_distinctValues.GetSize() - 1;
            delete m_distinctValues.GetAt(nLast);
            m_distinctValues.RemoveAt(nLast);
            m_distinctFrequencies.RemoveAt(nLast);
        }
    }
    m_pAttributes = std::make_unique<CSortOVAttributeNameArray>();
    // The attributes belong to the metabase's array; an owning list here would destroy them when
    // ClearColumnInfo resets it.
    m_pAttributes->SetOwning(false);
    const CSortOVAttributeNameArray& all = g_OVMetabase.GetAttributes();
    for (int i = 0; i < all.GetSize(); ++i) {
        if (all.GetAt(i)->GetRecord()->m_pDataColumn == GetRecord()) {
            m_pAttributes->Add(all.GetAt(i));
        }
    }
    return true;
}

void COVDataColumn::ClearColumnInfo() {
    m_distinctValues.DeleteAll();
    m_distinctFrequencies.RemoveAll();
    m_pAttributes.reset();
}

// The reason is taken from the base by its qualified name, so a kind that overrides
// GetUnreadableReason does not change the text of this check.
bool COVDataColumn::CheckInDatabase(COVValidator& validator) {
    if (IsReady()) {
        return true;
    }
    ReportCheckError(validator, COVDataColumn::GetUnreadableReason());
    return false;
}

std::string COVDataColumn::GetUnreadableReason() const {
    if (IsReady()) {
        return std::string();
    }
    return "Database column '" + GetName() + "' not found in the database table '" + m_pDataTable->GetName() + "'.";
}

// Returns true with the answer in strText, or false with an error text there for a bad
// DistinctValue name. Names that match nothing here go on to the base class. The flags are
// compared as whole names, so PrimaryKey does not swallow PrimaryKeyPosition.
bool COVDataColumn::GetParam(std::string& strText, std::string_view strName) {
    const CDBDataColumn& record = *GetRecord();
    const CDBValueSubType* pType = record.m_pValueSubType;
    const struct {
        const char* pszName;
        bool bValue;
    } flags[] = {
        {"PrimaryKey", record.m_nPrimaryKeyPosition != -1},
        {"DerivedColumn", IsDerived() || IsMCField()},
        {"MCColumn", IsMCField()},
        {"GeoColumn", IsGeo()},
        {"PCAColumn", IsPCA()},
    };
    for (const auto& flag : flags) {
        if (CompareNoCase(strName, flag.pszName) == 0) {
            strText = YesNo(flag.bValue);
            return true;
        }
    }
    if (CompareNoCase(strName, "PrimaryKeyPosition") == 0) {
        strText = std::to_string(record.m_nPrimaryKeyPosition);
        return true;
    }
    if (CompareNoCase(strName, "Cardinality") == 0) {
        strText = pType != nullptr && pType->m_bCardinal ? "Cardinal" : "Nominal";
        return true;
    }
    if (CompareNoCase(strName, "DistinctValuesMax") == 0) {
        strText = std::to_string(kDistinctValuesMax);
        return true;
    }
    constexpr std::string_view kDistinct = "DistinctValue.";
    if (TextStartsWithNoCase(strName, kDistinct)) {
        const std::string_view strRest = strName.substr(kDistinct.size());
        // DistinctValue.Value#3 leaves Value#3 as the rest and gives index 3. Without a # the
        // index is 0, and atoi also gives 0 for text that does not start with a number.
        const std::size_t nHash = strName.find('#');
        const int nIndex = nHash == std::string_view::npos ? 0 : std::atoi(std::string(strName.substr(nHash + 1)).c_str());
        const bool bValue = TextStartsWithNoCase(strRest, "Value");
        if (!bValue && !TextStartsWithNoCase(strRest, "Frequency")) {
            strText = "Unknown param name - " + std::string(strName);
            return false;
        }
        // One bound serves both arrays because they run in parallel. The list is empty for
        // cardinal columns and before LoadColumnInfo, so every index is refused then.
        if (nIndex < 0 || nIndex >= m_distinctValues.GetSize()) {
            strText = "Error parsing loop index number - " + std::string(strName);
            return false;
        }
        strText = bValue ? m_distinctValues.GetAt(nIndex)->GetText() : std::to_string(m_distinctFrequencies.GetAt(nIndex));
        return true;
    }
    return CDBWrapName::GetParam(strText, strName);
}

bool COVDataColumn::GetArray(CExtObArray*& pArray, std::string_view strName) {
    return FindExportArray("ZurExport.OVDataColumn.Array", {{"DistinctValue", nullptr}, {"Quantity", m_pAttributes.get()}},
                           strName, pArray);
}

// DistinctValue has no array behind it, so its count must come from here; pArray is left as it
// was.
int COVDataColumn::GetArrayCount(CExtObArray*& pArray, std::string_view strName) {
    if (CompareNoCase(strName, "DistinctValue") == 0) {
        return std::min(m_distinctValues.GetSize(), kDistinctValuesMax);
    }
    return CDBWrapName::GetArrayCount(pArray, strName);
}

// The value index and its lower bound go too, so a later attempt to build an index starts afresh.
// The distinct list for templates is separate and stays until ClearColumnInfo.
void COVDataColumn::ClearValues() {
    m_values.DeleteAll();
    m_frequencies.RemoveAll();
    m_bTooManyValues = false;
    m_rowValues.RemoveAll();
    m_histogram.RemoveAll();
    m_bValueList = false;
    m_pValueIndex.reset();
    m_nIndexValuesAtLeast = 0;
}

// An index counts only while its row count equals the table's: one built over 500 rows is no
// longer accepted once the table counts 501.
bool COVDataColumn::HoldsValueIndex() const {
    return m_pValueIndex != nullptr && m_pDataTable != nullptr &&
           m_pValueIndex->GetRowCount() == m_pDataTable->GetRecordCount();
}

bool COVDataColumn::RemoveLocalDataCache() {
    COVAttributeArray attributes;
    attributes.CollectOfColumn(g_OVMetabase.GetAttributes(), *this);
    bool bAll = true;
    for (int i = 0; i < attributes.GetSize(); ++i) {
        // The call stands before bAll on purpose: the other way round, the first failure would
        // short-circuit the rest and their caches would stay.
        bAll = attributes.GetAt(i)->RemoveLocalDataCache() && bAll;
    }
    return bAll;
}

// The flags are reset before the connection test, so a refused or failed call never leaves
// HasValueList true. A true result does not promise row values, which are read only for tables of
// at most 250000 rows, nor a complete list: HasTooManyValues tells whether the limit was hit.
bool COVDataColumn::PrepareValueList() {
    m_bValueList = false;
    m_bTooManyValues = false;
    if (!GetDataMiningDatabase().IsConnected()) {
        return false;
    }
    ClearValues();
    const long nType = GetValueSubType();
    const bool bRowValues = m_pDataTable->GetRecordCount() <= kRowValuesMax;
    const bool bHistogram = nType == ValueSubType::Integer || nType == ValueSubType::Float;
    if (!LoadValueList(true, m_values, m_frequencies, true, kValueListMax, m_bTooManyValues, bRowValues, m_rowValues,
                       bHistogram, m_histogram, 100)) {
        return false;
    }
    m_bValueList = true;
    return true;
}

bool COVDataColumn::EnsureValueList() {
    return m_bValueList || PrepareValueList();
}

// The parent may lie in another table and is searched by its record across tables, while the
// source is searched only in this one. The columns referred to must already be loaded, or the
// links stay null.
void COVDataColumn::ResolveReferences() {
    CDBDataColumn* pRecord = GetRecord();
    m_pParent = pRecord->m_pParent != nullptr ? FindDataColumnByRecord(pRecord->m_pParent) : nullptr;
    m_pSource = m_pDataTable->FindColumnByRecord(pRecord->m_pSourceAttribute);
}

// Checks along the same parent chain that GetSQLExpression follows, because the parent's text is
// what ends up in this column's statements.
bool COVDataColumn::CheckStoredSQL() const {
    return m_pParent == nullptr || m_pParent->CheckStoredSQL();
}

// Lists that are all present are accepted without asking for a connection, and an empty set of
// sources also passes. The row limit matches the one in PrepareValueList, above which no row
// values are loaded.
bool COVDataColumn::EnsureSourceValueLists(const std::vector<COVDataColumn*>& sources) const {
    const bool bLoaded =
        std::all_of(sources.begin(), sources.end(), [](const COVDataColumn* pSource) { return pSource->HasValueList(); });
    if (bLoaded) {
        return true;
    }
    if (!GetDataMiningDatabase().IsConnected() || m_pDataTable->GetRecordCount() > kRowValuesMax) {
        return false;
    }
    CProgressLevel progress("Reading columns data from database", static_cast<int>(sources.size()));
    for (COVDataColumn* pSource : sources) {
        // A user break counts as failure even when this source was read. Lists finished so far are
        // kept, so a second call reads only the missing ones.
        if (!pSource->EnsureValueList() || progress.IsUserBreak()) {
            return false;
        }
        progress.Step();
    }
    return true;
}

bool COVDataColumn::CheckOnlineInDatabase(COVValidator& validator, const std::string& strKind) {
    // The qualified call keeps an override of CheckInDatabase that uses this helper from calling
    // itself without end. It also comes first, so a missing column is reported alone, without the
    // connection error.
    if (!COVDataColumn::CheckInDatabase(validator)) {
        return false;
    }
    if (GetDataMiningDatabase().IsConnected()) {
        return true;
    }
    ReportCheckError(validator, strKind + " data columns are available only with on-line connection to analyzed data "
                                          "database! ('" + GetName() + "')");
    return false;
}

// A source listed twice is counted twice, so lowering must be done with the same list as raising.
// IsUsed reads this count.
void COVDataColumn::CountSourceUses(const std::vector<COVDataColumn*>& sources, bool bRaise) {
    for (COVDataColumn* pSource : sources) {
        CDBDataColumn* pRecord = pSource->GetRecord();
        if (bRaise) {
            pRecord->IncrementUsedCount(pRecord->m_nSavedCountUsed);
        } else {
            pRecord->DecrementUsedCount(pRecord->m_nSavedCountUsed);
        }
    }
}

// The column stops being ready before anything is dropped, and m_bPrepared is cleared so that the
// sources are prepared again. LoadStatInfo comes last, since it must not work beside values of the
// old definition; it is virtual, so the kind's own computation runs.
void COVDataColumn::DefinitionChanged(bool bRecompute) {
    SetReady(false);
    m_bPrepared = false;
    ClearValues();
    RemoveLocalDataCache();
    if (bRecompute) {
        CAutoWaitCursor waitCursor;
        LoadStatInfo();
    }
}

// The caller has already tested the text and passes the result in, which is returned unchanged so
// the call can serve as a return value.
bool COVDataColumn::CheckStoredText(bool bPasses, const std::string& strWhat, const std::string& strRule) const {
    if (!bPasses) {
        ReportErrorMessage("The " + strWhat + " of the column '" + GetName() + "' in the matrix '" +
                           m_pDataTable->GetName() + "' is refused: it is not " + strRule + " (" + GetFormula() +
                           ").");
    }
    return bPasses;
}

// The cast is unchecked and relies on both constructors giving the wrapper a CDBDataColumn.
CDBDataColumn* COVDataColumn::GetRecord() const {
    return static_cast<CDBDataColumn*>(GetDBObject());
}

// Keeps the object's link and the record's reference in step; ResolveReferences rebuilds the first
// from the second.
void COVDataColumn::SetSourceColumn(COVDataColumn* pSource) {
    m_pSource = pSource;
    GetRecord()->m_pSourceAttribute = pSource != nullptr ? pSource->GetRecord() : nullptr;
}

long COVDataColumn::GetKind() const {
    return GetRecord()->GetSubTypeID();
}

// Gives 0 when the record has no value type, so callers need no null test.
long COVDataColumn::GetValueSubType() const {
    const CDBValueSubType* pType = GetRecord()->m_pValueSubType;
    return pType != nullptr ? pType->GetID() : 0;
}

void COVDataColumn::SetValueSubType(long nValueSubType) {
    if (CDBValueSubType* pType = FindDBValueSubTypeInDatabase(nValueSubType, &GetMainMetabase()); pType != nullptr) {
        GetRecord()->m_pValueSubType = pType;
    }
}

long COVDataColumn::GetDatePart() const {
    const CDBObject* pPart = GetRecord()->m_pDatePartSubType;
    return pPart != nullptr ? pPart->GetID() : static_cast<long>(DatePartNotSet);
}

const std::string& COVDataColumn::GetFormula() const {
    return GetRecord()->m_strFormula;
}

// A month part has a type of its own, but the database hands over the whole date, so the raw field
// must be fetched as DateTime.
long COVDataColumn::GetSourceValueSubType() const {
    switch (GetKind()) {
    case KindMCField:
        return ValueSubType::String;
    case KindDatePart:
        return ValueSubType::DateTime;
    default:
        return GetValueSubType();
    }
}

// Falls back to text when the type is not found in the main metabase.
int COVDataColumn::SourceFieldKind() const {
    const CDBValueSubType* pSource = FindDBValueSubTypeInDatabase(GetSourceValueSubType(), &GetMainMetabase());
    return pSource != nullptr ? pSource->GetColumnKind() : kDBKindText;
}

double COVDataColumn::GetValueMin() const {
    return GetRecord()->m_dValueMin;
}

double COVDataColumn::GetValueMax() const {
    return GetRecord()->m_dValueMax;
}

double COVDataColumn::GetValueAvg() const {
    return GetRecord()->m_dValueAvg;
}

bool COVDataColumn::IsReady() const {
    return GetRecord()->m_bUsable;
}

void COVDataColumn::SetReady(bool bReady) {
    GetRecord()->m_bUsable = bReady;
}

bool COVDataColumn::IsUsed() const {
    return GetRecord()->m_nSavedCountUsed != 0;
}

// Both conditions must hold, so a field is not mistaken for a date part with the same name, or the
// reverse.
COVDataColumn* CSortOVDataColumnNameArray::FindByNameAndDatePart(std::string_view strName, long nDatePart) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (CompareNoCase(GetAt(i)->GetName(), strName) == 0 && GetAt(i)->GetDatePart() == nDatePart) {
            return GetAt(i);
        }
    }
    return nullptr;
}

COVDataColumn* CSortOVDataColumnNameArray::FindByFormulaAndDatePart(std::string_view strFormula,
                                                                    long nDatePart) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (CompareNoCase(GetAt(i)->GetFormula(), strFormula) == 0 && GetAt(i)->GetDatePart() == nDatePart) {
            return GetAt(i);
        }
    }
    return nullptr;
}

// The class chosen here must agree with the record's kind, because the base answers questions such
// as IsPCA from the kind while derived classes override them. A new kind needs a case here, or its
// records yield null, which callers must test for before initialising the object.
COVDataColumn* CreateDataColumnObject(COVDataTable* pDataTable, CDBDataColumn* pRecord) {
    switch (pRecord->GetSubTypeID()) {
    case COVDataColumn::KindDBField:
        return new COVDataColumnDBField(pDataTable, pRecord);
    case COVDataColumn::KindFormula:
        return new COVDataColumnVyraz(pDataTable, pRecord);
    case COVDataColumn::KindDatePart:
        return new COVDataColumnDatePart(pDataTable, pRecord);
    case COVDataColumn::KindHypothesis:
        return CreateHypothesisColumnObject(pDataTable, pRecord);
    case COVDataColumn::KindQuery:
        return new COVDataColumnQuery(pDataTable, pRecord);
    case COVDataColumn::KindGeo:
        return new COVDataColumnGeo(pDataTable, pRecord);
    case COVDataColumn::KindPCA:
        return new COVDataColumnPCA(pDataTable, pRecord);
    case COVDataColumn::KindMCField:
        return new COVDataColumnMCField(pDataTable, pRecord);
    default:
        return nullptr;
    }
}
