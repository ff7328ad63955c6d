-- The partial groups of a CF, a KL, an ETree and an MCluster task edited by a script; the test reads back what was
-- stored.
dofile(ov.getScriptFolder() .. "procedure_tasks_helper.lua")
local settings = ov.tasks.settings

-- The members alike: each makes its groups under its own task key, the KL member of a cedent type it is given.
local members = {
    {procedure = "CF"}, {procedure = "KL", type = {nCedentTypeCode = 10}}, {procedure = "ET"}, {procedure = "MC"},
}
local function new(member, args)
    args["pTask" .. member.procedure] = o[member.procedure]
    for key, value in pairs(member.type or {}) do args[key] = args[key] or value end
    return settings[member.procedure .. "PartialGroupSetting"](args)
end

for _, member in ipairs(members) do
    local p = member.procedure
    local first = new(member, {name = ""})
    show(p .. " new", first, first.Name, first.Note, first.Order, first:getCedentTypeCode(), first:getCedentTypeKey(),
         first["Task" .. p], first["getTask" .. p]().ID)
    local second = new(member, {name = 12, nOrder = 5})
    local third = new(member, {})
    show(p .. " orders", second.Name, second:getOrder(), third.Order)
    third.Name = "Named"
    local viaDescription = third.Description
    third:setDescription("Described")
    third:setNote("late")
    third.Order = 0
    show(p .. " changed", viaDescription, third:getName(), third.Name, third.Note, third:getOrder())
    show(p .. " empty", first["find" .. p .. "AttributeSetting"]{}, first["find" .. p .. "AttributeSetting"]{nID = 1},
         first["get" .. p .. "AttributeSettingCount"](), #first["prepare" .. p .. "AttributeSettingArray"]())
    show(p .. " delete", second:canDel(), second:onDel())
    try(p .. " find no table", first["find" .. p .. "AttributeSetting"], 1)
    try(p .. " deleted", function() return second.Order end)
    try(p .. " no table", settings[p .. "PartialGroupSetting"], "x")
    try(p .. " no task", settings[p .. "PartialGroupSetting"], {["pTask" .. p] = ov.tasks.findTask{name = "Repayment"}})
end

-- KL: a row group or a column group; the column groups count their orders apart from the row groups.
local kl = members[2]
local column = new(kl, {nCedentTypeCode = 11})
show("KL column", column:getCedentTypeKey(), column.Order, column:canDel())
try("KL last column", column.onDel)
try("KL type 9", settings.KLPartialGroupSetting, {pTaskKL = o.KL, nCedentTypeCode = 9})
try("KL no type", settings.KLPartialGroupSetting, {pTaskKL = o.KL})

-- MC: length bounds, not compared with each other.
local mc = new(members[4], {name = "Bounds"})
local lengths = {mc.MinLen, mc:getMaxLen()}
mc:setMinLen(3)
local minThree = {mc:getMinLen(), mc.MaxLen}
mc.MinLen = 9
mc:setMaxLen(2)
show("MC lengths", lengths[1], lengths[2], minThree[1], minThree[2], mc:getMinLen(), mc.MaxLen)

-- Made unsaved, a group is no member of its task's list until it is stored.
ov.mb.setAutoSaveFlag(false)
local unsaved = new(members[1], {name = "Unsaved"})
show("unsaved", unsaved.ID, unsaved.Order)
unsaved:onAdd()
ov.mb.setAutoSaveFlag(true)
ov.mb.reload()
show("reloaded", ov.tasks.findTask{name = "Amounts"})
