-- The quantifiers of an RI4vi task ("Sets") and of an Ra4ze task ("Actions") edited by a script, on the metabase
-- whose connection string is in OV_TEST_METABASE_CONNECT. The two classes are alike but for their names and code
-- tables, so one walk serves both; the test reads back what was stored.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
local settings = ov.tasks.settings

local families = {
    {label = "DF", task = "Sets", other = "Actions", source = "SDQuantifierSourceType"},
    {label = "AF", task = "Actions", other = "Sets", source = "ACQuantifierSourceType"},
}

for _, f in ipairs(families) do
    local class = f.label .. "QuantifierSetting"
    local type, value = f.label .. "QuantifierType", f.label .. "QuantifierValueType"
    local taskKey, typeKey = "pTask" .. f.label, "n" .. type .. "Code"
    local sourceKey, valueKey = "n" .. f.source .. "Code", "n" .. value .. "Code"
    local o = {}
    local function find()
        if not ov.mb.isOpen() then ov.mb.open{dataSourceName = connect} end
        o.task = ov.tasks.findTask{name = f.task}
        o.other = ov.tasks.findTask{name = f.other}
    end
    local function try(label, fn, ...)
        check(f.label .. " " .. label, fn, ...)
        if not ov.mb.isOpen() then find() end
    end
    local function new(args)
        args[taskKey] = args[taskKey] or o.task
        return settings[class](args)
    end
    local function call(q, method, ...) return q[method](q, ...) end
    local function codes(q)
        return call(q, "get" .. type .. "Key"), call(q, "get" .. f.source .. "Key"), q:getCompareTypeKey(),
               call(q, "get" .. value .. "Key")
    end
    find()
    show(f.label .. " task", o.task)

    -- Without a source: the a-frequency is taken from the table of absolute differences, which has one.
    local plain = new{[typeKey] = 20}
    show(f.label .. " plain", codes(plain))
    show(f.label .. " plain values", plain.ThresholdValue, plain.Order, plain.Note, call(plain, "getTask" .. f.label),
         plain.GenerationHintFlag, plain.isGenerationHintFlag, plain.getGenerationHintValueMin)
    -- Code 12 has another key in each procedure's table.
    local full = new{[typeKey] = 12, [sourceKey] = 3, nCompareTypeCode = 3, [valueKey] = 2, dThresholdValue = 0.5,
                     nOrder = 4}
    show(f.label .. " full", call(full, "get" .. type .. "Key"), call(full, "get" .. f.source .. "Name"),
         full:getCompareTypeCode(), call(full, "get" .. value .. "Code"), full:getThresholdValue(), full:getOrder())
    -- The constructor's threshold goes through the model's tolerant comparison, the setter's is stored as it comes.
    local tolerant = new{[typeKey] = 1, dThresholdValue = 5 + 1e-12}
    show(f.label .. " tolerant", tolerant.ThresholdValue == 5)
    show(f.label .. " sum source", call(tolerant, "get" .. f.source .. "Key"))
    full:setThresholdValue(0.5 + 1e-12)
    show(f.label .. " exact", full.ThresholdValue == 0.5)

    call(full, "set" .. type .. "Code", 4)
    call(full, "set" .. f.source .. "Code", 8)
    full:setCompareTypeCode(6)
    call(full, "set" .. value .. "Code", 1)
    -- The threshold's setter traces the column's name.
    local verbosity = ov.setLogVerbosityLevel(5)
    full.ThresholdValue = 0.75
    ov.setLogVerbosityLevel(verbosity)
    full:setNote("changed")
    full.Order = 9
    show(f.label .. " changed", codes(full))
    show(f.label .. " changed values", full.ThresholdValue, full:getNote(), full.Order)

    -- Errors: the wrapper names itself behind a refused code; each refused setter gets a quantifier of its own,
    -- and the test reads back that it kept its value.
    local function fresh() return new{[typeKey] = 1} end
    try("type 30", function() call(fresh(), "set" .. type .. "Code", 30) end)
    try("source 0", function() call(fresh(), "set" .. f.source .. "Code", 0) end)
    try("value type 5", function() call(fresh(), "set" .. value .. "Code", 5) end)
    try("compare 7", function() fresh():setCompareTypeCode(7) end)
    try("threshold infinite", function() fresh().ThresholdValue = math.huge end)
    try("no table", settings[class], 4)
    try("no task", new, {[taskKey] = o.other, [typeKey] = 1})
    try("no type", new, {})
    try("type 30 new", new, {[typeKey] = 30})
    try("source 9 new", new, {[typeKey] = 1, [sourceKey] = 9, nCompareTypeCode = 7})
    try("compare 7 new", new, {[typeKey] = 1, nCompareTypeCode = 7})
    try("value type 5 new", new, {[typeKey] = 1, [valueKey] = 5})
    try("infinite new", new, {[typeKey] = 1, dThresholdValue = math.huge})

    local doomed = new{[typeKey] = 1}
    show(f.label .. " delete", doomed.ID, doomed:canDel(), doomed:onDel())
    try("deleted", function() return doomed.Order end)
    ov.mb.reload()
    show(f.label .. " reloaded", ov.tasks.findTask{name = f.task})
end
