-- Small tasks of every procedure on the loans (tests/pooler/LoanTaskStore.h), made by scripts. makeTask[procedure]
-- takes the new task's name and makes it in the task group and on the data table of the 4ft task "Repayment"; the
-- 4ft maker copies that task.
local settings = ov.tasks.settings

local function repayment()
    return ov.tasks.findTask{name = "Repayment"}
end

local function newTask(class, name)
    local model = repayment()
    return ov.tasks[class]{name = name, pTaskGroup = model.TaskGroup, pDataTable = model.DataTable}
end

-- A partial cedent of the cedent type with one literal of one category of the attribute.
local function oneCategory(task, cedentType, name)
    local whole = task:findFTWholeCedentSetting{nCedentTypeCode = cedentType}
    whole.MinLen = 1
    whole.MaxLen = 1
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = cedentType, name = name}
    partial.MinLen = 1
    partial.MaxLen = 1
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial,
                                             pAttribute = ov.prepro.findAttribute{name = name}}
    literal:setFTCoefficientTypeCode(1)
    literal.MinLen = 1
    literal.MaxLen = 1
end

-- The condition of a CF or KL task: the loans of no region or of one region.
local function regionOrNone(task)
    task:findFTWholeCedentSetting{nCedentTypeCode = 4}.MinLen = 0
    local condition = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = 4, name = "Region"}
    condition.MinLen = 0
    condition.MaxLen = 1
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = condition,
                                              pAttribute = ov.prepro.findAttribute{name = "Region"}}
    -- One category of Region, or none: a remaining literal, not a basic one that every condition holds.
    literal:setFTCoefficientTypeCode(1)
    literal:setFTLiteralTypeCode(2)
    literal.MinLen = 1
    literal.MaxLen = 1
end

-- A CF or KL task on the loans of no region or of one region, with a partial group of one attribute per entry of
-- groups, kept with a category (a cell) of at least 4 loans.
local function frequencyTask(label, name, groups)
    local task = newTask("Task" .. label, name)
    regionOrNone(task)
    for _, group in ipairs(groups) do
        local partial = settings[label .. "PartialGroupSetting"]{["pTask" .. label] = task,
                                                                 nCedentTypeCode = group.cedentType, name = group.name}
        settings[label .. "AttributeSetting"]{["p" .. label .. "PartialGroupSetting"] = partial,
                                              pAttribute = ov.prepro.findAttribute{name = group.attribute}}
    end
    settings[label .. "QuantifierSetting"]{["pTask" .. label] = task, ["n" .. label .. "QuantifierTypeCode"] = 3,
                                           nCompareTypeCode = 5, ["n" .. label .. "QuantifierValueTypeCode"] = 4,
                                           dThresholdValue = 4}
    return task
end

-- A task of a procedure that compares two four-fold tables, with a partial cedent per cedent type of the
-- description and two a-frequency quantifiers: a >= 2 in the first table and a >= 1 in the second.
local function pairTask(label, name, sourceKey, cedents)
    local task = newTask("Task" .. label, name)
    for _, cedent in ipairs(cedents) do
        oneCategory(task, cedent[1], cedent[2])
    end
    for source, threshold in ipairs{2, 1} do
        settings[label .. "QuantifierSetting"]{["pTask" .. label] = task, ["n" .. label .. "QuantifierTypeCode"] = 20,
                                               [sourceKey] = source, dThresholdValue = threshold}
    end
    return task
end

makeTask = {
    ["4ft"] = function(name)
        local copy = repayment():clone()
        copy.Name = name
        return copy
    end,
    -- The histogram of Amount.
    CF = function(name)
        return frequencyTask("CF", name, {{name = "Amount", attribute = "Amount"}})
    end,
    -- Amount against Paid.
    KL = function(name)
        return frequencyTask("KL", name, {{cedentType = 10, name = "Rows", attribute = "Amount"},
                                          {cedentType = 11, name = "Cols", attribute = "Paid"}})
    end,
    -- Forests of one split predicting the repayment from the amount, under each region's loans.
    ETree = function(name)
        local task = newTask("TaskET", name)
        task.TargetSetting:setAttribute(ov.prepro.findAttribute{name = "Paid"})
        task.TreeDepthMax = 1
        task.NodeFrequencyMin = 5
        local group = settings.ETPartialGroupSetting{pTaskET = task}
        settings.ETAttributeSetting{pETPartialGroupSetting = group,
                                    pAttribute = ov.prepro.findAttribute{name = "Amount"}}
        oneCategory(task, 4, "Region")
        return task
    end,
    -- Two clusters of the loans by amount and repayment, seeded k-means, under each region's loans, of at least
    -- 13.
    MCluster = function(name)
        local task = newTask("TaskMC", name)
        task:setMCAlgorithmTypeCode(1)
        task.RandSeedInit = 5
        task.FrequencyTotalMin = 13
        local group = settings.MCPartialGroupSetting{pTaskMC = task}
        for _, attribute in ipairs{"Amount", "Paid"} do
            settings.MCAttributeSetting{pMCPartialGroupSetting = group,
                                        pAttribute = ov.prepro.findAttribute{name = attribute}}
        end
        oneCategory(task, 4, "Region")
        return task
    end,
    -- Action rules: the amount class changes from one class before to another after, against the repayment.
    Ra4ze = function(name)
        return pairTask("AF", name, "nACQuantifierSourceTypeCode", {{7, "Amount"}, {3, "Paid"}})
    end,
    -- Rules on two regions: the repayment in the first region against the second.
    RI4vi = function(name)
        return pairTask("DF", name, "nSDQuantifierSourceTypeCode", {{5, "Region"}, {6, "Region"}, {3, "Paid"}})
    end,
}
