#pragma once

// The named groups into which the hypotheses of a task are gathered ("tiHypothesisGroup"), and one row per
// hypothesis in a group ("tiHypothesisInGroup"). A group hangs on its task's list, a membership on its group's.

#include "persist/DBObjectName.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>

class CDBHypothesis;
class CDBHypothesisInGroup;
class CDBTask;

// The memberships of one group, by ID; it owns none of them.
class CSortDBHypothesisInGroupList : public CSortDBChildArray<CDBHypothesisInGroup> {
public:
    // The first membership of the hypothesis, or null.
    CDBHypothesisInGroup* FindByHypothesis(const CDBHypothesis* pHypothesis) const;
};

class CDBHypothesisGroup : public CDBRecordOf<CDBHypothesisGroup, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tiHypothesisGroup";
    static constexpr const char* kIDColumn = "HypothesisGroupID";
    static constexpr int kObjectType = 504;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    CDBHypothesisGroup() = default;
    // Notice "-", no members.
    CDBHypothesisGroup(long nID, const std::string& strName, CDBTask* pTask)
        : CDBRecordOf(nID, strName), m_pTask(pTask) {}

    // Answers only the question about no task.
    bool BelongsToTask(const CDBObject* pTask, bool) const override { return pTask == nullptr; }
    void AttachToOwner() override;
    void DetachFromOwner() override;

    CDBTask* m_pTask = nullptr;
    CSortDBHypothesisInGroupList m_members;
};

class CDBHypothesisInGroup : public CDBRecordOf<CDBHypothesisInGroup, CDBObject> {
public:
    static constexpr const char* kTableName = "tiHypothesisInGroup";
    static constexpr const char* kIDColumn = "HypothesisInGroupID";
    static constexpr int kObjectType = 505;
    static constexpr int kDataGroup = 3;
    static std::span<const DBColumnDef> Columns();

    CDBHypothesisInGroup() = default;
    CDBHypothesisInGroup(long nID, CDBHypothesis* pHypothesis, CDBHypothesisGroup* pGroup)
        : CDBRecordOf(nID), m_pHypothesis(pHypothesis), m_pGroup(pGroup) {}

    // Answers only the question about no task.
    bool BelongsToTask(const CDBObject* pTask, bool) const override { return pTask == nullptr; }
    void AttachToOwner() override;
    void DetachFromOwner() override;

    // The task of the hypothesis, which the row's TaskID carries.
    CDBTask* GetTask() const;

    CDBHypothesis* m_pHypothesis = nullptr;
    CDBHypothesisGroup* m_pGroup = nullptr;
    CDBTask* m_pResultTask = nullptr;
};

using CSortDBHypothesisGroupArray = CSortDBRecordArray<CDBHypothesisGroup>;
using CSortDBHypothesisInGroupArray = CSortDBRecordArray<CDBHypothesisInGroup>;
