-- 4ft tasks made and switched by scripts, and the rules of one read back, on the metabase whose connection string
-- is in OV_TEST_METABASE_CONNECT with the 4ft task "Repayment" (tests/pooler/LoanTaskStore.h). Phase "define":
-- TaskFT created, its flags and missing-value handling set and read after a reopen. Phase "results": Repayment
-- run in the pooler, its rules read through HypothesisFT, FTPartialCedent and FTLiteral.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")

-- An error closes the metabase: the script opens it again and finds its objects anew.
local o = {}
local function find()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = connect}
    end
    o.repayment = ov.tasks.findTask{name = "Repayment"}
    o.group = o.repayment.TaskGroup
    o.loans = o.repayment.DataTable
    o.task = ov.tasks.findTask{name = "Repayment (01)"}
end
find()

if ov.ScriptParam.phase == "define" then
    show("pushed", o.repayment, o.repayment:getFTQuantifierSettingCount())
    local quantifiers = o.repayment:prepareFTQuantifierSettingArray()
    show("quantifiers", #quantifiers, quantifiers[1]:getFTQuantifierTypeCode(),
         o.repayment:findFTQuantifierSetting{nFTQuantifierTypeCode = 1}.ID == quantifiers[2].ID,
         o.repayment:findFTQuantifierSetting{nFTQuantifierTypeCode = 17}, (o.repayment:findFTQuantifierSetting{}))
    check("quantifier unknown", o.repayment.findFTQuantifierSetting, o.repayment, {nFTQuantifierTypeCode = 13})
    find()
    check("new not a table", ov.tasks.TaskFT, "x")
    find()
    check("new no name", ov.tasks.TaskFT, {name = "", pTaskGroup = o.group, pDataTable = o.loans})
    find()
    check("new no group", ov.tasks.TaskFT, {name = "T", pTaskGroup = o.loans, pDataTable = o.loans})
    find()
    check("new no data table", ov.tasks.TaskFT, {name = "T", pTaskGroup = o.group})
    find()

    local task = ov.tasks.TaskFT{name = "repayment", pTaskGroup = o.group, pDataTable = o.loans}
    show("new", task, task:getTaskSubTypeCode(), task:getFTQuantifierSettingCount(), task.TaskGenerationStatus,
         task.TaskGroup.Name, task.DataTable.ID == o.loans.ID, ov.tasks.findTask{nID = task.ID}.ID == task.ID)

    task:setExtensionsPrimeCheckAllFlag()
    show("all", task.ExtensionsPrimeCheckAllFlag, task.ExtensionsPrimeCheckNoneFlag, task.PrimeCheckFlag,
         task.ExtensionsCheckMinLenFlag, task.Prolong100SFlag, task:isExtensionsPrimeCheckAllFlag())
    task:setExtensionsPrimeCheckNoneFlag()
    show("none", task.ExtensionsPrimeCheckAllFlag, task.ExtensionsPrimeCheckNoneFlag, task.PrimeCheckFlag,
         task.IncludeSameFreqExtensionLiteralFlag, task.IncludeWorseExtensionAntecedentFlag,
         task:isExtensionsPrimeCheckNoneFlag())
    -- The minimal-length switch and the symmetric pairs take no part in the combined flags.
    task.ExtensionsCheckMinLenFlag = false
    task.IncludeSymetricFlag = 1
    show("unaffected", task.ExtensionsPrimeCheckNoneFlag, task.ExtensionsCheckMinLenFlag, task.IncludeSymetricFlag)
    task.IncludeSameFreqExtensionCoefficientFlag = nil
    show("coefficient off", task.ExtensionsPrimeCheckNoneFlag, task.IncludeSameFreqExtensionCoefficientFlag)
    show("missings", task:getMissingsTypeCode(), task:getMissingsTypeKey())
    task:setMissingsTypeCode(2)
    show("missings set", task:getMissingsTypeCode())
    check("missings unknown", task.setMissingsTypeCode, task, 99)
    -- Reopened, the model is built from what was stored.
    find()
    show("stored", o.task:getMissingsTypeCode(), o.task.IncludeSymetricFlag, o.task.ExtensionsCheckMinLenFlag,
         o.task.IncludeSameFreqExtensionCoefficientFlag, o.task.PrimeCheckFlag)
    return
