-- Storing with and without auto-saving, deleting, and the warning about an empty name.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()

local t = ov.test.TestThing{name = "made"}
check("explicit onAdd", t.onAdd)

show("previous", ov.test.setAutoSave(false))
local n = ov.test.TestThing{name = "later", nValue = 1}
n.Value = 2
show("unsaved", ov.test.inserted(n), n.ID, ov.test.updates(n))
n:onAdd()
show("added", ov.test.inserted(n), n.ID, n:getID())
n:onUpdate()
show("updated", ov.test.updates(n))

local locked = ov.test.thing(3)
show("canDel", locked:canDel(), n:canDel())
check("locked", locked.onDel)
local broken = ov.test.thing(4)
check("broken add", broken.onAdd)
check("broken update", broken.onUpdate)
check("broken del", broken.onDel)
n:onDel()
check("deleted", n.getID)

local b = ov.test.thing(2)
b.Name = ""
show("empty name", b.Name)
ov.test.setAutoSave(true)
