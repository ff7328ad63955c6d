/*
 * Stores, loads, copies and deletes the tasks that cross row attributes with column attributes, in
 * a KL form and an SDKL form derived from it. Both keep the partial cedents of rows and columns in
 * two lists beside the task base's own cedents and share the helpers that insert, load, renumber
 * and delete them. Each form has its own parameter row and its own quantifier list. The SDKL
 * methods therefore mostly call COVTaskTop directly and pass over the KL versions, which would
 * work on the wrong row and list.
 */
#include "model/tasks/OVTaskKL.h"

#include "base/AutoGuards.h"
#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTaskKL.h"

namespace {

constexpr long kKLTaskType = 6;
constexpr long kCondition = 4;
constexpr long kFirstSet = 5;
constexpr long kSecondSet = 6;
constexpr long kKLAttributeRow = 10;
constexpr long kKLAttributeCol = 11;
constexpr long kCompareAtLeast = 5;
constexpr long kValueAbs = 4;
constexpr long kJoinedSet = 2;
constexpr const char* kDefaultName = "Default Partial Cedent";

// The default quantifiers of a new KL task: the sum at least 20, Cramer's V at least 0.9.
struct DefaultKLQuantifier {
    long nType;
    double dThreshold;
};
constexpr DefaultKLQuantifier kDefaultKLQuantifiers[] = {{1, 20.0}, {16, 0.9}};
// A new SDKL task's one quantifier: the sum of the absolute differences at least 5.
constexpr long kDKSum = 1;
constexpr long kDKSourceDiffAbs = 3;

// Looks for the model object that wraps the record among the metabase's attributes, so these must
// be in place before a task is built from its record.
COVAttribute* AttributeOf(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

constexpr const char* kKLResultTables[] = {"tiKLFrequencyI", "tiHypothesisKL"};
constexpr const char* kDKResultTables[] = {"tiDKFrequencyI", "tiHypothesisDK"};
constexpr SDefaultCedent kConditionCedent[] = {{kCondition, 0, 0}};
constexpr SDefaultCedent kSetCedents[] = {{kCondition, 0, 0}, {kFirstSet, 1, 1}, {kSecondSet, 0, 0}};

} // namespace

COVTaskKL::COVTaskKL(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup)
    : COVTaskTop(strName, FindDBTaskSubType(kKLTaskType), pTaskGroup, pDataTable),
      m_pProcedure(new CDBTaskKL(CDBTaskKL::NewID(), GetRecord())) {}

// The aggregate attribute is read through m_pProcedure, so that member must be declared first in
// the class: members are initialized in the order of declaration, not in the order written here.
COVTaskKL::COVTaskKL(CDBTask* pRecord)
    : COVTaskTop(pRecord), m_pProcedure(pRecord->m_pTaskKL),
      m_pAggregateAttribute(m_pProcedure != nullptr ? AttributeOf(m_pProcedure->m_pAggregateAttribute) : nullptr) {}

// For the SDKL task, whose aggregate attribute comes from its own row and not from the KL row. No
// KL row is taken from the record here; the derived class works through m_pDKProcedure.
COVTaskKL::COVTaskKL(CDBTask* pRecord, CDBAttribute* pAggregateAttribute)
    : COVTaskTop(pRecord), m_bSD(true), m_pAggregateAttribute(AttributeOf(pAggregateAttribute)) {}

COVTaskKL::~COVTaskKL() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->m_pTaskKL != m_pProcedure) {
        delete m_pProcedure;
    }
}

bool COVTaskKL::Insert() {
    const CTaskCreationScope creation;
    // The parameter row is stored only after the task it was constructed with, and before the
    // cedents and quantifiers that hang on it.
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pProcedure)) {
        return false;
    }
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!InsertDefaultCedents(*this, kConditionCedent, kDefaultName) || !InsertDefaultKLCedents()) {
        return false;
    }
    for (const DefaultKLQuantifier& row : kDefaultKLQuantifiers) {
        auto* pQuantifier =
            new COVKLQuantifierSettings(this, FindDBKLQuantifierType(row.nType), FindDBCompareType(kCompareAtLeast),
                                        FindDBKLQuantifierValueType(kValueAbs), 0, 0);
        // Set between construction and insert, so that each threshold is stored with its
        // quantifier.
        pQuantifier->GetRecord()->m_dValuePar = row.dThreshold;
        if (!InsertOrDrop(pQuantifier)) {
            return false;
        }
    }
    return MarkValidWhenOutermost(*GetRecord());
}

