/*
 * Maps a quantifier row to its columns and keeps the quantifier in the list held by its task's 4ft
 * row. Attaching, detaching and looking it up all go through the task to that row, so a quantifier
 * without one is in no list. For the BASE and CEIL kinds the relative flag decides the value type,
 * both when the flag is set and after a load, and the threshold methods read the same flag to
 * choose between percentage and count. Copies for another task are built in memory, then stored
 * one at a time.
 */
#include "persist/tasks/DBFTQuantifierSettings.h"

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskSettingsOf.h"

#include <cmath>
#include <memory>

namespace {

// These are row IDs in three different code tables: the first is a compare type, the next three
// are value types, and the last two are quantifier types. A number has meaning only in its own
// table.
constexpr long kGreaterOrEqual = 5;
constexpr long kRelCondition = 1;
constexpr long kRelAll = 2;
constexpr long kAbs = 4;
constexpr long kBase = 18;
constexpr long kCeil = 19;

constexpr DBColumnDef kColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBFTQuantifierSettings::m_pTask>),
    RefColumn<"tsQuantifierType">("FTQuantifierTypeID", DBMember<&CDBFTQuantifierSettings::m_pQuantifierType>),
    RefColumn<"tsCompareType">("CompareTypeID", DBMember<&CDBFTQuantifierSettings::m_pCompareType>),
    {"ValuePar", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dValuePar>},
    RefColumn<"tsFTQuantifierValueType">("FTQuantifierValueTypeID", DBMember<&CDBFTQuantifierSettings::m_pValueType>),
    {"ParamP", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dParamP>},
    {"ParamAlfa", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dParamAlfa>},
    {"ParamBeta", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dParamBeta>},
    {"ParamDelta", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dParamDelta>},
    {"ParamRelativ", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bParamRelativ>},
    RefColumn<"tbStoredPattern">("StoredPatternID", DBMember<&CDBFTQuantifierSettings::m_pStoredPattern>),
    {"PatternNormalizeFlag", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bPatternNormalizeFlag>},
    {"HistogramOnConditionFlag", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bHistogramOnConditionFlag>},
    {"PrimaryIM", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bPrimaryIM>},
    {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bPrimaryIMNormalize>},
    {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dPrimaryIMNormalizeMin>},
    {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dPrimaryIMNormalizeMax>},
    {"GenerationInfoFlag", kDBKindBoolean, DBMember<&CDBFTQuantifierSettings::m_bGenerationInfoFlag>},
    {"GenerationInfoValueMin", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dGenerationInfoValueMin>},
    {"GenerationInfoValueMax", kDBKindDouble, DBMember<&CDBFTQuantifierSettings::m_dGenerationInfoValueMax>},
    {"Notice", kDBKindMemo, DBMember<&CDBFTQuantifierSettings::m_strNotice>},
};

// A quantifier without a kind counts as neither, so the pass after loading leaves its value type
// alone.
bool IsCountOrPercentageKind(const CDBFTQuantifierType* pQuantifierType) {
    return pQuantifierType != nullptr && (pQuantifierType->GetID() == kBase || pQuantifierType->GetID() == kCeil);
}

} // namespace

std::span<const DBColumnDef> CDBFTQuantifierSettings::Columns() {
    return kColumns;
}

// Members missing from this list keep the zero, false or null of the class definition, which is
// where the lower normalisation bound of 0 comes from.
CDBFTQuantifierSettings::CDBFTQuantifierSettings(long nID, CDBTask* pTask, CDBFTQuantifierType* pQuantifierType,
                                                 CDBCompareType* pCompareType, CDBFTQuantifierValueType* pValueType,
                                                 long nOrd)
    : CDBRecordOf(nID, nOrd), m_pTask(pTask), m_pQuantifierType(pQuantifierType), m_pCompareType(pCompareType),
      m_dValuePar(5.0), m_pValueType(pValueType), m_bHistogramOnConditionFlag(true), m_dPrimaryIMNormalizeMax(1.0),
      m_dGenerationInfoValueMin(-1.0), m_dGenerationInfoValueMax(-1.0), m_strNotice("-") {}

CDBFTQuantifierSettings::CDBFTQuantifierSettings(long nID, CDBTask* pTask, CDBFTQuantifierType* pQuantifierType,
                                                 long nOrd)
    : CDBFTQuantifierSettings(nID, pTask, pQuantifierType, FindDBCompareType(kGreaterOrEqual),
                              FindDBFTQuantifierValueType(kRelCondition), nOrd) {
    // The delegated constructor has already set the threshold to 5.0, and a delegating constructor
    // cannot initialise members itself, so the overrides have to stand in the body.
    m_dValuePar = 0.9;
    m_dParamP = 0.9;
}

bool CDBFTQuantifierSettings::CanDelete(bool bShowMessage) {
    if (!CDBObjectOrder::CanDelete(bShowMessage)) {
        return false;
    }
    return MayDeleteSettingsOfResults(m_pTask, bShowMessage, kQuantifierWithHypothesesRefusal);
}

bool CDBFTQuantifierSettings::IsValid() const {
    return m_pTask != nullptr && m_pTask->IsValid();
}

std::string CDBFTQuantifierSettings::GetName() const {
    return m_pQuantifierType != nullptr ? m_pQuantifierType->GetName() : std::string();
}

// A null task matches every quantifier, even one that has no task itself.
bool CDBFTQuantifierSettings::BelongsToTask(const CDBObject* pTask, bool bFlag) const {
    return pTask == nullptr || (m_pTask != nullptr && m_pTask->BelongsToTask(pTask, bFlag));
}

