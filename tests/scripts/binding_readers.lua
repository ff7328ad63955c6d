-- Every named-argument reader on one table of cases: ov.test.read(kind, key, optional, parameters, callerReports),
-- in a function whose documentation marks the key optional or obligatory, or does not name it (nil).
dofile(ov.getScriptFolder() .. "binding_helper.lua")
ov.test.open()

local thing, child, result = ov.test.thing(1), ov.test.TestChild{name = "kid"}, ov.test.result(10)
local detached = ov.test.thing(2)
ov.test.destroy(detached)

local cases = {
    {"long 3.9", "Long", "n", false, {n = 3.9}},
    {"long -3.9", "Long", "n", false, {n = -3.9}},
    {"long text", "Long", "n", false, {n = "12"}},
    {"long boolean", "Long", "n", false, {n = true}},
    {"long huge", "Long", "n", false, {n = 1e20}},
    {"long missing optional", "Long", "n", true, {}},
    {"long huge optional", "Long", "n", true, {n = 1e20}},
    {"long no table", "Long", "n", false, 5},
    {"double text", "Double", "d", false, {d = "0.25"}},
    {"double missing", "Double", "d", false, {}},
    {"bool", "Bool", "b", false, {b = true}},
    {"bool number", "Bool", "b", false, {b = 1}},
    {"bool text optional", "Bool", "b", true, {b = "true"}},
    {"string number", "String", "s", false, {s = 12}},
    {"string empty", "String", "s", false, {s = ""}},
    {"string table", "String", "s", false, {s = {}}},
    {"string table optional", "String", "s", true, {s = {}}},
    {"array empty", "Array", "a", false, {a = {}}},
    {"array objects", "Array", "a", false, {a = {thing, child, thing}}},
    {"array number", "Array", "a", false, {a = {thing, 1}}},
    {"array detached", "Array", "a", false, {a = {detached}}},
    {"array missing", "Array", "a", false, {}},
    {"ptr derived", "Ptr", "p", false, {p = child}},
    {"ptr other class", "Ptr", "p", true, {p = result}},
    {"ptr number", "Ptr", "p", false, {p = 1}},
    {"ptr detached", "Ptr", "p", false, {p = detached}},
    {"value integer", "Value:1", "v", false, {v = 7}},
    {"value float", "Value:2", "v", false, {v = 0.5}},
    {"value string", "Value:3", "v", false, {v = "x"}},
    {"value boolean", "Value:4", "v", false, {v = false}},
    {"value empty optional", "Value:3", "v", true, {v = ""}},
    {"value date", "Value:5", "v", false, {v = 1}},
    {"long missing, the caller reports", "Long", "n", false, {}, true},
    {"long text, the caller reports", "Long", "n", false, {n = "five"}, true},
    {"long undocumented", "Long", "n", nil, {n = 3}},
    {"ptr undocumented", "Ptr", "p", nil, {p = child}},
}
for _, case in ipairs(cases) do
    check(case[1], ov.test.read, case[2], case[3], case[4], case[5], case[6])
end
