-- The 4ft settings of a task edited by a script, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT (the loans and their 4ft task "Repayment", its antecedent "Money" on Amount and Region).
-- Phase "edit": whole cedents, partial cedents, literals and quantifiers made, changed, refused and deleted, then
-- read back after a reload. Phase "results": the same task once it has a hypothesis.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
local settings = ov.tasks.settings

-- The objects the script works on, found again after each error, which closes the metabase.
local o = {}
local function find()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = connect}
    end
    o.task = ov.tasks.findTask{name = "Repayment"}
    o.amount = ov.prepro.findAttribute{name = "Amount"}
    o.region = ov.prepro.findAttribute{name = "Region"}
    o.ante = o.task:findFTWholeCedentSetting{nCedentTypeCode = 2}
    for _, partial in ipairs(o.ante:prepareFTPartialCedentSettingArray()) do
        if partial.Name == "Money" then o.money = partial end
    end
    o.partial = o.ante:findFTPartialCedentSetting{nID = o.partialID or -1}
    o.literal = o.money:prepareFTLiteralSettingArray()[1]
end

-- Runs the call and finds the objects again when it failed.
local function try(label, f, ...)
    check(label, f, ...)
    if not ov.mb.isOpen() then find() end
end

local function names(objects)
    local parts = {}
    for i, object in ipairs(objects) do
        parts[i] = object.Name .. "/" .. object.Order
    end
    return table.concat(parts, ",")
end

find()
if ov.ScriptParam.phase == "results" then
    show("hypotheses", o.task:getHypothesisCount())
    show("can delete", o.ante:canDel(), o.money:canDel(), o.literal:canDel())
    try("delete whole", o.ante.onDel, o.ante)
    try("delete literal", o.literal.onDel, o.literal)
    show("kept", o.task:getFTWholeCedentSettingCount(), o.ante:getFTPartialCedentSettingCount())
    return
end

-- Whole cedents: made by the task when asked for one.
show("whole", o.ante, o.ante.Task.Name, o.ante:getCedentTypeCode(), o.ante:getCedentTypeName(),
     o.ante:getCedentTypeKey(), o.ante.MinLen, o.ante:getMaxLen(), o.task:getFTWholeCedentSettingCount(),
     #o.task:prepareFTWholeCedentSettingArray())
try("whole of type 9", o.task.findFTWholeCedentSetting, {nCedentTypeCode = 9})
try("whole without type", o.task.findFTWholeCedentSetting, {})
try("whole created", settings.FTWholeCedentSetting, {})
try("find partial no table", o.ante.findFTPartialCedentSetting)

-- Partial cedents.
local partial = settings.FTPartialCedentSetting{pTask = o.task, nCedentTypeCode = 2}
o.partialID = partial.ID
show("partial", partial.Name, partial.MinLen, partial.MaxLen, partial:getBoolOpTypeKey(), partial.Note,
     partial.Order, partial.Task.Name, partial:getCedentTypeKey())
local twelve = settings.FTPartialCedentSetting{pTask = o.task, nCedentTypeCode = 2, name = 12, nOrder = 0}
settings.FTPartialCedentSetting{pTask = o.task, nCedentTypeCode = 2, name = ""}
show("partials", o.ante:getFTPartialCedentSettingCount(), names(o.ante:prepareFTPartialCedentSettingArray()))
partial:setOrder(-5)
show("moved", names(o.ante:prepareFTPartialCedentSettingArray()),
     o.ante:findFTPartialCedentSetting{nID = partial.ID}.Order, (o.ante:findFTPartialCedentSetting{nID = -1}))
partial.Description = "Wealth"
partial:setNote("rich")
partial:setBoolOpTypeCode(2)
show("renamed", partial.Name, partial:getDescription(), partial:getNote(), partial:getBoolOpTypeCode(),
     partial:getBoolOpTypeName())
try("bool op 3", partial.setBoolOpTypeCode, 3)
show("bool op kept", o.partial:getBoolOpTypeKey())
try("partial no table", settings.FTPartialCedentSetting, 2)
try("partial no task", settings.FTPartialCedentSetting, {pTask = o.amount, nCedentTypeCode = 2})
try("partial type 9", settings.FTPartialCedentSetting, {pTask = o.task, nCedentTypeCode = 9})
try("partial type 1", settings.FTPartialCedentSetting, {pTask = o.task, nCedentTypeCode = 1})
try("partial no type", settings.FTPartialCedentSetting, {pTask = o.task})

-- Real lengths: the whole cedent's minimum is the sum of its partial cedents' minima, its maximum the sum of
-- their real maxima (Money: 2 literals; the others have none).
o.ante:setMinLen(1)
o.partial.MinLen = 2
show("min real", o.ante:getMinLenReal(), o.money:getMinLenReal(), o.partial:getMinLenReal())
show("max real", o.ante:getMaxLenReal(), o.money:getMaxLenReal(), o.partial:getMaxLenReal())
o.ante.MaxLen = 1
o.ante.MinLen = 7
show("bounded", o.ante:getMaxLenReal(), o.money:getMaxLenReal(), o.ante:getMinLenReal(), o.ante.MaxLen)
local condition = settings.FTPartialCedentSetting{pTask = o.task, nCedentTypeCode = 4}
show("condition", condition:getMaxLenReal(), o.task:getFTWholeCedentSettingCount())

-- Literals.
local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = o.partial, pAttribute = o.amount}
show("literal", literal.Attribute.Name, literal.FTPartialCedentSetting.Name, literal:getFTCoefficientTypeKey(),
     literal.MinLen, literal.MaxLen, literal:getFTGaceTypeKey(), literal:getFTLiteralTypeKey(),
     literal.HideCoefficientFlag, literal.Note, literal:getCategory(), literal:getCategoryVarAfter(), literal.Order)
