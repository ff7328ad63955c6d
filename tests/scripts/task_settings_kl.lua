-- The quantifiers of a KL task edited by a script, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT (the loans with the KL task "Regions"). The test reads back what was stored.
dofile(ov.getScriptFolder() .. "binding_helper.lua")
local settings = ov.tasks.settings
ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
local task = ov.tasks.findTask{name = "Regions"}
local function try(label, f, ...)
    check(label, f, ...)
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
        task = ov.tasks.findTask{name = "Regions"}
    end
end

local plain = settings.KLQuantifierSetting{pTaskKL = task, nKLQuantifierTypeCode = 14}
show("plain", task, plain:getKLQuantifierTypeKey(), plain:getCompareTypeKey(), plain:getKLQuantifierValueTypeKey(),
     plain.FromRow, plain:getToRow(), plain.FromCol, plain:getToCol(), plain.RangeRelFlag, plain.ThresholdValue,
     plain:isKendallTauBAbsValueFlag(), plain.GenerationHintFlag, plain.Order, plain.Note, plain:getTaskKL().Name)
local chi = settings.KLQuantifierSetting{pTaskKL = task, nKLQuantifierTypeCode = 7, nCompareTypeCode = 3,
                                         nKLQuantifierValueTypeCode = 2, dThresholdValue = 0.5, nOrder = 4}
show("chi", chi:getKLQuantifierTypeName(), chi:getCompareTypeCode(), chi:getKLQuantifierValueTypeCode(),
     chi:getThresholdValue(), chi:getOrder())

-- Relative ranges follow the column ends only.
for _, range in ipairs{{0, -100, 0, 3}, {0, 5, -20, 3}, {1, 2, 0, -50}} do
    plain.FromRow, plain.ToRow = range[1], range[2]
    plain:setFromCol(range[3])
    plain.ToCol = range[4]
    show("range " .. table.concat(range, " "), plain:getFromRow(), plain:getToRow(), plain.FromCol, plain.ToCol,
         plain.RangeRelFlag)
end

chi:setKLQuantifierTypeCode(16)
chi:setCompareTypeCode(4)
chi:setKLQuantifierValueTypeCode(3)
chi.ThresholdValue = 0.75
chi:setNote("cramer")
chi.Order = 2
chi:setKendallTauBAbsValueFlag("")
local truthEmpty = chi.KendallTauBAbsValueFlag
chi.KendallTauBAbsValueFlag = false
show("changed", chi:getKLQuantifierTypeKey(), chi:getCompareTypeKey(), chi:getKLQuantifierValueTypeKey(),
     chi.ThresholdValue, chi.Note, chi.Order, truthEmpty, chi:isKendallTauBAbsValueFlag())

try("type 20", function() settings.KLQuantifierSetting{pTaskKL = task, nKLQuantifierTypeCode = 1}:setKLQuantifierTypeCode(20) end)
try("value type 0", function() settings.KLQuantifierSetting{pTaskKL = task, nKLQuantifierTypeCode = 1}:setKLQuantifierValueTypeCode(0) end)
try("no table", settings.KLQuantifierSetting, "x")
try("no task", settings.KLQuantifierSetting, {nKLQuantifierTypeCode = 1})
try("type 20 new", settings.KLQuantifierSetting, {pTaskKL = task, nKLQuantifierTypeCode = 20})
try("compare 0 new", settings.KLQuantifierSetting, {pTaskKL = task, nKLQuantifierTypeCode = 1, nCompareTypeCode = 0})
try("value type 5 new", settings.KLQuantifierSetting, {pTaskKL = task, nKLQuantifierTypeCode = 1,
                                                       nKLQuantifierValueTypeCode = 5})
local doomed = settings.KLQuantifierSetting{pTaskKL = task, nKLQuantifierTypeCode = 1}
show("delete", doomed.ID, doomed:canDel())
doomed:onDel()
