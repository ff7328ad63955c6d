-- The calls that put a new file in the place of an existing one, each onto "<call>.mdb" in the folder of the
-- parameter folder, which the test made writable or not: an import, a new metabase, a restore, a backup and a new
-- data file.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local function target(name)
    return folder .. "/" .. name .. ".mdb"
end
local copied = folder .. "/copied.mdb"

check("import", ov.data.importTXT, {pathNameSrc = folder .. "/rows.txt", pathNameDest = target("import")})
check("metabase", ov.mb.createAndAssociateWithDataMDB,
      {pathNameMetabase = target("metabase"), pathNameData = copied, dsnBase = "Replaced"})
check("restore", ov.mb.restoreMDB, {pathNameSrc = copied, pathNameDest = target("restore")})
check("backup", ov.mb.backupMDB, {pathNameSrc = copied, pathNameDest = target("backup")})
check("data", ov.data.createEmptyDataMDB, {pathNameData = target("data"), bOverwrite = true})