// Shared by both forms' inserts. The row list gets its partial cedent first; if the column one
// then fails, the row one stays stored.
bool COVTaskKL::InsertDefaultKLCedents() {
    return InsertOrDrop(new COVKLCedentSettings(this, FindDBCedentType(kKLAttributeRow), 0, "Row attributes", 0)) &&
           InsertOrDrop(new COVKLCedentSettings(this, FindDBCedentType(kKLAttributeCol), 0, "Column attributes", 0));
}

bool COVTaskKL::Update() {
    const bool bUpdated = COVTaskTop::Update();
    // A parameter row that cannot be written does not fail the task's update.
    if (bUpdated && m_pProcedure != nullptr) {
        m_pProcedure->DBUpdate();
    }
    return bUpdated;
}

bool COVTaskKL::DeleteKLCedents() {
    // The columns are touched only when all the rows have gone.
    return DeleteLastFirst(m_rowCedents) && DeleteLastFirst(m_colCedents);
}

bool COVTaskKL::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // The KL partial cedents and the quantifiers are loaded from the parameter row, so they are
    // deleted before it, and the task comes last. The first failure stops the chain, and what is
    // already gone is not restored.
    return DeleteKLCedents() && DeleteLastFirst(m_quantifiers) && DeleteProcedureRow(m_pProcedure) &&
           COVTaskTop::Delete();
}

bool COVTaskKL::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(true));
}

bool COVTaskKL::GetParam(std::string& strText, std::string_view strName) {
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskKL::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskKL.Array");
    arrays.AddArray("Quantifier", &m_quantifiers);
    return arrays.FindArray(strName, pArray);
}

bool COVTaskKL::GetReferencedObjects(CExtObArray& objects) {
    COVObject::GetReferencedObjects(objects);
    if (m_pAggregateAttribute != nullptr) {
        objects.Add(m_pAggregateAttribute);
    }
    return true;
}

void COVTaskKL::Attach() {
    COVTaskTop::Attach();
    // Must be matched by the release in Detach on the same attribute; changing
    // m_pAggregateAttribute on an attached task without moving the use would upset the balance.
    AddAttributeUse(m_pAggregateAttribute);
}

void COVTaskKL::Detach() {
    // Undoes Attach in reverse order, the attribute's use before the base's part.
    ReleaseAttributeUse(m_pAggregateAttribute);
    COVTaskTop::Detach();
}

CSortOVSettingsOrderArray& COVTaskKL::GetCedentList(const CDBCedentType* pCedentType) {
    // Only the column type selects the column list. The row type, any other type and null all get
    // the row list, so the answer is always a usable list and a wrong type goes unnoticed.
    return pCedentType != nullptr && pCedentType->GetID() == kKLAttributeCol ? m_colCedents : m_rowCedents;
}

bool COVTaskKL::InitKLCedents(const CKLCedentLists& records) {
    return InitModelObjects<COVKLCedentSettings>(this, records.m_rowCedents) &&
           InitModelObjects<COVKLCedentSettings>(this, records.m_colCedents);
}

bool COVTaskKL::InitFromDB() {
    // The missing row is tested first because its cedent lists are read next. The KL partial
    // cedents load before the task base and the quantifiers after it, so a failure in either of
    // the first two leaves the quantifier list unfilled.
    if (m_pProcedure == nullptr || !InitKLCedents(m_pProcedure->m_cedents) || !COVTaskTop::InitFromDB()) {
        return false;
    }
    return InitModelObjects<COVKLQuantifierSettings>(this, m_pProcedure->m_quantifiers);
}

