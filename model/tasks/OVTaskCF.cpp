/*
 * Creates, loads, stores, clones and deletes CF tasks and their SDCF variant. COVTaskTop handles
 * the task record and the 4ft partial cedents; the classes here add a parameter row, CF cedents
 * and quantifiers. COVTaskDC reuses the CF cedent list but has its own parameter row and
 * quantifiers, so its insert, update, delete and load call COVTaskTop directly and pass over the
 * COVTaskCF versions. Insertion runs from the task record to the parameter row to the settings,
 * and deletion runs the other way.
 */
#include "model/tasks/OVTaskCF.h"

#include "base/AutoGuards.h"
#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTaskCF.h"

namespace {

constexpr long kCFTaskType = 7;
constexpr long kCondition = 4;
constexpr long kFirstSet = 5;
constexpr long kSecondSet = 6;
constexpr long kCFAttribute = 9;
constexpr long kCompareAtLeast = 5;
constexpr long kJoinedSet = 2;
constexpr const char* kDefaultName = "Default Partial Cedent";

// The default quantifiers of a new CF task: the sum at least 20, the largest column at least 90 % of the sum.
struct DefaultCFQuantifier {
    long nType;
    long nValueType;
    double dThreshold;
    long nStepCountType;
};
constexpr DefaultCFQuantifier kDefaultCFQuantifiers[] = {{1, 4, 20.0, 0}, {3, 1, 90.0, 2}};

// Finds the model object that wraps an attribute record. The constructors call it once and keep
// the answer, so the metabase's attributes have to be loaded before a task is wrapped.
COVAttribute* AttributeOf(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

// A 4ft partial cedent of the name and Order 0, without a bag, stored.
bool InsertPartialCedent(COVTask& task, long nCedentType, long nMinLen) {
    auto* pCedent = new COVFTCedentSettings(&task, FindDBCedentType(nCedentType), 0, kDefaultName, 0);
    // Set before the insertion, so that the first write already carries it.
    pCedent->GetRecord()->m_nMinLen = nMinLen;
    return InsertOrDrop(pCedent);
}

constexpr const char* kCFResultTables[] = {"tiCFFrequencyI", "tiHypothesisCF"};
constexpr const char* kDCResultTables[] = {"tiDCFrequencyI", "tiHypothesisDC"};
constexpr SDefaultCedent kConditionCedent[] = {{kCondition, 0, 0}};

} // namespace

// Builds a new task with a parameter row of its own. The row is not yet the one its record points
// to, which is how the destructor recognises a row that was never stored.
COVTaskCF::COVTaskCF(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup)
    : COVTaskTop(strName, FindDBTaskSubType(kCFTaskType), pTaskGroup, pDataTable),
      m_pProcedure(new CDBTaskCF(CDBTaskCF::NewID(), GetRecord())) {}

// Wraps a loaded record, which may lack a parameter row. The attribute is looked up through
// m_pProcedure, so that member has to be declared before m_pAggregateAttribute in the class.
COVTaskCF::COVTaskCF(CDBTask* pRecord)
    : COVTaskTop(pRecord), m_pProcedure(pRecord->m_pTaskCF),
      m_pAggregateAttribute(m_pProcedure != nullptr ? AttributeOf(m_pProcedure->m_pAggregateAttribute) : nullptr) {}

// For COVTaskDC: the aggregate attribute comes from the caller's own parameter row, and no CF row
// is taken from the record.
COVTaskCF::COVTaskCF(CDBTask* pRecord, CDBAttribute* pAggregateAttribute)
    : COVTaskTop(pRecord), m_bSD(true), m_pAggregateAttribute(AttributeOf(pAggregateAttribute)) {}

COVTaskCF::~COVTaskCF() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->m_pTaskCF != m_pProcedure) {
        delete m_pProcedure;
    }
}

bool COVTaskCF::Insert() {
    // The scope object lives until InsertDefaults returns, so it also covers the
    // MarkValidWhenOutermost call at its end.
    const CTaskCreationScope creation;
    return InsertDefaults();
}

