#include "script/tasks/OVLuaTaskMC.h"

#include "model/tasks/OVTaskMC.h"

COVLuaTaskMC::COVLuaTaskMC(lua_State* L, COVTaskMC* pTask) : COVLuaTask(L, pTask) {}

COVTaskMC* COVLuaTaskMC::GetTaskMC() const {
    return static_cast<COVTaskMC*>(m_pObject);
}
