-- Multi-value fields as a script unpacks them: baskets.txt of the parameter folder imported with the bought items
-- gathered in the field Items, a new metabase over it, the items unpacked into columns of their own; then the
-- metabase opened again, the table initialised and an attribute over an item column built with its frequencies.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local source = {pathNameSrc = folder .. "/baskets.txt", pathNameSrcMetadata = folder .. "/baskets.meta"}

local function names(objects)
    local parts = {}
    for i, object in ipairs(objects) do
        parts[i] = object.Name .. "=" .. object:getDataColumnSubTypeCode() .. "/" .. object:getValueSubTypeCode()
    end
    return table.concat(parts, ",")
end

ov.data.importTXT{pathNameSrc = source.pathNameSrc, pathNameDest = folder .. "/data.mdb",
                  pathNameSrcMetadata = source.pathNameSrcMetadata}
ov.mb.createAndAssociateWithDataMDB{pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb",
                                    dsnBase = "Baskets"}
ov.mb.open{dataSourceName = "OV Baskets MB"}
ov.mb.updateMetadata()
local baskets = ov.explore.findDataTable{name = "baskets"}
baskets:init()
baskets:markPrimaryKey{columnName = "id_ov"}
show("unpacked", names(baskets:unpackMultiColumnFields(source)))
ov.mb.close()

ov.mb.open{dataSourceName = "OV Baskets MB"}
baskets = ov.explore.findDataTable{name = "baskets"}
check("init", baskets.init, baskets)
show("initialized", baskets:isInitialized(), baskets:getRecordCount())
local milk = baskets:findDataColumn{name = "Milk"}
local function statistics(label, column)
    show(label, column:isReady(), column:getMin(), column:getMax(), string.format("%.4f", column:getAvg()))
end
statistics("milk", milk)
statistics("bread", baskets:findDataColumn{name = "Bread"})
local attribute = ov.prepro.Attribute{name = "Milk", pAttributeGroup = ov.prepro.getRootAttributeGroup(),
                                      pDataColumn = milk}
check("enumeration", attribute.autoCreateEnumeration, attribute, {})
local frequencies = {}
for i, category in ipairs(attribute:prepareCategoryArray()) do
    frequencies[i] = category.Name .. "=" .. category.Frequency
end
show("frequencies", table.concat(frequencies, ","))
ov.mb.close()
