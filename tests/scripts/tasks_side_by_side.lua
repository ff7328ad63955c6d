-- Tasks of every procedure run in the pooler side by side, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT with the loans and their 4ft task "Repayment" (tests/script/tasks/TasksSideBySideTest.cpp).
-- The parameter "sets" names sets of tasks, one task of each procedure per set: that of procedure P in set S is
-- named "P S". Phase "define": the sets' tasks made. Phase "alone": each task run and waited for before the next.
-- Phase "together": every task started at the start of the second "at" (seconds since the epoch), before any wait,
-- then all waited for. Both log "hypotheses <task>: <count> | <hypotheses, sorted>" per task after a reload.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
dofile(ov.getScriptFolder() .. "procedure_task_makers.lua")
local phase = ov.ScriptParam.phase

-- The phase's tasks: those of each procedure for each set in "sets".
local runs = {}
for set in ov.ScriptParam.sets:gmatch("[^,]+") do
    for _, procedure in ipairs{"4ft", "CF", "KL", "ETree", "MCluster", "Ra4ze", "RI4vi"} do
        runs[#runs + 1] = {procedure = procedure, name = procedure .. " " .. set}
    end
end

openTestMetabase()
if phase == "define" then
    for _, run in ipairs(runs) do
        makeTask[run.procedure](run.name)
    end
    return
end

-- A failed wait closes the metabase: it is opened again and the tasks found anew.
local function find()
    openTestMetabase()
    for _, run in ipairs(runs) do
        run.task = ov.tasks.findTask{name = run.name}
    end
end
local function wait(run)
    check("wait " .. run.name, run.task.waitForResults, run.task, {nSleepTime = 10})
    find()
end

find()
ov.tasks.setPoolerShutdownDelay(0)
if phase == "alone" then
    for _, run in ipairs(runs) do
        run.task:runAsync{bForceRunFinished = true}
        wait(run)
    end
else
    local at = tonumber(ov.ScriptParam.at)
    while os.time() < at do
        ov.sleep(2)
    end
    for _, run in ipairs(runs) do
        show("run " .. run.name, run.task:runAsync{bForceRunFinished = true})
    end
    for _, run in ipairs(runs) do
        wait(run)
    end
end

-- What the text of a hypothesis leaves out: the frequencies of the histograms, tables, trees and clusters.
local details = {
    CF = function(h)
        local cells = {}
        for i = 0, h:getHistogramCategoryCount() - 1 do
            cells[#cells + 1] = h:getFrequency{nCategory = i}
        end
        return cells
    end,
    KL = function(h)
        local cells = {}
        for row = 0, h:getRowCount() - 1 do
            for col = 0, h:getColCount() - 1 do
                cells[#cells + 1] = h:getFrequency{nRow = row, nCol = col}
            end
        end
        return cells
    end,
    ETree = function(h)
        return {h.FrequencyTotal, h.FrequencyClass}
    end,
    MCluster = function(h)
        local cells = {h.FrequencyTotal}
        for _, cluster in ipairs(h:prepareMCClusterFinalArray()) do
            cells[#cells + 1] = cluster.Frequency
        end
        return cells
    end,
}

ov.mb.reloadResults()
find()
for _, run in ipairs(runs) do
    local texts = {}
    for _, h in ipairs(run.task:prepareHypothesisArray()) do
        local detail = details[run.procedure]
        texts[#texts + 1] = h.Text .. (detail and " [" .. table.concat(detail(h), " ") .. "]" or "")
    end
    table.sort(texts)
    show("hypotheses " .. run.name, #texts, "|", table.concat(texts, " | "))
end
