-- 4ft tasks run while the server of the metabase restarts (tests/script/tasks/ServerRestartTest.cpp), on the loans
-- metabase whose connection string is in OV_TEST_METABASE_CONNECT. The parameter "tasks" names the tasks. Phase
-- "define": each made as a copy of "Repayment". Phase "run": each started, forced, before any wait, then each waited
-- for. Phase "rerun": each started again, forced, and waited for, one after another.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
dofile(ov.getScriptFolder() .. "procedure_task_makers.lua")
local phase = ov.ScriptParam.phase

openTestMetabase()
local names = {}
for name in ov.ScriptParam.tasks:gmatch("[^,]+") do
    names[#names + 1] = name
end
if phase == "define" then
    for _, name in ipairs(names) do
        makeTask["4ft"](name)
    end
    return
end

ov.tasks.setPoolerShutdownDelay(0)
local tasks = {}
for i, name in ipairs(names) do
    tasks[i] = ov.tasks.findTask{name = name}
end
if phase == "run" then
    for _, task in ipairs(tasks) do
        task:runAsync{bForceRunFinished = true}
    end
end
for _, task in ipairs(tasks) do
    if phase == "rerun" then
        task:runAsync{bForceRunFinished = true}
    end
    task:waitForResults{nSleepTime = 100}
end
