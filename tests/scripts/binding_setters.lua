-- The three kinds of setters, the method prologue's trace, the constructor's unique name and an array.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local verbosity = ov.getLogVerbosityLevel()
ov.setLogVerbosityLevel(5)
ov.test.open()
local t, b = ov.test.thing(1), ov.test.thing(2)
t.Value = 7.9
t.Flag = 0
t.Label = 12
t.KindCode = 2
t.Partner = b
show("set", t.Value, t.Flag, t.Label, t.KindCode, t.Partner.Name, ov.test.updates(t))
t.Flag = nil
check("bad code", function() t.KindCode = 9 end)
check("result as thing", function() t.Partner = ov.test.result(10) end)
check("number as thing", function() t.Partner = 5 end)
check("huge value", function() t.Value = 1e300 end)
show("kept", t.KindCode, t.Partner.Name, t.Flag, t.Value)
-- A NUL byte would end a kept text: "dup\0one" and "dup\0two" would pass as two names and be stored as one.
check("nul label", function() t.Label = "a\0b" end)
check("nul name", t.setName, t, "dup\0one")
check("nul new", ov.test.TestThing, {name = "dup\0two"})
show("nul kept", t.Label, t.Name)
t.Partner = ov.test.TestChild{name = "kid"}
show("derived", t.Partner.Name)
t.Partner = nil
show("cleared", t.Partner, ov.test.updates(t))
show("add", t:add(1))
t:onUpdate()
local made = ov.test.TestThing{name = "alpha"}
show("unique", made.Name, ov.test.TestThing{name = "alpha"}.Name)
local list = ov.test.things()
show("array", #list, list[1].Name, list[5].Name, list[#list].Name)
ov.setLogVerbosityLevel(verbosity)
