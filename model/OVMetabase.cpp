#include "model/OVMetabase.h"

#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/SharedSettings.h"
#include "base/TimeLog.h"
#include "base/UiBackend.h"
#include "model/BitStringCache.h"
#include "model/OVAttribute.h"
#include "model/contravo/OVCTCase.h"
#include "model/tasks/OVTaskTop.h"
#include "model/zeq/OVZeq.h"
#include "model/zeq/OVZeqPattern.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/DatabaseMode.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBGeodata.h"
#include "persist/data/DBMutualDep.h"
#include "persist/data/RecordMessages.h"
#include "persist/data/DBRelationship.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/data/DBUser.h"
#include "persist/data/DBWintab.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"
#include "persist/tasks/DBTaskGroup.h"
#include "platform/odbc/OdbcConnectionString.h"
#include "platform/odbc/OdbcEnvironment.h"

#include <array>
#include <span>
#include <vector>

COVMetabase g_OVMetabase;

namespace {

template <class Record> bool EveryRecord(const Record&) {
    return true;
}

// One model object per record of the loaded table that the family models, in the table's order, each
// registering itself through InitFromDB; false at the first that refuses.
template <class Model, class Table, auto IsModelled = &EveryRecord<typename Table::RecordType>>
bool LoadModelObjects() {
    const Table* pTable = GetMainMetabase().GetTable<Table>();
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        if (IsModelled(*pTable->GetAt(i)) && !InitModelObject(new Model(pTable->GetAt(i)))) {
            return false;
        }
    }
    return true;
}

template <auto Family> CExtObArray& FamilyArray(COVMetabase& root) {
    return (root.*Family)();
}

// One family of model objects: built when the load options select its group, a group's families in the order of
// their rows and the groups in the metabase's load order (a family looks up objects of the rows above it); freed
// in the reverse order, unless other objects own them (no array of the root).
struct ModelLoadStep {
    MetabaseGroup group;
    bool (*load)();
    CExtObArray& (*objects)(COVMetabase& root);
};

using G = MetabaseGroup;

constexpr ModelLoadStep kModelLoadSteps[] = {
    {G::BaseData, &LoadModelObjects<COVUserGroup, CSortDBUserGroupArray>, &FamilyArray<&COVMetabase::GetUserGroups>},
    {G::BaseData, &LoadModelObjects<COVUser, CSortDBUserArray>, &FamilyArray<&COVMetabase::GetUsers>},
    {G::Source, &CreateDataTablesFromDB, &FamilyArray<&COVMetabase::GetDataTables>},
    {G::Source, &LoadModelObjects<COVRelationship, CSortDBRelationshipArray>,
     &FamilyArray<&COVMetabase::GetRelationships>},
    // The joins belong to their views, which free them.
    {G::Source, &CreateJoinsFromDB, nullptr},
    {G::Source, &COVAttributeGroup::LoadAll, &FamilyArray<&COVMetabase::GetAttributeGroups>},
    {G::Source, &COVAttribute::LoadAll, &FamilyArray<&COVMetabase::GetAttributes>},
    {G::Source, &LoadModelObjects<COVStoredPattern, CSortDBStoredPatternArray>,
     &FamilyArray<&COVMetabase::GetStoredPatterns>},
    {G::BackgroundKnowledge, &LoadModelObjects<COVMutualDep, CSortDBMutualDepArray>,
     &FamilyArray<&COVMetabase::GetMutualDeps>},
    {G::BackgroundKnowledge, &LoadModelObjects<COVMutualDepGridGroup, CSortDBMutualInfluenceGridGroupArray>,
     &FamilyArray<&COVMetabase::GetMutualDepGridGroups>},
    // A rule finds its dependency among those loaded above.
    {G::BackgroundKnowledge, &LoadModelObjects<COVBKFTAARule, CSortDBBKFTAARuleArray>,
     &FamilyArray<&COVMetabase::GetBKFTAARules>},
    {G::Main, &LoadModelObjects<COVTaskGroup, CSortDBTaskGroupArray>, &FamilyArray<&COVMetabase::GetTaskGroups>},
    {G::Main, &LoadTasks, &FamilyArray<&COVMetabase::GetAllTasks>},
    // Patterns before questions, so that a question finds the grid item it was made for.
    {G::Zeq, &COVZeqPatternGroup::LoadAll, &FamilyArray<&COVMetabase::GetZeqPatternGroups>},
    {G::Zeq, &LoadModelObjects<COVZeqPattern, CSortDBZeqPatternArray>, &FamilyArray<&COVMetabase::GetZeqPatterns>},
    {G::Zeq, &COVZeqGroup::LoadAll, &FamilyArray<&COVMetabase::GetZeqGroups>},
    {G::Zeq, &LoadModelObjects<COVZeq, CSortDBZeqArray>, &FamilyArray<&COVMetabase::GetZeqs>},
    {G::RireVizodi, &LoadTaskQueueRows<COVTaskWaitie>, &FamilyArray<&COVMetabase::GetTaskWaities>},
    {G::RaveDoriva, &LoadTaskQueueRows<COVTaskGridie>, &FamilyArray<&COVMetabase::GetTaskGridies>},
    {G::Contravo, &LoadModelObjects<COVCTCase, CSortDBCTCaseArray>, &FamilyArray<&COVMetabase::GetCTCases>},
    // A data preset may start from a case loaded after its own.
    {G::Contravo, &COVCTCase::ResolveAllDataPresets, nullptr},
    {G::OVWorkspace, &LoadModelObjects<COVWintab, CSortDBWintabArray>, &FamilyArray<&COVMetabase::GetWintabs>},
    {G::OVWorkspace, &LoadModelObjects<COVGeodataVector, CSortDBGeodataVectorArray>,
     &FamilyArray<&COVMetabase::GetGeodataVectors>},
    {G::OVWorkspace,
     &LoadModelObjects<COVGeodataBackground, CSortDBGeodataBackgroundArray, &COVGeodataBackground::IsModelled>,
     &FamilyArray<&COVMetabase::GetGeodataBackgrounds>},
};

