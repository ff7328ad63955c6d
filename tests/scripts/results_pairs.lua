-- The hypotheses of Ra4ze and RI4vi tasks as scripts read them, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT with the tasks "Repayment actions" and "Rules by region" over the loans
-- (tests/script/tasks/OVLuaHypothesisPairsTest.cpp). The tasks run in the pooler; every rule is logged with the
-- category of each of its partial cedents, its eight frequencies and its measures under several source types.
dofile(ov.getScriptFolder() .. "binding_helper.lua")

-- After an error the script opens the metabase again and finds its objects anew.
local o = {}
local function find()
    openTestMetabase()
    o.af = ov.tasks.findTask{name = "Repayment actions"}
    o.df = ov.tasks.findTask{name = "Rules by region"}
    o.action = o.af:prepareHypothesisArray()[1]
    o.rule = o.df:prepareHypothesisArray()[1]
end

ov.tasks.setPoolerShutdownDelay(0)
find()
o.af:runAndWaitForResults{nSleepTime = 10}
o.df:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()
find()

-- The category of the one literal of the partial cedent of the type (and action state), "-" without one.
local function category(h, nType, nState)
    local parts = h:prepareFTPartialCedentArray{nCedentTypeCode = nType, nActionStateCode = nState}
    if #parts == 0 then
        return "-"
    end
    return parts[1]:prepareFTLiteralArray()[1]:prepareCategoryArray()[1].Name
end

-- The four measures under each source type, then the measures without a source type.
local function measures(h, key)
    local values = {}
    for source = 1, 8 do
        for _, method in ipairs{h.getConfidence, h.getDoubleFoundedImplication, h.getFoundedEquivalence,
                                h.getAverageDifference} do
            values[#values + 1] = string.format("%.17g", method(h, {[key] = source}))
        end
    end
    values[#values + 1] = string.format("%.17g", h:getConfidence{})
    values[#values + 1] = string.format("%.17g", h:getConfidence{[key] = true})
    return table.concat(values, " ")
end

local actions = o.af:prepareHypothesisArray()
show("actions", #actions, actions[1])
for _, h in ipairs(actions) do
    show("action", category(h, 4), category(h, 7, 2), category(h, 7, 3), category(h, 3), "|",
         h.FrequencyAStateBefore, h.FrequencyBStateBefore, h.FrequencyCStateBefore, h.FrequencyDStateBefore,
         h.FrequencyAStateAfter, h.FrequencyBStateAfter, h.FrequencyCStateAfter, h.FrequencyDStateAfter, "|",
         measures(h, "nACQuantifierSourceTypeCode"))
end

local rules = o.df:prepareHypothesisArray()
show("rules", #rules, rules[1])
for _, h in ipairs(rules) do
    show("rule", category(h, 4), category(h, 5), category(h, 6), category(h, 2), category(h, 3), "|",
         h.FrequencyA1, h.FrequencyB1, h.FrequencyC1, h.FrequencyD1, h.FrequencyA2, h.FrequencyB2, h.FrequencyC2,
         h.FrequencyD2, "|", measures(h, "nSDQuantifierSourceTypeCode"))
end

-- A partial cedent leads back to its hypothesis as the procedure's class.
show("back", o.action:prepareFTPartialCedentArray{nCedentTypeCode = 3}[1]:getHypothesis(),
     o.rule:prepareFTPartialCedentArray{nCedentTypeCode = 3}[1]:getHypothesis())

check("source 9", o.action.getConfidence, o.action, {nACQuantifierSourceTypeCode = 9})
find()
check("source 0", o.rule.getAverageDifference, o.rule, {nSDQuantifierSourceTypeCode = 0})
find()
check("not a table", o.rule.getFoundedEquivalence, o.rule, 1)
