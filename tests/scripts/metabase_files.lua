-- A metabase and its analysed data made from the empty templates in the folder given as the parameter
-- folder, linked through the data sources "OV Test" and "OV Test MB", opened, reloaded, closed, copied.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local meta, data, backup = folder .. "/meta.mdb", folder .. "/data.mdb", folder .. "/backup.mdb"
local files = {pathNameMetabase = meta, pathNameData = data, dsnBase = "Test"}

show("start", ov.mb.isOpen())
check("data", ov.mb.backupMDB, {pathNameSrc = ov.getOVRootFolder() .. "DBCon/DBEmpty.mdb", pathNameDest = data})
check("create", ov.mb.createAndAssociateWithDataMDB, files)
show("created", ov.mb.isOpen())
check("open", ov.mb.open, {dataSourceName = "OV Test MB"})
show("opened", ov.mb.isOpen(), ov.mb.getDSN())
check("open twice", ov.metabase.open, 42)
show("closed by the error", ov.mb.isOpen())
check("open by alias", ov.metabase.open, {dataSourceName = "OV Test MB"})
check("associate while open", ov.mb.associateWithDataMDB, files)
ov.mb.open{dataSourceName = "OV Test MB"}
check("create while open", ov.mb.createAndAssociateWithDataMDB, files)
ov.mb.open{dataSourceName = "OV Test MB"}
check("backup while open", ov.mb.backupMDB, {pathNameSrc = "another.mdb", pathNameDest = "copy.mdb"})
ov.mb.open{dataSourceName = "OV Test MB"}
check("restore while open", ov.mb.restoreMDB, 1)
ov.mb.open{dataSourceName = "OV Test MB"}
check("reload", ov.mb.reload)
check("reloadResults", ov.mb.reloadResults)
show("reloaded", ov.mb.isOpen(), ov.mb.getDSN())
os.rename(data, data .. ".away")
check("reload without data", ov.mb.reload)
show("after failed reload", ov.mb.isOpen())
os.rename(data .. ".away", data)
ov.mb.open{dataSourceName = "OV Test MB"}
check("clearLocalDataCache", ov.mb.clearLocalDataCache)
check("updateMostRecentlyUsedList", ov.mb.updateMostRecentlyUsedList)
check("markChanged", ov.mb.markChanged)
check("updateMetadata", ov.mb.updateMetadata)
check("importXML", ov.mb.importXML, {pathNameSrc = folder .. "/task.pmml"})
check("close", ov.mb.close)
check("close again", ov.mb.close)

for _, name in ipairs{"reload", "reloadResults", "updateMetadata", "clearLocalDataCache", "importXML",
                      "updateMostRecentlyUsedList", "getDSN"} do
    check(name .. " closed", ov.mb[name], {})
end
check("markChanged closed", ov.mb.markChanged)
check("exportXML", ov.mb.exportXML, {pathNameSrc = "x"})

check("backup", ov.mb.backupMDB, {pathNameSrc = meta, pathNameDest = backup})
check("create over", ov.mb.createAndAssociateWithDataMDB, files)
check("restore", ov.mb.restoreMDB, {pathNameSrc = backup, pathNameDest = meta})
check("reopen", ov.mb.open, {dataSourceName = "OV Test MB"})
ov.mb.close()
-- Analysed data given by a connection string are reached by it when the metabase opens.
check("associate by connection string", ov.mb.associateWithDataODBC,
      {dsnMetabase = "OV Test MB", dsnData = "Driver=SQLite3;Database=" .. data .. ";NoCreat=1"})
check("open linked by connection string", ov.mb.open, {dataSourceName = "OV Test MB"})
ov.mb.close()
check("associate by names", ov.mb.associateWithDataODBC, {dsnMetabase = "OV Test MB", dsnData = "OV Test"})

check("open no table", ov.mb.open, "OV Test MB")
check("open empty", ov.mb.open, {dataSourceName = ""})
check("open none", ov.mb.open, {})
check("open unknown", ov.mb.open, {dataSourceName = "OV No Such MB"})
check("associate no metabase", ov.mb.associateWithDataMDB, {pathNameMetabase = "", pathNameData = data, dsnBase = "T"})
check("associate no data", ov.mb.associateWithDataMDB, {pathNameMetabase = meta, pathNameData = "", dsnBase = "T"})
check("associate no name", ov.mb.associateWithDataMDB, {pathNameMetabase = meta, pathNameData = data, dsnBase = ""})
check("create no metabase", ov.mb.createAndAssociateWithDataMDB, {pathNameMetabase = ""})
check("create no table", ov.mb.createAndAssociateWithDataMDB, "x")
check("odbc no metabase", ov.mb.associateWithDataODBC, {dsnMetabase = "", dsnData = "OV Test"})
check("odbc no data", ov.mb.associateWithDataODBC, {dsnMetabase = "OV Test MB", dsnData = ""})
check("odbc unknown", ov.mb.associateWithDataODBC, {dsnMetabase = "OV No Such MB", dsnData = "OV Test"})
check("odbc password", ov.mb.associateWithDataODBC,
      {dsnMetabase = "Driver=SQLite3;Database=" .. folder .. "/none.mdb;Pwd=s3cret", dsnData = "DSN=OV Test;PWD={0th3r}"})
check("bad name", ov.mb.associateWithDataMDB, {pathNameMetabase = meta, pathNameData = data, dsnBase = "T;DSN=x"})
check("bad path", ov.mb.associateWithDataMDB,
      {pathNameMetabase = meta, pathNameData = folder .. "/a;NoCreat=0.mdb", dsnBase = "Bad"})
check("bad metabase path", ov.mb.associateWithDataMDB,
      {pathNameMetabase = folder .. "/m.mdb;NoCreat=0", pathNameData = data, dsnBase = "Bad Metabase"})
check("backup missing", ov.mb.backupMDB, {pathNameSrc = folder .. "/missing%s.mdb", pathNameDest = backup})
check("backup no source", ov.mb.backupMDB, {pathNameSrc = "", pathNameDest = backup})
check("restore no destination", ov.mb.restoreMDB, {pathNameSrc = backup, pathNameDest = ""})
check("restore into nowhere", ov.mb.restoreMDB, {pathNameSrc = backup, pathNameDest = folder .. "/no/meta.mdb"})

show("auto-save", ov.mb.setAutoSaveFlag(false), ov.mb.setAutoSaveFlag(1), ov.mb.setAutoSaveFlag(),
     ov.mb:setAutoSaveFlag(), ov.mb.setAutoSaveFlag(true))
