/*
 * Binds the task row to its members through one column table and keeps the links around a task
 * consistent: its place in its group's list, the use counts of its user and data table, and its
 * own lists of settings, results and attributes. A run starts in RequestGeneration, which changes
 * the store before memory; afterwards ReadGenerationState polls the generation columns, finding
 * each binding in that same table. Child records join and leave the task through the Add and
 * Remove methods, so a loop that makes records leave must walk a copy of the list.
 */
#include "persist/tasks/DBTask.h"

#include "persist/CountedUpdate.h"
#include "persist/DBColumn.h"
#include "persist/DBMessageText.h"
#include "persist/DBMetabase.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLIdentifier.h"
#include "persist/TaskPoolerClaim.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBUser.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "persist/tasks/DBTaskGroup.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <variant>

namespace {

// Besides describing the row for storage, this table tells ReadGenerationState which member each
// polled column fills. A column renamed here must also be renamed in kGenerationStateColumns,
// because the two are matched by name at run time.
constexpr DBColumnDef kColumns[] = {
    RefColumn<"tsTaskSubType">("TaskSubTypeID", DBMember<&CDBTask::m_pTaskSubType>),
    RefColumn<"taTaskGroup">("TaskGroupID", DBMember<&CDBTask::m_pTaskGroup>),
    RefColumn<"tpUser">("UserID", DBMember<&CDBTask::m_pUser>),
    RefColumn<"tmMatrix">("MatrixID", DBMember<&CDBTask::m_pDataTable>),
    {"DBObjectValid", kDBKindBoolean, DBMember<&CDBTask::m_bDBObjectValid>},
    {"PrimeCheck", kDBKindBoolean, DBMember<&CDBTask::m_bPrimeCheck>},
    {"PrimeCheckMinLen", kDBKindBoolean, DBMember<&CDBTask::m_bPrimeCheckMinLen>},
    {"IncludeSameFreqExtensionCoefficient", kDBKindBoolean, DBMember<&CDBTask::m_bIncludeSameFreqExtensionCoefficient>},
    {"IncludeSameFreqExtensionLiteral", kDBKindBoolean, DBMember<&CDBTask::m_bIncludeSameFreqExtensionLiteral>},
    {"IncludeWorseExtensionCondition", kDBKindBoolean, DBMember<&CDBTask::m_bIncludeWorseExtensionCondition>},
    {"DisabledFlag", kDBKindBoolean, DBMember<&CDBTask::m_bDisabledFlag>},
    {"ReadOnly", kDBKindBoolean, DBMember<&CDBTask::m_bReadOnly>},
    {"wSavedCountUsed", kDBKindInteger, DBMember<&CDBTask::m_nSavedCountUsed>},
    {"CTFrequencyGuidingRuleFlag", kDBKindBoolean, DBMember<&CDBTask::m_bCTFrequencyGuidingRuleFlag>},
    {"TaskGenerationStatus", kDBKindInteger, DBMember<&CDBTask::m_nTaskGenerationStatus>},
    {"HypothesisGenerated", kDBKindBoolean, DBMember<&CDBTask::m_bHypothesisGenerated>},
    {"GenerationInterrupted", kDBKindBoolean, DBMember<&CDBTask::m_bGenerationInterrupted>},
    {"GenerationNrOfTests", kDBKindInteger, DBMember<&CDBTask::m_nGenerationNrOfTests>},
    {"GenerationNrOfTests_Hi", kDBKindInteger, DBMember<&CDBTask::m_nGenerationNrOfTestsHi>},
    {"GenerationStartTime", kDBKindDateTime, DBMember<&CDBTask::m_GenerationStartTime>},
    {"GenerationTotalTime", kDBKindInteger, DBMember<&CDBTask::m_nGenerationTotalTime>},
    {"GenerationIterationIndex", kDBKindInteger, DBMember<&CDBTask::m_nGenerationIterationIndex>},
    {"GenerationPlatformType", kDBKindInteger, DBMember<&CDBTask::m_nGenerationPlatformType>},
    {"HypothesesCountMax", kDBKindInteger, DBMember<&CDBTask::m_nHypothesesCountMax>},
    {"HypothesesInTxtFlag", kDBKindBoolean, DBMember<&CDBTask::m_bHypothesesInTxtFlag>},
    {"HypothesesInTxtCount", kDBKindInteger, DBMember<&CDBTask::m_nHypothesesInTxtCount>},
    {"GridProjectIDNumber", kDBKindInteger, DBMember<&CDBTask::m_nGridProjectIDNumber>},
    {"GridProjectStatus", kDBKindInteger, DBMember<&CDBTask::m_nGridProjectStatus>},
    {"GridGridificationType", kDBKindInteger, DBMember<&CDBTask::m_nGridGridificationType>},
    {"GridSubTaskMode", kDBKindInteger, DBMember<&CDBTask::m_nGridSubTaskMode>},
    {"GridSubTaskCount", kDBKindInteger, DBMember<&CDBTask::m_nGridSubTaskCount>},
    {"GridJobCount", kDBKindInteger, DBMember<&CDBTask::m_nGridJobCount>},
    {"GridStreamedResultsCount", kDBKindInteger, DBMember<&CDBTask::m_nGridStreamedResultsCount>},
    {"GridDebugLog", kDBKindBoolean, DBMember<&CDBTask::m_bGridDebugLog>},
    {"GenerationMsg", kDBKindMemo, DBMember<&CDBTask::m_strGenerationMsg>},
    {"GenerationVersionTag", kDBKindText, DBMember<&CDBTask::m_strGenerationVersionTag>},
    {"Description", kDBKindMemo, DBMember<&CDBTask::m_strDescription>},
};

// The columns a pooler writes while it runs the task, in the order they are reread.
constexpr std::string_view kGenerationStateColumns[] = {
    "TaskGenerationStatus",   "GenerationInterrupted",    "GenerationNrOfTests",
    "GenerationNrOfTests_Hi", "GenerationStartTime",      "GenerationIterationIndex",
    "GenerationTotalTime",    "HypothesesInTxtFlag",      "HypothesesInTxtCount",
    "GenerationPlatformType", "GridProjectIDNumber",      "GridProjectStatus",
    "GridGridificationType",  "GridSubTaskMode",          "GridSubTaskCount",
    "GridJobCount",           "GridStreamedResultsCount", "GridDebugLog",
    "GenerationMsg",          "GenerationVersionTag",
};

// The generation states, then the generation platform types.
constexpr const char* kGenerationStatusNames[] = {
    "Not generated", "Waiting", "Running",    "Solved",     "Interrupted", "Failed",     "Request",
    "Standard",      "Grid",    "RireVizodi", "DoreVovazu", "RaveDoriva",  "SamePooler",
};

// The name must be in kColumns: the result of the search is dereferenced without a test for the
// end, so an unknown name would read past the table.
const DBColumnDef& FindColumn(std::string_view name) {
    return *std::find_if(std::begin(kColumns), std::end(kColumns),
                         [name](const DBColumnDef& def) { return name == def.name; });
}

// Rereads one column of the task's row into the member that the column is bound to.
struct ColumnReread {
    CDBTask& task;
    std::string column;

