/*
 * Keeps an MCluster task as two records that live side by side, the task record of the base class
 * and a parameter row, plus a list of partial cedents whose literals name the attributes to
 * cluster by. Creating, storing, deleting, copying and moving to another data table go through
 * both records and the list, and the base class does its own part in each. The setters change the
 * parameter row in memory and note the change; Update writes it. For the clustering itself,
 * CollectMCLiterals supplies the literals and BuildPointVector turns a data row into one
 * coordinate per literal.
 */
#include "model/tasks/OVTaskMC.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "model/OVAttribute.h"
#include "model/OVMetabase.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTaskMC.h"

namespace {

constexpr long kMCTaskType = 13;
constexpr long kCondition = 4;
constexpr long kMCAttribute = 14;
constexpr const char* kDefaultName = "Default Partial Cedent";

constexpr const char* kMCResultTables[] = {"tiMCVectorI", "tiMCCluster", "tiHypothesisMC"};
constexpr SDefaultCedent kConditionCedent[] = {{kCondition, 0, 0}};

// The cast is unchecked, so it relies on the model's attribute list holding nothing but
// COVAttribute objects.
COVAttribute* AttributeOf(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

long RowID(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

} // namespace

// With 5 categories, index 0 gives 0, index 1 gives 0.25 and index 4 gives 1. The test on the
// count keeps a single category from dividing by zero, and the cast keeps the division from being
// done in integers.
double MCClusteringValue(int nIndex, int nCount) {
    return nCount > 1 ? static_cast<double>(nIndex) / (nCount - 1) : 0.0;
}

COVTaskMC::COVTaskMC(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup)
    : COVTaskTop(strName, FindDBTaskSubType(kMCTaskType), pTaskGroup, pDataTable),
      m_pProcedure(new CDBTaskMC(CDBTaskMC::NewID(), GetRecord())) {}

// The target class is looked up through m_pProcedure, so that member must stay declared before
// m_pTargetClass: members are initialised in the order of their declaration.
COVTaskMC::COVTaskMC(CDBTask* pRecord)
    : COVTaskTop(pRecord), m_pProcedure(pRecord->m_pTaskMC),
      m_pTargetClass(m_pProcedure != nullptr ? AttributeOf(m_pProcedure->m_pClassAttribute) : nullptr) {}

COVTaskMC::~COVTaskMC() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->m_pTaskMC != m_pProcedure) {
        delete m_pProcedure;
    }
}

bool COVTaskMC::Insert() {
    // Must live until the return, because MarkValidWhenOutermost in the last step depends on the
    // creation still being open.
    const CTaskCreationScope creation;
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pProcedure)) {
        return false;
    }
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    return InsertDefaultCedents(*this, kConditionCedent, kDefaultName) &&
           InsertOrDrop(new COVMCCedentSettings(this, FindDBCedentType(kMCAttribute), 0, "Attributes", 0)) &&
           MarkValidWhenOutermost(*GetRecord());
}

bool COVTaskMC::Update() {
    const bool bUpdated = COVTaskTop::Update();
    // A parameter row that cannot be written does not fail the task's update.
    if (bUpdated && m_pProcedure != nullptr) {
        m_pProcedure->DBUpdate();
    }
    return bUpdated;
}

bool COVTaskMC::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // What belongs to the task goes before the task itself. The chain stops at the first failure,
    // so the task record is not deleted while its parameter row could not be.
    return DeleteLastFirst(m_cedents) && DeleteProcedureRow(m_pProcedure) && COVTaskTop::Delete();
}

bool COVTaskMC::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(true));
}

bool COVTaskMC::GetParam(std::string& strText, std::string_view strName) {
    // Two results: the returned one tells whether the name was handled here, bAnswer whether a
    // text was found. A handled name with a false answer ends the search and does not fall through
    // to the base.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskMC::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The base is asked first, so a name it knows is never looked up in the map below.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskMC.Array");
    arrays.AddArray("MCAntecedentD", &m_cedents);
    return arrays.FindArray(strName, pArray);
}

bool COVTaskMC::GetReferencedObjects(CExtObArray& objects) {
    // Goes to COVObject directly, past COVTaskTop. The result is true even when there is no target
    // class to add.
    COVObject::GetReferencedObjects(objects);
    if (m_pTargetClass != nullptr) {
        objects.Add(m_pTargetClass);
    }
    return true;
}

void COVTaskMC::Attach() {
    COVTaskTop::Attach();
    AddAttributeUse(m_pTargetClass);
}

// Mirrors Attach in reverse order. The attribute released must be the one that was counted, which
// is why SetTargetClass moves the count along with the pointer.
void COVTaskMC::Detach() {
    ReleaseAttributeUse(m_pTargetClass);
    COVTaskTop::Detach();
}

