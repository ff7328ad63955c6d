-- Userdata sharing one wrapper, their collection, and wrappers that lose their objects.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()
local deleted = ov.test.wrapsDeleted()

local a, b = ov.test.thing(1), ov.test.thing(1)
show("shared", ov.test.useCount(a), ov.test.useCount(b), ov.test.liveCount(), rawequal(a, b))
a = nil
collectgarbage()
show("first collected", ov.test.useCount(b), ov.test.liveCount(), ov.test.wrapsDeleted() - deleted)
b = nil
collectgarbage()
show("last collected", ov.test.liveCount(), ov.test.wrapsDeleted() - deleted)

local getName = ov.test.thing(2).getName
collectgarbage()
show("bound method", getName(), ov.test.liveCount())

-- Collecting one userdata twice must neither free the shared wrapper nor leave it reachable.
local c, d = ov.test.thing(3), ov.test.thing(3)
ov.test.forceCollect(c)
ov.test.forceCollect(c)
show("forced", ov.test.useCount(c), ov.test.useCount(d), d.Name)
check("emptied", function() return c.Name end)

local x = ov.test.thing(1)
local r10, r11, r12 = ov.test.result(10), ov.test.result(11), ov.test.result(12)
show("result members", r10.onAdd, r10.onDel, r10.onUpdate, r10.canDel, type(r10.getID))
ov.test.reloadResults()
for i, r in ipairs{r10, r11, r12} do
    check("result " .. i, r.getID)
end
show("after results reload", x.Name, ov.test.liveCount())

ov.test.destroy(x)
check("destroyed", x.getName)

ov.test.close()
check("closed", d.getName)
ov.test.open()
check("reopened", d.getName)
local again = ov.test.thing(3)
show("pushed again", ov.test.useCount(again), ov.test.liveCount(), again.Name)
