/*
 * Keeps the settings of a tree-building task in three places that must stay in step: the task
 * record, its parameter row and two lists of partial cedents, one for the attributes and one for
 * the class. A new task gets its row in the constructor and its default cedents in Insert; a
 * loaded one takes the row from its record and fills the lists in InitFromDB. Most operations
 * handle the row and both lists here and leave the rest to COVTaskTop. The setters change the row
 * in memory and note the change; Update writes it.
 */
#include "model/tasks/OVTaskET.h"

#include "base/AutoGuards.h"
#include "base/Numbers.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTaskET.h"

namespace {

constexpr long kETTaskType = 12;
constexpr long kCondition = 4;
// The same number as kETTaskType, but from another code table: this one goes to FindDBCedentType,
// the other to FindDBTaskSubType.
constexpr long kETAttribute = 12;
constexpr long kETClass = 13;
constexpr long kBinarizeNone = 1;
constexpr long kCrossValidation = 2;
constexpr long kRandomSplit = 3;
constexpr const char* kDefaultName = "Default Partial Cedent";

// The rules and their coefficients are never loaded, but their rows carry the task as well: they go first, so
// that no row of them is left behind naming a branch that is gone.
constexpr const char* kETResultTables[] = {"tiETCoefficient", "tiETRule",   "tiETTrunk", "tiETNode",
                                           "tiETTree",        "tiETBranch", "tiETSplit", "tiHypothesisET"};
// Only the condition goes through the shared default-cedent helper; Insert builds the two ETree
// cedents itself, as they are of a class of their own.
constexpr SDefaultCedent kConditionCedent[] = {{kCondition, 0, 0}};

} // namespace

// The base is constructed before the members, so GetRecord() already gives the new task record
// when the parameter row is made from it.
COVTaskET::COVTaskET(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup)
    : COVTaskTop(strName, FindDBTaskSubType(kETTaskType), pTaskGroup, pDataTable),
      m_pProcedure(new CDBTaskET(CDBTaskET::NewID(), GetRecord())) {}

// The row is shared with the record, not copied. It may be null, hence the null checks in the
// methods below.
COVTaskET::COVTaskET(CDBTask* pRecord) : COVTaskTop(pRecord), m_pProcedure(pRecord->m_pTaskET) {}

COVTaskET::~COVTaskET() {
    // A stored row belongs to its table; one that never got there is the task's.
    if (m_pProcedure != nullptr && GetRecord() != nullptr && GetRecord()->m_pTaskET != m_pProcedure) {
        delete m_pProcedure;
    }
}

bool COVTaskET::Insert() {
    const CTaskCreationScope creation;
    // The task record goes first because the parameter row was made for it; if it cannot be
    // stored, the row is not tried.
    if (!COVTaskTop::Insert() || !InsertProcedureRow(m_pProcedure)) {
        return false;
    }
    // Set only after the task and its row are in, so the suppression covers just the default
    // settings that follow.
    const CAutoOnOff quiet(&g_bActivityLogSuppressed);
    if (!InsertDefaultCedents(*this, kConditionCedent, kDefaultName) ||
        !InsertOrDrop(new COVETCedentSettings(this, FindDBCedentType(kETAttribute), 0, "Attributes", 0))) {
        return false;
    }
    // Kept in a variable because the literal needs it as its parent. The || below builds the
    // literal only once the cedent is stored.
    auto* pClass = new COVETCedentSettings(this, FindDBCedentType(kETClass), 0, "Class", 0);
    if (!InsertOrDrop(pClass) ||
        !InsertOrDrop(new COVETLiteralSettings(pClass, nullptr, FindDBAttributeBinarizeType(kBinarizeNone), 0))) {
        return false;
    }
    return MarkValidWhenOutermost(*GetRecord());
}

bool COVTaskET::Update() {
    const bool bUpdated = COVTaskTop::Update();
    // A parameter row that cannot be written does not fail the task's update.
    if (bUpdated && m_pProcedure != nullptr) {
        m_pProcedure->DBUpdate();
    }
    return bUpdated;
}

bool COVTaskET::Delete() {
    const CAutoOnOff beingDeleted(&GetRecord()->m_bBeingDeleted);
    // Dependent rows go before what they belong to: cedents, parameter row, task. The && chain
    // stops at the first failure, so the task record is not deleted while one of the earlier steps
    // has failed.
    return DeleteLastFirst(m_attributeCedents) && DeleteLastFirst(m_classCedents) && DeleteProcedureRow(m_pProcedure) &&
           COVTaskTop::Delete();
}

bool COVTaskET::CanDelete(bool bReport) {
    return COVTaskTop::CanDelete(bReport) && (m_pProcedure == nullptr || m_pProcedure->CanDelete(true));
}

