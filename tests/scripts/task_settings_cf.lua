-- The quantifiers of a CF task edited by a script, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT (the loans, their 4ft task "Repayment" and the CF task "Amounts"). The test reads back
-- what was stored.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
local settings = ov.tasks.settings

local o = {}
local function find()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = connect}
    end
    o.task = ov.tasks.findTask{name = "Amounts"}
    o.ft = ov.tasks.findTask{name = "Repayment"}
end

local function try(label, f, ...)
    check(label, f, ...)
    if not ov.mb.isOpen() then find() end
end

find()
show("task", o.task)

-- Quantifiers.
local plain = settings.CFQuantifierSetting{pTaskCF = o.task, nCFQuantifierTypeCode = 4}
show("plain", plain:getCFQuantifierTypeKey(), plain:getCompareTypeKey(), plain:getCFQuantifierValueTypeKey(),
     plain:getCFQuantifierHistogramValueTypeKey(), plain.FromCol, plain:getToCol(), plain.RangeRelFlag,
     plain.ThresholdValue, plain:isStepsConsecutiveFlag(), plain.StepSize, plain:getCFQuantifierStepCountTypeKey(),
     plain:getCFQuantifierStepSizeTypeKey(), plain.GenerationHintFlag, plain.Order, plain.Note,
     plain:getTaskCF().Name)
local steps = settings.CFQuantifierSetting{pTaskCF = o.task, nCFQuantifierTypeCode = 17, nCompareTypeCode = 3,
                                           nCFQuantifierValueTypeCode = 1, dThresholdValue = 2.5, nOrder = 0}
show("steps", steps:getCFQuantifierTypeName(), steps:getCompareTypeCode(), steps:getCFQuantifierValueTypeCode(),
     steps:getThresholdValue(), steps:getOrder(), plain.Order)

-- Ranges: relative exactly when the right end is negative.
for _, range in ipairs{{-10, 5}, {0, -100}, {2, 4}} do
    plain.FromCol = range[1]
    plain:setToCol(range[2])
    show("range " .. range[1] .. " " .. range[2], plain:getFromCol(), plain.ToCol, plain.RangeRelFlag)
end

steps:setCFQuantifierTypeCode(18)
steps:setCFQuantifierHistogramValueTypeCode(3)
steps:setCompareTypeCode(5)
steps:setCFQuantifierValueTypeCode(2)
steps:setCFQuantifierStepCountTypeCode(2)
steps:setCFQuantifierStepSizeTypeCode(5)
steps.StepsConsecutiveFlag = 0
steps:setStepSize(0.25)
steps.ThresholdValue = 7
steps:setNote("down")
steps.Order = 9
show("changed", steps:getCFQuantifierTypeKey(), steps:getCFQuantifierHistogramValueTypeKey(),
     steps:getCompareTypeKey(), steps:getCFQuantifierValueTypeKey(), steps:getCFQuantifierStepCountTypeKey(),
     steps:getCFQuantifierStepSizeTypeName(), steps.StepsConsecutiveFlag, steps.StepSize, steps.ThresholdValue,
     steps.Note, steps:getNote(), steps.Order)
steps:setThresholdValue(7 + 1e-12)
steps:setStepsConsecutiveFlag(nil)
show("tolerant", steps.ThresholdValue == 7, steps:isStepsConsecutiveFlag())

-- Errors: the wrapper names itself behind a refused code. An error closes the metabase, so each refused setter
-- gets a quantifier of its own; the test reads back that it kept its value.
local function fresh()
    return settings.CFQuantifierSetting{pTaskCF = o.task, nCFQuantifierTypeCode = 4}
end
try("histogram 4", function() fresh():setCFQuantifierHistogramValueTypeCode(4) end)
try("type 24", function() fresh():setCFQuantifierTypeCode(24) end)
try("step size 0", function() fresh():setCFQuantifierStepSizeTypeCode(0) end)
try("threshold infinite", function() fresh().ThresholdValue = math.huge end)
try("range relative", function() fresh().RangeRelFlag = true end)
try("no table", settings.CFQuantifierSetting, 4)
try("no task", settings.CFQuantifierSetting, {pTaskCF = o.ft, nCFQuantifierTypeCode = 4})
try("no type", settings.CFQuantifierSetting, {pTaskCF = o.task})
try("type 24 new", settings.CFQuantifierSetting, {pTaskCF = o.task, nCFQuantifierTypeCode = 24})
try("compare 7 new", settings.CFQuantifierSetting, {pTaskCF = o.task, nCFQuantifierTypeCode = 4,
                                                    nCompareTypeCode = 7})
try("value type 5 new", settings.CFQuantifierSetting, {pTaskCF = o.task, nCFQuantifierTypeCode = 4,
                                                       nCFQuantifierValueTypeCode = 5})
try("infinite new", settings.CFQuantifierSetting, {pTaskCF = o.task, nCFQuantifierTypeCode = 4,
                                                   dThresholdValue = -math.huge})

-- Deleted, and the others read back after a reload through their IDs in the metabase.
local doomed = settings.CFQuantifierSetting{pTaskCF = o.task, nCFQuantifierTypeCode = 1}
show("delete", doomed.ID, doomed:canDel(), doomed:onDel())
try("deleted", function() return doomed.Order end)
ov.mb.reload()
show("reloaded", ov.tasks.findTask{name = "Amounts"})
