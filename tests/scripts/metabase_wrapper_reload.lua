-- A wrapper of a metabase object fails after a reload of the metabase, and after its close.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.mb.open{dataSourceName = ov.ScriptParam.connect}
local user = ov.test.firstUser()
show("before", tostring(user))
ov.mb.reloadResults()
show("after results reload", user.ID > 0)
ov.mb.reload()
check("after reload", user.getID)
-- The error closed the metabase.
ov.mb.open{dataSourceName = ov.ScriptParam.connect}
local again = ov.test.firstUser()
show("pushed again", again.ID > 0)
ov.mb.close()
check("after close", again.getID)
