-- The task "Repayment" of the loans metabase of OV_TEST_METABASE_CONNECT run forced and waited for. Phase
-- "refused": once the metabase is open, its file OV_TEST_METABASE_FILE is made read-only, so that the pooler
-- cannot store anything. Phase "writable": the file may be written again; the results are read after the run.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
openTestMetabase()
ov.tasks.setPoolerShutdownDelay(0)
if ov.ScriptParam.phase == "refused" then
    assert(os.execute("chmod 444 '" .. os.getenv("OV_TEST_METABASE_FILE") .. "'"))
end
check("run", ov.tasks.findTask{nID = -1, name = "repayment"}.runAndWaitForResults, {bForceRunFinished = true})
openTestMetabase()
ov.mb.reloadResults()
local task = ov.tasks.findTask{nID = -1, name = "repayment"}
show("state", task:getTaskGenerationStatusStr(), #task:prepareHypothesisArray())