end

-- Phase "results".
ov.tasks.setPoolerShutdownDelay(0)
o.repayment:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()
local hypotheses = o.repayment:prepareHypothesisArray()
show("hypotheses", #hypotheses, hypotheses[1])
for _, h in ipairs(hypotheses) do
    show("values", h.FrequencyA, h.FrequencyB, h.FrequencyC, h.FrequencyD, h.Confidence, h:getConfidence(),
         h.DoubleFoundedImplication, h:getDoubleFoundedImplication(), h.FoundedEquivalence,
         h:getFoundedEquivalence(), h.AverageDifference, h:getAverageDifference())
end

local rule = hypotheses[1]
local antecedent = rule:prepareFTPartialCedentArray{nCedentTypeCode = 2}[1]
show("rule", rule.Text, #rule:prepareFTPartialCedentArray{nCedentTypeCode = 2},
     #rule:prepareFTPartialCedentArray{nCedentTypeCode = 3},
     #rule:prepareFTPartialCedentArray{nCedentTypeCode = 4},
     #rule:prepareFTPartialCedentArray{nCedentTypeCode = 7, nActionStateCode = 3})
show("partial", antecedent, antecedent.Text, antecedent:getTask().Name, antecedent:getHypothesis().ID == rule.ID,
     antecedent:getCedentTypeCode(), antecedent:getCedentTypeName(), antecedent:getActionStateTypeCode(),
     antecedent:getBoolOpTypeCode(), antecedent:getBoolOpTypeName())
show("settings", antecedent:getFTPartialCedentSetting().Name,
     antecedent:prepareFTLiteralArray()[1]:getFTLiteralSetting().Attribute.Name)
local literals = antecedent:prepareFTLiteralArray()
local first = literals[1]
show("literals", #literals == antecedent:getFTLiteralCount(), first.Text, first.Attribute.Name, first.NegationFlag,
     first:getAttribute().ID == first.Attribute.ID, first:getFTPartialCedent().ID == antecedent.ID)
show("find literal", antecedent:findFTLiteral{nID = first.ID}.ID == first.ID,
     antecedent:findFTLiteral{nID = -1, pAttribute = first.Attribute}.ID == first.ID,
     antecedent:findFTLiteral{pAttribute = o.loans}, (antecedent:findFTLiteral{}))
local categories = first:prepareCategoryArray()
show("coefficient", first.CategoryCount, first.CoefficientSize, first:getCategoryCount(), #categories,
     categories[1].Name, categories[1]:getCategorySubTypeKey())
show("find category", first:findCategory{nID = categories[1].ID}.ID == categories[1].ID,
     first:findCategory{name = string.upper(categories[1].Name)}.ID == categories[1].ID, first:findCategory{},
     (first:findCategory{name = "nothing"}))
check("find literal not a table", antecedent.findFTLiteral, antecedent)
find()
hypotheses = o.repayment:prepareHypothesisArray()
check("find category not a table", function() return hypotheses[1]:prepareFTPartialCedentArray{
    nCedentTypeCode = 3}[1]:prepareFTLiteralArray()[1]:findCategory(5) end)
find()
hypotheses = o.repayment:prepareHypothesisArray()
check("cedent type 1", hypotheses[1].prepareFTPartialCedentArray, hypotheses[1], {nCedentTypeCode = 1})
find()
hypotheses = o.repayment:prepareHypothesisArray()
check("cedent type 9", hypotheses[1].prepareFTPartialCedentArray, hypotheses[1], {nCedentTypeCode = 9})
find()
hypotheses = o.repayment:prepareHypothesisArray()
check("action state 4", hypotheses[1].prepareFTPartialCedentArray, hypotheses[1],
      {nCedentTypeCode = 7, nActionStateCode = 4})
find()
local part = o.repayment:prepareHypothesisArray()[1]:prepareFTPartialCedentArray{nCedentTypeCode = 3}[1]
ov.mb.reloadResults()
check("partial after reload", function() return part.Text end)
