#include "script/tasks/OVLuaTaskCF.h"

#include "model/tasks/OVTaskCF.h"

COVLuaTaskCF::COVLuaTaskCF(lua_State* L, COVTaskCF* pTask) : COVLuaTask(L, pTask) {}

COVTaskCF* COVLuaTaskCF::GetTaskCF() const {
    return static_cast<COVTaskCF*>(m_pObject);
}
