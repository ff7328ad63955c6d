-- CF and KL tasks made and switched by scripts, the tasks of the CF, KL, SDCF and SDKL procedures run in the pooler,
-- and hypothesis groups of their results, on the metabase whose connection string is in OV_TEST_METABASE_CONNECT
-- (tests/script/tasks/OVLuaProcedureTasksTest.cpp). Phase "define": TaskCF and TaskKL created, their flags and
-- quantifiers set and read after a reopen. Phase "results": every procedure task run and its results counted, then
-- two hypothesis groups made, filled, read after a reload and one deleted.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
dofile(ov.getScriptFolder() .. "procedure_task_makers.lua")

-- The tasks the script works on, found anew after each error.
local o = {}
local function find()
    openTestMetabase()
    o.cf = ov.tasks.findTask{name = "Amounts"}
    o.kl = ov.tasks.findTask{name = "Amount by paid"}
    o.dc = ov.tasks.findTask{name = "Amount pairs"}
    o.dk = ov.tasks.findTask{name = "Table pairs"}
    o.group = o.cf.TaskGroup
    o.loans = o.cf.DataTable
end
find()

if ov.ScriptParam.phase == "define" then
    show("pushed", o.cf, o.kl, o.dc, o.dk, o.dc:getTaskSubTypeCode(), o.dk:getTaskSubTypeCode())
    for _, class in ipairs{"TaskCF", "TaskKL"} do
        check(class .. " no name", ov.tasks[class], {name = "", pTaskGroup = o.group, pDataTable = o.loans})
        find()
        check(class .. " no group", ov.tasks[class], {name = "T", pDataTable = o.loans})
        find()
        check(class .. " no data table", ov.tasks[class], {name = "T", pTaskGroup = o.group, pDataTable = o.group})
        find()
    end
    check("SD not creatable", ov.tasks.TaskDC, {name = "T", pTaskGroup = o.group, pDataTable = o.loans})
    find()

    -- A task made by a script starts without the model's default settings.
    local cf = ov.tasks.TaskCF{name = "amounts", pTaskGroup = o.group, pDataTable = o.loans}
    show("new CF", cf, cf:getTaskSubTypeCode(), cf:getCFPartialGroupSettingCount(), cf:getCFQuantifierSettingCount(),
         cf:getFTWholeCedentSettingCount(), cf.ExtensionsCheckMinLenFlag, cf.IncludeWorseExtensionConditionFlag)
    local kl = ov.tasks.TaskKL{name = "Tables", pTaskGroup = o.group, pDataTable = o.loans}
    show("new KL", kl, kl:getTaskSubTypeCode(), kl:getKLRowPartialGroupSettingCount(),
         kl:getKLColPartialGroupSettingCount(), kl:getKLQuantifierSettingCount())

    -- The switches: 0 is true.
    cf.ExtensionsCheckMinLenFlag = false
    cf.IncludeWorseExtensionConditionFlag = nil
    show("switched off", cf.ExtensionsCheckMinLenFlag, cf.IncludeWorseExtensionConditionFlag)
    cf.ExtensionsCheckMinLenFlag = 0
    cf.IncludeSameFreqExtensionLiteralFlag = false
    cf.IncludeSameFreqExtensionCoefficientFlag = true
    kl.IncludeSameFreqExtensionLiteralFlag = 1
    kl.IncludeWorseExtensionConditionFlag = false

    -- Quantifiers found by type: the first in the task's order, with a warning when there are more.
    local first = ov.tasks.settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nOrder = 5}
    local second = ov.tasks.settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nOrder = 2}
    ov.tasks.settings.KLQuantifierSetting{pTaskKL = kl, nKLQuantifierTypeCode = 3}
    show("CF quantifiers", cf:getCFQuantifierSettingCount(), #cf:prepareCFQuantifierSettingArray(),
         cf:prepareCFQuantifierSettingArray()[1].ID == second.ID, cf:findCFQuantifierSetting{nCFQuantifierTypeCode = 4},
         (cf:findCFQuantifierSetting{}))
    show("CF found", cf:findCFQuantifierSetting{nCFQuantifierTypeCode = 3}.ID == second.ID, first.ID ~= second.ID)
    show("KL quantifiers", kl:getKLQuantifierSettingCount(),
         kl:findKLQuantifierSetting{nKLQuantifierTypeCode = 3}:getKLQuantifierTypeCode(),
         kl:prepareKLQuantifierSettingArray()[1]:getTaskKL().ID == kl.ID, (kl:findKLQuantifierSetting{}))
    check("CF unknown", cf.findCFQuantifierSetting, cf, {nCFQuantifierTypeCode = 99})
    find()
    check("KL not a table", o.kl.findKLQuantifierSetting, o.kl, 3)
    find()

    -- Reopened, the model is built from what was stored.
    ov.mb.close()
    find()
    cf = ov.tasks.findTask{name = "amounts (01)"}
    kl = ov.tasks.findTask{name = "Tables"}
    show("stored", cf, cf.ExtensionsCheckMinLenFlag, cf.IncludeWorseExtensionConditionFlag,
         cf.IncludeSameFreqExtensionLiteralFlag, cf.IncludeSameFreqExtensionCoefficientFlag,
         kl.IncludeSameFreqExtensionLiteralFlag, kl.IncludeWorseExtensionConditionFlag, cf:getCFQuantifierSettingCount(),
         kl:getKLQuantifierSettingCount())

    -- Stored later by onAdd, a task keeps the model's defaults.
    ov.mb.setAutoSaveFlag(false)
    local kept = ov.tasks.TaskKL{name = "Kept", pTaskGroup = o.group, pDataTable = o.loans}
    kept:onAdd()
    ov.mb.setAutoSaveFlag(true)
    show("kept", kept:getKLRowPartialGroupSettingCount(), kept:getKLColPartialGroupSettingCount(),
         kept:getKLQuantifierSettingCount() > 0)
    return