local first = settings.FTLiteralSetting{pFTPartialCedentSetting = o.partial, pAttribute = o.amount, nOrder = 0}
show("found", o.partial:findFTLiteralSetting{nID = -1, pAttribute = o.amount}.ID == first.ID,
     o.partial:findFTLiteralSetting{nID = literal.ID, pAttribute = o.amount}.ID == literal.ID,
     o.partial:findFTLiteralSetting{}, o.partial:findFTLiteralSetting{pAttribute = o.region},
     o.partial:getFTLiteralSettingCount(), #o.partial:prepareFTLiteralSettingArray())
literal:setFTCoefficientTypeCode(3)
literal:setFTGaceTypeCode(3)
literal:setFTLiteralTypeCode(2)
literal:setCategory(o.region:prepareCategoryArray()[2])
literal.MinLen = 5
literal:setMaxLen(2)
literal:setHideCoefficientFlag(0)
literal.Note = "amount"
show("changed", literal:getFTCoefficientTypeName(), literal:getFTGaceTypeCode(), literal:getFTLiteralTypeKey(),
     literal:getCategory().Name, literal:getMinLen(), literal.MaxLen, literal:isHideCoefficientFlag(),
     literal:getNote())
literal:setAttribute(o.region)
literal:setHideCoefficientFlag(nil)
show("attribute", literal:getAttribute().Name, literal:getCategory().Name, literal.HideCoefficientFlag)
literal:setCategory(nil)
show("cleared", literal.Attribute.Name, literal:getCategory())
try("coefficient 11", o.literal.setFTCoefficientTypeCode, 11)
show("coefficient kept", o.literal:getFTCoefficientTypeKey())
try("category of attribute", o.literal.setCategory, o.amount)
-- A literal needs its attribute; a look-up that found nothing hands the setter no value.
try("nil attribute", o.literal.setAttribute, nil)
try("category not found", function() o.literal:setCategory(o.amount:findCategory{name = "Amount9"}) end)
try("literal no partial", settings.FTLiteralSetting, {pFTPartialCedentSetting = o.task, pAttribute = o.amount})
try("literal no attribute", settings.FTLiteralSetting, {pFTPartialCedentSetting = o.partial})
ov.mb.setAutoSaveFlag(false)
local unsaved = settings.FTLiteralSetting{pFTPartialCedentSetting = o.money, pAttribute = o.amount, nOrder = 3}
local before = o.money:getFTLiteralSettingCount()
unsaved:onAdd()
show("added", before, o.money:getFTLiteralSettingCount())
ov.mb.setAutoSaveFlag(true)

-- Quantifiers.
local base = settings.FTQuantifierSetting{pTaskFT = o.task, nFTQuantifierTypeCode = 18,
                                          nFTQuantifierValueTypeCode = 2, dThresholdValue = 30}
show("base", base:getFTQuantifierTypeKey(), base:getCompareTypeKey(), base:getFTQuantifierValueTypeKey(),
     base.ParamAlpha, base.ParamBASECEILRelativeFlag, base.ThresholdValue, base.Order, base.GenerationHintFlag,
     base:getTaskFT().Name, base.Note)
base:setFTQuantifierTypeCode(19)
base.ParamBeta = 15
base:setParamBASECEILRelativeFlag(true)
show("ceil relative", base:getCompareTypeKey(), base:getFTQuantifierValueTypeCode(), base.ThresholdValue)
base.ThresholdValue = 12
show("ceil absolute", base.ParamAlpha, base:isParamBASECEILRelativeFlag(), base:getFTQuantifierValueTypeKey(),
     base:getThresholdValue())
base.ParamBASECEILAbs = 3
base:setParamBASECEILRel(4.5)
show("base and ceil", base:getParamAlpha(), base.ParamBeta, base:getParamBASECEILAbs(), base.ParamBASECEILRel)
base:setFTQuantifierValueTypeCode(1)
show("value type", base:getFTQuantifierValueTypeName(), base.ParamBASECEILRelativeFlag)
local equivalence = settings.FTQuantifierSetting{pTaskFT = o.task, nFTQuantifierTypeCode = 7,
                                                 nCompareTypeCode = "abc", dThresholdValue = 0.8, nOrder = 0}
equivalence.ParamP = 0.25
equivalence:setParamDelta(-1)
equivalence:setNote("p")
show("equivalence", equivalence.ThresholdValue, equivalence.ParamP, equivalence.ParamDelta,
     equivalence:getCompareTypeCode(), equivalence:getOrder(), equivalence:getNote())
local ceil = settings.FTQuantifierSetting{pTaskFT = o.task, nFTQuantifierTypeCode = 19}
show("ceil", ceil:getCompareTypeKey(), ceil.ThresholdValue)
try("compare 7", ceil.setCompareTypeCode, 7)
try("quantifier type 13", settings.FTQuantifierSetting, {pTaskFT = o.task, nFTQuantifierTypeCode = 13})
try("quantifier compare 7",
    settings.FTQuantifierSetting, {pTaskFT = o.task, nFTQuantifierTypeCode = 1, nCompareTypeCode = 7})
try("quantifier value type 5",
    settings.FTQuantifierSetting, {pTaskFT = o.task, nFTQuantifierTypeCode = 1, nFTQuantifierValueTypeCode = 5})
try("quantifier no task", settings.FTQuantifierSetting, {pTaskFT = o.amount, nFTQuantifierTypeCode = 1})

-- Thresholds and parameters are finite numbers; a NaN given to new counts as no threshold. The first quantifier is
-- found again for each case, since an error reopens the metabase.
local function firstQuantifier() return o.task:prepareFTQuantifierSettingArray()[1] end
for _, case in ipairs{{"ThresholdValue", math.huge}, {"ThresholdValue", 0 / 0}, {"ParamP", -math.huge},
                      {"ParamBASECEILRel", 0 / 0}} do
    try("non-finite " .. case[1], function() firstQuantifier()[case[1]] = case[2] end)
end
try("non-finite setParamAlpha", function() firstQuantifier():setParamAlpha(math.huge) end)
show("finite kept", firstQuantifier().ThresholdValue, firstQuantifier().ParamP, firstQuantifier().ParamAlpha)
try("non-finite new",
    settings.FTQuantifierSetting, {pTaskFT = o.task, nFTQuantifierTypeCode = 1, dThresholdValue = -math.huge})
show("nan as no threshold",
     settings.FTQuantifierSetting{pTaskFT = o.task, nFTQuantifierTypeCode = 1, dThresholdValue = 0 / 0}.ParamP)

-- Deletes: a literal, a partial cedent with its literals, a whole cedent with its partial cedents.
o.literal:onDel()
twelve = o.ante:prepareFTPartialCedentSettingArray()[2]
twelve:onDel()
show("deleted", o.money:getFTLiteralSettingCount(), o.ante:getFTPartialCedentSettingCount())
condition = o.task:findFTWholeCedentSetting{nCedentTypeCode = 4}
show("condition whole", condition:canDel(), condition:getFTPartialCedentSettingCount())
condition:onDel()
show("condition gone", o.task:getFTWholeCedentSettingCount())

-- What was stored comes back with the metabase.
ov.mb.reload()
find()
show("reloaded", o.task:getFTWholeCedentSettingCount(), names(o.ante:prepareFTPartialCedentSettingArray()),
     o.ante.MinLen, o.ante.MaxLen)
show("reloaded partial", o.partial.Name, o.partial.Note, o.partial:getBoolOpTypeKey(), o.partial.MinLen,
     o.partial:getFTLiteralSettingCount())
local stored = o.partial:prepareFTLiteralSettingArray()[2]
show("reloaded literal", stored.Attribute.Name, stored:getFTCoefficientTypeKey(), stored:getFTGaceTypeKey(),
     stored:getFTLiteralTypeKey(), stored:getCategory(), stored.MinLen, stored.MaxLen, stored.HideCoefficientFlag,
     stored.Note, stored.Order)
show("reloaded money", o.money:getFTLiteralSettingCount())
