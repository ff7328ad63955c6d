-- Argument tables whose reading closes or reloads the metabase (an __index that calls ov.mb.close or
-- ov.mb.reload) handed to methods of real classes, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT with the 4ft task "Repayment" (tests/pooler/LoanTaskStore.h). Each call is made
-- protected and logs "<case> <change>: ok ..." or "<case> <change>: error ..."; the metabase is opened again
-- before each call.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")

local function open()
    if ov.mb.isOpen() then
        ov.mb.close()
    end
    ov.mb.open{dataSourceName = connect}
    local o = {}
    o.task = ov.tasks.findTask{name = "Repayment"}
    o.loans = o.task.DataTable
    o.amount = o.loans:findDataColumn{name = "Amount"}
    local rule = o.task:prepareHypothesisArray()[1]
    o.antecedent = rule and rule:prepareFTPartialCedentArray{nCedentTypeCode = 2}[1]
    return o
end

-- The rules first, so that the look-ups of rules and literals have something to find.
ov.tasks.setPoolerShutdownDelay(0)
open().task:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()

local changes = {
    close = function() ov.mb.close() return 1 end,
    reload = function() ov.mb.reload() return 1 end,
}
local cases = {
    {"findHypothesis", function(o, args) return o.task:findHypothesis(args) end},
    {"findFTLiteral", function(o, args) return o.antecedent:findFTLiteral(args) end},
    {"findDataColumn", function(o, args) return o.loans:findDataColumn(args) end},
    {"prepareHistogramArray", function(o, args) return o.amount:prepareHistogramArray(args) end},
    {"findFTQuantifierSetting", function(o, args) return o.task:findFTQuantifierSetting(args) end},
    {"runAsync", function(o, args) return o.task:runAsync(args) end},
    {"waitForResults", function(o, args) return o.task:waitForResults(args) end},
    {"runAllAsync", function(o, args) return ov.tasks.runAllAsync(args) end},
}
for _, case in ipairs(cases) do
    for _, name in ipairs{"close", "reload"} do
        local o = open()
        check(case[1] .. " " .. name, case[2], o, setmetatable({}, {__index = changes[name]}))
    end
end
show("after", ov.mb.isOpen())
