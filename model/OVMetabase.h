#pragma once

// The root of the metabase model: the one object that builds the model from the tables the metabase object has
// loaded, connects the analysed data of the metabase, reloads the results and empties everything again. Each
// family of top-level model objects has one sorted array here, and its loader is one row of the root's table of
// load steps.

#include "base/Object.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVDataTable.h"
#include "model/OVGeodata.h"
#include "model/OVRelationship.h"
#include "model/OVTask.h"
#include "model/OVTaskGroup.h"
#include "model/OVTaskQueueRows.h"
#include "model/OVUser.h"
#include "model/OVWintab.h"
#include "model/background/OVBKFTAARule.h"
#include "model/background/OVMutualDep.h"
#include "model/background/OVMutualDepGrid.h"
#include "model/background/OVStoredPattern.h"
#include "model/contravo/OVCTCaseArray.h"
#include "model/zeq/OVZeqGroup.h"
#include "persist/MetabaseLoadOrder.h"

#include <array>
#include <cstddef>

class CExtObArray;

class COVMetabase : public CObject {
public:
    COVMetabase();
    ~COVMetabase() override;
    COVMetabase(const COVMetabase&) = delete;
    COVMetabase& operator=(const COVMetabase&) = delete;

    // Loads the metabase's tables (the metabase object is connected already), remembers its data source among
    // the recent ones, connects the analysed data and builds the model. False when any of it fails; what was
    // built stays until Clear.
    bool LoadData();
    // Builds the model objects of the groups that the load options select, in the fixed order of the load
    // steps; false at the first loader that fails.
    bool CreateFromDB();
    // Reloads the result tables and lets the model build their objects.
    bool LoadDataResults();
    // Builds the result objects of every task; a task whose results cannot be built is reported and left without
    // any, and the others get theirs. Always true.
    bool CreateFromDBResults();
    // Frees the result objects and the result tables; everything else stays.
    void UnloadResults();
    // Frees the whole model and the loaded tables, and closes the analysed data; nothing is deleted from the
    // database.
    void Clear();
    // Closes the metabase and the analysed data.
    void CloseDatabases();
    // Deletes the metabase's folder under the local data cache.
    bool RemoveLocalDataCache();

    // A metabase's model has been built and not cleared since.
    bool IsOpened() const { return m_bCreated; }
    void SetOpened(bool bOpened) { m_bCreated = bOpened; }
    // The model holds the objects of the group (as the load options chose).
    bool IsPartLoaded(MetabaseGroup group) const { return m_loaded.at(static_cast<std::size_t>(group)); }

    // The families of top-level model objects; each array owns its objects.
    CSortOVUserGroupNameArray& GetUserGroups() { return m_userGroups; }
    CSortOVUserNameArray& GetUsers() { return m_users; }
    CSortOVDataTableNameArray& GetDataTables() { return m_dataTables; }
    CSortOVRelationshipNameArray& GetRelationships() { return m_relationships; }
    // Every attribute group; the array owns them and knows the root group.
    CSortOVAttributeGroupNameArray& GetAttributeGroups() { return m_attributeGroups; }
    CSortOVAttributeNameArray& GetAttributes() { return m_attributes; }
    CSortOVStoredPatternNameArray& GetStoredPatterns() { return m_storedPatterns; }
    CSortOVMutualDepArray& GetMutualDeps() { return m_mutualDeps; }
    CSortOVMutualDepGridGroupNameArray& GetMutualDepGridGroups() { return m_mutualDepGridGroups; }
    CSortOVBKFTAARuleArray& GetBKFTAARules() { return m_bkftaaRules; }
    CSortOVWintabNameArray& GetWintabs() { return m_wintabs; }
    CSortOVGeodataVectorNameArray& GetGeodataVectors() { return m_geodataVectors; }
    CSortOVGeodataBackgroundNameArray& GetGeodataBackgrounds() { return m_geodataBackgrounds; }
    CSortOVTaskGroupNameArray& GetTaskGroups() { return m_taskGroups; }
    // The tasks of the procedure classes; the array does not own them.
    CSortOVTaskNameArray& GetTasks() { return m_tasks; }
    // Every task; the array owns them.
    CSortOVTaskNameArray& GetAllTasks() { return m_allTasks; }
    CSortOVTaskWaitieArray& GetTaskWaities() { return m_taskWaities; }
    CSortOVTaskGridieArray& GetTaskGridies() { return m_taskGridies; }
    // The trees of question groups and pattern groups; each array owns its groups and knows its root group.
    CSortOVZeqGroupNameArray& GetZeqGroups() { return m_zeqGroups; }
    CSortOVZeqNameArray& GetZeqs() { return m_zeqs; }
    CSortOVZeqPatternGroupNameArray& GetZeqPatternGroups() { return m_zeqPatternGroups; }
    CSortOVZeqPatternNameArray& GetZeqPatterns() { return m_zeqPatterns; }
    CSortOVCTCaseNameArray& GetCTCases() { return m_ctCases; }

private:
    void SetPartLoaded(MetabaseGroup group, bool bLoaded) { m_loaded.at(static_cast<std::size_t>(group)) = bLoaded; }
    // Reads the analysed-data source from the metabase's parameters into the analysed-data database.
    void FindAnalysedData();
    // Opens the analysed data; when that fails and someone can answer, offers the choice of another data source
    // until one opens or the offer is declined. False only when nobody can answer.
    bool LoginAnalysedData();

    bool m_bCreated = false;
    std::array<bool, static_cast<std::size_t>(MetabaseGroup::kCount)> m_loaded{};
    CSortOVUserGroupNameArray m_userGroups;
    CSortOVUserNameArray m_users;
    CSortOVDataTableNameArray m_dataTables;
    CSortOVRelationshipNameArray m_relationships;
    CSortOVAttributeGroupNameArray m_attributeGroups;
    CSortOVAttributeNameArray m_attributes;
    CSortOVStoredPatternNameArray m_storedPatterns;
    CSortOVMutualDepArray m_mutualDeps;
    CSortOVMutualDepGridGroupNameArray m_mutualDepGridGroups;
    CSortOVBKFTAARuleArray m_bkftaaRules;
    CSortOVWintabNameArray m_wintabs;
    CSortOVGeodataVectorNameArray m_geodataVectors;
    CSortOVGeodataBackgroundNameArray m_geodataBackgrounds;
    CSortOVTaskGroupNameArray m_taskGroups;
    CSortOVTaskNameArray m_tasks;
    CSortOVTaskNameArray m_allTasks;
    CSortOVZeqGroupNameArray m_zeqGroups;
    CSortOVZeqNameArray m_zeqs;
    CSortOVZeqPatternGroupNameArray m_zeqPatternGroups;
    CSortOVZeqPatternNameArray m_zeqPatterns;
    CSortOVTaskWaitieArray m_taskWaities;
    CSortOVTaskGridieArray m_taskGridies;
    CSortOVCTCaseNameArray m_ctCases;
};

extern COVMetabase g_OVMetabase;
