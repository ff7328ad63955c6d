-- The hypotheses of CF, KL and SDCF tasks as scripts read them, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT with the tasks "Histograms", "Tables" and "Histogram pairs" over the loans
-- (tests/script/tasks/OVLuaHypothesisTablesTest.cpp). The tasks run in the pooler; every histogram and every
-- contingency table is logged cell by cell with the values of CF quantifiers and the attributes it is of, then
-- the errors.
dofile(ov.getScriptFolder() .. "binding_helper.lua")

-- After an error the script opens the metabase again and finds its objects anew.
local o = {}
local function find()
    openTestMetabase()
    o.cf = ov.tasks.findTask{name = "Histograms"}
    o.kl = ov.tasks.findTask{name = "Tables"}
    o.dc = ov.tasks.findTask{name = "Histogram pairs"}
    o.histogram = o.cf:prepareHypothesisArray()[1]
    o.table = o.kl:prepareHypothesisArray()[1]
end

ov.tasks.setPoolerShutdownDelay(0)
find()
for _, task in ipairs{o.cf, o.kl, o.dc} do
    task:runAndWaitForResults{nSleepTime = 10}
end
ov.mb.reloadResults()
find()

-- The sum and the largest frequency of the whole histogram, as absolute numbers.
local function quantifier(nType)
    return ov.tasks.settings.CFQuantifierSetting{pTaskCF = o.cf, nCFQuantifierTypeCode = nType, nCompareTypeCode = 5,
                                                 nCFQuantifierValueTypeCode = 4, dThresholdValue = 0}
end
local sum, max = quantifier(1), quantifier(3)
-- The largest share of a category's loans that the condition keeps, in percent of the category's loans: the
-- categories' row counts were never asked for in this program.
local share = quantifier(3)
share:setCFQuantifierHistogramValueTypeCode(3)
-- The steps up in percent of a range of one category, which has no neighbours: no value.
local steps = quantifier(17)
steps:setCFQuantifierStepCountTypeCode(2)
steps.FromCol = 1
steps:setToCol(1)

local histograms = o.cf:prepareHypothesisArray()
show("histograms", #histograms, histograms[1])
for _, h in ipairs(histograms) do
    local cells = {}
    for i = 0, h:getHistogramCategoryCount() - 1 do
        cells[#cells + 1] = h:getFrequency{nCategory = i}
    end
    show("histogram", h.Text, "|", h:getHistogramCategoryCount(), table.concat(cells, " "), "|",
         h:getCFQuantifierValue{pCFQuantifierSetting = sum}, h:getCFQuantifierValue{pCFQuantifierSetting = max}, "|",
         h.CFAttributeSetting.Attribute.Name, h.CFAttributeSetting.ID == h:getCFAttributeSetting().ID)
    show("share", h.Text, "|", h:getCFQuantifierValue{pCFQuantifierSetting = share})
end
-- An undefined value passes no comparison: it is not even equal to itself.
local undefined = histograms[1]:getCFQuantifierValue{pCFQuantifierSetting = steps}
show("steps of one category", undefined ~= undefined, undefined <= 100, undefined >= 0, undefined == 0)

local tables = o.kl:prepareHypothesisArray()
show("tables", #tables, tables[1])
for _, h in ipairs(tables) do
    local cells = {}
    for r = 0, h:getRowCount() - 1 do
        for c = 0, h:getColCount() - 1 do
            cells[#cells + 1] = h:getFrequency{nRow = r, nCol = c}
        end
    end
    show("table", h.Text, "|", h:getRowCount(), h:getColCount(), table.concat(cells, " "), "|",
         h.KLRowAttributeSetting.Attribute.Name, h.KLColAttributeSetting.Attribute.Name)
end

local setPairs = o.dc:prepareHypothesisArray()
show("pairs", #setPairs > 0, setPairs[1], setPairs[1]:getTask().ID == o.dc.ID,
     setPairs[1].getFrequency)

check("no quantifier", o.histogram.getCFQuantifierValue, o.histogram, {})
find()
check("quantifier of another class", o.histogram.getCFQuantifierValue, o.histogram,
      {pCFQuantifierSetting = o.histogram})
find()
local count = o.histogram:getHistogramCategoryCount()
check("category past the last", o.histogram.getFrequency, o.histogram, {nCategory = count})
find()
check("category below the first", o.histogram.getFrequency, o.histogram, {nCategory = -1})
find()
check("frequency not a table", o.histogram.getFrequency, o.histogram, 0)
find()
check("column missing", o.table.getFrequency, o.table, {nRow = 0})
find()
check("column past the last", o.table.getFrequency, o.table, {nRow = 0, nCol = o.table:getColCount()})
find()
local old = o.table
ov.mb.reloadResults()
check("after reload", old.getRowCount, old)
