#pragma once

#include "binding/OVLuaOVNamespace.h"

// The object behind ov.tasks: analytical tasks and their groups, running them all in the poolers and waiting
// for them, and the program-wide pooler settings.
class COVLuaTasks : public COVLuaOVNamespace {
public:
    static COVLuaTasks& Get();

    // The script functions, in the order of their registration.
    int PrepareTaskArray(lua_State* L);
    int FindTask(lua_State* L);
    int PrepareTaskGroupArray(lua_State* L);
    int FindTaskGroup(lua_State* L);
    int RunAllAndWaitForResults(lua_State* L);
    int RunAllAsync(lua_State* L);
    int QueryTaskGenerationStatusAll(lua_State* L);
    int WaitForResultsAll(lua_State* L);
    int SetPoolerShutdownDelay(lua_State* L);
    int GetPoolerShutdownDelay(lua_State* L);
    int SetPoolerShowProgresFlag(lua_State* L);
    int IsPoolerShowProgressFlag(lua_State* L);
    int ShutdownPoolerOnIdle(lua_State* L);
    int ShutdownRireVizodiOnIdle(lua_State* L);
    int ShutdownSamePoolerOnIdle(lua_State* L);
    int ShutdownDoreVovazuOnIdle(lua_State* L);
    int ShutdownRaveDorivaOnIdle(lua_State* L);

private:
    COVLuaTasks();
};
