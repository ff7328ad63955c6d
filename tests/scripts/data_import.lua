-- Text files of the parameter folder imported by ov.data.importTXT, no analysed data being connected: each into a
-- new database file, beside the text or where pathNameDest says, with the keys that the script gives.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local folder = ov.ScriptParam.folder
local sales = folder .. "/sales.txt"

check("no source", ov.data.importTXT, {})
check("not a table", ov.data.importTXT, sales)
check("missing file", ov.data.importTXT, {pathNameSrc = folder .. "/missing.txt"})
check("missing metadata", ov.data.importTXT, {pathNameSrc = sales, pathNameSrcMetadata = folder .. "/none.meta"})
check("bad table name", ov.data.importTXT, {pathNameSrc = sales, tableName = "a b"})
check("device", ov.data.importTXT, {pathNameSrc = "/dev/zero"})
check("pipe", ov.data.importTXT, {pathNameSrc = folder .. "/pipe.txt"})
check("empty", ov.data.importTXT, {pathNameSrc = folder .. "/empty.txt"})
check("renamed", ov.data.importTXT, {pathNameSrc = folder .. "/renames.txt"})
check("onto itself", ov.data.importTXT, {pathNameSrc = sales, pathNameDest = sales})
check("import", ov.data.importTXT, {pathNameSrc = sales, cThousandsSeparator = " ", nRowLimitCount = 2})
check("import with keys", ov.data.importTXT, {
    pathNameSrc = sales, pathNameDest = folder .. "/other.mdb", tableName = "other", bAddIDColumn = false,
    cColumnSeparator = ";", bTitleLine = false, nSampleLines = 1, bDateMonthFirst = true,
    pathNameSrcMetadata = folder .. "/sales.meta", bRowLimitRandom = true, nRowLimitCount = 100,
})