bool COVTaskMC::InitFromDB() {
    // A task without a parameter row fails to load, since its partial cedents are reached through
    // that row.
    return m_pProcedure != nullptr && InitModelObjects<COVMCCedentSettings>(this, m_pProcedure->m_cedents) &&
           COVTaskTop::InitFromDB();
}

COVTask* COVTaskMC::Clone() {
    // The lambda wraps the copied record with the constructor for loaded records, so the copy
    // finds its target class the same way as a task read from the database.
    return CloneTaskWithProcedure<CDBTaskMC, &CDBTaskMC::CopyCedentSettings>(
        *GetRecord(), m_pProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskMC(pRecord); });
}

bool COVTaskMC::SetDataTable(COVDataTable* pDataTable, COutputASCII& output) {
    if (!COVTaskTop::SetDataTable(pDataTable, output) ||
        !MoveCedentListToDataTable<COVMCCedentSettings>(m_cedents, pDataTable, output)) {
        return false;
    }
    if (m_pTargetClass != nullptr) {
        // The target class is matched by name: the attribute of the same name in the new table
        // takes its place. When there is none, the literals have already been moved and are not
        // moved back here.
        COVAttribute* pClass = g_OVMetabase.GetAttributes().FindAttribute(m_pTargetClass->GetName(), pDataTable);
        if (pClass == nullptr) {
            output.AddIndentedLine(FormatRecordMessage("Attribute '%s' not found in matrix '%s'!",
                                                       m_pTargetClass->GetName().c_str(),
                                                       NameOrEmpty(pDataTable).c_str()),
                                   2);
            return false;
        }
        SetTargetClass(pClass);
    }
    Update();
    return true;
}

bool COVTaskMC::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    // Kept in variables so that a failure in one list does not keep the others from being
    // renumbered; only the results are combined below.
    const bool bMCCedents = RenumberSettingsList(m_cedents);
    return RenumberCedentLiterals<COVMCCedentSettings>(m_cedents) && bCedents && bMCCedents;
}

bool COVTaskMC::ResetState() {
    // Zeroed first, so that the base's store of the task writes it with the parameter row.
    if (m_pProcedure != nullptr) {
        m_pProcedure->m_nGenerationClusterCountTotal = 0;
    }
    return COVTaskTop::ResetState();
}

// Index 1 of 3 categories followed by index 0 of 2 gives the point (0.5, 0). On failure the point
// keeps the coordinates found before the failing literal, so it must not be used then.
bool COVTaskMC::BuildPointVector(int nRow, const CExtObArray& literals, CDoubleArray& point) const {
    point.RemoveAll();
    for (int i = 0; i < literals.GetSize(); ++i) {
        const COVAttribute* pAttribute = static_cast<const COVMCLiteralSettings*>(literals.GetAt(i))->GetAttribute();
        // A literal without an attribute takes the same path as a value in no category, so
        // pAttribute is not null once the index test has passed.
        const int nIndex = pAttribute != nullptr ? pAttribute->GetCategoryIndexOfRow(nRow, false) : -1;
        if (nIndex < 0) {
            WriteAppLog(FormatRecordMessage("Value of attribute '%s' at row %d belongs to X-category!",
                                            NameOrEmpty(pAttribute).c_str(), nRow + 1));
            return false;
        }
        point.Add(MCClusteringValue(nIndex, pAttribute->GetCategories().GetSize()));
    }
    return true;
}

void COVTaskMC::CollectMCLiterals(CExtObArray& literals) const {
    // The literals stay the property of their partial cedents. Nothing is removed from the array
    // first, so entries it already has stay in front.
    literals.SetOwning(false);
    ForEachCedentLiteral<COVMCCedentSettings>(m_cedents, [&](const COVMCLiteralSettings& literal) {
        literals.Add(const_cast<COVMCLiteralSettings*>(&literal));
        return true;
    });
}

long COVTaskMC::GetAlgorithmTypeID() const {
    return m_pProcedure != nullptr ? RowID(m_pProcedure->m_pMCAlgorithmType) : 0;
}

long COVTaskMC::GetDistanceTypeID() const {
    return m_pProcedure != nullptr ? RowID(m_pProcedure->m_pMCDistanceType) : 0;
}

void COVTaskMC::SetTargetClass(COVAttribute* pAttribute) {
    if (pAttribute == m_pTargetClass || m_pProcedure == nullptr) {
        return;
    }
    // Only a registered task counts its attributes as used.
    const bool bAttached = IsValid();
    if (bAttached) {
        // The old attribute is released before the pointer changes and the new one counted after
        // it; otherwise the use counts of both would drift.
        ReleaseAttributeUse(m_pTargetClass);
    }
    m_pTargetClass = pAttribute;
    // The task keeps the model's attribute and the parameter row its record; both must change
    // together, as a reload derives the first from the second.
    m_pProcedure->SetClassAttribute(pAttribute != nullptr ? pAttribute->GetRecord() : nullptr);
    if (bAttached) {
        AddAttributeUse(m_pTargetClass);
    }
    AddChangeParam("TargetClass", pAttribute != nullptr ? pAttribute->GetName() : std::string("-"));
}

