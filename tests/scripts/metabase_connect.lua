-- A metabase opened by the connection string in the environment variable OV_TEST_METABASE_CONNECT,
-- reloaded, brought up to date with its analysed data, listed as recently used and closed.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local connect = os.getenv("OV_TEST_METABASE_CONNECT")
check("open", ov.mb.open, {dataSourceName = connect})
show("opened", ov.mb.isOpen(), ov.mb.getDSN())
check("reload", ov.mb.reload)
check("reloadResults", ov.mb.reloadResults)
check("updateMetadata", ov.mb.updateMetadata)
check("updateMostRecentlyUsedList", ov.mb.updateMostRecentlyUsedList)
check("close", ov.mb.close)
show("closed", ov.mb.isOpen())
