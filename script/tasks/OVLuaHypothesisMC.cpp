/*
 * Lets a script read a clustering hypothesis: its row counts, class match and distance figures,
 * its clusters, and a data column giving each row its cluster. The plain figures are free
 * functions bound through the base wrapper's GetValue; the cluster lists, the lookup by ID and the
 * column creation are members of this class. Clusters are seen in two ways, as the whole
 * collection and as the final clusters that the model picks out of it. The order of the whole
 * collection matters beyond listing, since the derived column numbers its clusters by it.
 */
#include "script/tasks/OVLuaHypothesisMC.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/OVDataColumnHypotezaMC.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "script/tasks/HypothesisColumn.h"
#include "script/tasks/OVLuaMCCluster.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaHypothesisMC::kClassName;

// The value of the cluster statistics that is the class-match count divided by the total.
constexpr int kClassMatchRatioValue = 12;

// The unchecked cast holds because the wrapper's constructor takes only a COVHypothesisMC; every
// accessor below goes through it.
const COVHypothesisMC& MC(const CDBWrap& hypothesis) {
    return static_cast<const COVHypothesisMC&>(hypothesis);
}

// This count and the class count are read from the hypothesis's detail record, not recounted from
// the clusters.
int FrequencyTotal(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetDetail()->m_nFreq;
}

int FrequencyClass(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetDetail()->m_nFreqClass;
}

// The ratio is not divided here but asked of the statistics by number, so the constant has to
// follow any renumbering of those values. With 80 matching rows of 200 it is 0.4.
double ClassMatchRatio(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetStatistics().GetValue(kClassMatchRatioValue);
}

double ExtraDistanceAvgWeighted(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetDetail()->m_dExtraDistanceAvgW;
}

// Counts divided clusters along with their parts: for a bisection into 1, 2, 2.1 and 2.2 it gives
// 4.
int ClusterAllCount(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetClusters().GetSize();
}

// Which clusters are final depends on the method. Of the clusters 1, 2, 2.1 and 2.2, a bisection
// has three final ones (1, 2.1, 2.2), while HAC has two, the top-level 1 and 2.
int ClusterFinalCount(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetClusterCount();
}

// Goes by the lack of sub-clusters whatever the method, so 1, 2, 2.1 and 2.2 give 3. It matches
// the final count for a bisection but can differ from it for HAC.
int ClusterLeafCount(const CDBWrap& hypothesis) {
    return MC(hypothesis).GetLeafClusterCount();
}

using W = COVLuaHypothesisMC;
using Wrap = COVLuaOVWrap;

// The four figures appear again as get methods in the next table, bound to the same functions, so
// a changed accessor changes both.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), nullptr, kClass, "float",
     "Number of rows that satisfy the condition of the hypothesis"},
    {"FrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), nullptr, kClass, "float",
     "Number of rows that have the most frequent class of their cluster; meaningful only with a class attribute"},
    {"ClassMatchRatio", LuaMember(&Wrap::GetValue<&ClassMatchRatio>), nullptr, kClass, "float",
     "FrequencyClass / FrequencyTotal; undefined without a class attribute or when FrequencyTotal is 0"},
    {"ExtraDistanceAvgWeighted", LuaMember(&Wrap::GetValue<&ExtraDistanceAvgWeighted>), nullptr, kClass, "float",
     "Weighted average distance between the clusters"},
};

