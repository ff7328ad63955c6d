-- The demo job: the script host at work on a metabase of its own. It makes an empty analysed-data
-- database and a new metabase from the templates in the root folder's DBCon, links them through the
-- data sources "OV Demo" and "OV Demo MB", opens the metabase, reloads it and closes it again.
-- The files go to the folder of the parameter folder (make demo gives a fresh temporary one), or
-- beside a new temporary file when there is none.

local who = ov.ScriptParam.who or "world"
local rounds = tonumber(ov.ScriptParam.rounds or "3")

ov.logIndentUp("Greeting")
ov.log("Hello, " .. who .. "!")
ov.log("Orveda root folder: " .. ov.getOVRootFolder())
ov.log("Script folder: " .. ov.getScriptFolder())
ov.logIndentDown()

ov.logIndentUp("Counting")
local sum = 0
for round = 1, rounds do
    sum = sum + round
    ov.log(string.format("round %d: running sum %d", round, sum))
    ov.sleep(100)
end
ov.logIndentDown()

ov.logIndentUp("Metabase")
local prefix = ov.ScriptParam.folder and (ov.ScriptParam.folder .. "/") or (os.tmpname() .. ".")
local files = {pathNameMetabase = prefix .. "demo-metabase.mdb", pathNameData = prefix .. "demo-data.mdb",
               dsnBase = "Demo"}
ov.mb.backupMDB{pathNameSrc = ov.getOVRootFolder() .. "DBCon/DBEmpty.mdb", pathNameDest = files.pathNameData}
ov.log("Analysed data: " .. files.pathNameData)
ov.mb.createAndAssociateWithDataMDB(files)
ov.log("Metabase: " .. files.pathNameMetabase)
ov.mb.open{dataSourceName = "OV Demo MB"}
ov.log("Opened: " .. ov.mb.getDSN() .. ", open " .. tostring(ov.mb.isOpen()))
ov.mb.reload()
ov.log("Reloaded: open " .. tostring(ov.mb.isOpen()))
ov.mb.close()
ov.log("Closed: open " .. tostring(ov.mb.isOpen()))
ov.logIndentDown()

ov.log("Done: " .. rounds .. " rounds, sum " .. sum)
