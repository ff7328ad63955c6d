-- Principal components as scripts add them: a table of measures A, B, C and W imported from measures.txt of the
-- parameter folder (one row with a NULL), a new metabase over it, components added and the refusals of bad
-- arguments, and the scores of a component as they read after init, reopening and reloading the results.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
ov.data.importTXT{pathNameSrc = folder .. "/measures.txt", pathNameDest = folder .. "/data.mdb",
                  pathNameSrcMetadata = folder .. "/measures.meta"}
ov.mb.createAndAssociateWithDataMDB{pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb",
                                    dsnBase = "PCA"}
ov.mb.open{dataSourceName = "OV PCA MB"}
ov.mb.updateMetadata()
ov.explore.findDataTable{name = "measures"}:init()
ov.explore.findDataTable{name = "measures"}:markPrimaryKey{columnName = "id_ov"}
ov.mb.close()

-- An error closes the metabase: each refusal is followed by opening it again and finding the objects anew.
local measures, a, b, c, w
local function open()
    ov.mb.open{dataSourceName = "OV PCA MB"}
    measures = ov.explore.findDataTable{name = "measures"}
    a = measures:findDataColumn{name = "A"}
    b = measures:findDataColumn{name = "B"}
    c = measures:findDataColumn{name = "C"}
    w = measures:findDataColumn{name = "W"}
end
local function fail(label, f, arguments)
    check(label, f, arguments)
    open()
end
open()

local function names(columns)
    local parts = {}
    for i, column in ipairs(columns) do
        parts[i] = column.Name .. "=" .. column:getDataColumnSubTypeCode() .. "/" .. column:getValueSubTypeCode()
    end
    return table.concat(parts, ",")
end

fail("too many", ov.analysis.addPCAColumns, {pDataTable = measures, dataColumnArray = {a, b, c}, nCount = 3})
fail("empty", ov.analysis.addPCAColumns, {pDataTable = measures, dataColumnArray = {}, nCount = 1})
fail("no table", ov.analysis.addPCAColumns, "x")
fail("one column", ov.analysis.addPCAColumns, {pDataTable = measures, dataColumnArray = {a}, nCount = 0})
check("none", function()
    return #ov.analysis.addPCAColumns{pDataTable = measures, dataColumnArray = {a, b, c}, nCount = 0}
end)
local columns = ov.analysis.addPCAColumns{pDataTable = measures, dataColumnArray = {a, b, c}, nCount = 2}
show("added", names(columns))
show("average", string.format("%.6f", math.abs(columns[1]:getAvg())))
local named = ov.analysis.addPCAColumns{pDataTable = measures, dataColumnArray = {a, b, c}, nCount = 1,
                                        baseName = "3 columns"}
show("unique", names(named))

-- Init measures the columns in the order of their names, W after the component: the scores stay what they were.
local scoreName = ov.analysis.addPCAColumns{pDataTable = measures, dataColumnArray = {a, w}, nCount = 1}[1].Name
local function scores()
    local column = measures:findDataColumn{name = scoreName}
    local data, texts, numbers = column:prepareDataArray(), {}, 0
    for i = 1, measures.RecordCount do
        texts[i] = data[i] == nil and "-" or string.format("%.9f", data[i])
        numbers = numbers + (data[i] == nil and 0 or 1)
    end
    return table.concat(texts, " "), numbers, column:getDistinctValueCount()
end
local before, numbers, distinct = scores()
show("scores", numbers, distinct)
local function same(label)
    local now, nowNumbers, nowDistinct = scores()
    show(label, now == before, nowNumbers, nowDistinct)
end
measures:init()
same("after init")
ov.mb.close()
open()
measures:init()
same("after reopening and init")
ov.mb.reloadResults()
same("after reloadResults")
ov.mb.close()
