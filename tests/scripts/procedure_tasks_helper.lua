-- Helpers of the scripts on the settings of the attribute-driven procedures: the metabase whose connection string
-- is in OV_TEST_METABASE_CONNECT (the loans with the tasks "Amounts" CF, "Regions" KL, "Tree" ETree and "Clusters"
-- MCluster), its tasks in o.CF, o.KL, o.ET and o.MC and its attributes in o.amount, o.region and o.paid.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
o = {}

function openLoans()
    ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
    for procedure, name in pairs{CF = "Amounts", KL = "Regions", ET = "Tree", MC = "Clusters"} do
        o[procedure] = ov.tasks.findTask{name = name}
    end
    o.amount = ov.prepro.findAttribute{name = "Amount"}
    o.region = ov.prepro.findAttribute{name = "Region"}
    o.paid = ov.prepro.findAttribute{name = "Paid"}
end

-- check, and the metabase opened again after an error closed it; the wrappers held before are invalid then.
function try(label, f, ...)
    check(label, f, ...)
    if not ov.mb.isOpen() then openLoans() end
end

openLoans()
