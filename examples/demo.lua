-- The demo job: who does not repay a loan? The script imports the loan applicants of loans.txt (beside this
-- script) into a new analysed-data database, makes a new metabase over it, builds attributes with automatic
-- categories, defines a 4ft task, runs it in the same-machine pooler, waits for it, reloads the results and
-- prints every rule found with its four-fold table.
-- Its files go to the folder of the parameter folder (make demo gives a fresh temporary one), or beside a new
-- temporary file when there is none.
--
-- On the server store (README.md, "The server store") the parameters metabase and data name the data sources of
-- a metabase made by its schema script and of the database or schema of the analysed data: the script links the
-- two, opens the metabase and imports the loans into a new table of the analysed data, and the rest is the same.
--
-- With the parameter literals=yes each literal is also printed as one line that a program can check against the
-- data file:
--   literal <cedent> <part> <Conjunction|Disjunction> <column> <negated> <category>|<category>...
-- where an interval category reads <from;to> with "<" or ">" for a border it holds and "(" or ")" for one it does
-- not (-inf and inf for open ends), and an enumeration reads {value,value...}.

-- The log is the output: what the script prints, warnings and errors, without the trace of every call and its
-- arguments, which the lower verbosity and the parameter flag leave out until the script ends.
local verbosity = ov.setLogVerbosityLevel(3)
local logParameters = ov.isLogFunctionParameterValuesFlag()
ov.setLogFunctionParameterValuesFlag(false)

ov.logIndentUp("Data")
local source = ov.getScriptFolder() .. "loans.txt"
if ov.ScriptParam.metabase then
    -- The link goes in before the metabase opens; the import then goes into the open analysed data.
    ov.mb.associateWithDataODBC{dsnMetabase = ov.ScriptParam.metabase, dsnData = ov.ScriptParam.data}
    ov.mb.open{dataSourceName = ov.ScriptParam.metabase}
    ov.data.importTXT{pathNameSrc = source, cColumnSeparator = ";"}
else
    local prefix = ov.ScriptParam.folder and (ov.ScriptParam.folder .. "/") or (os.tmpname() .. ".")
    local files = {pathNameMetabase = prefix .. "loans-metabase.mdb", pathNameData = prefix .. "loans-data.mdb",
                   dsnBase = "Loans Demo"}
    ov.data.importTXT{pathNameSrc = source, pathNameDest = files.pathNameData, cColumnSeparator = ";"}
    ov.mb.createAndAssociateWithDataMDB(files)
    ov.mb.open{dataSourceName = "OV Loans Demo MB"}
end
ov.mb.updateMetadata()
local loans = ov.explore.findDataTable{name = "loans"}
loans:init()
loans:markPrimaryKey{columnName = "ID_OV"}
ov.log(string.format("Table %s: %d loans", loans.Name, loans.RecordCount))
ov.logIndentDown()

-- With the parameter pmml=yes the attributes and the task come from loans.pmml (beside this script) instead.
local task
if ov.ScriptParam.pmml == "yes" then
    ov.logIndentUp("Import")
    ov.mb.importXML{pathNameSrc = ov.getScriptFolder() .. "loans.pmml"}
    task = ov.tasks.findTask{name = "Who defaults"}
    ov.log(string.format("%s: %d quantifiers", task.Name, task:getFTQuantifierSettingCount()))
    ov.logIndentDown()
else
    ov.logIndentUp("Attributes")
    local group = ov.prepro.AttributeGroup{name = "Loans", pParentGroup = ov.prepro.getRootAttributeGroup()}
    local attributes = {}
    -- Numbers fall into intervals of about equal frequencies; texts get one category per value.
    local plan = {
        {"Age", "autoCreateIntervalEquifrequency", {nCount = 5}},
        {"Income", "autoCreateIntervalEquifrequency", {nCount = 4}},
        {"Amount", "autoCreateIntervalEquifrequency", {nCount = 4}},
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
            categories[#categories + 1] = category.Name
        end
        ov.log(string.format("%s: %s", name, table.concat(categories, ", ")))
end
ov.logIndentDown()

ov.logIndentUp("Task")
local settings = ov.tasks.settings
task = ov.tasks.TaskFT{name = "Who defaults", pTaskGroup = ov.tasks.TaskGroup{name = "Loans"},
                             pDataTable = loans}
-- At least 60 loans, and the succedent holds for at least 70 % of them.
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 18, dThresholdValue = 60}
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 1, dThresholdValue = 0.7}

