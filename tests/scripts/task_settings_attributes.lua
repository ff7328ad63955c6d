-- The attribute settings of the partial groups of a CF, a KL, an ETree and an MCluster task edited by a script; the
-- test reads back what was stored.
dofile(ov.getScriptFolder() .. "procedure_tasks_helper.lua")
local settings = ov.tasks.settings

-- Region is nominal: an MCluster centre on it is its most frequent category.
o.region:setDataCharacterTypeCode(2)

-- Two groups each, so that one may go; the KL groups are row groups.
local groups = {}
for _, p in ipairs{"CF", "KL", "ET", "MC"} do
    local class = settings[p .. "PartialGroupSetting"]
    groups[p] = {}
    for i = 1, 2 do
        groups[p][i] = class{["pTask" .. p] = o[p], nCedentTypeCode = 10, name = p .. i}
    end
end

for _, p in ipairs{"CF", "KL", "ET", "MC"} do
    local group, class = groups[p][1], settings[p .. "AttributeSetting"]
    local key = "p" .. p .. "PartialGroupSetting"
    local function new(attribute, order)
        return class{[key] = group, pAttribute = attribute, nOrder = order}
    end
    local a = new(o.amount)
    local b = new(o.region, 7)
    local c = new(o.amount)
    local d = new(o.paid, 7)
    show(p .. " new", a, a.Attribute.Name, a[p .. "PartialGroupSetting"].Name, a["get" .. p .. "PartialGroupSetting"]().ID,
         a.Note, a.Order, b:getOrder(), c.Order, d.Order)
    local listed = {}
    for i, setting in ipairs(group["prepare" .. p .. "AttributeSettingArray"]()) do listed[i] = setting.ID end
    local find = group["find" .. p .. "AttributeSetting"]
    show(p .. " listed", group["get" .. p .. "AttributeSettingCount"](), table.concat(listed, " "),
         find{nID = c.ID}.ID, find{nID = -1, pAttribute = o.amount}.ID, find{pAttribute = o.paid}.ID,
         find{nID = -1}, find{})
    -- Moved behind the second setting on Amount, the first is found no longer by the attribute.
    a.Order = 9
    a:setNote("moved")
    show(p .. " moved", find{pAttribute = o.amount}.ID, a:getOrder(), a:getNote(), find{nID = a.ID}.ID)
    c:setAttribute(o.region)
    show(p .. " attributes", c:getAttribute().Name, d.Attribute.Name, find{pAttribute = o.amount}.ID)
    show(p .. " delete", b:canDel(), b:onDel())
    -- Deleting a group deletes its settings.
    local doomed = class{[key] = groups[p][2], pAttribute = o.paid}
    show(p .. " group delete", doomed.ID, groups[p][2]:getID(), groups[p][2]:onDel())
end

-- ETree: how the attribute is binarised is given to the constructor alone.
local et = groups.ET[1]
settings.ETAttributeSetting{pETPartialGroupSetting = et, pAttribute = o.paid, nAttributeBinarizeTypeCode = 2}

-- MCluster: the centre by the attribute's data character, the fraction flag and the weight.
local mc = groups.MC[1]
local nominal = settings.MCAttributeSetting{pMCPartialGroupSetting = mc, pAttribute = o.region}
local other = settings.MCAttributeSetting{pMCPartialGroupSetting = mc, pAttribute = o.amount}
show("MC centres", nominal:getMCCenterTypeKey(), other:getMCCenterTypeKey(), other:getMCCenterTypeName(),
     other:getMCCenterTypeCode(), other.CategoryFractionFlag, other.Weight)
other.Weight = 1.0000001
local tolerant = other.Weight
other.Weight = 1.5
local changed = other.Weight
nominal.Weight = -2
other:setCategoryFractionFlag(0)
local zero = other:isCategoryFractionFlag()
nominal.CategoryFractionFlag = false
other:setMCCenterTypeCode(2)
show("MC changed", tolerant, changed, nominal.Weight, zero, nominal.CategoryFractionFlag, other:getMCCenterTypeKey())

-- Made unsaved, a setting is no member of its group until it is stored.
ov.mb.setAutoSaveFlag(false)
local unsaved = settings.CFAttributeSetting{pCFPartialGroupSetting = groups.CF[1], pAttribute = o.paid}
local before = groups.CF[1]:getCFAttributeSettingCount()
unsaved:onAdd()
show("unsaved", before, groups.CF[1]:getCFAttributeSettingCount())

-- The refusals, each on objects of its own that are never stored, since an error closes the metabase.
for _, p in ipairs{"CF", "KL", "ET", "MC"} do
    local class, key = settings[p .. "AttributeSetting"], "p" .. p .. "PartialGroupSetting"
    local function group()
        return settings[p .. "PartialGroupSetting"]{["pTask" .. p] = o[p], nCedentTypeCode = 10}
    end
    local function setting()
        return class{[key] = group(), pAttribute = o.amount}
    end
    try(p .. " wrong attribute", function() setting():setAttribute(group()) end)
    try(p .. " number attribute", function() setting():setAttribute(5) end)
    -- A setting needs its attribute, the ETree target as much as any (its task would fail with no class).
    try(p .. " nil attribute", function() setting():setAttribute(nil) end)
    try(p .. " no table", class, 1)
    try(p .. " no group", class, {[key] = o[p], pAttribute = o.amount})
    try(p .. " no attribute", function() class{[key] = group(), pAttribute = o.region:getDataTable()} end)
end
try("ET binarize 4", function()
    settings.ETAttributeSetting{pETPartialGroupSetting = settings.ETPartialGroupSetting{pTaskET = o.ET},
                                pAttribute = o.paid, nAttributeBinarizeTypeCode = 4}
end)
try("MC centre 3", function()
    settings.MCAttributeSetting{pMCPartialGroupSetting = settings.MCPartialGroupSetting{pTaskMC = o.MC},
                                pAttribute = o.paid}:setMCCenterTypeCode(3)
end)
try("MC weight text", function()
    settings.MCAttributeSetting{pMCPartialGroupSetting = settings.MCPartialGroupSetting{pTaskMC = o.MC},
                                pAttribute = o.paid}.Weight = "heavy"
end)
ov.mb.setAutoSaveFlag(true)
ov.mb.reload()
show("reloaded", ov.tasks.findTask{name = "Clusters"})