// Stores the task, its parameter row, the default cedents and the default quantifiers, in that
// order, because each step builds on the one before. A failed step returns before
// MarkValidWhenOutermost, so a half-built task is not marked valid here.
bool COVTaskCF::InsertDefaults() {
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pProcedure)) {
        return false;
    }
    // Starts only after the task and its row are in, so the suppression covers just the defaults.
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!InsertDefaultCedents()) {
        return false;
    }
    for (const DefaultCFQuantifier& row : kDefaultCFQuantifiers) {
        auto* pQuantifier = new COVCFQuantifierSettings(this, FindDBCFQuantifierType(row.nType),
                                                        FindDBCompareType(kCompareAtLeast),
                                                        FindDBCFQuantifierValueType(row.nValueType), 0, 0);
        // Replaces the constructor's threshold before the insertion, so no separate update is
        // needed for it: 20 for the first row, 90 for the second.
        pQuantifier->GetRecord()->m_dValuePar = row.dThreshold;
        if (!InsertOrDrop(pQuantifier)) {
            return false;
        }
        // 0 keeps what the constructor set. The second default row has type 2, which is set on the
        // inserted quantifier and therefore needs an Update to reach the store.
        if (row.nStepCountType != 0) {
            pQuantifier->SetStepCountType(FindDBCFQuantifierStepCountType(row.nStepCountType));
            pQuantifier->Update();
        }
    }
    return MarkValidWhenOutermost(*GetRecord());
}

// Also used by COVTaskDC::Insert. The leading :: is needed because this member hides the free
// function of the same name.
bool COVTaskCF::InsertDefaultCedents() {
    return ::InsertDefaultCedents(*this, kConditionCedent, kDefaultName) &&
           InsertOrDrop(new COVCFCedentSettings(this, FindDBCedentType(kCFAttribute), 0, "Attributes", 0));
}

bool COVTaskCF::Update() {
    const bool bUpdated = COVTaskTop::Update();
    // A parameter row that cannot be written does not fail the task's update.
    if (bUpdated && m_pProcedure != nullptr) {
        m_pProcedure->DBUpdate();
    }
    return bUpdated;
}

// Removes the settings first, then the parameter row, then the task itself. The chain stops at the
// first failure, so the task record stays while something that belongs to it could not be deleted.
// The flag on the record is on throughout.
bool COVTaskCF::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    return DeleteLastFirst(m_cedents) && DeleteLastFirst(m_quantifiers) && DeleteProcedureRow(m_pProcedure) &&
           COVTaskTop::Delete();
}

bool COVTaskCF::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(bReport));
}

bool COVTaskCF::GetParam(std::string& strText, std::string_view strName) {
    // Two answers come back: the return value says whether the name was dealt with here, bAnswer
    // what to report for it. A name dealt with and answered false is final and is not tried on the
    // task.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskCF::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The base is asked first, so its arrays win over a name listed below.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskCF.Array");
    arrays.AddArray("CFAntecedentD", &m_cedents);
    arrays.AddArray("Quantifier", &m_quantifiers);
    return arrays.FindArray(strName, pArray);
}

bool COVTaskCF::GetReferencedObjects(CExtObArray& objects) {
    COVObject::GetReferencedObjects(objects);
    if (m_pAggregateAttribute != nullptr) {
        objects.Add(m_pAggregateAttribute);
    }
    return true;
}

void COVTaskCF::Attach() {
    COVTaskTop::Attach();
    AddAttributeUse(m_pAggregateAttribute);
}

// Undoes Attach in reverse order; the two have to be called in pairs to keep the attribute's uses
// balanced.
void COVTaskCF::Detach() {
    ReleaseAttributeUse(m_pAggregateAttribute);
    COVTaskTop::Detach();
}

// Takes the records as an argument because CF and SDCF tasks keep them in different parameter
// rows, while the objects are of one class.
bool COVTaskCF::InitCFCedents(const CSortDBChildArray<CDBCFCedentSettings>& records) {
    return InitModelObjects<COVCFCedentSettings>(this, records);
}

