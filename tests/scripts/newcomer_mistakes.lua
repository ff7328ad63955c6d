-- The mistakes a newcomer makes, each once, on a small table imported from people.txt of the parameter folder
-- (columns Name, Age and class): each must leave words that name its cause, in its error or in the log just
-- before it. An error closes the metabase: the script opens it again after each.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local files = {pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb", dsnBase = "Mistakes"}

local o = {}
local function open()
    if not ov.mb.isOpen() then ov.mb.open{dataSourceName = "OV Mistakes MB"} end
    o.people = ov.explore.findDataTable{name = "people"}
    o.group = ov.prepro.findAttributeGroup{name = "People"}
end
local function fail(label, f)
    check(label, f)
    open()
end
local function attribute(name, column)
    return ov.prepro.Attribute{name = name, pAttributeGroup = o.group, pDataColumn = o.people:findDataColumn{name = column}}
end

check("missing metabase", ov.mb.open, {dataSourceName = "OV Missing MB"})
check("missing metabase file", ov.mb.open, {dataSourceName = "Driver=SQLite3;Database=" .. folder .. "/missing.mdb"})
check("wrong separator", ov.data.importTXT,
      {pathNameSrc = folder .. "/people.txt", pathNameDest = folder .. "/comma.mdb", cColumnSeparator = ","})
ov.data.importTXT{pathNameSrc = folder .. "/people.txt", pathNameDest = files.pathNameData}
ov.mb.createAndAssociateWithDataMDB(files)
open()
ov.mb.updateMetadata()
o.people = ov.explore.findDataTable{name = "people"}
o.group = ov.prepro.AttributeGroup{name = "People", pParentGroup = ov.prepro.getRootAttributeGroup()}

fail("forgotten init", function() return attribute("Age", "Age").Name end)
fail("key before init", function() o.people:markPrimaryKey{columnName = "ID_OV"} end)
o.people:init()
fail("forgotten markPrimaryKey", function()
    local age = attribute("Age", "Age")
    age:autoCreateIntervalEquifrequency{nCount = 2}
    return age.CategoryCount
end)
o.people:init()
o.people:markPrimaryKey{columnName = "ID_OV"}
fail("wrong column name", function() return attribute("Class", "class").Name end)
fail("misspelt class", function() return ov.prepro.Atribute{name = "x"} end)
o.people:init()
local age = attribute("Age", "Age")
age:autoCreateIntervalEquifrequency{nCount = "two"}
show("text for a number", age.CategoryCount)
local task = ov.tasks.TaskFT{name = "Mistakes", pTaskGroup = ov.tasks.TaskGroup{name = "Tasks"}, pDataTable = o.people}
task.HypothesesCountMax = 10
show("misspelt property", task.HypothesisCountMax)
ov.mb.close()
-- The data source still names the metabase file, which has moved away.
os.rename(files.pathNameMetabase, folder .. "/moved.mdb")
check("moved metabase file", ov.mb.open, {dataSourceName = "OV Mistakes MB"})