bool CDBFTQuantifierSettings::BelongsToOwner(const CDBObject* pOwner) const {
    return pOwner == nullptr || (m_pTask != nullptr && m_pTask->BelongsToOwner(pOwner));
}

// Attach and detach find the list through m_pTask, so the task must not change between the two
// calls.
void CDBFTQuantifierSettings::AttachToOwner() {
    if (m_pTask != nullptr && m_pTask->m_pTaskFT != nullptr) {
        m_pTask->m_pTaskFT->AddQuantifier(this);
    }
}

void CDBFTQuantifierSettings::DetachFromOwner() {
    if (m_pTask != nullptr && m_pTask->m_pTaskFT != nullptr) {
        m_pTask->m_pTaskFT->RemoveQuantifier(this);
    }
}

// Gives 0 without a task or data table, so a caller that divides by the count has to handle 0.
long CDBFTQuantifierSettings::GetTaskRecordCount() const {
    return m_pTask != nullptr && m_pTask->m_pDataTable != nullptr ? m_pTask->m_pDataTable->m_nRecordCount : 0;
}

bool CDBFTQuantifierSettings::IsListed() const {
    return m_pTask != nullptr && m_pTask->m_pTaskFT != nullptr &&
           FindRecordIndex(m_pTask->m_pTaskFT->GetQuantifiers(), this) >= 0;
}

void CDBFTQuantifierSettings::SetParamRelativ(bool bRelativ) {
    m_bParamRelativ = bRelativ;
    CDBFTQuantifierValueType* pValueType = FindDBFTQuantifierValueType(bRelativ ? kRelAll : kAbs);
    // SetValueType ends by attaching, which would put an unlisted quantifier into the task's list.
    // Only a listed one takes that path; any other just gets the new pointer.
    if (IsListed()) {
        SetValueType(pValueType);
    } else {
        m_pValueType = pValueType;
    }
}

void CDBFTQuantifierSettings::SetValueType(CDBFTQuantifierValueType* pValueType) {
    if (pValueType == m_pValueType) {
        return;
    }
    // The type changes strictly between leaving and rejoining, so RemoveQuantifier still sees the
    // old type and AddQuantifier already sees the new one.
    DetachFromOwner();
    m_pValueType = pValueType;
    AttachToOwner();
}

// With the flag set, a beta of 5 gives 0.05 for any row count. With it cleared, an alfa of 20 over
// 400 rows also gives 0.05.
double CDBFTQuantifierSettings::GetRelativeThreshold(long nRowCount) const {
    if (m_bParamRelativ) {
        return m_dParamBeta / 100;
    }
    return nRowCount != 0 ? m_dParamAlfa / static_cast<double>(nRowCount) : 0.0;
}

long CDBFTQuantifierSettings::GetAbsoluteThreshold(long nRowCount) const {
    // A beta of 5 over 410 rows gives 20.5 and so 21 rows, while a plain alfa of 20.7 becomes 20.
    // Multiplying before dividing matters: 7 percent of 100 rows is exactly 7, whereas 0.07 * 100
    // in doubles lands just above 7 and would round up to 8.
    const double dThreshold =
        m_bParamRelativ ? std::ceil(static_cast<double>(nRowCount) * m_dParamBeta / 100) : m_dParamAlfa;
    return static_cast<long>(std::trunc(dThreshold));
}

void CDBFTQuantifierSettings::ResetParams() {
    // Without a kind there are no defaults to take, and the parameters stay as they are.
    if (m_pQuantifierType != nullptr) {
        m_pQuantifierType->SetDefaultParams(*this);
    }
}

void CDBFTQuantifierSettings::ReadGenerationInfo() {
    ReadColumnBool("GenerationInfoFlag", m_bGenerationInfoFlag);
    ReadColumnDouble("GenerationInfoValueMin", m_dGenerationInfoValueMin);
    ReadColumnDouble("GenerationInfoValueMax", m_dGenerationInfoValueMax);
}

CDBFTQuantifierSettings* CDBFTQuantifierSettings::CreateCopy(CDBTask* pTask) const {
    // The copy constructor also takes over the ID and the database, so both are replaced before
    // the copy can stand as a new record. The caller owns the result, which is in no list yet.
    auto* pCopy = new CDBFTQuantifierSettings(*this);
    pCopy->SetID(NewID());
    pCopy->SetDatabase(nullptr);
    pCopy->m_pTask = pTask;
    return pCopy;
}

bool CDBFTQuantifierSettings::CopyArray(CDBTask* pTarget, const CDBTask*,
                                        const CSortDBChildArray<CDBFTQuantifierSettings>& source) {
    for (int i = 0; i < source.GetSize(); ++i) {
        // The smart pointer frees a copy whose insert fails; after a successful insert it is
        // released, so the stored record outlives this loop.
        std::unique_ptr<CDBFTQuantifierSettings> pCopy(source.GetAt(i)->CreateCopy(pTarget));
        if (!pCopy->DBInsert()) {
            return false;
        }
        pCopy.release();
    }
    return true;
}

bool CSortDBFTQuantifierSettingsArray::LinkLoadedRows() {
    for (int i = 0; i < GetSize(); ++i) {
        CDBFTQuantifierSettings* pQuantifier = GetAt(i);
        if (IsCountOrPercentageKind(pQuantifier->m_pQuantifierType)) {
            // Passing the flag its own value changes only the value type: whatever type was loaded
            // gives way to kRelAll or kAbs. Other kinds keep the loaded one.
            pQuantifier->SetParamRelativ(pQuantifier->m_bParamRelativ);
        }
    }
    return true;
}