// Fails without a parameter row, since the CF cedents and quantifiers hang on it. Builds the CF
// cedents, then what the base loads, then the quantifiers.
bool COVTaskCF::InitFromDB() {
    if (m_pProcedure == nullptr || !InitCFCedents(m_pProcedure->m_cedents) || !COVTaskTop::InitFromDB()) {
        return false;
    }
    return InitModelObjects<COVCFQuantifierSettings>(this, m_pProcedure->m_quantifiers);
}

// The callback's constructor takes its parameter row from the record it is given, so the copied
// row must be linked to the new record before the callback runs; otherwise the clone would have
// none.
COVTask* COVTaskCF::Clone() {
    return CloneTaskWithProcedure<CDBTaskCF, &CDBTaskCF::CopySettings>(
        *GetRecord(), m_pProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskCF(pRecord); });
}

bool COVTaskCF::SetDataTable(COVDataTable* pDataTable, COutputASCII& output) {
    return COVTaskTop::SetDataTable(pDataTable, output) &&
           MoveCedentListToDataTable<COVCFCedentSettings>(m_cedents, pDataTable, output);
}

// An attribute can be used in both kinds of cedent, so the CF literals on it are added to the
// base's count.
int COVTaskCF::GetLiteralOccurrence(const COVFTLiteralSettings* pLiteral) const {
    return COVTaskTop::GetLiteralOccurrence(pLiteral) + CountCedentLiteralsOn<COVCFCedentSettings>(m_cedents, pLiteral->GetAttribute());
}

// Counts the other CF literals on the attribute: with three in the task, this one included, the
// answer is 2, and 0 means it is the only one.
int COVTaskCF::GetLiteralOccurrence(const COVCFLiteralSettings* pLiteral) const {
    // No 4ft partial cedent holds a CF literal: the base's answer is -1.
    return CountCedentLiteralsOn<COVCFCedentSettings>(m_cedents, pLiteral->GetAttribute()) - 1;
}

bool COVTaskCF::RefreshGenerationState() {
    if (!COVTaskTop::RefreshGenerationState()) {
        return false;
    }
    const CDBTask& task = *GetRecord();
    // The quantifiers' ranges are refreshed only when generation has ended, whether solved,
    // interrupted or failed; in other states they stay untouched.
    if (task.IsGenerationSolved() || task.IsGenerationInterrupted() || task.IsGenerationFailed()) {
        for (int i = 0; i < m_quantifiers.GetSize(); ++i) {
            m_quantifiers.GetQuantifierAt(i)->GetRecord()->RefreshGenerationInfo();
        }
    }
    return true;
}

bool COVTaskCF::RenumberCFCedents() {
    const bool bCedents = RenumberSettingsList(m_cedents);
    // The call stands before the earlier result in the &&, so the literals are renumbered even
    // when a cedent could not be stored.
    return RenumberCedentLiterals<COVCFCedentSettings>(m_cedents) && bCedents;
}

bool COVTaskCF::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    const bool bCFCedents = RenumberCFCedents();
    // As above, the call comes first so that a failure in the cedents does not skip the
    // quantifiers; the result still reports it.
    return RenumberSettingsList(m_quantifiers) && bCedents && bCFCedents;
}

void COVTaskCF::MergeGenerationInfo(const COVTaskCF& other) {
    m_quantifiers.MergeGenerationInfo(other.m_quantifiers);
}

CDBAggregateType* COVTaskCF::GetAggregateType() const {
    return m_pProcedure != nullptr ? m_pProcedure->m_pAggregateType : nullptr;
}

std::string COVTaskCF::GetHistogramValueCaption() const {
    return AggregateValueCaption(GetAggregateType(), m_pAggregateAttribute);
}

std::span<const char* const> COVTaskCF::GetProcedureResultTables() const {
    return kCFResultTables;
}

// ---- SDCF

