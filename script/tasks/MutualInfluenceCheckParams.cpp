/*
 * Derives the parameters of the mutual influence check from the task's subtype and, for a 4ft
 * task, its quantifiers.
 */
#include "script/tasks/MutualInfluenceCheckParams.h"

#include "model/tasks/OVTaskFT.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/tasks/DBTask.h"
#include "script/tasks/OVLuaTaskFT.h"

SMutualInfluenceCheckParams MakeMutualInfluenceCheckParams(const COVTask* pTask) {
    const CDBTaskSubType* pType = pTask ? pTask->GetRecord()->m_pTaskSubType : nullptr;
    const auto* pTaskFT = dynamic_cast<const COVTaskFT*>(pTask);
    // A null task, a missing subtype or another task class stops the chain before the quantifiers
    // are read.
    const bool bAllImplicational = pType && pType->GetID() == COVLuaTaskFT::kTaskSubTypeCode && pTaskFT &&
                                   pTaskFT->GetQuantifiers().AreAllImplicational();
    SMutualInfluenceCheckParams params;
    params.SetMode(0, bAllImplicational ? 1 : 0);
    return params;
}
