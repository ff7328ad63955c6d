-- Tasks of the Ra4ze, RI4vi, ETree and MCluster procedures made by scripts, on the metabase whose connection string
-- is in OV_TEST_METABASE_CONNECT with the loans (tests/pooler/LoanTaskStore.h). Phase "define": each class
-- created, its defaults, switches, parameters and codes read, set and read again after a reopen. Phases "run_af",
-- "run_df", "run_et", "run_mc": a task of the procedure made with its settings, run in the pooler, waited for and
-- its results counted after a reload.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
dofile(ov.getScriptFolder() .. "procedure_task_makers.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
local settings = ov.tasks.settings

-- An error closes the metabase: the script opens it again and finds its objects anew.
local o = {}
local function find()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = connect}
    end
    local repayment = ov.tasks.findTask{name = "Repayment"}
    o.group = repayment.TaskGroup
    o.loans = repayment.DataTable
    o.paid = ov.prepro.findAttribute{name = "Paid"}
    o.af = ov.tasks.findTask{name = "Actions"}
    o.df = ov.tasks.findTask{name = "Sets"}
    o.et = ov.tasks.findTask{name = "Trees"}
    o.mc = ov.tasks.findTask{name = "Clusters"}
end
find()

if ov.ScriptParam.phase == "define" then
    for _, class in ipairs{"TaskAF", "TaskDF", "TaskET", "TaskMC"} do
        local new = ov.tasks[class]
        check(class .. " not a table", new, "x")
        find()
        check(class .. " no name", new, {name = "", pTaskGroup = o.group, pDataTable = o.loans})
        find()
        -- Without a group the data table is not looked at.
        check(class .. " no group", new, {name = "T", pTaskGroup = o.loans})
        find()
        check(class .. " no data table", new, {name = "T", pTaskGroup = o.group})
        find()
        local task = new{name = "repayment", pTaskGroup = o.group, pDataTable = o.loans}
        show(class .. " new", task, task:getTaskSubTypeCode(), task.TaskGroup.Name, task.DataTable.ID == o.loans.ID)
        task.Name = "Unique " .. class
    end

    local af = ov.tasks.TaskAF{name = "Actions", pTaskGroup = o.group, pDataTable = o.loans}
    show("af defaults", af:getAFQuantifierSettingCount(), af.StrictActionFlag, af.StrictDisjunctionFlag,
         af:getFTWholeCedentSettingCount(), af.getStrictActionFlag, af.setStrictDisjunctionFlag)
    af.StrictActionFlag = nil
    af.StrictDisjunctionFlag = 0
    show("af set", af.StrictActionFlag, af.StrictDisjunctionFlag)

    local df = ov.tasks.TaskDF{name = "Sets", pTaskGroup = o.group, pDataTable = o.loans}
    show("df defaults", df:getDFQuantifierSettingCount(), df.StrictDisjunctionFlag, df:getMissingsTypeCode(),
         df:getMissingsTypeKey(), df:getMissingsTypeName(), df:getSDConstructionTypeCode(),
         df:getSDConstructionTypeKey(), df:getSDConstructionTypeName())
    df.StrictDisjunctionFlag = false
    df:setMissingsTypeCode(4)
    df:setSDConstructionTypeCode(2)
    show("df set", df.StrictDisjunctionFlag, df:getMissingsTypeKey(), df:getSDConstructionTypeKey())
    check("df construction unknown", df.setSDConstructionTypeCode, df, 4)
    find()
    check("df missings unknown", o.df.setMissingsTypeCode, o.df, 0)
    find()
    show("df unchanged", o.df:getSDConstructionTypeKey(), o.df:getMissingsTypeKey())

    -- The quantifiers of both procedures: listed in order, the first of a type found, several of a type warned of.
    for _, f in ipairs{{label = "AF", name = "Actions"}, {label = "DF", name = "Sets"}} do
        local task, label = ov.tasks.findTask{name = f.name}, f.label
        local class, key = label .. "QuantifierSetting", "n" .. label .. "QuantifierTypeCode"
        local later = settings[class]{["pTask" .. label] = task, [key] = 20, nOrder = 2}
        local earlier = settings[class]{["pTask" .. label] = task, [key] = 20, nOrder = 1}
        local quantifiers = task["prepare" .. class .. "Array"](task)
        local function findOf(args) return task["find" .. class](task, args) end
        show(label .. " quantifiers", task["get" .. class .. "Count"](task), #quantifiers,
             quantifiers[1].ID == earlier.ID, quantifiers[2].ID == later.ID)
        show(label .. " find", findOf{[key] = 20}.ID == earlier.ID, findOf{[key] = 1}, (findOf{}))
        check(label .. " find unknown", task["find" .. class], task, {[key] = 999})
        find()
        task = ov.tasks.findTask{name = f.name}
        check(label .. " find not a table", task["find" .. class], task, 5)
        find()
    end

    local et = ov.tasks.TaskET{name = "Trees", pTaskGroup = o.group, pDataTable = o.loans}
    show("et defaults", et:getETPartialGroupSettingCount(), et:getTestingTypeCode(), et:getTestingTypeKey(),
         et:getTestingTypeName(), et.TreeQualityMinTestFlag, et.TreeQualityMin, et.NodePurityMin,
         et.NodeFrequencyMin, et.TreeDepthMax, et.SplitAttributesMax, et.SplitMaxDecreasePerLevel,
         et.SplitSignificanceChiSqTestFlag, et.SplitSignificanceChiSqAlpha, et.TreeCountMax, et.ETTrunkCountMax,
         et.FullDepthTreesOnlyFlag, et.PrunePermutationFullFlag, et.PruneSameClassLeavesFlag,
         et.StoreDecisionTreesFlag, et.StoreETTrunkFlag, et.TestingFolds, et.TestingDataSplitPercentage)
    et.NodePurityMin = 0.95
    et.TreeDepthMax = 7
    et.NodeFrequencyMin = 0
    et.PruneSameClassLeavesFlag = false
    et.SplitSignificanceChiSqTestFlag = 1
    et.TestingDataSplitPercentage = 80
    et:setTestingTypeCode(2)
    show("et set", et.NodePurityMin, et.TreeDepthMax, et.NodeFrequencyMin, et.PruneSameClassLeavesFlag,
         et.PrunePermutationFullFlag, et.SplitSignificanceChiSqTestFlag, et.TestingDataSplitPercentage,
         et:getTestingTypeKey())
    check("et testing unknown", et.setTestingTypeCode, et, 4)
    find()
    check("et depth not a number", function() o.et.TreeDepthMax = "deep" end)
    find()
    show("et unchanged", o.et:getTestingTypeKey(), o.et.TreeDepthMax)

    local mc = ov.tasks.TaskMC{name = "Clusters", pTaskGroup = o.group, pDataTable = o.loans}
    show("mc defaults", mc:getMCPartialGroupSettingCount(), mc.TargetClassAttributeFlag, mc.TargetClassAttribute,
         mc:getMCAlgorithmTypeCode(), mc:getMCAlgorithmTypeKey(), mc:getMCDistanceTypeCode(),
         mc:getMCDistanceTypeKey(), mc:getMCLinkageTypeCode(), mc:getMCLinkageTypeKey(), mc.TargetClusterMin,
         mc.TargetClusterMax, mc.FrequencyTotalMin, mc.FrequencyClusterMin, mc.IntraExtraDistanceRatioMaxTestFlag,
         mc.IntraExtraDistanceRatioMax, mc.ClassMatchRatioMinTestFlag, mc.ClassMatchRatioMin,
         mc.IterationCountMax, mc.ClusterCountMax, type(mc.RandSeedInit))
    mc.TargetClassAttribute = o.paid
    show("mc class", mc.TargetClassAttributeFlag, mc.TargetClassAttribute.Name)
    mc.TargetClassAttribute = nil
    show("mc no class", mc.TargetClassAttributeFlag, mc.TargetClassAttribute)
    mc.TargetClassAttribute = o.paid
    check("mc class not an attribute", function() mc.TargetClassAttribute = o.paid:prepareCategoryArray()[1] end)
    find()
    o.mc.TargetClusterMin = 5
    o.mc.ClusterCountMax = 3
    o.mc.RandSeedInit = 7
    o.mc.ClassMatchRatioMin = 0.5
    o.mc.IntraExtraDistanceRatioMaxTestFlag = true
    o.mc:setMCDistanceTypeCode(6)
    o.mc:setMCAlgorithmTypeCode(3)
    o.mc:setMCLinkageTypeCode(1)
    show("mc set", o.mc.TargetClassAttribute.Name, o.mc.TargetClusterMin, o.mc.TargetClusterMax,
         o.mc.ClusterCountMax, o.mc.RandSeedInit, o.mc.ClassMatchRatioMin, o.mc.IntraExtraDistanceRatioMaxTestFlag,
         o.mc:getMCDistanceTypeKey(), o.mc:getMCAlgorithmTypeKey(), o.mc:getMCLinkageTypeKey())
    check("mc distance unknown", o.mc.setMCDistanceTypeCode, o.mc, 7)
    find()

    -- The attribute groups of both: listed in order, found by their ID whatever their order.
    for _, p in ipairs{"ET", "MC"} do
        local task, class = o[string.lower(p)], p .. "PartialGroupSetting"
        local first = settings[class]{["pTask" .. p] = task, name = "First"}
        local second = settings[class]{["pTask" .. p] = task, name = "Second"}
        first.Order = 9
        local groups = task["prepare" .. class .. "Array"](task)
        local function findOf(args) return task["find" .. class](task, args) end
        show(p .. " groups", task["get" .. class .. "Count"](task), #groups, groups[1].ID == second.ID, groups[2].Name,
             findOf{nID = first.ID}.ID == first.ID, (findOf{nID = -1}))
        check(p .. " find not a table", task["find" .. class], task, 5)
        find()
    end
    -- The target is the class cedent's setting, which is no attribute group.
    local target = o.et.TargetSetting
    local targetID = target.ID
    show("et target", target, target.Attribute, (o.et:findETPartialGroupSetting{nID = target:getETPartialGroupSetting().ID}))

    -- Reopened, the tasks are built from what was stored and pushed as their procedures' classes.
    ov.mb.close()
    find()
    show("stored af", o.af, o.af.StrictActionFlag, o.af.StrictDisjunctionFlag, o.af:getAFQuantifierSettingCount())
    show("stored df", o.df, o.df.StrictDisjunctionFlag, o.df:getMissingsTypeKey(), o.df:getSDConstructionTypeKey(),
         o.df:getDFQuantifierSettingCount())
    show("stored et", o.et, o.et.NodePurityMin, o.et.TreeDepthMax, o.et.PruneSameClassLeavesFlag,
         o.et.PrunePermutationFullFlag, o.et:getTestingTypeKey(), o.et:getETPartialGroupSettingCount(), o.et.TargetSetting.ID == targetID)
    show("stored mc", o.mc, o.mc.TargetClassAttribute.Name, o.mc.TargetClusterMin, o.mc.ClusterCountMax,
         o.mc.RandSeedInit, o.mc:getMCDistanceTypeKey(), o.mc:getMCLinkageTypeKey(),
         o.mc:getMCPartialGroupSettingCount())
    show("by type", #ov.tasks.prepareTaskArray{nTaskSubTypeCode = 11}, #ov.tasks.prepareTaskArray{nTaskSubTypeCode = 13})
    return
end

-- Phase "ranges": a value outside a setting's range is refused and changes nothing; the edges of the ranges are
-- taken.
if ov.ScriptParam.phase == "ranges" then
    ov.tasks.TaskET{name = "Ranged trees", pTaskGroup = o.group, pDataTable = o.loans}
    ov.tasks.TaskMC{name = "Ranged clusters", pTaskGroup = o.group, pDataTable = o.loans}
    -- Found anew after each error, which closes the metabase.
    local owners = {
        et = function() return ov.tasks.findTask{name = "Ranged trees"} end,
        mc = function() return ov.tasks.findTask{name = "Ranged clusters"} end,
        task = function() return ov.tasks.findTask{name = "Repayment"} end,
        literal = function()
            local antecedent = ov.tasks.findTask{name = "Repayment"}:findFTWholeCedentSetting{nCedentTypeCode = 2}
            return antecedent:prepareFTPartialCedentSettingArray()[1]:prepareFTLiteralSettingArray()[1]
        end,
    }
    local refused = {
        {"et", "TreeDepthMax", -1}, {"et", "TreeDepthMax", 0}, {"et", "NodeFrequencyMin", -5},
        {"et", "TestingDataSplitPercentage", 150}, {"et", "TestingFolds", 1}, {"et", "NodePurityMin", 0 / 0},
        {"mc", "ClusterCountMax", 0}, {"mc", "ClassMatchRatioMin", 1.5}, {"task", "HypothesisCountMax", -1},
        {"literal", "MinLen", -3},
    }
    for _, case in ipairs(refused) do
        local owner, property, value = case[1], case[2], case[3]
        openTestMetabase()
        local before = owners[owner]()[property]
        local text = value ~= value and "nan" or tostring(value)
        check(owner .. " " .. property .. " " .. text, function() owners[owner]()[property] = value end)
        openTestMetabase()
        show(owner .. " " .. property .. " " .. text .. " kept", owners[owner]()[property] == before)
    end
    openTestMetabase()
    local edges = {{"et", "TreeDepthMax", 1}, {"et", "NodeFrequencyMin", 0}, {"task", "HypothesisCountMax", 0},
                   {"et", "TestingDataSplitPercentage", 99}, {"mc", "ClassMatchRatioMin", 1}, {"literal", "MinLen", 1}}
    for _, case in ipairs(edges) do
        owners[case[1]]()[case[2]] = case[3]
    end
    ov.mb.close()
    openTestMetabase()
    local taken = {}
    for _, case in ipairs(edges) do
        taken[#taken + 1] = tostring(owners[case[1]]()[case[2]])
    end
    show("edges taken", table.concat(taken, " "))
    return
end

-- Phase "stale": one object of each class that ov.ScriptParam.classes names (separated by commas), kept across a close
-- of the metabase. Every member the test names (ov.ScriptParam.<class>_methods, _getters and _setters) fails the
-- validity check before it looks at its object; logged are the members that did not, and the classes the script has
-- no object of.
if ov.ScriptParam.phase == "stale" then
    local amount = ov.prepro.findAttribute{name = "Amount"}
    local region = ov.prepro.findAttribute{name = "Region"}
    local tasks = {TaskFT = makeTask["4ft"]("Stale 4ft"), TaskCF = makeTask.CF("Stale histograms"),
                   TaskKL = makeTask.KL("Stale tables"), TaskET = makeTask.ETree("Stale trees"),
                   TaskMC = makeTask.MCluster("Stale clusters"), TaskAF = makeTask.Ra4ze("Stale actions"),
                   TaskDF = makeTask.RI4vi("Stale sets")}
    local partial = settings.FTPartialCedentSetting{pTask = tasks.TaskFT, nCedentTypeCode = 2, name = "Stale"}
    local cfGroup = settings.CFPartialGroupSetting{pTaskCF = tasks.TaskCF, name = "Stale"}
    local klGroup = settings.KLPartialGroupSetting{pTaskKL = tasks.TaskKL, nCedentTypeCode = 10, name = "Stale"}
    local etGroup = tasks.TaskET:prepareETPartialGroupSettingArray()[1]
    local mcGroup = tasks.TaskMC:prepareMCPartialGroupSettingArray()[1]
    local objects = {
        TaskDC = ov.tasks.findTask{name = "Stale SDCF"},
        TaskDK = ov.tasks.findTask{name = "Stale SDKL"},
        FTWholeCedentSetting = tasks.TaskFT:findFTWholeCedentSetting{nCedentTypeCode = 2},
        FTPartialCedentSetting = partial,
        FTLiteralSetting = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = amount},
        FTQuantifierSetting = tasks.TaskFT:prepareFTQuantifierSettingArray()[1],
        CFPartialGroupSetting = cfGroup,
        CFAttributeSetting = settings.CFAttributeSetting{pCFPartialGroupSetting = cfGroup, pAttribute = region},
        CFQuantifierSetting = tasks.TaskCF:prepareCFQuantifierSettingArray()[1],
        KLPartialGroupSetting = klGroup,
        KLAttributeSetting = settings.KLAttributeSetting{pKLPartialGroupSetting = klGroup, pAttribute = region},
        KLQuantifierSetting = tasks.TaskKL:prepareKLQuantifierSettingArray()[1],
        ETPartialGroupSetting = etGroup,
        ETAttributeSetting = settings.ETAttributeSetting{pETPartialGroupSetting = etGroup, pAttribute = region},
        MCPartialGroupSetting = mcGroup,
        MCAttributeSetting = settings.MCAttributeSetting{pMCPartialGroupSetting = mcGroup, pAttribute = region},
        AFQuantifierSetting = tasks.TaskAF:prepareAFQuantifierSettingArray()[1],
        DFQuantifierSetting = tasks.TaskDF:prepareDFQuantifierSettingArray()[1],
    }
    for class, task in pairs(tasks) do
        objects[class] = task
    end
    ov.mb.close()
    local uses = {
        methods = function(object, name) return object[name](object, {nID = 1}) end,
        getters = function(object, name) return object[name] end,
        setters = function(object, name) object[name] = 1 end,
    }
    for class in string.gmatch(ov.ScriptParam.classes, "[^,]+") do
        local object = objects[class]
        if not object then
            ov.log(class .. ": no stale object")
        end
        for _, kind in ipairs{"methods", "getters", "setters"} do
            local tried, passed = 0, {}
            for name in string.gmatch(ov.ScriptParam[class .. "_" .. kind], "[^,]+") do
                -- The error of the check closes the metabase: each member meets an open one.
                openTestMetabase()
                local ok, message = pcall(uses[kind], object, name)
                tried = tried + 1
                if ok or not tostring(message):find("no longer valid", 1, true) then
                    passed[#passed + 1] = name .. " (" .. tostring(message) .. ")"
                end
            end
            ov.log(class .. " stale " .. kind .. ": " .. tried .. " tried; not refused: [" ..
                   table.concat(passed, ", ") .. "]")
        end
    end
    return
end

-- Runs the task in the pooler, waits for it and counts its results after they were reloaded.
local function runAndCount(task)
    ov.tasks.setPoolerShutdownDelay(0)
    show("started", task:runAsync{})
    task:waitForResults{nSleepTime = 10}
    ov.mb.reloadResults()
    show("finished", task:getTaskGenerationStatusStr(), task:getHypothesisCount(), #task:prepareHypothesisArray())
end

-- The procedure and name of each run phase's task.
local runs = {
    run_af = {"Ra4ze", "Run actions"},
    run_df = {"RI4vi", "Run sets"},
    run_et = {"ETree", "Run trees"},
    run_mc = {"MCluster", "Run clusters"},
}
local procedure, name = table.unpack(runs[ov.ScriptParam.phase])
runAndCount(makeTask[procedure](name))