COVTask* COVTaskKL::Clone() {
    // The template arguments name the row class and its method that copies the settings. The
    // lambda captures nothing, so it can stand in for a plain factory function.
    return CloneTaskWithProcedure<CDBTaskKL, &CDBTaskKL::CopySettings>(
        *GetRecord(), m_pProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskKL(pRecord); });
}

bool COVTaskKL::SetDataTable(COVDataTable* pDataTable, COutputASCII& output) {
    // The base's cedents move first, then rows, then columns. A failure stops the rest, but what
    // has already moved to the new table is not moved back here.
    return COVTaskTop::SetDataTable(pDataTable, output) &&
           MoveCedentListToDataTable<COVKLCedentSettings>(m_rowCedents, pDataTable, output) &&
           MoveCedentListToDataTable<COVKLCedentSettings>(m_colCedents, pDataTable, output);
}

int COVTaskKL::GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const {
    // The base's answer already carries its -1, so the KL counts are added as they are.
    return COVTaskTop::GetLiteralOccurrence(pLiteral) +
           CountCedentLiteralsOn<COVKLCedentSettings>(m_rowCedents, pLiteral->GetAttribute()) +
           CountCedentLiteralsOn<COVKLCedentSettings>(m_colCedents, pLiteral->GetAttribute());
}

int COVTaskKL::GetLiteralOccurrence(const COVKLLiteralSettings* pLiteral) const {
    // No 4ft partial cedent holds a KL literal: the base's answer is -1.
    return CountCedentLiteralsOn<COVKLCedentSettings>(m_rowCedents, pLiteral->GetAttribute()) +
           CountCedentLiteralsOn<COVKLCedentSettings>(m_colCedents, pLiteral->GetAttribute()) - 1;
}

bool COVTaskKL::RefreshGenerationState() {
    if (!COVTaskTop::RefreshGenerationState()) {
        return false;
    }
    const CDBTask& task = *GetRecord();
    // Only a generation that has ended, by success, interruption or failure, refreshes the
    // quantifiers; otherwise their records keep what they had.
    if (task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed()) {
        for (int i = 0; i < m_quantifiers.GetSize(); ++i) {
            m_quantifiers.GetQuantifierAt(i)->GetRecord()->RefreshGenerationInfo();
        }
    }
    return true;
}

bool COVTaskKL::RenumberKLCedents() {
    // Each result is kept so that all four renumberings run even when one fails; a single && chain
    // would leave the later lists with their old numbers.
    const bool bRows = RenumberSettingsList(m_rowCedents);
    const bool bCols = RenumberSettingsList(m_colCedents);
    const bool bRowLiterals = RenumberCedentLiterals<COVKLCedentSettings>(m_rowCedents);
    return RenumberCedentLiterals<COVKLCedentSettings>(m_colCedents) && bRows && bCols && bRowLiterals;
}

bool COVTaskKL::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    const bool bKLCedents = RenumberKLCedents();
    // The quantifiers are renumbered before the earlier results are looked at, so a failure among
    // the cedents does not skip them.
    return RenumberSettingsList(m_quantifiers) && bCedents && bKLCedents;
}

void COVTaskKL::MergeGenerationInfo(const COVTaskKL& other) {
    m_quantifiers.MergeGenerationInfo(other.m_quantifiers);
}

// Null without a KL row; GetTableValueCaption hands that null on unchanged.
CDBAggregateType* COVTaskKL::GetAggregateType() const {
    return m_pProcedure != nullptr ? m_pProcedure->m_pAggregateType : nullptr;
}

std::string COVTaskKL::GetTableValueCaption() const {
    return AggregateValueCaption(GetAggregateType(), m_pAggregateAttribute);
}

std::span<const char* const> COVTaskKL::GetProcedureResultTables() const {
    // The span does not own what it points to. That holds because the array lives as long as the
    // program; a local array would leave the caller with a dangling view.
    return kKLResultTables;
}

// ---- SDKL

