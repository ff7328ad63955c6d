-- Tasks run by scripts on the metabase whose connection string is in OV_TEST_METABASE_CONNECT. Phase "run":
-- the 4ft task "Repayment" run in the same-machine pooler, its hypotheses read after reloading the results, then
-- a group of it and two clones run together. Phase "launch": the task started while the pooler is missing or
-- ends at once without running it.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")

-- An error closes the metabase: the script opens it again and finds the task anew.
local function openTask()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = connect}
    end
    return ov.tasks.findTask{nID = -1, name = "repayment"}
end

local task = openTask()
ov.tasks.setPoolerShutdownDelay(0)
if ov.ScriptParam.phase == "launch" then
    check("run", task.runAsync, {bForceRunFinished = true})
    task = openTask()
    show("after run", task:getTaskGenerationStatusStr())
    check("wait", task.waitForResults, {nSleepTime = 10})
    task = openTask()
    show("after wait", task:getTaskGenerationStatusStr())
    return
end

show("task", task, task.TaskGenerationStatus, task:getTaskGenerationStatusStr(), task:getTaskSubTypeCode())
show("owners", task.TaskGroup.Name, task:getDataTable().Name)
check("wait not started", task.waitForResults, {})
task = openTask()
check("run no table", task.runAsync)
task = openTask()
check("runAsync", task.runAsync, {})
show("requested", task:getTaskGenerationStatusStr(), task:isTaskGenerationStatusInProcess())
check("runAsync again", task.runAsync, {})
check("wait", task.waitForResults, {nSleepTime = 10})
show("solved", task:getTaskGenerationStatusStr(), task:isTaskGenerationStatusFinished(),
     task:queryTaskGenerationStatus())
show("before reload", task:getHypothesisCount(), #task:prepareHypothesisArray())
ov.mb.reloadResults()
local hypotheses = task:prepareHypothesisArray()
show("hypotheses", task:getHypothesisCount(), #hypotheses)
for _, hypothesis in ipairs(hypotheses) do
    show("text", hypothesis.Text)
end
local first = hypotheses[1]
show("first", first, first.Task.Name, first.TextHTML ~= "", first.Order == first:getOrder(), first:getWeight())
first.Weight = 2.5
show("weight", first.Weight, task:findHypothesis{nID = first.ID}.ID == first.ID, task:findHypothesis{nID = -5})
-- The weight was stored at once: the results loaded again carry it.
local firstID = first.ID
ov.mb.reloadResults()
first = task:findHypothesis{nID = firstID}
show("reloaded", task:getHypothesisCount(), first.Weight)

local group = ov.tasks.TaskGroup{name = "Three"}
task:setTaskGroup(group)
local copies = {task:clone(), task:clone()}
show("clones", copies[1].Name, copies[2].Name, copies[1].TaskGenerationStatus, copies[2].TaskGroup.Name)
check("set group", task.setTaskGroup, first)
task = openTask()
group = ov.tasks.findTaskGroup{name = "three"}
show("group", #group.prepareTaskArray(), group:findTask{name = "REPAYMENT (02)"}.Name, group:findTask{nID = -1},
     #ov.tasks.prepareTaskArray{nTaskSubTypeCode = 1}, #ov.tasks.prepareTaskArray{nTaskSubTypeCode = 6},
     #ov.tasks.prepareTaskGroupArray())
check("runAllAsync", group.runAllAsync, {})
check("waitForResultsAll", group.waitForResultsAll, {nSleepTime = 10})
check("runAllAndWaitForResults", group.runAllAndWaitForResults, {bForceRunFinished = true, nSleepTime = 10})
for _, each in ipairs(group.prepareTaskArray()) do
    show("state", each.Name, each:getTaskGenerationStatusStr())
end