    // The column is read as a long, so a 32-bit member needs a temporary. The member is assigned
    // only after a successful read, which keeps its old value on failure.
    bool operator()(std::int32_t* pValue) const {
        long nValue = *pValue;
        if (!task.ReadColumnLong(column, nValue)) {
            return false;
        }
        *pValue = static_cast<std::int32_t>(nValue);
        return true;
    }
    bool operator()(bool* pValue) const { return task.ReadColumnBool(column, *pValue); }
    bool operator()(std::string* pValue) const { return task.ReadColumnString(column, *pValue); }
    bool operator()(SDateTime* pValue) const { return task.ReadColumnDateTime(column, *pValue); }
    // Takes every member type without an overload above and reports success without reading
    // anything. A column of such a type added to kGenerationStateColumns would therefore stay
    // stale without an error; give it an overload first.
    template <class Other> bool operator()(Other) const { return true; }
};

// The cedent types that have a list of partial cedents, in the order their lists are copied; any other type
// shares the Condition list.
constexpr long kFTCedentListTypes[] = {2, 3, 4, 5, 6, 7, 8};
// The position of ID 4 in kFTCedentListTypes, not an ID itself. It has to follow if that list is
// reordered.
constexpr std::size_t kConditionList = 2;

// Turns a cedent type into an index of m_ftCedentSettings: ID 2 gives 0, ID 4 gives 2 and ID 8
// gives 6. A null type counts as ID 0, which is not listed, and so gives 2 as well. The list of
// IDs and the array of seven lists in the header must keep the same length.
std::size_t FTCedentListIndex(const CDBCedentType* pCedentType) {
    const long nID = pCedentType != nullptr ? pCedentType->GetID() : 0;
    const auto* pFound = std::find(std::begin(kFTCedentListTypes), std::end(kFTCedentListTypes), nID);
    return pFound != std::end(kFTCedentListTypes) ? static_cast<std::size_t>(pFound - std::begin(kFTCedentListTypes))
                                                  : kConditionList;
}

// Gives 0 when no metabase is current or the current one is not a CDBMetabase, since the cast then
// yields null.
long HypothesesCountMaxOfMetabase() {
    auto* pMetabase = dynamic_cast<CDBMetabase*>(g_pCurrentMetabase);
    return pMetabase != nullptr ? pMetabase->GetParams().GetHypothesesCountMax() : 0;
}

} // namespace

