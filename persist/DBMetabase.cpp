/*
 * Loads, links and frees the record groups of a metabase and stamps its changes. DBLoadData reads
 * the parameter rows first, because their schema version decides whether the load is refused, runs
 * plainly, or is wrapped in an upgrade that reads every group. Loading and freeing both walk a
 * shared step list, run the steps tagged with the wanted group and keep that group's loaded flag,
 * which the linking of hypotheses and UnloadDataResults consult later. The functions at the end
 * write the time into the parameters of the current metabase, which need not be the main one.
 */
#include "persist/DBMetabase.h"

#include "base/AppLog.h"
#include "base/ClockSource.h"
#include "base/TimeLog.h"
#include "persist/DBFailure.h"
#include "persist/DatabaseMode.h"
#include "persist/MetabaseSchemaOrder.h"
#include "persist/ReadSnapshot.h"
#include "persist/SortDBObjectArray.h"
#include "persist/codes/CodeTableCatalog.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBUser.h"
#include "persist/tasks/DBTask.h"
#include "persist/upgrade/SchemaUpgrade.h"
#include "platform/odbc/OdbcEnvironment.h"

namespace {

// DBLoadData loads these in this order, after the base data. The result groups are missing because
// they load together with Interpretation.
constexpr MetabaseGroup kOptionalGroups[] = {
    MetabaseGroup::Source,      MetabaseGroup::BackgroundKnowledge, MetabaseGroup::Main,
    MetabaseGroup::Zeq,         MetabaseGroup::TaskDescription,     MetabaseGroup::Interpretation,
    MetabaseGroup::RireVizodi,  MetabaseGroup::RaveDoriva,          MetabaseGroup::Contravo,
    MetabaseGroup::OVWorkspace,
};

// Walked forward when loading, after the interpretation tables, and backward when freeing, before
// them.
constexpr MetabaseGroup kResultGroups[] = {
    MetabaseGroup::FTResults, MetabaseGroup::KLResults, MetabaseGroup::CFResults,
    MetabaseGroup::DKResults, MetabaseGroup::DCResults, MetabaseGroup::DFResults,
    MetabaseGroup::AFResults, MetabaseGroup::ETResults, MetabaseGroup::MCResults,
};

// Freed in the reverse of their dependencies: what refers to a table goes before it.
constexpr MetabaseGroup kUnloadOrder[] = {
    MetabaseGroup::OVWorkspace,
    MetabaseGroup::Contravo,
    MetabaseGroup::RireVizodi,
    MetabaseGroup::RaveDoriva,
    MetabaseGroup::Interpretation,
    MetabaseGroup::TaskDescription,
    MetabaseGroup::Main,
    MetabaseGroup::Zeq,
    MetabaseGroup::BackgroundKnowledge,
    MetabaseGroup::Source,
    MetabaseGroup::BaseData,
};

// A group without an option counts as selected, so it loads whatever the load options say.
bool OptionSet(MetabaseGroup group) {
    const MetabaseGroupDef& def = MetabaseGroupOf(group);
    return def.option == nullptr || g_LoadOptions.*def.option;
}

// The current metabase's parameter rows, when it is a metabase and loaded.
CSortDBParamsMBArray* CurrentMetabaseParams() {
    // The IsMetabase test is what makes the cast below valid: the current database may be an
    // object database of another kind.
    if (g_pCurrentMetabase == nullptr || !g_pCurrentMetabase->IsMetabase()) {
        return nullptr;
    }
    return &static_cast<CDBMetabase*>(g_pCurrentMetabase)->GetParams();
}

using StampSetter = bool (CSortDBParamsMBArray::*)(const SDateTime&);

// The one path behind the single stamps: the member pointer picks which one is set. Without a
// current metabase the answer is false and nothing is written.
bool SetStampNow(StampSetter setter) {
    CSortDBParamsMBArray* pParams = CurrentMetabaseParams();
    return pParams != nullptr && (pParams->*setter)(GetClockDateTime());
}

} // namespace

CDBMetabase::CDBMetabase() {
    SetParamsArray(&m_params);
}

CDBMetabase::~CDBMetabase() = default;

bool CDBMetabase::DBInit() {
    m_codeTables.Init(this);
    return CDBObjectDatabase::DBInit();
}

CSortDBObjectArray* CDBMetabase::FindTableArray(std::string_view strTableName) const {
    if (strTableName == m_params.GetTableName()) {
        return const_cast<CSortDBParamsMBArray*>(&m_params);
    }
    if (const CodeTableDef* pTable = FindCodeTable(strTableName)) {
        return m_codeTables.Find(pTable->typeCode);
    }
    return m_recordTables.Find(strTableName);
}

