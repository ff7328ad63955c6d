-- Mutual influences of ov.domain as scripts define and use them, on the loans metabase whose connection string is
-- in OV_TEST_METABASE_CONNECT with its 4ft task "Repayment" (tests/script/data/OVLuaMutualInfluenceTest.cpp).
-- Three influences on Paid spell themselves out as rules, which are read back after a reload with the influences'
-- settings. The 4ft task runs in the pooler and every hypothesis is logged with its literals, its verdict against
-- each influence and whether it went into a hypothesis group; then the counts of the task and the group against
-- each influence, the verdicts on a CF task's histograms, and the errors.
dofile(ov.getScriptFolder() .. "binding_helper.lua")

-- After an error the script opens the metabase again and finds its objects anew.
local o = {}
local function find()
    openTestMetabase()
    o.task = ov.tasks.findTask{name = "Repayment"}
    o.amount = ov.prepro.findAttribute{name = "Amount"}
    o.region = ov.prepro.findAttribute{name = "Region"}
    o.paid = ov.prepro.findAttribute{name = "Paid"}
    o.influences = ov.domain.prepareMutualInfluenceArray()
    o.influence = o.influences[1]
end

ov.tasks.setPoolerShutdownDelay(0)
find()
local fresh = ov.domain.MutualInfluence{pAttributeRow = o.amount, pAttributeCol = o.paid}
show("new", fresh, fresh.BKFTAARuleCount, fresh.AttributeRow.Name, fresh:getAttributeCol().Name,
     fresh.Description == "", fresh:getMutualInfluenceTypeCode(), fresh:getMutualInfluenceScopeTypeKey(),
     fresh:getMutualInfluenceValidityTypeName())
fresh:autoCreateDiagonalePositive()
local negative = ov.domain.MutualInfluence{pAttributeRow = o.amount, pAttributeCol = o.paid}
show("negative", negative:autoCreateDiagonaleNegative())
local regional = ov.domain.MutualInfluence{pAttributeRow = o.region, pAttributeCol = o.paid}
regional:autoCreateDiagonalePositive()
-- A second creation replaces the rules.
show("rules", fresh.BKFTAARuleCount, negative.BKFTAARuleCount, regional:autoCreateDiagonalePositive(),
     regional.BKFTAARuleCount, regional:canDelBKFTAARuleAll())
negative.Description = "Small loans come back"
negative:setMutualInfluenceTypeCode(7)
negative:setMutualInfluenceScopeTypeCode(3)
negative:setMutualInfluenceValidityTypeCode(4)
local ids = {fresh.ID, negative.ID, regional.ID}

ov.mb.reload()
find()
for i, influence in ipairs(o.influences) do
    show("stored", influence.ID == ids[i], influence.Name, influence.AttributeRow.Name, influence.BKFTAARuleCount,
         influence:getDescription(), influence:getMutualInfluenceTypeKey(), influence:getMutualInfluenceScopeTypeCode(),
         influence:getMutualInfluenceValidityTypeCode())
end
local function count(filter)
    return #ov.domain.prepareMutualInfluenceArray(filter)
end
-- A filter of another class counts as absent.
show("filters", count{pAttributeRow = o.amount}, count{pAttributeCol = o.paid}, count{pAttributeCol = o.amount},
     count{pAttributeRow = o.region, pAttributeCol = o.paid}, count{pDataTable = o.task.DataTable},
     count{pAttributeRow = o.task}, count(0))
show("found", ov.domain.findMutualInfluence{nID = ids[2]}.Description, ov.domain.findMutualInfluence{name = "-"},
     ov.domain.findMutualInfluence{nID = 0}, (ov.domain.findMutualInfluence{}))

o.task:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()