std::span<const DBColumnDef> CDBTask::Columns() {
    return kColumns;
}

// The members not named here keep their defaults from the header, which is what leaves the task
// invalid and not generated. The group is only remembered; the task enters the group's list in
// AttachToOwner.
CDBTask::CDBTask(long nID, const std::string& strName, CDBTaskSubType* pTaskSubType, CDBTaskGroup* pTaskGroup,
                 CDBDataTable* pDataTable)
    : CDBRecordOf(nID, strName), m_pTaskSubType(pTaskSubType), m_pTaskGroup(pTaskGroup), m_pUser(g_pCurrentUser),
      m_pDataTable(pDataTable), m_bPrimeCheckMinLen(true), m_bIncludeSameFreqExtensionCoefficient(true),
      m_bIncludeSameFreqExtensionLiteral(true), m_bIncludeWorseExtensionCondition(true),
      m_nHypothesesCountMax(static_cast<std::int32_t>(HypothesesCountMaxOfMetabase())), m_strDescription("-") {}

// The counts drop only after the base delete has succeeded, so a failed delete leaves the user and
// data table still counted as used by this task.
bool CDBTask::DBDelete() {
    if (!CDBObjectName::DBDelete()) {
        return false;
    }
    LowerUsedCounts(CountedReferences());
    return true;
}

// The tests run in order and the first that applies decides, so a foreign task that is also
// running is refused for its owner. The use count is asked last and only in database mode; without
// a database a task that passes the earlier tests can be deleted.
bool CDBTask::CanDelete(bool bShowMessage) {
    const char* pszRefusal = nullptr;
    if (!CDBObjectName::CanDelete(bShowMessage)) {
        return false;
    }
    if (m_pUser != g_pCurrentUser) {
        pszRefusal = "You don't have sufficient rights to delete this task!";
    } else if (IsGenerationRequested() || IsGenerationWaiting() || IsGenerationRunning()) {
        pszRefusal = "Cannot delete task while it is processed!";
    } else if (IsGridProcessing()) {
        pszRefusal = "Cannot delete task while it is processed on the grid!";
    } else if (!g_bDatabaseMode || IsUnused(*this)) {
        return true;
    }
    // A null pszRefusal here means that every named refusal was passed and the task is still in
    // use, so the message with the task's name is built instead.
    if (bShowMessage) {
        ShowRecordMessage(RecordMessageRule::Boxed,
                          pszRefusal != nullptr ? std::string(pszRefusal)
                                                : FormatRecordMessage("Task '%s' cannot be deleted because it is used!",
                                                                      m_strName.c_str()));
    }
    return false;
}

bool CDBTask::SetValid(int nValid) {
    if (!CDBObjectName::SetValid(nValid)) {
        return false;
    }
    m_bDBObjectValid = nValid != 0;
    return true;
}

// Compares the object itself, not its ID, and ignores the flag. A null task acts as no filter and
// matches.
bool CDBTask::BelongsToTask(const CDBObject* pTask, bool) const {
    return pTask == nullptr || pTask == this;
}

void CDBTask::AttachToOwner() {
    if (m_pTaskGroup != nullptr) {
        m_pTaskGroup->m_tasks.AddChild(this);
    }
}

