-- Columns made from the hypotheses of an ETree and an MCluster task used in tasks, on the metabase whose
-- connection string is in OV_TEST_METABASE_CONNECT with the tasks "Trees" and "Clusters" over the loans, whose
-- results the test wrote by hand (tests/script/tasks/OVLuaHypothesisTreesClustersTest.cpp). Phase "make": the
-- columns "TreeClass" and "Cluster", an attribute over each with a category per value, a CF task over each and a
-- 4ft task of the one against the other, all run in the pooler and their frequencies logged. Phase "again": the
-- same tasks run once more in the metabase opened anew. Phase "gone": after the test took the tree's hypothesis
-- away, the CF task over the tree's column runs and its message is logged.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local settings = ov.tasks.settings
local phase = ov.ScriptParam.phase

openTestMetabase()
ov.tasks.setPoolerShutdownDelay(0)
local trees = ov.tasks.findTask{name = "Trees"}
local loans = trees.DataTable

local function newTask(class, name)
    return ov.tasks[class]{name = name, pTaskGroup = trees.TaskGroup, pDataTable = loans}
end

-- The histogram of the attribute over every loan: one CF hypothesis.
local function histogramTask(attribute)
    local task = newTask("TaskCF", "Histogram of " .. attribute.Name)
    local partial = settings.CFPartialGroupSetting{pTaskCF = task, name = attribute.Name}
    settings.CFAttributeSetting{pCFPartialGroupSetting = partial, pAttribute = attribute}
    settings.CFQuantifierSetting{pTaskCF = task, nCFQuantifierTypeCode = 1, nCompareTypeCode = 5,
                                 nCFQuantifierValueTypeCode = 4, dThresholdValue = 0}
    return task
end

-- One category of the attribute in the cedent.
local function oneCategory(task, cedentType, attribute)
    local whole = task:findFTWholeCedentSetting{nCedentTypeCode = cedentType}
    whole.MinLen = 1
    whole.MaxLen = 1
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = cedentType, name = attribute.Name}
    partial.MinLen = 1
    partial.MaxLen = 1
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = attribute}
    literal:setFTCoefficientTypeCode(1)
    literal.MinLen = 1
    literal.MaxLen = 1
end

-- Every pair of a class and a cluster: a >= 0.
local function pairTask(class, cluster)
    local task = newTask("TaskFT", "Classes and clusters")
    oneCategory(task, 2, class)
    oneCategory(task, 3, cluster)
    settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 18, nCompareTypeCode = 5,
                                 nFTQuantifierValueTypeCode = 4, dThresholdValue = 0, nOrder = 0}
    return task
end

local names = {"Histogram of TreeClass", "Histogram of Cluster", "Classes and clusters"}

local function runAll()
    for _, name in ipairs(names) do
        ov.tasks.findTask{name = name}:runAndWaitForResults{nSleepTime = 10, bForceRunFinished = true}
    end
    ov.mb.reloadResults()
end

-- "<task>: <status> | <category>=<frequency> ..." for a histogram, "<task>: <status> | <text> a b c d; ..." for
-- the rules.
local function showResults(label)
    for _, name in ipairs(names) do
        local task = ov.tasks.findTask{name = name}
        local cells = {}
        for _, h in ipairs(task:prepareHypothesisArray()) do
            if h.FrequencyA then
                cells[#cells + 1] = h.Text .. " " .. h.FrequencyA .. " " .. h.FrequencyB .. " " .. h.FrequencyC .. " " ..
                                        h.FrequencyD .. ";"
            else
                local categories = h.CFAttributeSetting.Attribute:prepareCategoryArray()
                for i = 0, h:getHistogramCategoryCount() - 1 do
                    cells[#cells + 1] = categories[i + 1].Name .. "=" .. h:getFrequency{nCategory = i}
                end
            end
        end
        show(label .. " " .. name, task:getTaskGenerationStatusStr(), "|", table.concat(cells, " "))
    end
end

if phase == "make" then
    local tree = trees:prepareHypothesisArray()[1]:createDerivedDataColumn{name = "TreeClass"}
    local clustering = ov.tasks.findTask{name = "Clusters"}:prepareHypothesisArray()[1]
    local cluster = clustering:createDerivedDataColumn{name = "Cluster"}
    local root = ov.prepro.getRootAttributeGroup()
    local class = ov.prepro.Attribute{name = "TreeClass", pAttributeGroup = root, pDataColumn = tree}
    class:autoCreateEnumeration{}
    local clusterAttribute = ov.prepro.Attribute{name = "Cluster", pAttributeGroup = root, pDataColumn = cluster}
    clusterAttribute:autoCreateEnumeration{}
    histogramTask(class)
    histogramTask(clusterAttribute)
    pairTask(class, clusterAttribute)
    runAll()
    showResults("made")
elseif phase == "again" then
    runAll()
    showResults("again")
else
    local task = ov.tasks.findTask{name = names[1]}
    task:runAndWaitForResults{nSleepTime = 10, bForceRunFinished = true}
    show("gone", task:getTaskGenerationStatusStr())
end
ov.mb.close()