-- The literals of one cedent of a hypothesis: "Attribute(category,category)", "-" before a negated one.
local function literals(h, nCedentType)
    local texts = {}
    for _, part in ipairs(h:prepareFTPartialCedentArray{nCedentTypeCode = nCedentType}) do
        for _, literal in ipairs(part:prepareFTLiteralArray()) do
            local names = {}
            for _, category in ipairs(literal:prepareCategoryArray()) do
                names[#names + 1] = category.Name
            end
            texts[#texts + 1] = (literal.NegationFlag and "-" or "") .. literal.Attribute.Name .. "(" ..
                                    table.concat(names, ",") .. ")"
        end
    end
    return table.concat(texts, " ")
end

local group = ov.tasks.results.HypothesisGroup{name = "Every second", pTask = o.task}
local hypotheses = o.task:prepareHypothesisArray()
show("hypotheses", #hypotheses, hypotheses[1])
for i, h in ipairs(hypotheses) do
    local verdicts = {}
    for _, influence in ipairs(o.influences) do
        verdicts[#verdicts + 1] = h:checkMutualInfluence{pMutualInfluence = influence}
    end
    local member = i % 2 == 0
    if member then
        group:insertHypothesis{pHypothesis = h}
    end
    show("verdict", literals(h, 2), "|", literals(h, 3), "|", literals(h, 4), "|", table.concat(verdicts, " "), "|",
         member)
end
for i, influence in ipairs(o.influences) do
    show("counts", i, table.concat(influence:checkHypothesisArray{pTask = o.task}, " "), "|",
         table.concat(influence:checkHypothesisArray{pHypothesisGroup = group}, " "), "|",
         table.concat(influence:checkHypothesisArray{pTask = o.task, pHypothesisGroup = group}, " "))
end

-- Histograms have no check against mutual influences.
local cf = ov.tasks.TaskCF{name = "Histograms", pTaskGroup = o.task.TaskGroup, pDataTable = o.task.DataTable}
local attributes = ov.tasks.settings.CFPartialGroupSetting{pTaskCF = cf, name = "Amounts"}
ov.tasks.settings.CFAttributeSetting{pCFPartialGroupSetting = attributes, pAttribute = o.amount}
ov.tasks.settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 3, nCompareTypeCode = 5,
                                      nCFQuantifierValueTypeCode = 4, dThresholdValue = 1}
cf:runAndWaitForResults{nSleepTime = 10}
ov.mb.reloadResults()
local histograms = cf:prepareHypothesisArray()
show("histograms", #histograms > 0, histograms[1]:checkMutualInfluence{pMutualInfluence = o.influence},
     table.concat(o.influence:checkHypothesisArray{pTask = cf}, " ") == #histograms .. " 0 0 0 0")

local h = o.task:prepareHypothesisArray()[1]
check("new not a table", ov.domain.MutualInfluence, 1)
find()
check("new without row", ov.domain.MutualInfluence, {pAttributeCol = o.paid})
find()
check("new with a task as row", ov.domain.MutualInfluence, {pAttributeRow = o.task, pAttributeCol = o.paid})
find()
check("new without column", ov.domain.MutualInfluence, {pAttributeRow = o.paid})
find()
check("find not a table", ov.domain.findMutualInfluence, 5)
find()
check("count not a table", o.influence.checkHypothesisArray, o.influence, 1)
find()
check("count of nothing", o.influence.checkHypothesisArray, o.influence, {pTask = o.amount})
find()
check("invalid code", o.influence.setMutualInfluenceScopeTypeCode, o.influence, 5)
find()
show("code kept", o.influence:getMutualInfluenceScopeTypeCode())
h = o.task:prepareHypothesisArray()[1]
check("check not a table", h.checkMutualInfluence, h, 1)
find()
h = o.task:prepareHypothesisArray()[1]
check("check without influence", h.checkMutualInfluence, h, {})
find()
h = o.task:prepareHypothesisArray()[1]
check("check with a task", h.checkMutualInfluence, h, {pMutualInfluence = o.task})
find()
local stale = o.influence
ov.mb.reload()
find()
h = o.task:prepareHypothesisArray()[1]
check("check with a stale influence", h.checkMutualInfluence, h, {pMutualInfluence = stale})
