-- The loans seen by four more procedures: how they differ from region to region. As demo.lua does, the script
-- imports the loan applicants of loans.txt (beside this script) into a new analysed-data database, makes a new
-- metabase over it and builds attributes with automatic categories. It then defines a CF task (the histogram of
-- the loans' purposes), a KL task (the amount of a loan against its repayment), an ETree task (which one of three
-- attributes best predicts the repayment) and an MCluster task (three clusters of age, income and amount), each
-- under no condition and under each region, runs the four side by side in the same-machine pooler, waits for
-- them, reloads the results and prints what each found.
-- Its files go to the folder of the parameter folder, or beside a new temporary file when there is none.
--
-- With the parameter literals=yes each condition is also printed as lines that a program can check against the
-- data file, as demo.lua prints its literals:
--   literal Condition <part> <Conjunction|Disjunction> <column> <negated> <category>|<category>...
-- and a category reads as there: <from;to> with "<" or ">" for a border it holds and "(" or ")" for one it does
-- not (-inf and inf for open ends), or {value,value...}.

-- The log is the output: what the script prints, warnings and errors, without the trace of every call and its
-- arguments, which the lower verbosity and the parameter flag leave out until the script ends.
local verbosity = ov.setLogVerbosityLevel(3)
local logParameters = ov.isLogFunctionParameterValuesFlag()
ov.setLogFunctionParameterValuesFlag(false)

local prefix = ov.ScriptParam.folder and (ov.ScriptParam.folder .. "/") or (os.tmpname() .. ".")
local files = {pathNameMetabase = prefix .. "loans-metabase.mdb", pathNameData = prefix .. "loans-data.mdb",
               dsnBase = "Loans Procedures Demo"}

ov.logIndentUp("Data")
ov.data.importTXT{pathNameSrc = ov.getScriptFolder() .. "loans.txt", pathNameDest = files.pathNameData,
                  cColumnSeparator = ";"}
ov.mb.createAndAssociateWithDataMDB(files)
ov.mb.open{dataSourceName = "OV Loans Procedures Demo MB"}
ov.mb.updateMetadata()
local loans = ov.explore.findDataTable{name = "loans"}
loans:init()
loans:markPrimaryKey{columnName = "ID_OV"}
ov.log(string.format("Table %s: %d loans", loans.Name, loans.RecordCount))
ov.logIndentDown()