bool COVTaskET::GetParam(std::string& strText, std::string_view strName) {
    // Two results are in play: the call tells whether the name belongs to the parameter row,
    // bAnswer what to return for it. A name the row claims does not fall through to the base, even
    // when bAnswer is false.
    if (bool bAnswer = false; GetProcedureParam(*this, m_pProcedure, strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVTaskTop::GetParam(strText, strName);
}

bool COVTaskET::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // The base is asked first, so a name it knows wins over the two added here.
    if (COVTaskTop::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVTaskET.Array");
    arrays.AddArray("ETAntecedentD", &m_attributeCedents);
    arrays.AddArray("ETSuccedentD", &m_classCedents);
    return arrays.FindArray(strName, pArray);
}

// The choice is made by comparing addresses: if the row answers with its own m_classCedents for
// the type, the list here is m_classCedents too. Any other type, or a task without a row, gets the
// attribute list.
CSortOVSettingsOrderArray& COVTaskET::GetCedentList(const CDBCedentType* pCedentType) {
    // The lists follow the parameter row's, so that a loaded partial cedent sits in the list its record came from.
    return m_pProcedure != nullptr && &m_pProcedure->GetCedentArray(pCedentType) == &m_pProcedure->m_classCedents
               ? m_classCedents
               : m_attributeCedents;
}

bool COVTaskET::InitFromDB() {
    // A record without a parameter row fails to load, since its cedents hang on that row.
    return m_pProcedure != nullptr && InitModelObjects<COVETCedentSettings>(this, m_pProcedure->m_attributeCedents) &&
           InitModelObjects<COVETCedentSettings>(this, m_pProcedure->m_classCedents) && COVTaskTop::InitFromDB();
}

COVTask* COVTaskET::Clone() {
    return CloneTaskWithProcedure<CDBTaskET, &CDBTaskET::CopyCedentSettings>(
        *GetRecord(), m_pProcedure, [](CDBTask* pRecord) -> COVTask* { return new COVTaskET(pRecord); });
}

bool COVTaskET::SetDataTable(COVDataTable* pDataTable, COutputASCII& output) {
    return COVTaskTop::SetDataTable(pDataTable, output) &&
           MoveCedentListToDataTable<COVETCedentSettings>(m_attributeCedents, pDataTable, output) &&
           MoveCedentListToDataTable<COVETCedentSettings>(m_classCedents, pDataTable, output);
}

bool COVTaskET::RenumberSettingsOrder() {
    const bool bCedents = COVTaskTop::RenumberSettingsOrder();
    const bool bAttributes = RenumberSettingsList(m_attributeCedents);
    const bool bClasses = RenumberSettingsList(m_classCedents);
    const bool bAttributeLiterals = RenumberCedentLiterals<COVETCedentSettings>(m_attributeCedents);
    // Every renumbering has to run even if an earlier one failed, so the results are collected
    // first and combined here. This last call stands at the front of the && chain for the same
    // reason; behind bCedents it could be skipped.
    return RenumberCedentLiterals<COVETCedentSettings>(m_classCedents) && bCedents && bAttributes && bClasses &&
           bAttributeLiterals;
}

bool COVTaskET::ResetState() {
    if (m_pProcedure != nullptr) {
        m_pProcedure->m_nGenerationTreeCountTotal = 0;
        m_pProcedure->m_nGenerationETTrunkCountTotal = 0;
    }
    return COVTaskTop::ResetState();
}

// For the bool and integer fields, compared exactly. The change is noted as a number, so a flag
// set to true is noted as 1.
template <class Value> void COVTaskET::SetParameter(Value CDBTaskET::*pField, Value value, std::string_view strChange) {
    if (m_pProcedure == nullptr || m_pProcedure->*pField == value) {
        return;
    }
    m_pProcedure->*pField = value;
    AddChangeParamInt(strChange, static_cast<long>(value));
}

void COVTaskET::SetDoubleParameter(double CDBTaskET::*pField, double dValue, std::string_view strChange) {
    // A value within the tolerance counts as unchanged: the old number stays in the row and no
    // change is noted.
    if (m_pProcedure == nullptr || IsEqualDouble(m_pProcedure->*pField, dValue)) {
        return;
    }
    m_pProcedure->*pField = dValue;
    AddChangeParamDouble(strChange, dValue);
}

// Each setter from here on pairs a field with the name its change is noted under. The compiler
// cannot check that the two match, so keep them together when adding or renaming one.
void COVTaskET::SetTreeQualityMinTest(bool bValue) {
    SetParameter(&CDBTaskET::m_bTreeQualityMinTestFlag, bValue, "TreeQualityMinTest");
}
void COVTaskET::SetTreeQualityMin(double dValue) {
    SetDoubleParameter(&CDBTaskET::m_dTreeQualityMin, dValue, "TreeQualityMin");
}
void COVTaskET::SetNodePurityMin(double dValue) {
    SetDoubleParameter(&CDBTaskET::m_dNodePurityMin, dValue, "NodePurityMin");
}
void COVTaskET::SetNodeFreqMin(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nNodeFreqMin, nValue, "NodeFreqMin");
}
void COVTaskET::SetTreeDepthMax(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nTreeDepthMax, nValue, "TreeDepthMax");
}
void COVTaskET::SetPerformChiSqTest(bool bValue) {
    SetParameter(&CDBTaskET::m_bPerformChiSqTest, bValue, "PerformChiSqTest");
}
void COVTaskET::SetSplitSignificanceAlpha(double dValue) {
    SetDoubleParameter(&CDBTaskET::m_dSplitSignificanceAlpha, dValue, "SplitSignificanceAlpha");
}
void COVTaskET::SetSplitAttributesMax(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nSplitAttributesMax, nValue, "SplitAttributesMax");
}
void COVTaskET::SetSplitMaxDecreasePerLevel(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nSplitMaxDecreasePerLevel, nValue, "SplitMaxDecreasePerLevel");
}
void COVTaskET::SetTreeCountMax(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nTreeCountMax, nValue, "TreeCountMax");
}
void COVTaskET::SetETTrunkCountMax(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nETTrunkCountMax, nValue, "ETTrunkCountMax");
}
void COVTaskET::SetFullDepthTreesOnly(bool bValue) {
    SetParameter(&CDBTaskET::m_bFullDepthTreesOnly, bValue, "FullDepthTreesOnly");
}
void COVTaskET::SetETSplitPrunePermutationFull(bool bValue) {
    SetParameter(&CDBTaskET::m_bETSplitPrunePermutationFull, bValue, "ETSplitPrunePermutationFull");
}
void COVTaskET::SetETSplitPruneSameClassLeaves(bool bValue) {
    SetParameter(&CDBTaskET::m_bETSplitPruneSameClassLeaves, bValue, "ETSplitPruneSameClassLeaves");
}
void COVTaskET::SetStoreDecisionTrees(bool bValue) {
    SetParameter(&CDBTaskET::m_bStoreDecisionTrees, bValue, "StoreDecisionTrees");
}
void COVTaskET::SetStoreETTrunk(bool bValue) {
    SetParameter(&CDBTaskET::m_bStoreETTrunk, bValue, "StoreETTrunk");
}
void COVTaskET::SetTestingFolds(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nTestingFolds, nValue, "TestingFolds");
}
// The percentage is the share of the training data; GetTestingCaption derives the testing share
// from it.
void COVTaskET::SetTestingPercSplit(std::int32_t nValue) {
    SetParameter(&CDBTaskET::m_nTestingPercSplit, nValue, "TestingPercSplit");
}

