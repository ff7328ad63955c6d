/*
 * Lets scripts read one cluster of a clustering result and change nothing in it. Plain values come
 * from small free functions that take the wrapped object and are turned into Lua getters by
 * COVLuaOVWrap::GetValue. Values that are objects or tables are pushed by members of the wrapper,
 * which call CheckValid before they touch the cluster. Both routes cast the same stored pointer to
 * COVMCCluster without a check, and rely on the constructor, which accepts no other type.
 */
#include "script/tasks/OVLuaMCCluster.h"

#include "binding/OVLuaMembers.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/hypotheses/OVMCCluster.h"
#include "model/tasks/OVTaskMC.h"
#include "script/data/OVLuaCategory.h"
#include "script/tasks/OVLuaHypothesisMC.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaMCCluster::kClassName;

// The cast is unchecked. It holds because these functions are registered for this wrapper class
// alone, whose constructor attaches a COVMCCluster.
const COVMCCluster& Cluster(const CDBWrap& cluster) {
    return static_cast<const COVMCCluster&>(cluster);
}

// The record's class frequency counts the rows of the cluster's class category, which exists only when the task
// has a class attribute.
int ClassFrequency(const CDBWrap& cluster) {
    const COVMCCluster& mc = Cluster(cluster);
    // The task decides, not the record: without a class attribute the script gets 0 whatever
    // m_nClassFreq holds. The hypothesis is dereferenced without a test, so a cluster must belong
    // to one before it is read here.
    return mc.GetHypothesis()->GetMCTask().GetTargetClass() ? mc.GetRecord()->m_nClassFreq : 0;
}

int ClusterIndex(const CDBWrap& cluster) {
    return Cluster(cluster).GetRecord()->m_nClusterIndex;
}

int ClusterLevel(const CDBWrap& cluster) {
    return Cluster(cluster).GetLevel();
}

std::string LevelIndexString(const CDBWrap& cluster) {
    return Cluster(cluster).GetPathName();
}

bool TopMostFlag(const CDBWrap& cluster) {
    return Cluster(cluster).IsTopLevel();
}

bool LeafFlag(const CDBWrap& cluster) {
    return Cluster(cluster).IsLeaf();
}

int Frequency(const CDBWrap& cluster) {
    return Cluster(cluster).GetRecord()->m_nFreq;
}

// Counts the same array that GetCenterVector copies, so the number equals the length of the table
// a script gets from getCenterVector.
int CenterVectorSize(const CDBWrap& cluster) {
    return Cluster(cluster).GetCenter().GetSize();
}

double IntraDistanceAvg(const CDBWrap& cluster) {
    return Cluster(cluster).GetRecord()->m_dIntraDistanceAvg;
}

double IntraDistanceMin(const CDBWrap& cluster) {
    return Cluster(cluster).GetRecord()->m_dIntraDistanceMin;
}

double IntraDistanceMax(const CDBWrap& cluster) {
    return Cluster(cluster).GetRecord()->m_dIntraDistanceMax;
}

using W = COVLuaMCCluster;
using Wrap = COVLuaOVWrap;

// The third field of a row is the setter, and it is nullptr in every row, which makes the whole
// class read-only for scripts.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"HypothesisMC", LuaMember(&W::GetHypothesisMC), nullptr, kClass, "<a href=\"HypothesisMC.html\">HypothesisMC</a>",
     "The hypothesis the cluster belongs to"},
    {"MCParentCluster", LuaMember(&W::GetMCParentCluster), nullptr, kClass, "<a href=\"MCCluster.html\">MCCluster</a>",
     "The parent cluster; nil for a top-level cluster"},
    {"ClassCategory", LuaMember(&W::GetClassCategory), nullptr, kClass, "<a href=\"Category.html\">Category</a>",
     "The most frequent category of the class attribute in the cluster; nil without a class attribute"},
    {"ClassFrequency", LuaMember(&Wrap::GetValue<&ClassFrequency>), nullptr, kClass, "integer",
     "Number of rows of the cluster that belong to the most frequent class; 0 without a class attribute"},
    {"ClusterIndex", LuaMember(&Wrap::GetValue<&ClusterIndex>), nullptr, kClass, "integer",
     "Zero-based index of the cluster among the clusters of its level"},
    {"ClusterLevel", LuaMember(&Wrap::GetValue<&ClusterLevel>), nullptr, kClass, "integer",
     "Number of the ancestors of the cluster: 0 for a top-level cluster"},
    {"LevelIndexString", LuaMember(&Wrap::GetValue<&LevelIndexString>), nullptr, kClass, "string",
     "The path of the cluster: its parent's path, a dot and ClusterIndex + 1 (\"1.2\")"},
    {"TopMostFlag", LuaMember(&Wrap::GetValue<&TopMostFlag>), nullptr, kClass, "boolean",
     "True when the cluster has no parent"},
    {"LeafFlag", LuaMember(&Wrap::GetValue<&LeafFlag>), nullptr, kClass, "boolean",
     "True when the cluster has no sub-clusters"},
    {"Frequency", LuaMember(&Wrap::GetValue<&Frequency>), nullptr, kClass, "integer", "Number of rows in the cluster"},
    {"CenterVectorSize", LuaMember(&Wrap::GetValue<&CenterVectorSize>), nullptr, kClass, "integer",
     "Number of values of the centre, one per clustering attribute"},
    {"IntraDistanceAvg", LuaMember(&Wrap::GetValue<&IntraDistanceAvg>), nullptr, kClass, "float",
     "Average intra-cluster distance"},
    {"IntraDistanceMin", LuaMember(&Wrap::GetValue<&IntraDistanceMin>), nullptr, kClass, "float",
     "Minimal intra-cluster distance"},
    {"IntraDistanceMax", LuaMember(&Wrap::GetValue<&IntraDistanceMax>), nullptr, kClass, "float",
     "Maximal intra-cluster distance"},
};