bool IsSelected(const MetabaseGroupDef& def) {
    return def.option == nullptr || g_LoadOptions.*def.option;
}

bool IsResultGroup(MetabaseGroup group) {
    return group >= MetabaseGroup::Interpretation && group <= MetabaseGroup::MCResults;
}

// The text by which the analysed data were asked for, its password hidden.
std::string AnalysedDataSourceText(const CDBDataMiningDatabase& data) {
    return MaskPassword(data.UsesConnectionString() ? data.GetConnectionString() : data.GetConnect());
}

} // namespace

COVMetabase::COVMetabase() {
    m_tasks.SetOwning(false);
}

COVMetabase::~COVMetabase() = default;

bool COVMetabase::LoadData() {
    CTimeLogScope timeLog("COVMetabase::LoadData", true);
    CDBMetabase& metabase = GetMainMetabase();
    if (!metabase.DBLoadData()) {
        return false;
    }
    if (!metabase.UsesConnectionString()) {
        CTimeLogScope recentLog("COVMetabase::LoadData - updateMostRecentDBString", true);
        GetSharedSettings().AddRecentItem(MaskPassword(metabase.GetConnect()), "RecentDSN");
    }
    FindAnalysedData();
    if (!LoginAnalysedData() || !CreateFromDB()) {
        return false;
    }
    CBitStringCache& carryOver = GetCarryOverBitStringCache();
    return !carryOver.IsHolding() || carryOver.DistributeToAttributes(m_attributes);
}

void COVMetabase::FindAnalysedData() {
    CDBDataMiningDatabase& data = GetDataMiningDatabase();
    if (!g_bDatabaseMode || !GetMainMetabase().IsOpen() || AnalysedDataUnavailable) {
        data.SetConnect("<NoConnect>");
        return;
    }
    const CDBParams* pDSN = GetMainMetabase().GetParams().GetMetaParam(CSortDBParamsMBArray::DSN);
    const std::string strDSN = pDSN != nullptr ? pDSN->m_strValue : std::string();
    if (strDSN.empty()) {
        AnalysedDataUnavailable = true;
        data.SetConnect("<Analyzed data not available>");
    } else if (strDSN.find("FILEDSN") != std::string::npos || IsConnectionString(strDSN)) {
        // The link may be a whole connection string ("Driver=...;Database=..."), as a script may give it.
        data.SetConnectionString(strDSN);
        data.SetUseConnectionString(true);
    } else {
        data.SetConnect(strDSN);
        data.SetUseConnectionString(false);
    }
}

bool COVMetabase::LoginAnalysedData() {
    CDBDataMiningDatabase& data = GetDataMiningDatabase();
    if (!g_bDatabaseMode || !GetMainMetabase().IsOpen() || AnalysedDataUnavailable || data.IsConnected()) {
        return true;
    }
    CTimeLogScope timeLog("COVMetabase::LoadData - data database login", true);
    if (data.DBInit()) {
        return true;
    }
    for (;;) {
        // Unattended, a question would be answered by its default, and nobody could choose a data source; an open
        // that the user broke off found nothing missing.
        if (g_bQuietMode || !GetUiBackend().IsInteractive() || data.IsOpenBrokenOff()) {
            return false;
        }
        const std::string strQuestion = "Analyzed data DSN '" + AnalysedDataSourceText(data) +
                                        "' cannot be found! Do you want to select an ODBC DSN manually?";
        data.SetConnect(std::string());
        data.SetUseConnectionString(false);
        if (AskYesNoCancel(strQuestion) != IDYES) {
            // The stored data source stays as it was: an empty one would make every later opening of this
            // metabase go without its analysed data.
            AnalysedDataUnavailable = true;
            return true;
        }
        std::string strChosen;
        if (GetUiBackend().ChooseItem("Data source of the analysed data", OdbcEnvironment::instance().dataSourceNames(),
                                      strChosen)) {
            data.SetConnect(strChosen);
            if (data.DBInit()) {
                GetMainMetabase().GetParams().SetDSN(data.GetConnect());
                return true;
            }
        }
    }
}

