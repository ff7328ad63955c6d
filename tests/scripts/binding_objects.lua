-- Creating objects, their properties, methods, inheritance and text, and the classes that refuse.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()
show("alias", rawequal(ov.tst.liveCount, ov.test.liveCount), ov.tst.liveCount() == ov.test.liveCount())

local t = ov.test.TestThing{name = "made", nValue = 5}
show("new", t.ID, t.Name, t.Value, t.Twice, t:getValue(), tostring(t), ov.test.inserted(t))
t.Value = 7
show("set", t.Value, ov.test.updates(t))
t.Name = "renamed"
t:setNote("a note")
show("named", t:getName(), t.Note, tostring(t), ov.test.updates(t))

check("read-only", function() t.ID = 3 end)
check("read-only own", function() t.Twice = 3 end)
check("method", function() t.getName = "x" end)
t.unknown = 5
show("unknown", t.unknown, t[1])
show("hidden", t.__gc, t.__index, t.__class, getmetatable(t))

local m1, m2 = t.getValue, t.getValue
show("bound", m1 == m2, m1(), m2(), t:add(3))

local c = ov.test.TestChild{name = "kid", nValue = 2}
show("child", c.Name, c.Value, c:getValue(), c:childOnly(), c.ID, tostring(c))
show("derived", t:isSame{pOther = t}, t:isSame{pOther = c}, c:isSame{pOther = c})
check("not derived", function() return t:isSame{pOther = ov.test.result(10)} end)
check("no table", function() return t:isSame("x") end)

check("no name", ov.test.TestThing, {nValue = 1})
check("not a table", ov.test.TestThing, "x")
show("mistyped", ov.test.TestThing{name = "typo", nValue = "five"}.Value)
check("OVWrap", ov.OVWrap, {})
check("OVWrapName", ov.OVWrapName, {})
check("TestResult", ov.test.TestResult, {})
check("Category", ov.prepro.Category, {})

ov.test.close()
check("closed OVWrapName", ov.OVWrapName, {})
check("closed TestResult", ov.test.TestResult, {})
check("closed TestThing", ov.test.TestThing, {name = "x"})
