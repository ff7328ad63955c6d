-- New objects whose rows the store refuses (a trigger) in the metabase named by OV_TEST_METABASE_CONNECT: each
-- is made silently, and goes when its wrapper goes, or when the metabase closes.
ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
local kept = ov.tasks.TaskGroup{name = "Kept"}
ov.tasks.TaskGroup{name = "Collected"}
ov.prepro.AttributeGroup{name = "Refused", pParentGroup = ov.prepro.getRootAttributeGroup()}
collectgarbage()
ov.log("made: " .. kept.Name)