bool COVMetabase::CreateFromDB() {
    CTimeLogScope timeLog("COVMetabase::CreateFromDB", true);
    for (const MetabaseGroupDef& def : MetabaseGroups()) {
        if (!IsSelected(def)) {
            continue;
        }
        for (const ModelLoadStep& step : kModelLoadSteps) {
            if (step.group == def.group && !step.load()) {
                return false;
            }
        }
        if (def.group == MetabaseGroup::BaseData) {
            m_bCreated = true;
        } else {
            SetPartLoaded(def.group, true);
        }
    }
    return true;
}

bool COVMetabase::LoadDataResults() {
    CTimeLogScope timeLog("COVMetabase::LoadDataResults", true);
    return GetMainMetabase().DBLoadDataResults(false) && CreateFromDBResults();
}

bool COVMetabase::CreateFromDBResults() {
    CTimeLogScope timeLog("COVMetabase::CreateFromDBResults", true);
    // The tasks' hypotheses are built from the result records just loaded. A task whose results cannot be built
    // is reported and keeps none, rather than a part that would pass for all; the other tasks still get theirs.
    for (int i = 0; i < m_allTasks.GetSize(); ++i) {
        auto* pTask = dynamic_cast<COVTaskTop*>(m_allTasks.GetAt(i));
        if (pTask != nullptr && !pTask->LoadResults()) {
            pTask->FreeResults();
            ReportErrorMessage(FormatRecordMessage("The results of task '%s' (%d) could not be loaded",
                                                   pTask->GetName().c_str(), pTask->GetID()));
        }
    }
    for (const MetabaseGroupDef& def : MetabaseGroups()) {
        if (IsResultGroup(def.group) && IsSelected(def)) {
            SetPartLoaded(def.group, true);
        }
    }
    return true;
}

void COVMetabase::UnloadResults() {
    // The hypotheses point to the result records: they go first.
    for (int i = 0; i < m_allTasks.GetSize(); ++i) {
        if (auto* pTask = dynamic_cast<COVTaskTop*>(m_allTasks.GetAt(i))) {
            pTask->ClearAttributes();
            pTask->FreeResults();
        }
    }
    for (const MetabaseGroupDef& def : MetabaseGroups()) {
        if (IsResultGroup(def.group)) {
            SetPartLoaded(def.group, false);
        }
    }
    GetMainMetabase().UnloadDataResults(true);
}

void COVMetabase::Clear() {
    // Only the model objects are freed: the records stay with their table arrays until UnloadData. The tasks of
    // the procedure classes are owned by the array of all tasks. The cards of prepared attributes wait for the
    // next load of this metabase.
    if (IsPartLoaded(MetabaseGroup::Source)) {
        GetCarryOverBitStringCache().CollectFromAttributes(m_attributes);
    }
    m_tasks.RemoveAll();
    for (auto it = std::rbegin(kModelLoadSteps); it != std::rend(kModelLoadSteps); ++it) {
        if (it->objects != nullptr) {
            it->objects(*this).DeleteAll();
        }
    }
    m_attributeGroups.ClearRootGroup();
    m_zeqGroups.ClearRootGroup();
    m_zeqPatternGroups.ClearRootGroup();
    m_bCreated = false;
    m_loaded.fill(false);
    GetMainMetabase().UnloadData();
    GetDataMiningDatabase().Disconnect();
}

void COVMetabase::CloseDatabases() {
    GetMainMetabase().DBDone();
    GetDataMiningDatabase().Disconnect();
    GetDataMiningDatabase().DBDone();
}

bool COVMetabase::RemoveLocalDataCache() {
    CTimeLogScope timeLog("COVMetabase::RemoveLocalDataCache", true);
    // The cards go before their files: an attribute that kept them would stay prepared from a cache that is gone,
    // and the memory they hold would not come back.
    for (int i = 0; i < m_attributes.GetSize(); ++i) {
        m_attributes.GetAt(i)->ReleaseKartaKategorie();
    }
    return GetMainMetabase().RemoveLocalDataCache();
}
