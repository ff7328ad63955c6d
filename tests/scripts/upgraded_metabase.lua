-- An older metabase opened by a script (its connection string in OV_TEST_METABASE_CONNECT): the open upgrades it
-- to the current schema, and its 4ft task "Repayment" then runs in the pooler and has its rules read.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
local repayment = ov.tasks.findTask{name = "Repayment"}
show("task", repayment, repayment:getFTQuantifierSettingCount())
ov.tasks.setPoolerShutdownDelay(0)
repayment:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()
local hypotheses = repayment:prepareHypothesisArray()
show("state", repayment.TaskGenerationStatus, #hypotheses > 0)
for _, h in ipairs(hypotheses) do
    show("rule", h.FrequencyA + h.FrequencyB + h.FrequencyC + h.FrequencyD, h.Confidence >= 0.7)
end