COVETLiteralSettings* COVTaskET::GetClassLiteralSettings() const {
    // Only the first class cedent counts, even when a later one has literals.
    if (m_classCedents.GetSize() == 0) {
        return nullptr;
    }
    // The cast relies on the list holding nothing but COVETCedentSettings, as InitFromDB fills it.
    const auto* pFirst = static_cast<const COVETCedentSettings*>(m_classCedents.GetAt(0));
    return pFirst->GetLiterals().GetSize() > 0 ? pFirst->GetLiteralAt(0) : nullptr;
}

COVAttribute* COVTaskET::GetClassAttribute() const {
    // Null has two causes: there is no class literal, or the literal has no attribute yet, as with
    // the default one from Insert.
    const COVETLiteralSettings* pLiteral = GetClassLiteralSettings();
    return pLiteral != nullptr ? pLiteral->GetAttribute() : nullptr;
}

std::string COVTaskET::GetTestingCaption() const {
    const CDBTestingType* pType = m_pProcedure != nullptr ? m_pProcedure->m_pTestingType : nullptr;
    if (pType == nullptr) {
        return std::string();
    }
    // Chosen by the row's ID, so the wording of the type's name does not matter here.
    switch (pType->GetID()) {
    case kCrossValidation:
        return FormatRecordMessage("%s (%d folds)", pType->m_strName.c_str(), m_pProcedure->m_nTestingFolds);
    case kRandomSplit:
        // Only one share is stored: with 75, the testing share shown is 100 - 75 = 25. The doubled
        // percent sign prints as one.
        return FormatRecordMessage("%s (Training data: %d %%, Testing data: %d %%)", pType->m_strName.c_str(),
                                   m_pProcedure->m_nTestingPercSplit, 100 - m_pProcedure->m_nTestingPercSplit);
    default:
        return pType->m_strName;
    }
}

std::span<const char* const> COVTaskET::GetProcedureResultTables() const {
    return kETResultTables;
}
