/*
 * Wraps an existing SDKL task; converting its pointer to COVTask needs the complete class from the
 * model header.
 */
#include "script/tasks/OVLuaTaskDK.h"

#include "model/tasks/OVTaskKL.h"

COVLuaTaskDK::COVLuaTaskDK(lua_State* L, COVTaskDK* pTask) : COVLuaTask(L, pTask) {}
