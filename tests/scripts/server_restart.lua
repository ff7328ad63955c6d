-- Tasks run while the server of the metabase restarts (tests/script/tasks/ServerRestartTest.cpp), on the loans
-- metabase whose connection string is in OV_TEST_METABASE_CONNECT. The parameter "tasks" names the tasks; the first
-- word of a name is the kind of its task (procedure_task_makers.lua). Phase "define": each made. Phase "run": each
-- started, forced, before any wait (a task not started is an error), then each waited for. Phase "rerun": each
-- started again, forced, and waited for, one after another.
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
        makeTask[name:match("^%S+")](name)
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
        if task:runAsync{bForceRunFinished = true} ~= 1 then
            error("Task " .. task.Name .. " was not started")
        end
    end
end
for _, task in ipairs(tasks) do
    if phase == "rerun" then
        task:runAsync{bForceRunFinished = true}
    end
    task:waitForResults{nSleepTime = 100}
end
