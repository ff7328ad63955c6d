-- A metabase made by the script from the loans text of the parameter folder, which then imports the PMML file of
-- the parameter pmml (its key, attributes, categories, the 4ft task "Imported repayment" and the CF task "Imported
-- histograms"), defines the same 4ft task itself as "Scripted repayment", runs both in the pooler and compares the
-- rules they found; it defines the CF task "Imported histograms" itself as well and compares the histograms both
-- find, and runs the ETree task "Imported trees" and the MCluster task "Imported clusters" in the pooler.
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

local imported = ov.tasks.findTask{name = "imported repayment"}
local loans = imported.DataTable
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
for _, name in ipairs{"Amount", "Region", "Paid"} do
    settings.CFAttributeSetting{pCFPartialGroupSetting = group, pAttribute = attribute(name)}
end
settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nCompareTypeCode = 5,
                             nCFQuantifierValueTypeCode = 4, dThresholdValue = 11}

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
rules(clusters)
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
show("trees", trees:getTaskGenerationStatusStr(), #trees:prepareHypothesisArray())
show("clusters", clusters:getTaskGenerationStatusStr(), #clusters:prepareHypothesisArray())
