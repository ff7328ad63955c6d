#include "script/tasks/OVLuaTaskAF.h"

#include "model/tasks/OVTaskAF.h"

COVLuaTaskAF::COVLuaTaskAF(lua_State* L, COVTaskAF* pTask) : COVLuaTask(L, pTask) {}

COVTaskAF* COVLuaTaskAF::GetTaskAF() const {
    return static_cast<COVTaskAF*>(m_pObject);
}