// The comparison is made in long, the store in 32 bits, so the value must fit the narrower type.
void COVTaskMC::SetParamInt(std::int32_t CDBTaskMC::*pField, long nValue, const char* pszChange) {
    if (m_pProcedure != nullptr && m_pProcedure->*pField != nValue) {
        m_pProcedure->*pField = static_cast<std::int32_t>(nValue);
        AddChangeParamInt(pszChange, nValue);
    }
}

void COVTaskMC::SetParamBool(bool CDBTaskMC::*pField, bool bValue, const char* pszChange) {
    if (m_pProcedure != nullptr && m_pProcedure->*pField != bValue) {
        m_pProcedure->*pField = bValue;
        AddChangeParam(pszChange, YesNoText(bValue));
    }
}

void COVTaskMC::SetParamDouble(double CDBTaskMC::*pField, double dValue, const char* pszChange) {
    // A value that counts as equal leaves the old number untouched and notes no change.
    if (m_pProcedure != nullptr && !IsEqualDouble(m_pProcedure->*pField, dValue)) {
        m_pProcedure->*pField = dValue;
        AddChangeParamDouble(pszChange, dValue);
    }
}

template <class Row> void COVTaskMC::SetParamRow(Row* CDBTaskMC::*pField, Row* pRow, const char* pszChange) {
    // Compares the pointers, not the contents of the code rows. Clearing the row notes an empty
    // text, where SetTargetClass notes "-".
    if (m_pProcedure != nullptr && m_pProcedure->*pField != pRow) {
        m_pProcedure->*pField = pRow;
        AddChangeParam(pszChange, pRow != nullptr ? pRow->m_strShortName : std::string());
    }
}

void COVTaskMC::SetTargetClusterMin(long nValue) {
    SetParamInt(&CDBTaskMC::m_nTargetClusterMin, nValue, "TargetClusterMin");
}
void COVTaskMC::SetTargetClusterMax(long nValue) {
    SetParamInt(&CDBTaskMC::m_nTargetClusterMax, nValue, "TargetClusterMax");
}
void COVTaskMC::SetFreqTotalMin(long nValue) {
    SetParamInt(&CDBTaskMC::m_nFreqTotalMin, nValue, "FreqTotalMin");
}
void COVTaskMC::SetFreqClusterMin(long nValue) {
    SetParamInt(&CDBTaskMC::m_nFreqClusterMin, nValue, "FreqClusterMin");
}
// The flag and its limit are set separately: switching the test off keeps the limit for when it is
// switched on again.
void COVTaskMC::SetIntraExtraDistanceRatioMaxTest(bool bValue) {
    SetParamBool(&CDBTaskMC::m_bIntraExtraDistanceRatioMaxTestFlag, bValue, "IntraExtraDistanceRatioMaxTest");
}
void COVTaskMC::SetIntraExtraDistanceRatioMax(double dValue) {
    SetParamDouble(&CDBTaskMC::m_dIntraExtraDistanceRatioMax, dValue, "IntraExtraDistanceRatioMax");
}
void COVTaskMC::SetFreqQualityMinTest(bool bValue) {
    SetParamBool(&CDBTaskMC::m_bFreqQualityMinTestFlag, bValue, "FreqQualityMinTest");
}
void COVTaskMC::SetFreqQualityMin(double dValue) {
    SetParamDouble(&CDBTaskMC::m_dFreqQualityMin, dValue, "FreqQualityMin");
}
void COVTaskMC::SetMCAlgorithmType(CDBMCAlgorithmType* pRow) {
    SetParamRow(&CDBTaskMC::m_pMCAlgorithmType, pRow, "MCAlgorithmType");
}
void COVTaskMC::SetMCDistanceType(CDBMCDistanceType* pRow) {
    SetParamRow(&CDBTaskMC::m_pMCDistanceType, pRow, "MCDistanceType");
}
void COVTaskMC::SetMCLinkageType(CDBMCLinkageType* pRow) {
    SetParamRow(&CDBTaskMC::m_pMCLinkageType, pRow, "MCLinkageType");
}
void COVTaskMC::SetIterationCountMax(long nValue) {
    SetParamInt(&CDBTaskMC::m_nIterationCountMax, nValue, "IterationCountMax");
}
void COVTaskMC::SetClusterCountMax(long nValue) {
    SetParamInt(&CDBTaskMC::m_nClusterCountMax, nValue, "ClusterCountMax");
}
void COVTaskMC::SetRandSeedInit(long nValue) {
    SetParamInt(&CDBTaskMC::m_nRandSeedInit, nValue, "RandSeedInit");
}

std::span<const char* const> COVTaskMC::GetProcedureResultTables() const {
    // The span refers to a constant array with static lifetime, so it stays valid after the
    // return.
    return kMCResultTables;
}
