#pragma once

// A named, stored selection of the hypotheses of one task ("tiHypothesisGroup", its members rows of
// "tiHypothesisInGroup"). The group belongs to its task, knows its member hypotheses and keeps the membership
// rows in step with them.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "model/hypotheses/OVHypothesis.h"

#include <string>
#include <string_view>

class CDBHypothesisGroup;
class COVTaskTop;

class COVHypothesisGroup : public CDBWrapName {
public:
    // A new group of the task under a new identifier; not stored.
    COVHypothesisGroup(COVTaskTop* pTask, const std::string& strName);
    // Of a loaded record; InitFromDB attaches it and finds its members.
    COVHypothesisGroup(COVTaskTop* pTask, CDBHypothesisGroup* pRecord);

    // Every member with its membership row, then the group's row.
    bool Delete() override;
    // In its task's groups.
    bool IsValid() const override;
    // "Hypothesis": the members.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;

    // The loaded hypotheses of the task that the record's memberships name, in sorted place; memberships of
    // hypotheses that are not loaded are passed over.
    void FillFromMemberships();
    // Adds the member and stores a membership row; false, with the member kept, when the row was not stored.
    bool AddHypothesis(COVHypothesis* pHypothesis);
    // Deletes the hypothesis's membership row and takes it out of the members.
    void RemoveHypothesis(COVHypothesis* pHypothesis);
    // Every membership row of the task goes by one DELETE keyed by the task; the members are forgotten. False
    // when a delete failed.
    bool DeleteResults();

    CDBHypothesisGroup* GetRecord() const;
    COVTaskTop* GetTask() const { return m_pTask; }
    const CSortOVHypothesisOrderArray& GetMembers() const { return m_members; }

private:
    COVTaskTop* m_pTask;
    CSortOVHypothesisOrderArray m_members;
};

// A task's groups: by name without regard to case, then identifier; owns them.
class CSortOVHypothesisGroupNameArray : public CTypedObArray<COVHypothesisGroup, CSortDBWrapNameArray> {
public:
    // DeleteResults of every group in list order; false when one failed.
    bool DeleteResults();
};

// One group per group record of the task, each initialised; false at the first that refuses.
bool LoadHypothesisGroups(COVTaskTop* pTask);