-- The text of a category as the condition lines give it.
local function categoryText(category)
    if category:getCategorySubTypeCode() == 1 then
        local values = {}
        for _, value in ipairs(category:prepareValueArray()) do
            values[#values + 1] = tostring(value)
        end
        return "{" .. table.concat(values, ",") .. "}"
    end
    local intervals = {}
    for _, interval in ipairs(category:prepareIntervalArray()) do
        local from, to = interval.ValueFrom, interval.ValueTo
        intervals[#intervals + 1] = (interval:getLeftBracketTypeCode() == 1 and "<" or "(") ..
            (from and string.format("%.17g", from) or "-inf") .. ";" .. (to and string.format("%.17g", to) or "inf") ..
            (interval:getRightBracketTypeCode() == 1 and ">" or ")")
    end
    return table.concat(intervals, "+")
end

ov.logIndentUp("Attributes")
local group = ov.prepro.AttributeGroup{name = "Loans", pParentGroup = ov.prepro.getRootAttributeGroup()}
local attributes = {}
-- Numbers fall into intervals of about equal frequencies; texts get one category per value.
local plan = {
    {"Age", "autoCreateIntervalEquifrequency", {nCount = 5}},
    {"Income", "autoCreateIntervalEquifrequency", {nCount = 4}},
    {"Amount", "autoCreateIntervalEquifrequency", {nCount = 4}},
    {"Duration", "autoCreateEnumeration", {}},
    {"Education", "autoCreateEnumeration", {}},
    {"Purpose", "autoCreateEnumeration", {}},
    {"Region", "autoCreateEnumeration", {}},
    {"Status", "autoCreateEnumeration", {}},
}
for _, row in ipairs(plan) do
    local name, method, arguments = row[1], row[2], row[3]
    local attribute = ov.prepro.Attribute{name = name, pAttributeGroup = group,
                                          pDataColumn = loans:findDataColumn{name = name}}
    attribute[method](attribute, arguments)
    attributes[name] = attribute
    local categories = {}
    for _, category in ipairs(attribute:prepareCategoryArray()) do
        categories[#categories + 1] = categoryText(category)
    end
    ov.log(string.format("%s: %s", name, table.concat(categories, " ")))
end
ov.logIndentDown()

ov.logIndentUp("Tasks")
local settings = ov.tasks.settings
local taskGroup = ov.tasks.TaskGroup{name = "Loans by region"}

-- A task of the class whose condition is no region or one region: the whole cedent may stay empty, and its
-- one literal, left out or holding one category of Region, is not one that every condition must hold.
local function taskByRegion(class, name)
    local task = ov.tasks[class]{name = name, pTaskGroup = taskGroup, pDataTable = loans}
    task:findFTWholeCedentSetting{nCedentTypeCode = 4}.MinLen = 0
    local condition = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = 4, name = "Region"}
    condition.MinLen, condition.MaxLen = 0, 1
    local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = condition, pAttribute = attributes.Region}
    literal:setFTCoefficientTypeCode(1)
    literal:setFTLiteralTypeCode(2)
    literal.MinLen, literal.MaxLen = 1, 1
    return task
end

-- CF: the histogram of the purposes under each condition of at least 100 loans (quantifier Sum, ">=", absolute).
local cf = taskByRegion("TaskCF", "Purposes")
settings.CFAttributeSetting{pCFPartialGroupSetting = settings.CFPartialGroupSetting{pTaskCF = cf, name = "Purpose"},
                            pAttribute = attributes.Purpose}
settings.CFQuantifierSetting{pTaskCF = cf, nCFQuantifierTypeCode = 1, nCompareTypeCode = 5,
                             nCFQuantifierValueTypeCode = 4, dThresholdValue = 100}

-- KL: the amounts (rows) against the repayment (columns), under the same conditions.
local kl = taskByRegion("TaskKL", "Amount and repayment")
settings.KLAttributeSetting{pKLPartialGroupSetting = settings.KLPartialGroupSetting{pTaskKL = kl,
                            nCedentTypeCode = 10, name = "Amount"}, pAttribute = attributes.Amount}
settings.KLAttributeSetting{pKLPartialGroupSetting = settings.KLPartialGroupSetting{pTaskKL = kl,
                            nCedentTypeCode = 11, name = "Status"}, pAttribute = attributes.Status}
settings.KLQuantifierSetting{pTaskKL = kl, nKLQuantifierTypeCode = 1, nCompareTypeCode = 5,
                             nKLQuantifierValueTypeCode = 4, dThresholdValue = 100}

-- ETree: the repayment predicted by one split on education, purpose or duration. Each of the three is an
-- alternative at the root, so the forest holds a tree per attribute; a split whose leaves would all predict the
-- same repayment is left out, and a condition where no split is left has no forest.
local et = taskByRegion("TaskET", "Who repays")
et.TargetSetting:setAttribute(attributes.Status)
et.TreeDepthMax = 1
et.SplitAttributesMax = 3
et.NodeFrequencyMin = 20
local splits = settings.ETPartialGroupSetting{pTaskET = et, name = "Applicant and loan"}
for _, name in ipairs{"Education", "Purpose", "Duration"} do
    settings.ETAttributeSetting{pETPartialGroupSetting = splits, pAttribute = attributes[name]}
end

-- MCluster: three clusters by k-means over the category positions of age, income and amount, each with its most
-- frequent repayment.
local mc = taskByRegion("TaskMC", "Applicant groups")
mc:setMCAlgorithmTypeCode(1)
mc.RandSeedInit = 7
mc.TargetClusterMin, mc.TargetClusterMax = 3, 3
mc.TargetClassAttribute = attributes.Status
local clusterBy = {"Age", "Income", "Amount"}
local coordinates = settings.MCPartialGroupSetting{pTaskMC = mc, name = "Applicant and loan"}
for _, name in ipairs(clusterBy) do
    settings.MCAttributeSetting{pMCPartialGroupSetting = coordinates, pAttribute = attributes[name]}
end
local tasks = {cf, kl, et, mc}
for _, task in ipairs(tasks) do
    ov.log(string.format("%s: %s", task.Name, task:getTaskSubTypeName()))
end
ov.logIndentDown()

-- The four are started together; the script then waits for each in turn.
ov.logIndentUp("Run")
ov.tasks.setPoolerShutdownDelay(0)
for _, task in ipairs(tasks) do
    task:runAsync{}
end
for _, task in ipairs(tasks) do
    task:waitForResults{nSleepTime = 100}
    ov.log(string.format("%s: %s", task.Name, task:getTaskGenerationStatusStr()))
end
ov.mb.reloadResults()
ov.logIndentDown()

-- The hypothesis's header line, then, when asked for, the literals of its condition.
local function header(kind, number, hypothesis)
    ov.log(string.format("%s %d: %s", kind, number, hypothesis.Text))
    if ov.ScriptParam.literals ~= "yes" then return end
    for part, partial in ipairs(hypothesis:prepareFTPartialCedentArray{nCedentTypeCode = 4}) do
        for _, literal in ipairs(partial:prepareFTLiteralArray()) do
            local categories = {}
            for _, category in ipairs(literal:prepareCategoryArray()) do
                categories[#categories + 1] = categoryText(category)
            end
            ov.log(string.format("  literal Condition %d %s %s %s %s", part, partial:getBoolOpTypeName(),
                                 literal.Attribute:getDataColumn().Name, tostring(literal.NegationFlag),
                                 table.concat(categories, "|")))
        end
    end
end

local function categoryTexts(attribute)
    local texts = {}
    for i, category in ipairs(attribute:prepareCategoryArray()) do
        texts[i] = categoryText(category)
    end
    return texts
end

-- The results of each task, after its name, in the order the task keeps them.
local function eachHypothesis(task, kind, show)
    local hypotheses = task:prepareHypothesisArray()
    ov.logIndentUp(string.format("%s: %d", task.Name, #hypotheses))
    for number, hypothesis in ipairs(hypotheses) do
        header(kind, number, hypothesis)
        show(hypothesis)
    end
    ov.logIndentDown()
end

-- A histogram: a line per category with its frequency and a bar of one mark per 10 loans.
eachHypothesis(cf, "Histogram", function(h)
    local categories = categoryTexts(h.CFAttributeSetting.Attribute)
    ov.log(string.format("  histogram of %s", h.CFAttributeSetting.Attribute.Name))
    for i = 0, h:getHistogramCategoryCount() - 1 do
        local frequency = h:getFrequency{nCategory = i}
        ov.log(string.format("    %-12s %5d %s", categories[i + 1], frequency,
                             string.rep("#", math.floor(frequency / 10 + 0.5))))
    end
end)

-- A contingency table: a header of the column categories, then a line per row category.
eachHypothesis(kl, "Table", function(h)
    local rows = categoryTexts(h.KLRowAttributeSetting.Attribute)
    local cols = categoryTexts(h.KLColAttributeSetting.Attribute)
    ov.log(string.format("  table of %s by %s", h.KLRowAttributeSetting.Attribute.Name,
                         h.KLColAttributeSetting.Attribute.Name))
    local line = {string.format("%-20s", "")}
    for c = 1, #cols do
        line[#line + 1] = string.format("%10s", cols[c])
    end
    ov.log("    " .. table.concat(line, " "))
    for r = 0, h:getRowCount() - 1 do
        line = {string.format("%-20s", rows[r + 1])}
        for c = 0, h:getColCount() - 1 do
            line[#line + 1] = string.format("%10d", h:getFrequency{nRow = r, nCol = c})
        end
        ov.log("    " .. table.concat(line, " "))
    end
end)

-- A forest: how many loans its root holds and how many of them its best tree classifies right.
eachHypothesis(et, "Forest", function(h)
    ov.log(string.format("  root frequency %d, best tree right for %d, quality %.3f", h.FrequencyTotal,
                         h.FrequencyClass, h.Quality))
end)

-- A clustering: each final cluster with its size, its centre and its most frequent repayment. A centre holds the
-- mean category of each attribute as a position from 0 (its first category) to 1 (its last), printed with the
-- category nearest to it.
eachHypothesis(mc, "Clustering", function(h)
    ov.log(string.format("  clustered %d loans", h.FrequencyTotal))
    for _, cluster in ipairs(h:prepareMCClusterFinalArray()) do
        local centre = {}
        for i, value in ipairs(cluster:getCenterVector()) do
            local categories = categoryTexts(attributes[clusterBy[i]])
            centre[i] = string.format("%s %.2f %s", clusterBy[i], value,
                                      categories[math.floor(value * (#categories - 1) + 0.5) + 1])
        end
        ov.log(string.format("  cluster %s: %d loans, centre %s, mostly %s (%d)", cluster.LevelIndexString,
                             cluster.Frequency, table.concat(centre, ", "), cluster.ClassCategory.Name,
                             cluster.ClassFrequency))
    end
end)
ov.mb.close()
ov.setLogFunctionParameterValuesFlag(logParameters)
ov.setLogVerbosityLevel(verbosity)