-- Coefficient types: 1 subsets, 3 sequences, 5 left cuts, 6 right cuts.
local function partialCedent(nCedentTypeCode, name, minLen, maxLen, literals)
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = nCedentTypeCode, name = name}
    partial.MinLen, partial.MaxLen = minLen, maxLen
    for _, row in ipairs(literals) do
        local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = attributes[row[1]]}
        literal:setFTCoefficientTypeCode(row[2])
        -- A literal of type 2 may be left out of a cedent; a basic one (type 1) is in every cedent.
        literal:setFTLiteralTypeCode(2)
        literal.MinLen, literal.MaxLen = row[3], row[4]
    end
end
partialCedent(2, "Client", 1, 2, {{"Age", 3, 1, 2}, {"Income", 5, 1, 2}, {"Education", 1, 1, 1}})
partialCedent(2, "Loan", 0, 1, {{"Purpose", 1, 1, 1}, {"Amount", 6, 1, 1}})
partialCedent(3, "Outcome", 1, 1, {{"Status", 1, 1, 1}})
task:findFTWholeCedentSetting{nCedentTypeCode = 2}.MaxLen = 3
task:findFTWholeCedentSetting{nCedentTypeCode = 3}.MaxLen = 1
ov.log(string.format("%s: %d quantifiers", task.Name, task:getFTQuantifierSettingCount()))
ov.logIndentDown()
end

ov.logIndentUp("Run")
ov.tasks.setPoolerShutdownDelay(0)
task:runAndWaitForResults{nSleepTime = 100}
ov.log(string.format("%s: %s", task.Name, task:getTaskGenerationStatusStr()))
ov.mb.reloadResults()
ov.logIndentDown()

-- The text of a category as the literal lines give it.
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

local cedents = {{2, "Antecedent"}, {3, "Succedent"}, {4, "Condition"}}
local hypotheses = task:prepareHypothesisArray()
ov.logIndentUp(string.format("Hypotheses: %d", #hypotheses))
for number, hypothesis in ipairs(hypotheses) do
    ov.log(string.format("Hypothesis %d: %s", number, hypothesis.Text))
    ov.log(string.format("  a=%d b=%d c=%d d=%d confidence=%.3f average difference=%.3f", hypothesis.FrequencyA,
                         hypothesis.FrequencyB, hypothesis.FrequencyC, hypothesis.FrequencyD, hypothesis.Confidence,
                         hypothesis.AverageDifference))
    for _, cedent in ipairs(ov.ScriptParam.literals == "yes" and cedents or {}) do
        for part, partial in ipairs(hypothesis:prepareFTPartialCedentArray{nCedentTypeCode = cedent[1]}) do
            local operator = partial:getBoolOpTypeName()
            for _, literal in ipairs(partial:prepareFTLiteralArray()) do
                local categories = {}
                for _, category in ipairs(literal:prepareCategoryArray()) do
                    categories[#categories + 1] = categoryText(category)
                end
                ov.log(string.format("    literal %s %d %s %s %s %s", cedent[2], part, operator,
                                     literal.Attribute:getDataColumn().Name, tostring(literal.NegationFlag),
                                     table.concat(categories, "|")))
            end
        end
    end
end
ov.logIndentDown()
ov.mb.close()
ov.setLogFunctionParameterValuesFlag(logParameters)
ov.setLogVerbosityLevel(verbosity)
