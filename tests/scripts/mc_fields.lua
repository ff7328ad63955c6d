-- Multi-value fields as a script unpacks them: baskets.txt of the parameter folder imported with the bought items
-- gathered in the field Items, a new metabase over it, the items unpacked into columns of their own; then the
-- metabase opened again, the table initialised, attributes over two item columns built with their frequencies, and
-- a 4ft task over them run in the pooler.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local source = {pathNameSrc = folder .. "/baskets.txt", pathNameSrcMetadata = folder .. "/baskets.meta"}

local function names(objects)
    local parts = {}
    for i, object in ipairs(objects) do
        parts[i] = object.Name .. "=" .. object:getDataColumnSubTypeCode() .. "/" .. object:getValueSubTypeCode()
    end
    return table.concat(parts, ",")
end

ov.data.importTXT{pathNameSrc = source.pathNameSrc, pathNameDest = folder .. "/data.mdb",
                  pathNameSrcMetadata = source.pathNameSrcMetadata}
ov.mb.createAndAssociateWithDataMDB{pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb",
                                    dsnBase = "Baskets"}
ov.mb.open{dataSourceName = "OV Baskets MB"}
ov.mb.updateMetadata()
local baskets = ov.explore.findDataTable{name = "baskets"}
baskets:init()
baskets:markPrimaryKey{columnName = "id_ov"}
show("unpacked", names(baskets:unpackMultiColumnFields(source)))
ov.mb.close()

ov.mb.open{dataSourceName = "OV Baskets MB"}
baskets = ov.explore.findDataTable{name = "baskets"}
check("init", baskets.init, baskets)
show("initialized", baskets:isInitialized(), baskets:getRecordCount())
local milk = baskets:findDataColumn{name = "Milk"}
local function statistics(label, column)
    show(label, column:isReady(), column:getMin(), column:getMax(), string.format("%.4f", column:getAvg()))
end
statistics("milk", milk)
statistics("bread", baskets:findDataColumn{name = "Bread"})
local attribute = ov.prepro.Attribute{name = "Milk", pAttributeGroup = ov.prepro.getRootAttributeGroup(),
                                      pDataColumn = milk}
check("enumeration", attribute.autoCreateEnumeration, attribute, {})
local frequencies = {}
for i, category in ipairs(attribute:prepareCategoryArray()) do
    frequencies[i] = category.Name .. "=" .. category.Frequency
end
show("frequencies", table.concat(frequencies, ","))

-- Which milk goes with which bread: a 4ft task whose antecedent is a Milk item and succedent a Bread item.
local bread = ov.prepro.Attribute{name = "Bread", pAttributeGroup = ov.prepro.getRootAttributeGroup(),
                                  pDataColumn = baskets:findDataColumn{name = "Bread"}}
bread:autoCreateEnumeration{}
local settings = ov.tasks.settings
local task = ov.tasks.TaskFT{name = "Items", pTaskGroup = ov.tasks.prepareTaskGroupArray()[1], pDataTable = baskets}
local function literalOf(code, item)
    local whole = task:findFTWholeCedentSetting{nCedentTypeCode = code}
    whole.MinLen = 1
    whole.MaxLen = 1
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = code, name = item.Name}
    partial.MinLen = 1
    partial.MaxLen = 1
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = item}
    literal:setFTCoefficientTypeCode(1)
    literal.MinLen = 1
    literal.MaxLen = 1
end
literalOf(2, attribute)
literalOf(3, bread)
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 18, nCompareTypeCode = 5,
                             nFTQuantifierValueTypeCode = 4, dThresholdValue = 1, nOrder = 0}
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 1, nCompareTypeCode = 5,
                             nFTQuantifierValueTypeCode = 4, dThresholdValue = 0.9, nOrder = 1}
ov.tasks.setPoolerShutdownDelay(0)
check("run", task.runAsync, {})
check("wait", task.waitForResults, {nSleepTime = 10})
ov.mb.reloadResults()
task = ov.tasks.findTask{name = "Items"}
local texts = {}
for i, hypothesis in ipairs(task:prepareHypothesisArray()) do
    texts[i] = hypothesis.Text
end
show("rules", task:getTaskGenerationStatusStr(), table.concat(texts, " | "))
ov.mb.close()
