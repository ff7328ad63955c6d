#pragma once

// An open metabase in memory: the object database whose record arrays hold the metabase's tables. It loads
// the metabase in a fixed sequence (parameters, schema-version test, upgrade of an older schema, base data,
// then the groups the load options select), reloads and frees the result tables, and frees everything.

#include "persist/DBObjectDatabase.h"
#include "persist/MetabaseLoadOrder.h"
#include "persist/SortDBParamsMBArray.h"
#include "persist/codes/CodeTableSet.h"
#include "persist/data/RecordTableSet.h"

#include <array>
#include <string>
#include <string_view>

class CDBObjectArrayArray;
class CSortDBObjectArray;

// The schema version that this program writes and expects.
inline constexpr long kMetabaseSchemaVersion = 157;

class CDBMetabase : public CDBObjectDatabase {
public:
    CDBMetabase();
    ~CDBMetabase() override;

    bool IsMetabase() const override { return true; }
    // Hands the code tables their owner (listing them), then the object database's start-up.
    bool DBInit() override;

    // The whole load; false at the first failure, leaving the groups loaded so far in memory.
    bool DBLoadData();
    bool DBLoadBaseData();
    // A group's tables in load order; false at the first failing table. Sets the group's loaded flag.
    bool DBLoadGroup(MetabaseGroup group);
    // The interpretation tables, then each result group whose option is set (every one with force).
    bool DBLoadInterpretationData(bool bForce);
    // Reloads the interpretation group.
    bool DBLoadDataResults(bool bForce);
    // Frees the records of the loaded result groups and the interpretation tables.
    void UnloadDataResults(bool bResetTasks);
    // Frees the records of every group, also those stored into a group that was never loaded; the connection
    // stays open.
    void UnloadData();

    // Brings the tables of an older schema up to the current one before any group is read, and fixes the
    // loaded data after; the load fails on false.
    virtual bool UpdateNovaVerzeBeforeLoad();
    virtual bool UpdateNovaVerzeAfterLoad();

    // The array of the table, or null when this program does not hold that table yet.
    CSortDBObjectArray* FindTableArray(std::string_view strTableName) const override;
    // Every table array in schema order into the list, which does not own them.
    void GetTableArrays(CDBObjectArrayArray& list) const;

    bool IsGroupLoaded(MetabaseGroup group) const { return m_loaded.at(static_cast<std::size_t>(group)); }
    CSortDBParamsMBArray& GetParams() { return m_params; }
    CCodeTableSet& GetCodeTableSet() { return m_codeTables; }
    // The folder of the metabase's local data cache under the root folder, named after its database file or data
    // source (a generated name, kept until the next load, when it has neither); and its removal with the files in
    // it (false when a file could not be deleted).
    std::string GetLocalDataCacheName();
    std::string GetLocalDataCachePath();
    bool RemoveLocalDataCache();

    // The load of a metabase from a dump file (outside database mode): the parameters and the base data in
    // memory, then the sections of the source, main and task-description tables in their fixed order.
    bool ImportData(const std::string& strPath);

private:
    // The source hypotheses of the data columns, when the hypotheses are loaded; a missing one is reported and
    // leaves the load going.
    void LinkSourceHypotheses();
    bool RunGroupSteps(MetabaseGroup group);
    void SetGroupLoaded(MetabaseGroup group, bool bLoaded) { m_loaded.at(static_cast<std::size_t>(group)) = bLoaded; }
    void UnloadGroup(MetabaseGroup group);

    std::string m_strCacheName;
    CCodeTableSet m_codeTables{CodeTableSetKind::Metabase};
    CSortDBParamsMBArray m_params;
    CRecordTableSet m_recordTables{RecordTableHolder::Metabase, this};
    std::array<bool, static_cast<std::size_t>(MetabaseGroup::kCount)> m_loaded{};
};

// The run's metabase, made on first use, and the knowledge base. The module start-up makes the main metabase the
// current one.
CDBMetabase& GetMainMetabase();

// The change stamps of the current metabase, set to now and stored, for the sibling programs that watch them; false
// when there is no loaded metabase or the row cannot be stored.
bool SetLastMetaChangeNow();
bool SetLastMetaTaskChangeNow();
bool SetLastMetaControlPanelChangeNow();
bool SetLastMetaCTCaseChangeNow();
// Both stamps of a change to the tasks, the tasks' and the control panel's: false when either is not stored.
bool SetLastMetaTaskChangesNow();
