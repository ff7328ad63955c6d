-- Tasks over columns of one table, on the metabase whose connection string is in OV_TEST_METABASE_CONNECT, its
-- analysed data holding the table of the parameter table keyed by ID, with the columns of the parameter columns
-- ("D,T,Z") and the integer column Paid. Each column gets an attribute with a category per value, a CF task of its
-- histogram and a 4ft task from its categories to Paid; both run in the pooler. Logged: "categories: <column>
-- <name>..." in the attribute's order, "histogram: <column> <frequency>..." in that order, and "rule: <column>
-- <category> <paid> <a> <b> <c> <d>".
dofile(ov.getScriptFolder() .. "binding_helper.lua")
openTestMetabase()
ov.mb.updateMetadata()
local dataTable = ov.explore.findDataTable{name = ov.ScriptParam.table}
dataTable:init()
dataTable:markPrimaryKey{columnName = "ID"}
local group = ov.prepro.getRootAttributeGroup()
local settings = ov.tasks.settings
local taskGroup = ov.tasks.TaskGroup{name = "Dates"}

local function enumeration(column)
    local attribute = ov.prepro.Attribute{name = column, pAttributeGroup = group,
                                          pDataColumn = dataTable:findDataColumn{name = column}}
    attribute:autoCreateEnumeration{}
    return attribute
end

local paid = enumeration("Paid")
ov.tasks.setPoolerShutdownDelay(0)
for column in string.gmatch(ov.ScriptParam.columns, "[^,]+") do
    local attribute = enumeration(column)
    local names = {}
    for _, category in ipairs(attribute:prepareCategoryArray()) do
        names[#names + 1] = category.Name
    end
    show("categories", column, table.concat(names, " "))

    local cf = ov.tasks.TaskCF{name = "Histogram " .. column, pTaskGroup = taskGroup, pDataTable = dataTable}
    local attributes = settings.CFPartialGroupSetting{pTaskCF = cf, name = column}
    settings.CFAttributeSetting{pCFPartialGroupSetting = attributes, pAttribute = attribute}
    settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nCompareTypeCode = 5,
                                 nCFQuantifierValueTypeCode = 4, dThresholdValue = 1}

    local ft = ov.tasks.TaskFT{name = "Rules " .. column, pTaskGroup = taskGroup, pDataTable = dataTable}
    settings.FTQuantifierSetting{pTaskFT = ft, nFTQuantifierTypeCode = 18, dThresholdValue = 1}
    for _, cedent in ipairs{{2, attribute}, {3, paid}} do
        local partial = settings.FTPartialCedentSetting{pTask = ft, nCedentTypeCode = cedent[1], name = "P"}
        local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = cedent[2]}
        literal:setFTCoefficientTypeCode(1)
        literal.MinLen, literal.MaxLen = 1, 1
        ft:findFTWholeCedentSetting{nCedentTypeCode = cedent[1]}.MaxLen = 1
    end

    for _, task in ipairs{cf, ft} do
        task:runAndWaitForResults{nSleepTime = 10}
        show("status", task.Name, task:getTaskGenerationStatusStr())
    end
    ov.mb.reloadResults()
    cf = ov.tasks.findTask{name = "Histogram " .. column}
    ft = ov.tasks.findTask{name = "Rules " .. column}
    for _, h in ipairs(cf:prepareHypothesisArray()) do
        local cells = {}
        for i = 0, h:getHistogramCategoryCount() - 1 do
            cells[#cells + 1] = h:getFrequency{nCategory = i}
        end
        show("histogram", column, table.concat(cells, " "))
    end
    for _, h in ipairs(ft:prepareHypothesisArray()) do
        local categories = {}
        for _, cedent in ipairs{2, 3} do
            local literal = h:prepareFTPartialCedentArray{nCedentTypeCode = cedent}[1]:prepareFTLiteralArray()[1]
            categories[#categories + 1] = literal:prepareCategoryArray()[1].Name
        end
        show("rule", column, categories[1], categories[2], h.FrequencyA, h.FrequencyB, h.FrequencyC, h.FrequencyD)
    end
end
ov.mb.close()
