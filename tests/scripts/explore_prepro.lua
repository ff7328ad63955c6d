-- A small analysed-data file imported from the text people.txt of the parameter folder, a new metabase over it,
-- its data table and columns explored and attributes with categories built. With the parameter phase=limit the
-- script opens that metabase again after the test program lowered the category limit.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local files = {pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb", dsnBase = "Explore"}

-- The values of an array of n entries as text, nil shown as "nil".
local function list(array, n)
    local parts = {}
    for i = 1, n or #array do
        parts[#parts + 1] = tostring(array[i])
    end
    return table.concat(parts, ",")
end

local function names(objects)
    local parts = {}
    for i, object in ipairs(objects) do
        parts[i] = object.Name
    end
    return table.concat(parts, ",")
end

-- The objects the script works on, found again after each error, which closes the metabase: reopening it
-- builds a new model, whose objects the old script values no longer hold.
local o = {}
local function find()
    o.people = ov.explore.findDataTable{name = "people"}
    if not o.people then return end
    o.age = o.people:findDataColumn{name = "Age"}
    o.income = o.people:findDataColumn{name = "Income"}
    o.name = o.people:findDataColumn{name = "Name_"}
    o.group = ov.prepro.findAttributeGroup{name = "Demo"}
    o.sub = ov.prepro.findAttributeGroup{name = "Age-Groups"}
    o.ageAttribute = ov.prepro.findAttribute{name = "Age"}
    o.incomeAttribute = ov.prepro.findAttribute{name = "Income"}
    o.nameAttribute = ov.prepro.findAttribute{name = "age (01)"}
    o.manual = ov.prepro.findAttribute{name = "Manual"}
    if o.manual then
        o.young = o.manual:findCategory{name = "Young"} or o.manual:getXCategory()
        o.old = o.manual:findCategory{name = "Old"}
        o.span = o.old and o.old:prepareIntervalArray()[1]
    end
end
local function open()
    ov.mb.open{dataSourceName = "OV Explore MB"}
    find()
end

-- check for a call that fails: the metabase is opened again afterwards.
local function fail(label, f, ...)
    check(label, f, ...)
    open()
end

local function categories(attribute)
    return names(attribute:prepareCategoryArray()) .. " X=" .. tostring(attribute:hasXCategory() and attribute:getXCategory().Name)
end

if ov.ScriptParam.phase == "limit" then
    open()
    show("before limit", categories(o.ageAttribute))
    check("enumeration to the limit", o.ageAttribute.autoCreateEnumeration, {})
    show("after limit", categories(o.ageAttribute))
    ov.mb.close()
    return
end

-- Without a metabase the namespaces' lists are empty
show("closed", ov.prepro.getRootAttributeGroup(), #ov.prepro.prepareAttributeGroupArray(),
     #ov.prepro.prepareAttributeArray(), #ov.explore.prepareDataTableArray(), ov.explore.findDataTable{name = "x"})

-- ov.data
check("getDSN closed", ov.data.getDSN)
check("empty", ov.data.createEmptyDataMDB, {pathNameData = folder .. "/empty.mdb"})
check("empty again", ov.data.createEmptyDataMDB, {pathNameData = folder .. "/empty.mdb"})
check("empty overwrite", ov.data.createEmptyDataMDB, {pathNameData = folder .. "/empty.mdb", bOverwrite = true})
check("empty no name", ov.data.createEmptyDataMDB, {pathNameData = ""})
check("empty no table", ov.data.createEmptyDataMDB, "x")
check("import", ov.data.importTXT, {pathNameSrc = folder .. "/people.txt", pathNameDest = files.pathNameData,
                                    pathNameSrcMetadata = folder .. "/people.meta"})
ov.mb.createAndAssociateWithDataMDB(files)
open()
ov.mb.updateMetadata()
find()
show("data dsn", ov.data.getDSN())

-- ov.explore and DataTable
show("tables", names(ov.explore.prepareDataTableArray()), #ov.explore.prepareDataTableInitArray())
show("found", ov.explore.findDataTable{name = "PEOPLE"}.Name,
     ov.explore.findDataTable{nID = 999, name = "people"}.ID == o.people.ID,
     ov.explore.findDataTable{nID = o.people.ID}.Name, ov.explore.findDataTable{})
fail("count before init", function() return o.people.RecordCount end)
fail("rename table", function() o.people.Name = "other" end)
fail("create table", ov.explore.DataTable, {})
show("columns before init", o.people.DataColumnCount, o.people:isPrimaryKeyDefined())
check("init", o.people.init)
check("key by column name", o.people.markPrimaryKey, {columnName = "id_ov"})
show("key", o.people:isPrimaryKeyDefined(), o.people:checkPrimaryKey())
fail("key not found", o.people.markPrimaryKey, {columnName = "nothing"})
fail("key of a table", o.people.markPrimaryKey, {pDataColumn = o.people, columnName = "nothing"})
fail("key no table", o.people.markPrimaryKey, "ID_OV")
show("initialised", o.people:isInitialized(), o.people:isReady(), o.people.RecordCount, o.people:getRowCount(),
     #ov.explore.prepareDataTableInitArray())
show("columns", o.people.DataColumnCount, names(o.people:prepareDataColumnArray()))
show("sub type", o.people:getDataTableSubTypeCode(), o.people:getDataTableSubTypeKey())
o.people.LocalDataCacheFlag = true
show("cache flag", o.people:isLocalDataCacheFlag(), o.people:clearLocalDataCache())
show("unpack", #o.people:unpackMultiColumnFields{pathNameSrc = folder .. "/people.txt"})

-- DataColumn
show("no column", o.people:findDataColumn{}, o.people:findDataColumn{name = "nothing"})
show("age", o.age.Name, o.age:getValueSubTypeCode(), o.age:getValueSubTypeKey(), o.age:getDataColumnSubTypeCode(),
     o.age:isReady(), o.age:isPrimaryKeyPart(), o.people:findDataColumn{name = "ID_OV"}:isPrimaryKeyPart(),
     o.age.DataTable.Name, o.age.Formula)
show("age statistics", o.age:getMin(), o.age:getMax(), o.age:getAvg(), string.format("%.4f", o.age:getStDev()))
show("age distinct", o.age:getDistinctValueCount())
local values, frequencies = o.age:prepareDistinctValueArray()
show("age values", list(values, #frequencies), list(frequencies))
show("age data", list(o.age:prepareDataArray(), 6))
show("age histogram", list(o.age:prepareHistogramArray{nSize = 4}), #o.age:prepareHistogramArray{},
     #o.age:prepareHistogramArray{nSize = 50000}, #o.age:prepareHistogramArray{nSize = 0})
show("name distinct", o.name:getDistinctValueCount(), list(o.name:prepareDataArray()))
fail("histogram of text", o.name.prepareHistogramArray, "not a table")
fail("histogram negative", o.age.prepareHistogramArray, {nSize = -1})
fail("histogram no table", o.age.prepareHistogramArray, 5)
fail("rename column", function() o.age.Name = "other" end)
o.age.Formula = "Age + 1"
show("formula", o.age:getFormula())
o.age:setFormula("")

-- ov.prepro and AttributeGroup
local root = ov.prepro.getRootAttributeGroup()
ov.prepro.AttributeGroup{name = "Demo", pParentGroup = root}
find()
ov.prepro.AttributeGroup{name = "Age\\Groups", pParentGroup = o.group}
find()
local twin = ov.prepro.AttributeGroup{name = "demo", pParentGroup = o.sub}
show("groups", o.group.NameHierarchy, o.sub.Name, o.sub.NameHierarchy, twin.Name, o.group.SubAttributeGroupCount,
     names(o.group:prepareSubAttributeGroupArray()), o.group:findSubAttributeGroup{name = "AGE-GROUPS"}.ID == o.sub.ID,
     ov.prepro.findAttributeGroup{nID = twin.ID}.Name, #ov.prepro.prepareAttributeGroupArray())
fail("group no name", ov.prepro.AttributeGroup, {name = "", pParentGroup = root})
fail("group no parent", ov.prepro.AttributeGroup, {name = "G", pParentGroup = o.age})

-- Attribute
ov.prepro.Attribute{name = "Age", pAttributeGroup = o.group, pDataColumn = o.age}
ov.prepro.Attribute{name = "Income", pAttributeGroup = o.group, pDataColumn = o.income}
local nameAttribute = ov.prepro.Attribute{name = "age", pAttributeGroup = o.sub, pDataColumn = o.name}
find()
show("attributes", nameAttribute.Name, o.group.AttributeCount, names(o.group:prepareAttributeArray()),
     #ov.prepro.prepareAttributeArray(), #ov.prepro.prepareAttributeArray{pDataColumn = o.income},
     #ov.prepro.prepareAttributeArray{pDataTable = o.people}, #o.group:prepareAttributeArray(42),
     ov.prepro.findAttribute{nID = -5, name = "income", pDataTable = o.people}.ID == o.incomeAttribute.ID,
     o.group:findAttribute{nID = o.ageAttribute.ID, name = "Income"}.Name, o.group:findAttribute{name = "Age (01)"},
     o.ageAttribute.DataTable.Name, o.ageAttribute.DataColumn.Name, o.ageAttribute.ParentAttributeGroup.Name,
     o.ageAttribute:getValueSubTypeKey())
fail("attribute no name", ov.prepro.Attribute, {name = "", pAttributeGroup = o.group, pDataColumn = o.age})
fail("attribute no group", ov.prepro.Attribute, {name = "A", pDataColumn = o.age})
fail("attribute no column", ov.prepro.Attribute, {name = "A", pAttributeGroup = o.group, pDataColumn = o.people})

check("enumeration", o.ageAttribute.autoCreateEnumeration, {})
show("enumerated", categories(o.ageAttribute), o.ageAttribute.CategoryCount, o.ageAttribute.CategoryCountAll)
local first = o.ageAttribute:findCategory{name = "25"}
show("first", first:getCategorySubTypeCode(), first:getCategorySubTypeKey(), first.Frequency,
     o.ageAttribute:hasBitStringsReady(), first:isRowInCategory(0), first:isRowInCategory(1),
     first:isRowInCategory(99), first.Attribute.Name, first.Order, list(first:prepareValueArray()),
     first:getNameDefault())
check("enumeration limited", o.ageAttribute.autoCreateEnumeration, {nCount = 2, bCreateCategoryOthers = true,
                                                                     categoryNames = "young;rest"})
show("limited", categories(o.ageAttribute))
check("equidistant", o.ageAttribute.autoCreateIntervalEquidistant, {nCount = 3, bMnemonicNames = true})
show("equidistant", categories(o.ageAttribute))
check("equidistant by length", o.ageAttribute.autoCreateIntervalEquidistant, {dFrom = 20, dTo = 60, dLength = 20})
show("by length", categories(o.ageAttribute))
check("equifrequency", o.ageAttribute.autoCreateIntervalEquifrequency, {nCount = 2, bMnemonicNames = true})
show("equifrequency", categories(o.ageAttribute))
check("binary", o.ageAttribute.autoCreateBinary, {valueThreshold = 30, nFirstIntervalRightBracketTypeCode = 1})
show("binary", categories(o.ageAttribute))
local below = o.ageAttribute:prepareCategoryArray()[1]
local interval = below:prepareIntervalArray()[1]
show("binary interval", below.NameHTML, below.IntervalCount, interval:getValueFrom(), interval.ValueTo,
     interval:getLeftBracketTypeCode(), interval:getRightBracketTypeKey(), interval.CategoryInterval.ID == below.ID,
     below:findInterval{nID = interval.ID}.ID == interval.ID, below:findInterval{}, below.Frequency)
fail("binary no threshold", o.ageAttribute.autoCreateBinary, {})
fail("binary bad bracket", o.ageAttribute.autoCreateBinary, {valueThreshold = 30,
                                                              nFirstIntervalRightBracketTypeCode = 7})
fail("binary not a table", o.ageAttribute.autoCreateBinary, 30)
-- Counts, lengths and bounds that cannot mean anything are refused before any category goes.
fail("equidistant count -7", o.ageAttribute.autoCreateIntervalEquidistant, {nCount = -7})
fail("equidistant length -2", o.ageAttribute.autoCreateIntervalEquidistant, {dLength = -2})
fail("equidistant from nan", o.ageAttribute.autoCreateIntervalEquidistant, {dFrom = 0/0})
fail("equifrequency count -1", o.ageAttribute.autoCreateIntervalEquifrequency, {nCount = -1})
fail("enumeration count -1", o.ageAttribute.autoCreateEnumeration, {nCount = -1})
-- Arguments of which no category would come, and thresholds that are no number: attribute, method, arguments.
local refused = {
    {"length 0.5", "ageAttribute", "autoCreateIntervalEquidistant", {dLength = 0.5}},
    {"length 1e-9", "ageAttribute", "autoCreateIntervalEquidistant", {dLength = 1e-9}},
    {"from above to", "ageAttribute", "autoCreateIntervalEquidistant", {dFrom = 50, dTo = 30}},
    {"from at to", "ageAttribute", "autoCreateIntervalEquidistant", {dFrom = 30, dTo = 30}},
    {"range below 1", "ageAttribute", "autoCreateIntervalEquidistant", {dFrom = 30, dTo = 30.4}},
    {"from above the maximum", "ageAttribute", "autoCreateIntervalEquidistant", {dFrom = 60, nCount = 2}},
    {"real to past single", "incomeAttribute", "autoCreateIntervalEquidistant", {dTo = 1e39}},
    {"real from past single", "incomeAttribute", "autoCreateIntervalEquidistant", {dFrom = -1e39, dLength = 10}},
    {"real from above to", "incomeAttribute", "autoCreateIntervalEquidistant", {dFrom = 2000, dTo = 900, dLength = 100}},
    {"binary nan", "incomeAttribute", "autoCreateBinary", {valueThreshold = 0/0}},
    {"binary inf", "incomeAttribute", "autoCreateBinary", {valueThreshold = 1/0}},
    {"binary -inf", "incomeAttribute", "autoCreateBinary", {valueThreshold = -1/0}},
}
for _, case in ipairs(refused) do
    fail("refused " .. case[1], o[case[2]][case[3]], case[4])
end
show("income kept", categories(o.incomeAttribute))
show("kept", categories(o.ageAttribute))
check("float enumeration", o.incomeAttribute.autoCreateEnumeration, {})
show("float categories", categories(o.incomeAttribute))
check("text binary", o.nameAttribute.autoCreateBinary, {valueThreshold = "C"})
show("text binary", categories(o.nameAttribute))

-- Attribute settings
o.ageAttribute.ShortName = "A"
o.ageAttribute:setShowNameFlag(true)
o.ageAttribute.ItemShift = 1
o.ageAttribute:setDataCharacterTypeCode(3)
o.ageAttribute:setActionTypeCode(2)
show("settings", o.ageAttribute:getShortName(), o.ageAttribute.ShowNameFlag, o.ageAttribute:getItemShift(),
     o.ageAttribute:getDataCharacterTypeCode(), o.ageAttribute:getDataCharacterTypeKey(),
     o.ageAttribute:getActionTypeCode(), o.ageAttribute:getLiteralName())
o.ageAttribute.ItemShift = 0
fail("bad character", o.ageAttribute.setDataCharacterTypeCode, 9)
fail("group nil", o.ageAttribute.setParentAttributeGroup, nil)
fail("group wrong", o.ageAttribute.setParentAttributeGroup, o.age)
o.ageAttribute:setParentAttributeGroup(o.sub)
show("moved", o.ageAttribute.ParentAttributeGroup.Name, o.group.AttributeCount, o.sub.AttributeCount)
show("frequencies", o.ageAttribute:calcCategoryFrequencies(), o.sub:calcCategoryFrequencies(),
     o.ageAttribute:hasBitStringsReady())
o.ageAttribute:resetHasBitStringsReady()
show("reset", o.ageAttribute:hasBitStringsReady(), o.ageAttribute:canDelCategoryAll())

-- Categories edited value by value and interval by interval, of an attribute that has none yet
ov.prepro.Attribute{name = "Manual", pAttributeGroup = o.group, pDataColumn = o.age}
find()
ov.prepro.CategoryEnumeration{name = "Young", pAttribute = o.manual}
find()
check("include", o.young.includeValue, {value = 25})
check("include float", o.young.includeValue, {value = 31.9})
check("include again", o.young.includeValue, {value = 25})
check("exclude missing", o.young.excludeValue, {value = 99})
show("young", list(o.young:prepareValueArray()), o.young.Order, o.young.Frequency)
o.young:setOrder(3)
show("young order", o.young:getOrder(), o.manual:findCategory{nID = o.young.ID}.Order)
check("exclude", o.young.excludeValue, {value = 25})
fail("include no value", o.young.includeValue, {})
fail("include text", o.young.includeValue, {value = "x"})
show("young after", list(o.young:prepareValueArray()), o.young:getCategorySubTypeCode())

ov.prepro.CategoryInterval{name = "Old", pAttribute = o.manual, nOrder = 7}
find()
ov.prepro.Interval{pCategoryInterval = o.old, valueFrom = 45, bInfinityTo = true}
find()
show("span", o.span:getValueFrom(), o.span:getValueTo(), o.span:getLeftBracketTypeCode(),
     o.span:getRightBracketTypeCode(), o.old.Order, o.old:getIntervalCount(), o.old.Frequency, o.old:getNameDefault(),
     (tostring(o.span):gsub("%d+%)$", "n)")))
o.span:setValueFrom{bInfinity = true, value = 3}
o.span:setValueTo{value = 50.9}
o.span:setRightBracketTypeCode(1)
show("span changed", o.span.ValueFrom, o.span.ValueTo, o.span:getRightBracketTypeKey(), o.old:getNameDefault())
-- Young holds 31, which the interval now holds too: the categories overlap and no frequency is counted.
fail("overlapping frequency", function() return o.old.Frequency end)
check("exclude overlap", o.young.excludeValue, {value = 31})
show("frequencies after edits", o.old.Frequency, o.young.Frequency)
fail("bad bracket", o.span.setRightBracketTypeCode, 5)
show("bracket kept", o.span:getRightBracketTypeCode())
fail("value missing", o.span.setValueFrom, {})
fail("interval no category", ov.prepro.Interval, {pCategoryInterval = o.young, valueFrom = 1, valueTo = 2})
fail("interval no value", ov.prepro.Interval, {pCategoryInterval = o.old, valueFrom = 1})
fail("category no name", ov.prepro.CategoryInterval, {name = "", pAttribute = o.manual})
fail("category no attribute", ov.prepro.CategoryEnumeration, {name = "C", pAttribute = o.group})
fail("category created", ov.prepro.Category, {})

-- The X-category
fail("x of another", o.manual.setXCategory, o.ageAttribute:prepareCategoryArray()[1])
local count = o.manual.CategoryCount
o.young:setXCategoryFlag(true)
show("x", o.manual:getXCategory().Name, o.manual.CategoryCount == count - 1, o.manual.CategoryCountAll == count,
     o.young.XCategoryFlag)
o.young.IncludeNULLFlag = true
show("null flags", o.young.IncludeNullFlag, o.young:isIncludeNULLFlag())
check("x nil", o.manual.setXCategory, nil)
show("no x", o.manual:hasXCategory(), o.manual.CategoryCountAll == o.manual.CategoryCount)

local copy = o.ageAttribute:clone()
show("clone", copy.Name, copy.CategoryCount == o.ageAttribute.CategoryCount, copy.ID ~= o.ageAttribute.ID)
ov.mb.close()
