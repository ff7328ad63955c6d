/*
 * Wraps an existing SDCF task; converting its pointer to COVTask needs the complete class from the
 * model header.
 */
#include "script/tasks/OVLuaTaskDC.h"

#include "model/tasks/OVTaskCF.h"

COVLuaTaskDC::COVLuaTaskDC(lua_State* L, COVTaskDC* pTask) : COVLuaTask(L, pTask) {}