// The object-valued properties and the centre size have a get method as well; the remaining scalar
// values can be read as properties only. The centre itself is offered as a method only, since each
// call builds a new table.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getHypothesisMC", LuaMember(&W::GetHypothesisMC), kClass, nullptr, nullptr,
     "<a href=\"HypothesisMC.html\">HypothesisMC</a>", nullptr,
     "Returns the value of <a href=\"#HypothesisMC\">HypothesisMC</a> property"},
    {"getMCParentCluster", LuaMember(&W::GetMCParentCluster), kClass, nullptr, nullptr,
     "<a href=\"MCCluster.html\">MCCluster</a>", "or nil",
     "Returns the value of <a href=\"#MCParentCluster\">MCParentCluster</a> property"},
    {"getClassCategory", LuaMember(&W::GetClassCategory), kClass, nullptr, nullptr,
     "<a href=\"Category.html\">Category</a>", "or nil",
     "Returns the value of <a href=\"#ClassCategory\">ClassCategory</a> property"},
    {"getCenterVector", LuaMember(&W::GetCenterVector), kClass, nullptr, nullptr, "luaTable", nullptr,
     "Returns the centre of the cluster: one number per clustering attribute"},
    {"getCenterVectorSize", LuaMember(&Wrap::GetValue<&CenterVectorSize>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#CenterVectorSize\">CenterVectorSize</a> property"},
};

} // namespace

// The span points into an array of static storage, so it stays usable for the whole run of the
// program.
std::span<const COVLuaBind::SPropertyRefType> COVLuaMCCluster::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaMCCluster::OwnMethods() {
    return kMethods;
}

COVLuaMCCluster::COVLuaMCCluster(lua_State* L, COVMCCluster* pCluster) : COVLuaOVWrap(L) {
    Attach(pCluster);
}

COVMCCluster* COVLuaMCCluster::GetCluster() const {
    return static_cast<COVMCCluster*>(m_pObject);
}

int COVLuaMCCluster::GetHypothesisMC(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaHypothesisMC>::Push(L, GetCluster()->GetHypothesis());
    return 1;
}

// A top-level cluster has no parent. The null pointer is handed on without a test here, and the
// property text promises the script nil for it.
int COVLuaMCCluster::GetMCParentCluster(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaMCCluster>::Push(L, GetCluster()->GetParent());
    return 1;
}

int COVLuaMCCluster::GetClassCategory(lua_State* L) {
    CheckValid(L);
    PushCategory(L, GetCluster()->GetClassCategory());
    return 1;
}

int COVLuaMCCluster::GetCenterVector(lua_State* L) {
    CheckValid(L);
    CLuaCallLogScope scope(L, PropertyTraceName("getCenter"), kLevelCallLookup);
    const CDoubleArray& center = GetCluster()->GetCenter();
    const int nCount = center.GetSize();
    // At most two of these slots are in use at once: the result table and the number about to be
    // stored in it.
    CheckStack(L, 3);
    lua_createtable(L, nCount, 0);
    for (int i = 0; i < nCount; ++i) {
        lua_pushnumber(L, center.GetAt(i));
        // Lua arrays start at 1, hence i + 1: a centre of 0.5 and 2.0 becomes t[1] = 0.5 and t[2]
        // = 2.0. The call pops the number, so the table is on top again for the next round and at
        // the return. The script gets copies, and changing the table leaves the cluster as it was.
        // An empty centre gives an empty table.
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}