COVTaskDK::COVTaskDK(CDBTask* pRecord)
    : COVTaskKL(pRecord, pRecord->m_pTaskDK != nullptr ? pRecord->m_pTaskDK->m_pAggregateAttribute : nullptr),
      m_pDKProcedure(pRecord->m_pTaskDK) {}

bool COVTaskDK::Insert() {
    const CTaskCreationScope creation;
    // Calls the task base and not COVTaskKL::Insert, which would store a KL row and add the two KL
    // quantifiers.
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pDKProcedure)) {
        return false;
    }
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!InsertDefaultCedents(*this, kSetCedents, kDefaultName) || !InsertDefaultKLCedents()) {
        return false;
    }
    auto* pQuantifier = new COVDKQuantifierSettings(this, FindDBDKQuantifierType(kDKSum),
                                                    FindDBSDQuantifierSourceType(kDKSourceDiffAbs),
                                                    FindDBCompareType(kCompareAtLeast),
                                                    FindDBDKQuantifierValueType(kValueAbs), 0, 0);
    return InsertOrDrop(pQuantifier) && MarkValidWhenOutermost(*GetRecord());
}

bool COVTaskDK::Update() {
    const bool bUpdated = COVTaskTop::Update();
    if (bUpdated && m_pDKProcedure != nullptr) {
        // The result is dropped, so the answer is the task's alone even when this row could not be
        // written.
        m_pDKProcedure->DBUpdate();
    }
    return bUpdated;
}

bool COVTaskDK::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // Deletes from the SDKL list and row; COVTaskKL::Delete would go through m_quantifiers and
    // m_pProcedure instead.
    return DeleteKLCedents() && DeleteLastFirst(m_dkQuantifiers) && DeleteProcedureRow(m_pDKProcedure) &&
           COVTaskTop::Delete();
}

bool COVTaskDK::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pDKProcedure == nullptr || m_pDKProcedure->CanDelete(true));
}

bool COVTaskDK::GetParam(std::string& strText, std::string_view strName) {
    // Names are looked up in the SDKL row. An unclaimed name goes straight to the task base, so
    // the KL row is not consulted.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pDKProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskDK::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // COVTaskKL::GetArray must not be asked here: it would answer "Quantifier" with the KL list
    // before this one is tried.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskDK.Array");
    arrays.AddArray("Quantifier", &m_dkQuantifiers);
    return arrays.FindArray(strName, pArray);
}

void COVTaskDK::Attach() {
    // Passes over COVTaskKL::Attach, so no use of the aggregate attribute is added. Detach passes
    // over the KL version as well, and the two must change together to stay balanced.
    COVTaskTop::Attach();
}

void COVTaskDK::Detach() {
    COVTaskTop::Detach();
}

bool COVTaskDK::InitFromDB() {
    // The same order as in the KL load, but reading the SDKL row: partial cedents of rows and
    // columns, the task base, then the quantifiers.
    if (m_pDKProcedure == nullptr || !InitKLCedents(m_pDKProcedure->m_cedents) || !COVTaskTop::InitFromDB()) {
        return false;
    }
    return InitModelObjects<COVDKQuantifierSettings>(this, m_pDKProcedure->m_quantifiers);
}

COVTask* COVTaskDK::Clone() {
    return CloneTaskWithProcedure<CDBTaskDK, &CDBTaskDK::CopySettings>(
        *GetRecord(), m_pDKProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskDK(pRecord); });
}

bool COVTaskDK::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    // All three steps run before the results are joined, so one failure does not leave the other
    // lists unnumbered.
    const bool bKLCedents = RenumberKLCedents();
    return RenumberSettingsList(m_dkQuantifiers) && bCedents && bKLCedents;
}

bool COVTaskDK::IsJoinedSetConstruction() const {
    // A task without its row or without a construction type answers false, the same as one with
    // another type; the caller cannot tell these cases apart.
    return m_pDKProcedure != nullptr && m_pDKProcedure->m_pSDConstructionType != nullptr &&
           m_pDKProcedure->m_pSDConstructionType->GetID() == kJoinedSet;
}

std::span<const char* const> COVTaskDK::GetProcedureResultTables() const {
    return kDKResultTables;
}
