-- The metabase of OV_TEST_METABASE_CONNECT, whose 4ft task "Wide" holds many stored rules, opened (which loads
-- them), its results loaded again and the task's rules listed: logs how many it read. An error ends the script.
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
ov.mb.open{dataSourceName = connect}
ov.log("opened: " .. ov.tasks.findTask{name = "Wide"}:getHypothesisCount())
ov.mb.reloadResults()
local rules = ov.tasks.findTask{name = "Wide"}:prepareHypothesisArray()
ov.log("rules read: " .. #rules)
ov.mb.close()
