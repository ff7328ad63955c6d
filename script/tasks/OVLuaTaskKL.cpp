#include "script/tasks/OVLuaTaskKL.h"

#include "model/tasks/OVTaskKL.h"

COVLuaTaskKL::COVLuaTaskKL(lua_State* L, COVTaskKL* pTask) : COVLuaTask(L, pTask) {}

COVTaskKL* COVLuaTaskKL::GetTaskKL() const {
    return static_cast<COVTaskKL*>(m_pObject);
}