COVTaskDC::COVTaskDC(CDBTask* pRecord)
    : COVTaskCF(pRecord, pRecord->m_pTaskDC != nullptr ? pRecord->m_pTaskDC->m_pAggregateAttribute : nullptr),
      m_pDCProcedure(pRecord->m_pTaskDC) {}

// Calls COVTaskTop::Insert because COVTaskCF's would add a CF parameter row and CF quantifiers.
// Besides the shared default cedents it stores the two sets to compare, the first with a minimum
// length of 1 and the second with 0. The one quantifier keeps its constructor's threshold.
bool COVTaskDC::Insert() {
    const CTaskCreationScope creation;
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pDCProcedure)) {
        return false;
    }
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!InsertDefaultCedents() || !InsertPartialCedent(*this, kFirstSet, 1) ||
        !InsertPartialCedent(*this, kSecondSet, 0)) {
        return false;
    }
    auto* pQuantifier = new COVDCQuantifierSettings(this, FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                                    FindDBCompareType(kCompareAtLeast), FindDBDCQuantifierValueType(4),
                                                    0, 0);
    return InsertOrDrop(pQuantifier) && MarkValidWhenOutermost(*GetRecord());
}

bool COVTaskDC::Update() {
    // The parameter row is written only after the task's own update succeeded, and its outcome
    // does not change the result.
    const bool bUpdated = COVTaskTop::Update();
    if (bUpdated && m_pDCProcedure != nullptr) {
        m_pDCProcedure->DBUpdate();
    }
    return bUpdated;
}

bool COVTaskDC::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // The CF cedents sit in the base class's list, the quantifiers in this class's.
    return DeleteLastFirst(GetCFCedents()) && DeleteLastFirst(m_dcQuantifiers) &&
           DeleteProcedureRow(m_pDCProcedure) && COVTaskTop::Delete();
}

bool COVTaskDC::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pDCProcedure == nullptr || m_pDCProcedure->CanDelete(bReport));
}

bool COVTaskDC::GetParam(std::string& strText, std::string_view strName) {
    if (bool bAnswer = false; GetProcedureParam(*this, m_pDCProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskDC::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // Asking COVTaskTop rather than COVTaskCF matters here: COVTaskCF would answer "Quantifier"
    // with its own list, not the SDCF one.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskDC.Array");
    arrays.AddArray("Quantifier", &m_dcQuantifiers);
    return arrays.FindArray(strName, pArray);
}

void COVTaskDC::Attach() {
    COVTaskTop::Attach();
}

void COVTaskDC::Detach() {
    COVTaskTop::Detach();
}

// Same order as for a CF task, but the records come from the SDCF parameter row; its cedents go
// through the inherited InitCFCedents.
bool COVTaskDC::InitFromDB() {
    if (m_pDCProcedure == nullptr || !InitCFCedents(m_pDCProcedure->m_cedents) || !COVTaskTop::InitFromDB()) {
        return false;
    }
    return InitModelObjects<COVDCQuantifierSettings>(this, m_pDCProcedure->m_quantifiers);
}

COVTask* COVTaskDC::Clone() {
    // COVTaskDC's constructor reads the record's m_pTaskDC, so here too the copied row has to be
    // linked before the callback runs.
    return CloneTaskWithProcedure<CDBTaskDC, &CDBTaskDC::CopySettings>(
        *GetRecord(), m_pDCProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskDC(pRecord); });
}

bool COVTaskDC::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    const bool bCFCedents = RenumberCFCedents();
    // All three renumberings run whatever the others return; false means at least one object was
    // not stored.
    return RenumberSettingsList(m_dcQuantifiers) && bCedents && bCFCedents;
}

// False as well when the parameter row or its construction type is absent.
bool COVTaskDC::IsJoinedSetConstruction() const {
    return m_pDCProcedure != nullptr && m_pDCProcedure->m_pSDConstructionType != nullptr &&
           m_pDCProcedure->m_pSDConstructionType->GetID() == kJoinedSet;
}

std::span<const char* const> COVTaskDC::GetProcedureResultTables() const {
    return kDCResultTables;
}