// Uses the current m_pTaskGroup to find the list, so the pointer must not be changed directly
// while the task is attached; SetTaskGroup changes both together.
void CDBTask::DetachFromOwner() {
    if (m_pTaskGroup != nullptr) {
        m_pTaskGroup->m_tasks.RemoveChild(this);
    }
}

// These are the references whose use counts DBDelete lowers, and SetDataTable and SetUser move the
// same two. A further counted reference needs both an entry here and a setter that moves its
// count. Either pointer may be null in the result.
std::vector<CDBObject*> CDBTask::CountedReferences() const {
    return {m_pDataTable, m_pUser};
}

// A negative project number, the default, means no grid project whatever the status says. With
// project 17, the statuses 1, 2 and -1 count as under way, while 0 and 3 do not.
bool CDBTask::IsGridProcessing() const {
    if (m_nGridProjectIDNumber < 0) {
        return false;
    }
    return m_nGridProjectStatus == 1 || m_nGridProjectStatus == 2 || m_nGridProjectStatus < 0;
}

// A platform type is looked up by adding 7 to it: status 2 gives "Running", and platform type 1,
// passed as 8, gives "Grid". Numbers outside the table, such as -1 or 13, give an empty string.
std::string CDBTask::GetGenerationStatusName(int nStatus) {
    return nStatus >= 0 && nStatus < static_cast<int>(std::size(kGenerationStatusNames))
               ? kGenerationStatusNames[nStatus]
               : std::string();
}

// Each column is read separately, so the members may mix values from different moments if the
// pooler writes in between. After a failure the columns read earlier in the list keep their new
// values.
bool CDBTask::ReadGenerationState() {
    for (std::string_view name : kGenerationStateColumns) {
        const DBColumnDef& def = FindColumn(name);
        CDBColumn column(def.name, def.kind);
        // def.member binds the column to this task's member, and the visit picks the read that
        // fits the member's type. A column that does not bind is passed over and does not count as
        // a failure.
        if (def.member(column, *this) && !std::visit(ColumnReread{*this, def.name}, column.GetMember())) {
            return false;
        }
    }
    return true;
}

// Both halves are stored as signed 32-bit numbers, so each is made unsigned before widening;
// otherwise a negative low half would fill the upper 32 bits with ones. With a high half of 1 and
// a low half of -2147483648 the result is 4294967296 + 2147483648 = 6442450944.
std::int64_t CDBTask::GetGenerationNrOfTests() const {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_nGenerationNrOfTestsHi))
                                         << 32 |
                                     static_cast<std::uint32_t>(m_nGenerationNrOfTests));
}

// Does not test whether a run is already pending; the caller has to judge that from the state in
// memory beforehand. Without database mode or a database there is no conditional write and no
// claim, and only the members change.
bool CDBTask::RequestGeneration(int nPlatformType, const std::string& strHolder) {
    CDBObjectDatabase* pDatabase = GetDatabase();
    if (g_bDatabaseMode && pDatabase != nullptr) {
        const auto name = [pDatabase](const char* column) {
            return QuoteSQLIdentifier(column, pDatabase->GetDialect());
        };
        // The last condition decides between rivals. If both programs saw status 3, the first
        // changes the row to 6, and the second, still asking for 3, finds no row to update.
        const std::string sql = "UPDATE " + name(kTableName) + " SET " + name("TaskGenerationStatus") + " = ?, " +
                                name("GenerationPlatformType") + " = ? WHERE " + name(kIDColumn) + " = ? AND " +
                                name("TaskGenerationStatus") + " = ?";
        std::int32_t nRequested = TaskGenerationStatus::Requested;
        std::int32_t nPlatform = nPlatformType;
        std::int32_t nID = static_cast<std::int32_t>(GetID());
        std::int32_t nSeen = m_nTaskGenerationStatus;
        // The values stand in the order of the question marks in the statement. They are passed by
        // address, so the locals must live until WriteTaskPoolerClaim returns.
        const CountedUpdateValue values[] = {{kDBKindInteger, &nRequested},
                                             {kDBKindInteger, &nPlatform},
                                             {kDBKindInteger, &nID},
                                             {kDBKindInteger, &nSeen}};
        const CountedStatement request{sql, values, true};
        if (!WriteTaskPoolerClaim(*pDatabase, GetID(), strHolder, &request)) {
            // Brings memory up to what the other program stored, so the caller can judge the task
            // afresh. The result is ignored because the request has failed either way.
            ReadGenerationState();
            return false;
        }
    }
    // Reached only once the store holds the request, so memory never shows a request that was
    // refused.
    m_nTaskGenerationStatus = TaskGenerationStatus::Requested;
    m_nGenerationPlatformType = nPlatformType;
    return true;
}