void CDBMetabase::GetTableArrays(CDBObjectArrayArray& list) const {
    // The arrays belong to this metabase's members, so the list must not free them.
    list.SetOwning(false);
    for (std::string_view table : MetabaseSchemaOrder()) {
        if (CSortDBObjectArray* pArray = FindTableArray(table)) {
            list.Add(pArray);
        }
    }
}

bool CDBMetabase::DBLoadData() {
    m_strCacheName.clear();
    if (!g_bDatabaseMode) {
        // Outside database mode the connect text is the path of a dump file.
        return ImportData(GetConnect());
    }
    CTimeLogScope scope("CDBMetabase::DBLoadData", true);
    if (!m_params.DBLoadTable()) {
        return false;
    }
    const long nVersion = m_params.GetVersionDB();
    // With the current version 157, a metabase at 158 is refused, one at 157 loads as it is, and
    // one at 156 goes through the upgrade.
    if (nVersion > kMetabaseSchemaVersion) {
        ReportDBFailure("The Orveda module you are using is obsolete. Please download a new version!", {}, {});
        return false;
    }
    const bool bUpgrade = nVersion < kMetabaseSchemaVersion;
    if (bUpgrade) {
        WriteAppLog("CDBMetabase::DBLoadData - the metabase schema is upgraded from version " + std::to_string(nVersion) +
                    " to version " + std::to_string(kMetabaseSchemaVersion));
    }
    if (bUpgrade && !UpdateNovaVerzeBeforeLoad()) {
        return false;
    }
    if (!DBLoadBaseData()) {
        return false;
    }
    for (MetabaseGroup group : kOptionalGroups) {
        // An upgrade reads every group, even those switched off, so that the data fixes after the
        // load find all records in memory.
        if (!bUpgrade && !OptionSet(group)) {
            continue;
        }
        // Interpretation needs its own loader: DBLoadGroup would run just its own steps, without
        // the result groups and the common snapshot.
        const bool bLoaded =
            group == MetabaseGroup::Interpretation ? DBLoadInterpretationData(bUpgrade) : DBLoadGroup(group);
        if (!bLoaded) {
            return false;
        }
    }
    // Has to wait for the end of the loop, since it joins records of Source with records of
    // Interpretation.
    LinkSourceHypotheses();
    return !bUpgrade || UpdateNovaVerzeAfterLoad();
}

bool CDBMetabase::DBLoadBaseData() {
    if (!DBLoadGroup(MetabaseGroup::BaseData)) {
        return false;
    }
    // The program asks for no password: it works as the account with ID 2 of its own metabase.
    if (this == g_pMainMetabase) {
        // Loading any other metabase leaves the current user as it was.
        const CSortDBUserArray* pUsers = GetTable<CSortDBUserArray>();
        g_pCurrentUser = pUsers != nullptr ? pUsers->FindByID(2) : nullptr;
    }
    return true;
}

void CDBMetabase::LinkSourceHypotheses() {
    CSortDBDataColumnArray* pColumns = GetTable<CSortDBDataColumnArray>();
    const CSortDBObjectArray* pHypotheses = FindTableArray("tiHypothesis");
    // Does nothing unless both groups are loaded, so callers need not check the load options
    // first.
    if (pColumns != nullptr && pHypotheses != nullptr && IsGroupLoaded(MetabaseGroup::Source) &&
        IsGroupLoaded(MetabaseGroup::Interpretation)) {
        pColumns->LinkSourceHypotheses(*pHypotheses);
    }
}

bool CDBMetabase::RunGroupSteps(MetabaseGroup group) {
    // A failing step ends the walk before the flag is set; what earlier steps read stays in
    // memory.
    for (const MetabaseStep& step : MetabaseLoadSteps()) {
        if (step.group == group && !step.run(*this)) {
            return false;
        }
    }
    SetGroupLoaded(group, true);
    return true;
}

bool CDBMetabase::DBLoadGroup(MetabaseGroup group) {
    const MetabaseGroupDef& def = MetabaseGroupOf(group);
    if (def.loaderName == nullptr) {
        return RunGroupSteps(group);
    }
    CTimeLogScope scope(std::string("CDBMetabase::") + def.loaderName, true);
    return RunGroupSteps(group);
}