// The three cluster counts are methods only, and there is an array method for all clusters and for
// the final ones, but none for the leaves.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getMCClusterAllCount", LuaMember(&Wrap::GetValue<&ClusterAllCount>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the number of all clusters of the hypothesis"},
    {"getMCClusterFinalCount", LuaMember(&Wrap::GetValue<&ClusterFinalCount>), kClass, nullptr, nullptr, "integer",
     nullptr,
     "Returns the number of the final clusters: all clusters of KMeans, the top-level clusters of HAC, the clusters "
     "without sub-clusters of RBKMeans"},
    {"getMCClusterLeafCount", LuaMember(&Wrap::GetValue<&ClusterLeafCount>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the clusters without sub-clusters"},
    {"prepareMCClusterAllArray", LuaMember(&W::PrepareMCClusterAllArray), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns an array of all clusters of the hypothesis in their order"},
    {"prepareMCClusterFinalArray", LuaMember(&W::PrepareMCClusterFinalArray), kClass, nullptr, nullptr, "luaTable",
     nullptr, "Returns an array of the final clusters of the hypothesis in their order"},
    {"findMCCluster", LuaMember(&W::FindMCCluster), kClass, "luaTable", nullptr,
     "<a href=\"MCCluster.html\">MCCluster</a>", "or nil", "Looks up a cluster of the hypothesis by its nID"},
    {"createDerivedDataColumn", LuaMember(&W::CreateDerivedDataColumn), kClass, "luaTable", nullptr,
     "<a href=\"DataColumn.html\">DataColumn</a>", nullptr,
     "Creates a column of the task's data table whose value in a row is the cluster the hypothesis gives the row, "
     "as the position from 1 of that cluster among all clusters of the hypothesis, in the order of "
     "<a href=\"#prepareMCClusterAllArray\">prepareMCClusterAllArray</a>. A row gets the final cluster that holds "
     "it (<a href=\"#prepareMCClusterFinalArray\">prepareMCClusterFinalArray</a>), so some numbers are never "
     "given: of a bisection into clusters 1, 2, 2.1 and 2.2 (their LevelIndexString), all four in that order, the "
     "rows of 1 get 1, those of 2.1 get 3 and those of 2.2 get 4, and none gets 2, which 2.1 and 2.2 divide. A row "
     "outside the condition, or whose value lies in no category of a clustering attribute, is NULL. The value of "
     "a cluster object <code>c</code> is the i for which "
     "<code>h:prepareMCClusterAllArray()[i].ID == c.ID</code>; name is optional"},
    {"getFrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyTotal\">FrequencyTotal</a> property"},
    {"getFrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyClass\">FrequencyClass</a> property"},
    {"getClassMatchRatio", LuaMember(&Wrap::GetValue<&ClassMatchRatio>), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#ClassMatchRatio\">ClassMatchRatio</a> property"},
    {"getExtraDistanceAvgWeighted", LuaMember(&Wrap::GetValue<&ExtraDistanceAvgWeighted>), kClass, nullptr, nullptr,
     "float", nullptr,
     "Returns the value of <a href=\"#ExtraDistanceAvgWeighted\">ExtraDistanceAvgWeighted</a> property"},
};

} // namespace

// The span covers the static table without copying it and takes its length from the array type.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisMC::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisMC::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisMC::COVLuaHypothesisMC(lua_State* L, COVHypothesisMC* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

// The pointer is handed on without a check, so each method opens its CWrapMethodCall before
// calling this.
COVHypothesisMC* COVLuaHypothesisMC::GetHypothesisMC() const {
    return static_cast<COVHypothesisMC*>(m_pObject);
}

// Passes on the collection in its stored order. Position i in the resulting array is the number
// the derived column gives to the rows of that cluster, so sorting or filtering here would break
// the match between the two.
int COVLuaHypothesisMC::PrepareMCClusterAllArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareMCClusterAllArray", kLevelCallLookup);
    return PushObjectArray<COVLuaMCCluster>(*this, L, GetHypothesisMC()->GetClusters());
}

int COVLuaHypothesisMC::PrepareMCClusterFinalArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "prepareMCClusterFinalArray", kLevelCallLookup);
    // The final clusters are gathered into a local array, which is gone once the method returns,
    // so the Lua array has to be filled before that. The second template argument names the
    // element type for this general-purpose array; the call for all clusters does without it.
    CExtObArray clusters;
    GetHypothesisMC()->GetFinalClusters(clusters);
    return PushObjectArray<COVLuaMCCluster, COVMCCluster>(*this, L, clusters);
}

// @@luafnc: findMCCluster
// @@luaname: nID;integer;identifier of the cluster;nil
int COVLuaHypothesisMC::FindMCCluster(lua_State* L) {
    CWrapMethodCall call(L, *this, "findMCCluster", kLevelCallLookup);
    CheckParamsTable(L, -1, "COVLuaHypothesisMC::FindMCCluster");
    int nID = 0;
    // Returning 0 gives the script no result, which it reads as nil. A call without nID thus ends
    // the same way as one with an unknown ID.
    if (!OVLuaTable::findKeyLong(L, "nID", nID))
        return 0;
    // The search covers all clusters, not just the final ones: in a bisection a script can find
    // cluster 2 by its ID although 2.1 and 2.2 divide it and it is absent from the final array.
    auto* pCluster = static_cast<COVMCCluster*>(GetHypothesisMC()->GetClusters().FindID(nID));
    if (!pCluster)
        return 0;
    OVLuaClass<COVLuaMCCluster>::Push(L, pCluster);
    return 1;
}

// @@luafnc: createDerivedDataColumn
// @@luaname: name;string;the name of the new column;the hypothesis's column name
int COVLuaHypothesisMC::CreateDerivedDataColumn(lua_State* L) {
    // The helper shared with the forest hypothesis does the work, and only the message name and
    // the column class differ. The factory captures nothing: table, name and hypothesis all come
    // in as parameters.
    return CreateHypothesisColumn(
        *this, L, "COVLuaHypothesisMC::CreateDerivedDataColumn",
        [](COVDataTable* pTable, const std::string& strName, COVHypothesis& hypothesis) -> COVDataColumn* {
            // The cast back from the base type relies on this wrapper holding a COVHypothesisMC.
            // The column receives the hypothesis's address and is returned as a raw pointer that
            // nothing here deletes.
            return new COVDataColumnHypotezaMC(pTable, strName, &static_cast<COVHypothesisMC&>(hypothesis));
        });
}