// The task leaves the old list while m_pTaskGroup still names it, and joins the new one
// afterwards. A null group on either side just skips that half, leaving the task in no list.
void CDBTask::SetTaskGroup(CDBTaskGroup* pTaskGroup) {
    if (pTaskGroup == m_pTaskGroup) {
        return;
    }
    if (m_pTaskGroup != nullptr) {
        m_pTaskGroup->m_tasks.RemoveChild(this);
    }
    m_pTaskGroup = pTaskGroup;
    if (m_pTaskGroup != nullptr) {
        m_pTaskGroup->m_tasks.AddChild(this);
    }
}

// Setting the same user again must not touch the counts, hence the test. The count moves while
// m_pUser still names the old row; SetDataTable works the same way.
void CDBTask::SetUser(CDBUser* pUser) {
    if (pUser != m_pUser) {
        MoveUsedCount(m_pUser, pUser);
        m_pUser = pUser;
    }
}

void CDBTask::SetDataTable(CDBDataTable* pDataTable) {
    if (pDataTable != m_pDataTable) {
        MoveUsedCount(m_pDataTable, pDataTable);
        m_pDataTable = pDataTable;
    }
}

// The constructor gives the copy a new ID and the current user, who need not be the owner of this
// task. The iteration index and the two HypothesesInTxt members are carried over with the options.
// Partial cedents and bags are not copied here; CopyFTCedentSettings does that. The caller
// receives a bare pointer and must store or free the object.
CDBTask* CDBTask::CreateCopy() const {
    auto* pCopy = new CDBTask(NewID(), m_strName, m_pTaskSubType, m_pTaskGroup, m_pDataTable);
    pCopy->m_strNotice = m_strNotice;
    pCopy->m_strDescription = m_strDescription;
    pCopy->m_bPrimeCheck = m_bPrimeCheck;
    pCopy->m_bPrimeCheckMinLen = m_bPrimeCheckMinLen;
    pCopy->m_bIncludeSameFreqExtensionCoefficient = m_bIncludeSameFreqExtensionCoefficient;
    pCopy->m_bIncludeSameFreqExtensionLiteral = m_bIncludeSameFreqExtensionLiteral;
    pCopy->m_bIncludeWorseExtensionCondition = m_bIncludeWorseExtensionCondition;
    pCopy->m_nGenerationIterationIndex = m_nGenerationIterationIndex;
    pCopy->m_nHypothesesCountMax = m_nHypothesesCountMax;
    pCopy->m_bHypothesesInTxtFlag = m_bHypothesesInTxtFlag;
    pCopy->m_nHypothesesInTxtCount = m_nHypothesesInTxtCount;
    pCopy->m_bDisabledFlag = m_bDisabledFlag;
    pCopy->m_bReadOnly = m_bReadOnly;
    return pCopy;
}

// Null is ignored, so a parameter row without an attribute can call this unconditionally. Every
// call with an attribute needs one matching ReleaseAttributeUse, since two rows may use the same
// attribute.
void CDBTask::AddAttributeUse(CDBObject* pAttribute) {
    if (pAttribute != nullptr) {
        m_attributeGuard.AddRef(pAttribute);
    }
}

void CDBTask::ReleaseAttributeUse(CDBObject* pAttribute) {
    if (pAttribute != nullptr) {
        m_attributeGuard.Release(pAttribute);
    }
}

CSortDBChildArray<CDBFTCedentSettings>& CDBTask::GetFTCedentSettingsArray(const CDBCedentType* pCedentType) {
    return m_ftCedentSettings[FTCedentListIndex(pCedentType)];
}

const CSortDBChildArray<CDBFTCedentSettings>&
CDBTask::GetFTCedentSettingsArray(const CDBCedentType* pCedentType) const {
    return m_ftCedentSettings[FTCedentListIndex(pCedentType)];
}

void CDBTask::AddFTCedentSettings(CDBFTCedentSettings* pCedent, const CDBCedentType* pCedentType) {
    GetFTCedentSettingsArray(pCedentType).AddChild(pCedent);
}

