#include "script/tasks/OVLuaTaskET.h"

#include "model/tasks/OVTaskET.h"

COVLuaTaskET::COVLuaTaskET(lua_State* L, COVTaskET* pTask) : COVLuaTask(L, pTask) {}

COVTaskET* COVLuaTaskET::GetTaskET() const {
    return static_cast<COVTaskET*>(m_pObject);
}
