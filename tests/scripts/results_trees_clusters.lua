-- The hypotheses of ETree and MCluster tasks as scripts read them, on the metabase whose connection string is in
-- OV_TEST_METABASE_CONNECT with the tasks "Trees" and "Clusters" over the loans, whose results the test wrote by
-- hand (tests/script/tasks/OVLuaHypothesisTreesClustersTest.cpp).
dofile(ov.getScriptFolder() .. "binding_helper.lua")

-- After an error the script opens the metabase again and finds its objects anew.
local o = {}
local function find()
    openTestMetabase()
    o.trees = ov.tasks.findTask{name = "Trees"}
    o.clusters = ov.tasks.findTask{name = "Clusters"}
    o.other = ov.tasks.findTask{name = "Other clusters"}
    o.clustering = o.clusters:prepareHypothesisArray()[1]
end
find()

for _, h in ipairs(o.trees:prepareHypothesisArray()) do
    show("tree", h, h.FrequencyTotal, h:getFrequencyTotal(), h.FrequencyClass, h:getFrequencyClass(), h.Quality,
         h:getQuality(), h.Quality ~= h.Quality)
end

local h = o.clustering
show("clustering", h, h.FrequencyTotal, h:getFrequencyTotal(), h.FrequencyClass, h:getFrequencyClass(),
     h.ClassMatchRatio ~= h.ClassMatchRatio, h:getClassMatchRatio() ~= h:getClassMatchRatio(),
     h.ExtraDistanceAvgWeighted, h:getExtraDistanceAvgWeighted())
show("counts", h:getMCClusterAllCount(), h:getMCClusterFinalCount(), h:getMCClusterLeafCount(),
     #h:prepareMCClusterAllArray(), #h:prepareMCClusterFinalArray())
for _, c in ipairs(h:prepareMCClusterAllArray()) do
    local parent = c.MCParentCluster
    local centre = c:getCenterVector()
    show("cluster", c, c.LevelIndexString, c.ClusterIndex, c.ClusterLevel, c.TopMostFlag, c.LeafFlag, c.Frequency,
         parent and parent.LevelIndexString or "-", c:getMCParentCluster() and c:getMCParentCluster().ID or "-",
         c.ClassCategory, c:getClassCategory(), c.ClassFrequency, c.CenterVectorSize, c:getCenterVectorSize(),
         #centre, table.concat(centre, " "), c.IntraDistanceAvg, c.IntraDistanceMin, c.IntraDistanceMax,
         c.HypothesisMC.ID == h.ID, c:getHypothesisMC().ID == h.ID)
    -- Following the parents reaches a top-level cluster after as many steps as the level says.
    local steps, top = 0, c
    while top.MCParentCluster do
        top, steps = top.MCParentCluster, steps + 1
    end
    show("climb", c.LevelIndexString, steps == c.ClusterLevel, top.TopMostFlag)
end
local finals = {}
for _, c in ipairs(h:prepareMCClusterFinalArray()) do
    finals[#finals + 1] = c.LevelIndexString
end
show("finals", table.concat(finals, " "))
local first = h:prepareMCClusterAllArray()[1]
local foreign = o.other:prepareHypothesisArray()[1]:prepareMCClusterAllArray()[1]
show("find", h:findMCCluster{nID = first.ID}.ID == first.ID, h:findMCCluster{nID = foreign.ID},
     (h:findMCCluster{}))

-- Columns of the loans from the clustering and from the tree, under their default names and under a name given
-- twice, the second time made unique.
local column = h:createDerivedDataColumn{}
local named = h:createDerivedDataColumn{name = "Cluster"}
local renamed = h:createDerivedDataColumn{name = "Cluster"}
show("cluster column", column.Name, named.Name, renamed.Name ~= "Cluster", renamed.Name ~= column.Name,
     column.DataTable.Name, column.DataTable:findDataColumn{name = renamed.Name}.ID == renamed.ID)
local treeColumn = o.trees:prepareHypothesisArray()[1]:createDerivedDataColumn{}
show("class column", treeColumn.Name, treeColumn.DataTable.Name)

-- The values of a column row by row, "-" for NULL.
local function values(c)
    local data, out = c:prepareDataArray(), {}
    for i = 1, c.DataTable.RecordCount do
        out[i] = data[i] == nil and "-" or string.format("%d", data[i])
    end
    return table.concat(out, " ")
end
show("cluster values", values(column))
show("class values", values(treeColumn))
local columnName, treeColumnName = column.Name, treeColumn.Name

check("find not a table", h.findMCCluster, h, 1)
find()
check("column not a table", o.clustering.createDerivedDataColumn, o.clustering, 1)
find()
check("column name empty", o.clustering.createDerivedDataColumn, o.clustering, {name = ""})
find()
check("cluster not creatable", ov.tasks.results.MCCluster, {})
find()
local cluster = o.clustering:prepareMCClusterAllArray()[1]
ov.mb.reloadResults()
check("cluster after reload", function() return cluster.Frequency end)

-- The columns stay and take the new results after a reload of the results, and again after a reload of all.
find()
local function columnsOfLoans()
    return o.clusters.DataTable:findDataColumn{name = columnName}, o.trees.DataTable:findDataColumn{name = treeColumnName}
end
column, treeColumn = columnsOfLoans()
local stale = o.clustering
ov.mb.reloadResults()
show("cluster values after reloadResults", values(column))
show("class values after reloadResults", values(treeColumn))
check("column after reloadResults", stale.createDerivedDataColumn, stale, {})
find()
ov.mb.reload()
find()
column, treeColumn = columnsOfLoans()
show("cluster values after reload", values(column))
show("class values after reload", values(treeColumn))
-- Init measures the loans' columns anew, the columns of the results among them.
o.clusters.DataTable:init()
show("cluster values after init", values(column))
show("class values after init", values(treeColumn))
local rule = ov.tasks.findTask{name = "Rules"}:prepareHypothesisArray()[1]
check("column of a rule", function() return rule:createDerivedDataColumn{} end)
