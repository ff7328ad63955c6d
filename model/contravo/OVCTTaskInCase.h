#pragma once

// A target of a Contravo case: a task of the metabase whose hypothesis count the evolution aims at, with the
// count (and its weight) that the last evolution reached.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"

class CDBCTTaskInCase;
class COVCTCase;
class COVTask;
class CSortOVCTTaskInCaseArray;

class COVCTTaskInCase : public CDBWrap {
public:
    // The task is the loaded task that wraps the record's, or none.
    COVCTTaskInCase(COVCTCase* pCase, CDBCTTaskInCase* pRecord);
    COVCTTaskInCase(COVCTCase* pCase, CDBCTTaskInCase* pRecord, COVTask* pTask);

    // Still in its case's tasks in case.
    bool IsValid() const override;
    void Attach() override;
    void Detach() override;

    CDBCTTaskInCase* GetRecord() const;
    COVCTCase* GetCase() const { return m_pCase; }
    COVTask* GetTask() const { return m_pTask; }
    // A target of the case with this one's task and aims, nothing reached yet; not stored.
    COVCTTaskInCase* Clone(COVCTCase* pCase, COVTask* pTask) const;

    // One target per valid target record of the case; false at the first that refuses.
    static bool LoadAllOfCase(COVCTCase* pCase);
    // Each target of the list to nothing reached (count and weight -1), each stored.
    static void ResetResults(const CSortOVCTTaskInCaseArray& targets);

private:
    COVCTCase* m_pCase;
    COVTask* m_pTask;
};

// By identifier; owns its targets.
class CSortOVCTTaskInCaseArray : public CTypedObArray<COVCTTaskInCase, CSortDBWrapArray> {};
