-- A metabase made by the script from the loans text of the parameter folder, which imports the PMML file of the
-- parameter pmml (its key, derived columns, attributes, categories, the 4ft task "Imported repayment" and the CF task "Imported
-- histograms"), defines the same 4ft task itself as "Scripted repayment", runs both in the pooler and compares the
-- rules they found; it defines the CF task "Imported histograms" itself as well and compares the histograms both
-- find; it defines the ETree task "Imported trees" and the MCluster task "Imported clusters" itself as well,
-- compares them with the imported ones setting for setting and compares what both find.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local settings = ov.tasks.settings

check("data", ov.data.importTXT, {pathNameSrc = folder .. "/loans.txt", pathNameDest = folder .. "/data.mdb",
                                  tableName = "Loans", bAddIDColumn = false, cColumnSeparator = ";"})
check("create", ov.mb.createAndAssociateWithDataMDB,
      {pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb", dsnBase = "Pmml"})
check("open", ov.mb.open, {dataSourceName = "OV Pmml MB"})
check("metadata", ov.mb.updateMetadata)
check("import", ov.mb.importXML, {pathNameSrc = ov.ScriptParam.pmml, pathNameAlias = folder .. "/alias.txt"})
check("nothing to import", ov.mb.importXML, {pathNameSrc = folder .. "/header.pmml"})
-- The error closed the metabase.
check("reopen", ov.mb.open, {dataSourceName = "OV Pmml MB"})

local imported = ov.tasks.findTask{name = "imported repayment"}
local loans = imported.DataTable
-- The data columns with their identifiers, then the derived ones with their number of distinct values; the
-- geographic column's map file is not there, so it has no values to count.
local columns, derived = {}, {}
for _, column in ipairs(loans:prepareDataColumnArray()) do
    columns[#columns + 1] = column.Name .. ":" .. column.ID
    if column.ID > 4 and column.Name ~= "Spot" then
        derived[#derived + 1] = column.Name .. ":" .. column:getDistinctValueCount()
    end
end
show("columns", table.concat(columns, " "))
show("derived", table.concat(derived, " "))
show("imported", imported.Name, imported.TaskGroup.Name, imported.HypothesisCountMax, imported.Note,
     imported:getFTQuantifierSettingCount(), imported:getFTWholeCedentSettingCount())
local function attribute(name)
    return ov.prepro.findAttribute{name = name}
end
local function categories(name)
    local names = {}
    for _, category in ipairs(attribute(name):prepareCategoryArray()) do
        names[#names + 1] = category.Name
    end
    return table.concat(names, ",")
end
show("attributes", attribute("Amount").ShortName, attribute("Amount").ParentAttributeGroup.Name,
     attribute("Size").ParentAttributeGroup.Name, attribute("Region").ParentAttributeGroup.Name,
     attribute("Paid").ParentAttributeGroup.Name)
show("categories", categories("Amount"), categories("Size"), categories("Region"), categories("Paid"))
for _, code in ipairs{2, 3, 4} do
    local whole = imported:findFTWholeCedentSetting{nCedentTypeCode = code}
    for _, partial in ipairs(whole:prepareFTPartialCedentSettingArray()) do
        local literals = {}
        for _, literal in ipairs(partial:prepareFTLiteralSettingArray()) do
            literals[#literals + 1] = literal.Attribute.Name .. "/" .. literal:getFTCoefficientTypeKey() .. "/" ..
                                          literal.MinLen .. "-" .. literal.MaxLen .. "/" .. literal:getFTGaceTypeKey()
        end
        show("cedent " .. code, whole.MinLen, whole.MaxLen, partial.Name, partial.MinLen, partial.MaxLen,
             partial:getBoolOpTypeKey(), table.concat(literals, ","))
    end
end

-- The same task as the script defines it: a new task comes without partial cedents and quantifiers.
local task = ov.tasks.TaskFT{name = "Scripted repayment", pTaskGroup = imported.TaskGroup, pDataTable = loans}
local function partialOf(code, wholeMin, wholeMax, name, minLen, maxLen)
    local whole = task:findFTWholeCedentSetting{nCedentTypeCode = code}
    whole.MinLen = wholeMin
    whole.MaxLen = wholeMax
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = code, name = name}
    partial.MinLen = minLen
    partial.MaxLen = maxLen
    return partial
end
local function literalOf(partial, name, coefficient, minLen, maxLen)
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = attribute(name)}
    literal:setFTCoefficientTypeCode(coefficient)
    literal.MinLen = minLen
    literal.MaxLen = maxLen
    return literal
end
local function categoryOf(name, categoryName)
    for _, category in ipairs(attribute(name):prepareCategoryArray()) do
        if category.Name == categoryName then return category end
    end
end
literalOf(partialOf(2, 1, 2, "Money", 0, 1), "Amount", 3, 1, 2)
literalOf(partialOf(2, 1, 2, "Place", 0, 1), "Region", 1, 1, 1):setFTGaceTypeCode(3)
literalOf(partialOf(3, 1, 1, "Result", 1, 1), "Paid", 2, 1, 1):setCategory(categoryOf("Paid", "yes"))
local scale = partialOf(4, 0, 1, "Scale", 0, 1)
scale:setBoolOpTypeCode(2)
literalOf(scale, "Size", 2, 1, 1):setCategory(categoryOf("Size", "small"))
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 18, nCompareTypeCode = 5,
                             nFTQuantifierValueTypeCode = 4, dThresholdValue = 4, nOrder = 0}
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 1, nCompareTypeCode = 5,
                             nFTQuantifierValueTypeCode = 4, dThresholdValue = 0.7, nOrder = 1}

-- The CF task as the script defines it: the whole range of each histogram, under no condition.
local cf = ov.tasks.TaskCF{name = "Scripted histograms", pTaskGroup = imported.TaskGroup, pDataTable = loans}
cf:findFTWholeCedentSetting{nCedentTypeCode = 4}.MinLen = 0
local group = settings.CFPartialGroupSetting{pTaskCF = cf, name = "Histograms"}
for _, name in ipairs{"Amount", "Region", "Paid", "Twice", "Following"} do
    settings.CFAttributeSetting{pCFPartialGroupSetting = group, pAttribute = attribute(name)}
end
settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nCompareTypeCode = 5,
                             nCFQuantifierValueTypeCode = 4, dThresholdValue = 11}

-- The ETree and MCluster tasks as the script defines them. A task the script makes comes without attribute groups
-- and with an empty condition, where the imported one keeps the condition's default partial cedent; the file's
-- groups are numbered from 0.
local et = ov.tasks.TaskET{name = "Scripted trees", pTaskGroup = imported.TaskGroup, pDataTable = loans}
et.TreeDepthMax = 2
et.TreeCountMax = 5
settings.FTPartialCedentSetting{pTask = et, nCedentTypeCode = 4, name = "Default Partial Cedent"}
local treeGroup = settings.ETPartialGroupSetting{pTaskET = et, name = "Loan", nOrder = 0}
for _, name in ipairs{"Amount", "Region"} do
    settings.ETAttributeSetting{pETPartialGroupSetting = treeGroup, pAttribute = attribute(name)}
end
et.TargetSetting:setAttribute(attribute("Paid"))

local mc = ov.tasks.TaskMC{name = "Scripted clusters", pTaskGroup = imported.TaskGroup, pDataTable = loans}
mc:setMCAlgorithmTypeCode(1)
mc:setMCDistanceTypeCode(1)
mc.IterationCountMax = 50
mc.RandSeedInit = 7
mc.TargetClusterMin = 2
mc.TargetClusterMax = 2
settings.FTPartialCedentSetting{pTask = mc, nCedentTypeCode = 4, name = "Default Partial Cedent"}
local clusterGroup = settings.MCPartialGroupSetting{pTaskMC = mc, name = "Loan", nOrder = 0}
for centre, name in ipairs{"Amount", "Region"} do
    -- The amounts are centred on their mean (code 1), the regions on their mode (code 2).
    local each = settings.MCAttributeSetting{pMCPartialGroupSetting = clusterGroup, pAttribute = attribute(name)}
    each:setMCCenterTypeCode(centre)
    each.Weight = 1
end

-- A task, group or attribute setting written out as the values of the named properties and getters; objects are
-- written by their names, and the groups with their attribute settings in order.
local function described(object, names)
    local values = {}
    for _, name in ipairs(names) do
        local value = object[name]
        if type(value) == "function" then value = value(object) end
        if type(value) == "userdata" or type(value) == "table" then value = value.Name end
        values[#values + 1] = name .. "=" .. tostring(value)
    end
    return table.concat(values, " ")
end
local base = {"TaskGroup", "DataTable", "HypothesisCountMax", "Note"}
local function condition(task)
    local whole = task:findFTWholeCedentSetting{nCedentTypeCode = 4}
    local found = {"condition=" .. described(whole, {"MinLen", "MaxLen"})}
    for _, partial in ipairs(whole:prepareFTPartialCedentSettingArray()) do
        found[#found + 1] = "[" .. described(partial, {"Name", "MinLen", "MaxLen", "getBoolOpTypeKey"}) .. "]"
    end
    return table.concat(found, " ")
end
local function groups(task, prefix, groupNames, attributeNames)
    local found = {}
    for _, group in ipairs(task["prepare" .. prefix .. "PartialGroupSettingArray"](task)) do
        found[#found + 1] = "[" .. described(group, groupNames)
        for _, each in ipairs(group["prepare" .. prefix .. "AttributeSettingArray"](group)) do
            found[#found + 1] = "(" .. described(each, attributeNames) .. ")"
        end
        found[#found + 1] = "]"
    end
    return table.concat(found, " ")
end
local etNames = {"TreeQualityMinTestFlag", "TreeQualityMin", "NodePurityMin", "NodeFrequencyMin", "TreeDepthMax",
                 "SplitAttributesMax", "SplitMaxDecreasePerLevel", "SplitSignificanceChiSqTestFlag",
                 "SplitSignificanceChiSqAlpha", "TreeCountMax", "ETTrunkCountMax", "FullDepthTreesOnlyFlag",
                 "PrunePermutationFullFlag", "PruneSameClassLeavesFlag", "StoreDecisionTreesFlag", "StoreETTrunkFlag",
                 "TestingFolds", "TestingDataSplitPercentage", "getTestingTypeKey"}
local function etSettings(task)
    return {described(task, base), described(task, etNames), condition(task),
            groups(task, "ET", {"Name", "Order", "getCedentTypeKey"}, {"Attribute", "Order"}),
            "target=" .. described(task.TargetSetting, {"Attribute", "Order"})}
end
local mcNames = {"TargetClassAttributeFlag", "TargetClassAttribute", "getMCAlgorithmTypeKey", "getMCDistanceTypeKey",
                 "getMCLinkageTypeKey", "TargetClusterMin", "TargetClusterMax", "FrequencyTotalMin",
                 "FrequencyClusterMin", "IntraExtraDistanceRatioMaxTestFlag", "IntraExtraDistanceRatioMax",
                 "ClassMatchRatioMinTestFlag", "ClassMatchRatioMin", "IterationCountMax", "ClusterCountMax",
                 "RandSeedInit"}
local function mcSettings(task)
    return {described(task, base), described(task, mcNames), condition(task),
            groups(task, "MC", {"Name", "Order", "MinLen", "MaxLen", "getCedentTypeKey"},
                   {"Attribute", "Order", "Weight", "CategoryFractionFlag", "getMCCenterTypeKey"})}
end
-- Each line of the imported task is shown, so that a value lost by both sides still shows.
local function compare(label, fromFile, fromScript)
    for index, line in ipairs(fromFile) do
        show(label, line == fromScript[index], line)
    end
end
compare("et settings", etSettings(ov.tasks.findTask{name = "Imported trees"}), etSettings(et))
compare("mc settings", mcSettings(ov.tasks.findTask{name = "Imported clusters"}), mcSettings(mc))

ov.tasks.setPoolerShutdownDelay(0)
local function rules(each)
    check("run " .. each.Name, each.runAsync, {})
    check("wait " .. each.Name, each.waitForResults, {nSleepTime = 10})
end
local histograms = ov.tasks.findTask{name = "Imported histograms"}
local trees = ov.tasks.findTask{name = "Imported trees"}
local clusters = ov.tasks.findTask{name = "Imported clusters"}
rules(imported)
rules(task)
rules(histograms)
rules(cf)
rules(trees)
rules(et)
rules(clusters)
rules(mc)
ov.mb.reloadResults()
local function texts(each)
    local found = {}
    for _, hypothesis in ipairs(each:prepareHypothesisArray()) do
        found[#found + 1] = hypothesis.Text
    end
    table.sort(found)
    return found
end
local fromFile, fromScript = texts(imported), texts(task)
show("found", imported:getTaskGenerationStatusStr(), #fromFile, task:getTaskGenerationStatusStr(), #fromScript)
show("same rules", table.concat(fromFile, "\n") == table.concat(fromScript, "\n"))
for _, text in ipairs(fromFile) do
    show("rule", text)
end
local histogramTexts = texts(histograms)
local scriptedTexts = texts(cf)
show("histograms", histograms:getTaskGenerationStatusStr(), #histogramTexts, cf:getTaskGenerationStatusStr(),
     #scriptedTexts)
show("same histograms", table.concat(histogramTexts, "\n") == table.concat(scriptedTexts, "\n"))
for _, text in ipairs(histogramTexts) do
    show("histogram", text)
end
-- What a tree or clustering task found: its state and number of hypotheses, then per hypothesis the frequency at
-- the root of the tree or the numbers of all, final and leaf clusters.
local function outcome(each, ofHypothesis)
    local hypotheses = each:prepareHypothesisArray()
    local found = {each:getTaskGenerationStatusStr(), #hypotheses}
    for _, hypothesis in ipairs(hypotheses) do
        found[#found + 1] = ofHypothesis(hypothesis)
    end
    return table.concat(found, " ")
end
local function root(hypothesis)
    return hypothesis.FrequencyTotal
end
local function clusterCounts(hypothesis)
    return hypothesis:getMCClusterAllCount() .. "/" .. hypothesis:getMCClusterFinalCount() .. "/" ..
               hypothesis:getMCClusterLeafCount()
end
show("trees", outcome(trees, root), outcome(et, root) == outcome(trees, root))
show("clusters", outcome(clusters, clusterCounts), outcome(mc, clusterCounts) == outcome(clusters, clusterCounts))
