-- An object with changes not stored is collected while the script runs: a warning, and the script goes on.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()
ov.test.setAutoSave(false)
local u = ov.test.thing(1)
u.Value = 9
u = nil
collectgarbage()
show("after collection", ov.test.updates(ov.test.thing(1)))
ov.test.setAutoSave(true)