bool CDBMetabase::DBLoadInterpretationData(bool bForce) {
    CTimeLogScope scope("CDBMetabase::DBLoadInterpretationData", true);
    // Every task's results as one moment of the store: a pooler that replaces a task's hypotheses meanwhile is
    // seen whole or not at all.
    CReadSnapshot snapshot(*this);
    // The steps are run here rather than through RunGroupSteps, which would set the flag before
    // the result groups are read.
    for (const MetabaseStep& step : MetabaseLoadSteps()) {
        if (step.group == MetabaseGroup::Interpretation && !step.run(*this)) {
            return false;
        }
    }
    for (MetabaseGroup group : kResultGroups) {
        // Without force, a result group whose option is off is skipped and its flag stays as it
        // was.
        if ((bForce || OptionSet(group)) && !RunGroupSteps(group)) {
            return false;
        }
    }
    SetGroupLoaded(MetabaseGroup::Interpretation, true);
    return true;
}

bool CDBMetabase::DBLoadDataResults(bool bForce) {
    if (!g_bDatabaseMode) {
        return true;
    }
    CTimeLogScope scope("CDBMetabase::DBLoadDataResults", true);
    if ((g_LoadOptions.LoadInterpretation || bForce) && !DBLoadInterpretationData(bForce)) {
        return false;
    }
    // Runs even when nothing was reloaded; after a reload it ties the columns to the hypotheses
    // now in memory.
    LinkSourceHypotheses();
    return true;
}

void CDBMetabase::UnloadGroup(MetabaseGroup group) {
    for (const MetabaseStep& step : MetabaseUnloadSteps()) {
        if (step.group == group) {
            // A step's result is not looked at: the remaining steps still run and the flag is
            // cleared in any case.
            step.run(*this);
        }
    }
    SetGroupLoaded(group, false);
}

void CDBMetabase::UnloadDataResults(bool bResetTasks) {
    // The tasks' result lists would otherwise name freed records until the results are loaded again.
    if (const CSortDBTaskArray* pTasks = GetTable<CSortDBTaskArray>(); bResetTasks && pTasks != nullptr) {
        for (int i = 0; i < pTasks->GetSize(); ++i) {
            pTasks->GetAt(i)->ClearResultLists();
        }
    }
    // Stands after the clearing of the task lists, so those are emptied even when the group is not
    // loaded.
    if (!IsGroupLoaded(MetabaseGroup::Interpretation)) {
        return;
    }
    for (auto it = std::rbegin(kResultGroups); it != std::rend(kResultGroups); ++it) {
        if (IsGroupLoaded(*it)) {
            UnloadGroup(*it);
        }
    }
    UnloadGroup(MetabaseGroup::Interpretation);
}

void CDBMetabase::UnloadData() {
    // Every group, loaded or not: a record stored while its group was not loaded sits in the group's arrays too,
    // and it names records of the other groups that are freed here.
    for (MetabaseGroup group : kUnloadOrder) {
        // The result groups are not in kUnloadOrder; they are freed at this point, just before the
        // interpretation tables.
        if (group == MetabaseGroup::Interpretation) {
            for (auto it = std::rbegin(kResultGroups); it != std::rend(kResultGroups); ++it) {
                UnloadGroup(*it);
            }
        }
        UnloadGroup(group);
    }
}

bool CDBMetabase::UpdateNovaVerzeBeforeLoad() {
    return RunSchemaUpgrade(*this, GetUpgradeProgram());
}

bool CDBMetabase::UpdateNovaVerzeAfterLoad() {
    return RunDataFixes(*this, GetUpgradeProgram());
}

CDBMetabase& GetMainMetabase() {
    // The environment is made first so that it outlives the metabase's connection at exit.
    OdbcEnvironment::instance();
    static CDBMetabase metabase;
    return metabase;
}

bool SetLastMetaChangeNow() {
    return SetStampNow(&CSortDBParamsMBArray::SetLastMetaChange);
}

bool SetLastMetaTaskChangeNow() {
    return SetStampNow(&CSortDBParamsMBArray::SetLastMetaTaskChange);
}

bool SetLastMetaControlPanelChangeNow() {
    return SetStampNow(&CSortDBParamsMBArray::SetLastMetaControlPanelChange);
}

bool SetLastMetaTaskChangesNow() {
    // Both are tried: a reader that looks at either one learns of the change.
    const bool bTask = SetLastMetaTaskChangeNow();
    // The call stands left of the && on purpose: with bTask first, a failed task stamp would skip
    // the control panel's.
    return SetLastMetaControlPanelChangeNow() && bTask;
}

bool SetLastMetaCTCaseChangeNow() {
    return SetStampNow(&CSortDBParamsMBArray::SetLastMetaCTCaseChange);
}