end

-- Phase "results". A CF and a KL task made by the script as the stored ones are: the loans of no region or of one
-- region, the histogram of Amount or its table against Paid, a cell of at least 4 loans.
o.scf = makeTask.CF("Scripted histograms")
o.skl = makeTask.KL("Scripted tables")
local cols = o.skl:prepareKLColPartialGroupSettingArray()[1]
show("scripted groups", o.scf:getCFPartialGroupSettingCount(), o.scf:prepareCFPartialGroupSettingArray()[1].Name,
     o.scf:findCFPartialGroupSetting{nID = o.scf:prepareCFPartialGroupSettingArray()[1].ID}.Name,
     o.skl:findKLRowPartialGroupSetting{nID = cols.ID}, o.skl:findKLColPartialGroupSetting{nID = cols.ID}.Name,
     o.skl:prepareKLRowPartialGroupSettingArray()[1].Name, #o.skl:prepareKLColPartialGroupSettingArray())

-- Every task in the pooler, then the results counted.
ov.tasks.setPoolerShutdownDelay(0)
local all = {"cf", "kl", "dc", "dk", "scf", "skl"}
for _, name in ipairs(all) do
    show("run " .. name, o[name]:runAsync{})
end
for _, name in ipairs(all) do
    o[name]:waitForResults{nSleepTime = 10}
end
ov.mb.reloadResults()
for _, name in ipairs(all) do
    show("results " .. name, o[name]:getTaskGenerationStatusStr(), o[name]:getHypothesisCount(),
         #o[name]:prepareHypothesisArray())
end

-- Two groups of the CF task's hypotheses.
local groups = ov.tasks.results
local h = o.cf:prepareHypothesisArray()
local id = {h[1].ID, h[2].ID}
local wide = groups.HypothesisGroup{name = "Wide", pTask = o.cf}
local narrow = groups.HypothesisGroup{name = "Narrow", pTask = o.cf}
show("groups", wide, o.cf:getHypothesisGroupCount(), wide:getHypothesisCount(), #wide:prepareHypothesisArray())
show("insert", wide:insertHypothesis{pHypothesis = h[1]}, wide:insertHypothesis{pHypothesis = h[2]},
     narrow:insertHypothesis{pHypothesis = h[2]}, wide:insertHypothesis{pHypothesis = h[1]})
show("members", wide:getHypothesisCount(), narrow:getHypothesisCount(), wide:findHypothesis{nID = id[2]}.ID == id[2],
     wide:findHypothesis{nID = h[3].ID}, (wide:findHypothesis{}), wide:prepareHypothesisArray()[1].ID == id[1])
show("remove absent", narrow:removeHypothesis{pHypothesis = h[3]}, narrow:getHypothesisCount())
show("remove", wide:removeHypothesis{pHypothesis = h[2]}, wide:getHypothesisCount())
check("other task", wide.insertHypothesis, wide, {pHypothesis = o.kl:prepareHypothesisArray()[1]})
find()
wide = o.cf:findHypothesisGroup{name = "wide"}
check("no hypothesis", wide.removeHypothesis, wide, {pHypothesis = o.cf})
find()
check("no name", groups.HypothesisGroup, {name = "", pTask = o.cf})
find()
check("no task", groups.HypothesisGroup, {name = "G", pTask = o.group})
find()

-- Read again from the metabase after a reload of the results.
local before = o.cf:findHypothesisGroup{name = "Wide"}
ov.mb.reloadResults()
check("after reload", function() return before:getHypothesisCount() end)
find()
local list = o.cf:prepareHypothesisGroupArray()
wide = o.cf:findHypothesisGroup{name = "WIDE"}
narrow = o.cf:findHypothesisGroup{nID = list[1].ID}
show("reloaded", o.cf:getHypothesisGroupCount(), list[1].Name, list[2].Name, wide:getHypothesisCount(),
     wide:prepareHypothesisArray()[1].ID == id[1], narrow.Name, narrow:prepareHypothesisArray()[1].ID == id[2],
     o.cf:findHypothesisGroup{name = "none"}, o.kl:getHypothesisGroupCount())
narrow:onDel()
show("deleted", o.cf:getHypothesisGroupCount())
ov.mb.reloadResults()
show("deleted reloaded", o.cf:getHypothesisGroupCount(), o.cf:prepareHypothesisGroupArray()[1].Name,
     o.cf:findHypothesisGroup{name = "Wide"}:getHypothesisCount())
