#include "script/tasks/OVLuaTaskDF.h"

#include "model/tasks/OVTaskDF.h"

COVLuaTaskDF::COVLuaTaskDF(lua_State* L, COVTaskDF* pTask) : COVLuaTask(L, pTask) {}

COVTaskDF* COVLuaTaskDF::GetTaskDF() const {
    return static_cast<COVTaskDF*>(m_pObject);
}
