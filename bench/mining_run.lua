-- The whole mining run that bench/mining_run.sh times: the text file of the parameter source is imported into a
-- new analysed-data database, a new metabase is made over it, every column but the outcome gets an enumeration
-- attribute, and a 4ft task (which values of one or two columns go with which outcome) runs in the pooler. Each
-- phase is logged as "phase <name> <milliseconds>"; the count of rules found closes the log.
-- Parameters: source (the text file), folder (where the databases go), rows (the row count, for the base),
-- optionally quantifier (the type code of the second quantifier, 1 when absent); and for
-- the server store metabase and data, the data sources of a metabase made by its schema script and of its
-- analysed data, into which the file is imported instead.

local source, folder = ov.ScriptParam.source, ov.ScriptParam.folder
local rows = tonumber(ov.ScriptParam.rows)

-- Wall-clock milliseconds: the pooler runs in a process of its own, so the script's CPU clock would miss it.
local function now()
    local clock = io.popen("date +%s%3N")
    local milliseconds = tonumber(clock:read("*l"))
    clock:close()
    return milliseconds
end

local started = now()
local mark = started
local function phase(name)
    local reached = now()
    ov.log(string.format("phase %s %d", name, reached - mark))
    mark = reached
end

if ov.ScriptParam.metabase then
    ov.mb.associateWithDataODBC{dsnMetabase = ov.ScriptParam.metabase, dsnData = ov.ScriptParam.data}
    ov.mb.open{dataSourceName = ov.ScriptParam.metabase}
    mark = now()
    ov.data.importTXT{pathNameSrc = source, cColumnSeparator = ";"}
    phase("import")
else
    local files = {pathNameMetabase = folder .. "/bench-metabase.mdb", pathNameData = folder .. "/bench-data.mdb",
                   dsnBase = "Bench Run"}
    ov.data.importTXT{pathNameSrc = source, pathNameDest = files.pathNameData, cColumnSeparator = ";"}
    phase("import")
    ov.mb.createAndAssociateWithDataMDB(files)
    ov.mb.open{dataSourceName = "OV Bench Run MB"}
end
ov.mb.updateMetadata()
local table = ov.explore.findDataTable{name = "bench"}
table:init()
table:markPrimaryKey{columnName = "ID_OV"}
phase("metabase")

local group = ov.prepro.AttributeGroup{name = "Bench", pParentGroup = ov.prepro.getRootAttributeGroup()}
local attributes = {}
local columns = {"Sex", "Region", "Education", "Purpose", "Duration", "Status"}
for _, name in ipairs(columns) do
    local attribute = ov.prepro.Attribute{name = name, pAttributeGroup = group,
                                          pDataColumn = table:findDataColumn{name = name}}
    attribute:autoCreateEnumeration{}
    attributes[name] = attribute
end
phase("attributes")

local settings = ov.tasks.settings
local task = ov.tasks.TaskFT{name = "Outcome", pTaskGroup = ov.tasks.TaskGroup{name = "Bench"}, pDataTable = table}
-- A rule covers at least 1 % of the rows, and the outcome holds for at least 60 % of them: by a p-implication, or
-- by the quantifier type the parameter quantifier names, with p 0.6 (tested at level 0.05 where the type tests).
-- With the parameter rules=many, for a run that stores many rules: any row and 1 %, over antecedents of up to three
-- literals, each a subset of one or two values.
local manyRules = ov.ScriptParam.rules == "many"
settings.FTQuantifierSetting{pTaskFT = task, nFTQuantifierTypeCode = 18,
                             dThresholdValue = manyRules and 1 or math.max(1, math.floor(rows / 100))}
local outcome = settings.FTQuantifierSetting{pTaskFT = task, dThresholdValue = manyRules and 0.01 or 0.6,
                                             nFTQuantifierTypeCode = tonumber(ov.ScriptParam.quantifier or "1")}
outcome.ParamAlpha = 0.05
local literalMaxLen, antecedentMaxLen = manyRules and 2 or 1, manyRules and 3 or 2
if manyRules then
    task.HypothesisCountMax = 50000
end
local function partialCedent(nCedentTypeCode, minLen, maxLen, names)
    local partial = settings.FTPartialCedentSetting{pTask = task, nCedentTypeCode = nCedentTypeCode,
                                                    name = names[1]}
    partial.MinLen, partial.MaxLen = minLen, maxLen
    for _, name in ipairs(names) do
        local literal = settings.FTLiteralSetting{pFTPartialCedentSetting = partial, pAttribute = attributes[name]}
        literal:setFTCoefficientTypeCode(1)
        literal:setFTLiteralTypeCode(2)
        literal.MinLen, literal.MaxLen = 1, nCedentTypeCode == 2 and literalMaxLen or 1
    end
end
partialCedent(2, 1, antecedentMaxLen, {"Sex", "Region", "Education", "Purpose", "Duration"})
partialCedent(3, 1, 1, {"Status"})
task:findFTWholeCedentSetting{nCedentTypeCode = 2}.MaxLen = antecedentMaxLen
task:findFTWholeCedentSetting{nCedentTypeCode = 3}.MaxLen = 1
phase("task")

ov.tasks.setPoolerShutdownDelay(0)
task:runAndWaitForResults{nSleepTime = 20}
phase("pooler")

ov.mb.reloadResults()
local hypotheses = task:prepareHypothesisArray()
local total = 0
for _, hypothesis in ipairs(hypotheses) do
    total = total + hypothesis.FrequencyA
end
phase("results")
ov.log(string.format("phase whole %d", mark - started))
ov.log(string.format("rules %d %s a-sum %d", #hypotheses, task:getTaskGenerationStatusStr(), total))
ov.mb.close()
