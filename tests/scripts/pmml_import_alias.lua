-- A metabase made by the script from the text of the parameter folder, into which a PMML file that sets the
-- table's key is imported with an empty alias path, which skips the alias step, and then without one, which asks
-- for the default alias file of the program's root folder.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder

check("data", ov.data.importTXT, {pathNameSrc = folder .. "/items.txt", pathNameDest = folder .. "/data.mdb",
                                  tableName = "Items", bAddIDColumn = false, cColumnSeparator = ";"})
check("create", ov.mb.createAndAssociateWithDataMDB,
      {pathNameMetabase = folder .. "/meta.mdb", pathNameData = folder .. "/data.mdb", dsnBase = "Alias"})
check("open", ov.mb.open, {dataSourceName = "OV Alias MB"})
check("metadata", ov.mb.updateMetadata)
check("empty alias", ov.mb.importXML, {pathNameSrc = folder .. "/key.pmml", pathNameAlias = ""})
check("default alias", ov.mb.importXML, {pathNameSrc = folder .. "/key.pmml"})
