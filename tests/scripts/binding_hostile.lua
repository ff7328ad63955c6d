-- What the debug library lets a script hand the glue: foreign userdata, objects under another
-- class's metatable, changed upvalues and metatable rows. Each case changes one thing, makes the
-- call protected (logging "<case>: ok ..." or "<case>: error ...") and puts the thing back.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()

local registry = debug.getregistry()
local thing = ov.test.thing(1)
local namespaceObject = select(2, debug.getupvalue(ov.getLogVerbosityLevel, 2))
local classRow = select(2, debug.getupvalue(registry.TestThing.__index, 1))

-- Calls `call` between change() and restore(), raising its error as it was.
local function between(change, restore, call)
    change()
    local results = table.pack(pcall(call))
    restore()
    if not results[1] then
        error(results[2], 0)
    end
    return table.unpack(results, 2, results.n)
end

-- Calls `call` while upvalue n of f holds the value.
local function withUpvalue(f, n, value, call)
    local _, saved = debug.getupvalue(f, n)
    return between(function() debug.setupvalue(f, n, value) end, function() debug.setupvalue(f, n, saved) end, call)
end

-- Calls `call` while the userdata has the metatable.
local function withMetatable(object, metatable, call)
    local saved = debug.getmetatable(object)
    return between(function() debug.setmetatable(object, metatable) end,
                   function() debug.setmetatable(object, saved) end, call)
end

-- Calls `call` while the metatable of TestThing maps the member name to the value.
local function withEntry(name, value, call)
    local saved = registry.TestThing[name]
    return between(function() registry.TestThing[name] = value end,
                   function() registry.TestThing[name] = saved end, call)
end

local file = io.tmpfile()
local verbosity = ov.getLogVerbosityLevel
local bound = thing.getName
local cases = {
    {"collect a file", function() return registry.TestThing.__gc(file) end},
    {"property of a file", function()
        return withMetatable(file, registry.TestThing, function() return file.Name end)
    end},
    {"method of a file", function()
        return withMetatable(file, registry.TestThing, function() return file:getName() end)
    end},
    {"set a property of a file", function()
        return withMetatable(file, registry.TestThing, function() file.Name = "x" end)
    end},
    {"child method of a thing", function()
        return withMetatable(thing, registry.TestChild, function() return thing:childOnly() end)
    end},
    {"namespace as a number", function() return withUpvalue(verbosity, 2, 1, verbosity) end},
    {"namespace as a class", function() return withUpvalue(verbosity, 2, classRow, verbosity) end},
    {"function row huge", function() return withUpvalue(verbosity, 1, 1e300, verbosity) end},
    {"function row fraction", function() return withUpvalue(verbosity, 1, 0.5, verbosity) end},
    {"function row nan", function() return withUpvalue(verbosity, 1, 0 / 0, verbosity) end},
    {"constructor class as a number", function() return withUpvalue(ov.OVWrap, 1, 1, ov.OVWrap) end},
    {"index class as a namespace", function()
        return withUpvalue(registry.TestThing.__index, 1, namespaceObject, function() return thing.Name end)
    end},
    {"bound method on a file", function() return withUpvalue(bound, 2, file, bound) end},
    {"bound method row huge", function() return withUpvalue(bound, 1, 1e300, bound) end},
    {"bound method class as a namespace", function() return withUpvalue(bound, 3, namespaceObject, bound) end},
    {"property row fraction", function() return withEntry("Name", 0.5, function() return thing.Name end) end},
    {"property row nan", function() return withEntry("Name", 0 / 0, function() return thing.Name end) end},
    {"method row huge", function() return withEntry("getName", 1e300, function() return thing:getName() end) end},
}
for _, case in ipairs(cases) do
    check(case[1], case[2])
end
file:close()
show("after", thing.Name, bound(), verbosity())