// Pass the same cedent type that the record was added with. The type alone selects the list, so
// after a change of type the record would be looked for in the wrong one.
void CDBTask::RemoveFTCedentSettings(const CDBFTCedentSettings* pCedent, const CDBCedentType* pCedentType) {
    GetFTCedentSettingsArray(pCedentType).RemoveChild(pCedent);
}

// Bags are matched by the cedent type object, so a second call with the same type returns the bag
// made by the first. The new bag is not added to m_ftCedentBags here; that comes with storing it.
// Callers must be ready for null when the insert fails.
CDBFTCedentBagSettings* CDBTask::GetFTCedentBag(CDBCedentType* pCedentType) {
    for (int i = 0; i < m_ftCedentBags.GetSize(); ++i) {
        if (m_ftCedentBags.GetAt(i)->m_pCedentType == pCedentType) {
            return m_ftCedentBags.GetAt(i);
        }
    }
    auto* pBag = new CDBFTCedentBagSettings(CDBFTCedentBagSettings::NewID(), this, pCedentType);
    if (!pBag->DBInsert()) {
        // A bag that could not be stored joins no list, so nothing would free it: it is made again next time.
        delete pBag;
        return nullptr;
    }
    return pBag;
}

// Nothing is rolled back on failure, so a caller that gets false has to deal with a partly filled
// task. The lists are walked by index, that is from cedent type 2 to type 8.
bool CDBTask::CopyFTCedentSettings(const CDBTask& source) {
    if (!CDBFTCedentBagSettings::CopyArray(this, &source, source.m_ftCedentBags)) {
        return false;
    }
    for (const CSortDBChildArray<CDBFTCedentSettings>& list : source.m_ftCedentSettings) {
        if (!CDBFTCedentSettings::CopyArray(this, &source, list)) {
            return false;
        }
    }
    return true;
}

// Only the two result lists are emptied; bags, partial cedents and attributes stay listed.
void CDBTask::ClearResultLists() {
    m_hypotheses.RemoveAll();
    m_hypothesisGroups.RemoveAll();
}

bool CDBTask::MoveHypothesesFrom(CDBTask& source, bool bSkip) {
    if (bSkip) {
        return true;
    }
    // A snapshot: each hypothesis leaves the source's list as it moves.
    std::vector<CDBHypothesis*> hypotheses;
    // Walking the live list by index would miss records: once the first of three has left, the
    // second takes index 0 while the loop goes on to 1.
    for (int i = 0; i < source.m_hypotheses.GetSize(); ++i) {
        hypotheses.push_back(source.m_hypotheses.GetAt(i));
    }
    for (CDBHypothesis* pHypothesis : hypotheses) {
        // An invalid hypothesis is passed over and does not stop the move. On a failure the method
        // returns before the source's list is emptied, so the hypotheses that have not moved are
        // still listed there.
        if (pHypothesis->IsValid() && !pHypothesis->MoveToTask(this, &source)) {
            return false;
        }
    }
    // After a full pass only the invalid hypotheses can still be listed in the source; they are
    // dropped from its list without being moved to this task.
    source.m_hypotheses.RemoveAll();
    return true;
}

void CDBTask::AddFTCedentBag(CDBFTCedentBagSettings* pBag) {
    m_ftCedentBags.AddChild(pBag);
}

void CDBTask::RemoveFTCedentBag(const CDBFTCedentBagSettings* pBag) {
    m_ftCedentBags.RemoveChild(pBag);
}

void CDBTask::AddHypothesisGroup(CDBHypothesisGroup* pGroup) {
    m_hypothesisGroups.AddChild(pGroup);
}

void CDBTask::RemoveHypothesisGroup(const CDBHypothesisGroup* pGroup) {
    m_hypothesisGroups.RemoveChild(pGroup);
}

// Changes only this list and not the hypothesis's own link to its task, so the record that calls
// it has to keep the two in step. The same holds for RemoveHypothesis.
void CDBTask::AddHypothesis(CDBHypothesis* pHypothesis) {
    m_hypotheses.AddChild(pHypothesis);
}

void CDBTask::RemoveHypothesis(const CDBHypothesis* pHypothesis) {
    m_hypotheses.RemoveChild(pHypothesis);
}
