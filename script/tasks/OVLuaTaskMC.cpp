/*
 * Makes an MCluster task usable from Lua. Two static tables tie each script name to its getter and
 * setter or to its method, and the class hands them out as spans. Plain settings need no code of
 * their own: they are template instantiations fixed at compile time to a record column, a
 * COVTaskMC setter, a trace name and, where one applies, a range. Only the class attribute and the
 * attribute groups have hand-written members, which reach the model through GetTaskMC after a
 * validity check. A task made by a script is built in the constructor and attached to its wrapper,
 * and OnInserted later empties its list of attribute groups.
 */
#include "script/tasks/OVLuaTaskMC.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskMC.h"
#include "script/data/OVLuaAttribute.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/PartialGroupLookup.h"
#include "script/tasks/ProcedureColumns.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskMC::kClassName;

// The names the setters trace with: the parameters' own names in the task's row.
constexpr char kTargetClusterMin[] = "TargetClusterMin";
// These names are arrays with static storage because they are passed as template arguments, where
// the address of such an array is allowed and a string literal is not.
constexpr char kTargetClusterMax[] = "TargetClusterMax";
constexpr char kOVAttributeClass[] = "OVAttributeClass";
constexpr char kFreqTotalMin[] = "FreqTotalMin";
constexpr char kFreqClusterMin[] = "FreqClusterMin";
constexpr char kIntraExtraDistanceRatioMaxTest[] = "IntraExtraDistanceRatioMaxTest";
constexpr char kIntraExtraDistanceRatioMax[] = "IntraExtraDistanceRatioMax";
constexpr char kFreqQualityMinTest[] = "FreqQualityMinTest";
constexpr char kFreqQualityMin[] = "FreqQualityMin";
constexpr char kIterationCountMax[] = "IterationCountMax";
constexpr char kClusterCountMax[] = "ClusterCountMax";
constexpr char kRandSeedInit[] = "RandSeedInit";
constexpr char kMCAlgorithmType[] = "MCAlgorithmType";
constexpr char kMCDistanceType[] = "MCDistanceType";
constexpr char kMCLinkageType[] = "MCLinkageType";
// The script's names of the settings whose trace name differs, for the errors of a value out of range.
constexpr char kFrequencyTotalMin[] = "FrequencyTotalMin";
constexpr char kFrequencyClusterMin[] = "FrequencyClusterMin";
// One setting can go by two names. A script assigns ClassMatchRatioMin, the value goes to
// SetFreqQualityMin, its range comes from the column FreqQualityMin and the trace says
// FreqQualityMin; only the range error uses the name the script knows.
constexpr char kClassMatchRatioMin[] = "ClassMatchRatioMin";
// The range of a column of the procedure's parameters.
consteval SSettingRange MC(const char* column) {
    // Being consteval, this runs during compilation, so the range can be a template argument of a
    // setter and no column is looked up when a script assigns a value.
    return SettingRangeOf("taTaskMC", column);
}

// Turns a member pointer of the record into the address of a reader for that column, the form
// GetValue takes. Getter and setter of a property are bound separately, so a change of column has
// to be made in both.
template <auto Column> constexpr auto kColumn = &ProcedureColumn<COVTaskMC, Column>;
// One row reader serves three script getters: GetCode takes it together with CodeID, CodeName or
// CodeKey, which selects the part of the code row that is returned.
constexpr auto kAlgorithmRow = &ProcedureCodeRow<COVTaskMC, &CDBTaskMC::m_pMCAlgorithmType>;
constexpr auto kDistanceRow = &ProcedureCodeRow<COVTaskMC, &CDBTaskMC::m_pMCDistanceType>;
constexpr auto kLinkageRow = &ProcedureCodeRow<COVTaskMC, &CDBTaskMC::m_pMCLinkageType>;

using W = COVLuaTaskMC;
using Wrap = COVLuaOVWrap;
using T = COVTaskMC;
using R = CDBTaskMC;

// A null setter marks a property that cannot be assigned, as with TargetClassAttributeFlag, which
// follows from the class attribute. RandSeedInit is the only integer here whose setter gets no
// column range.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"TargetClusterMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTargetClusterMin>>),
     LuaMember(&Wrap::SetInteger<&T::SetTargetClusterMin, kTargetClusterMin, MC("TargetClusterMin")>), kClass,
     "integer", "Minimal target number of clusters"},
    {"TargetClusterMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTargetClusterMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetTargetClusterMax, kTargetClusterMax, MC("TargetClusterMax")>), kClass,
     "integer", "Maximal target number of clusters"},
    {"TargetClassAttributeFlag", LuaMember(&W::IsTargetClassAttributeFlag), nullptr, kClass, "boolean",
     "Whether a class attribute is set"},
    {"TargetClassAttribute", LuaMember(&W::GetTargetClassAttribute),
     LuaMember(&Wrap::SetObject<&T::SetTargetClass, COVLuaAttribute, kOVAttributeClass>), kClass,
     "<a href=\"Attribute.html\">Attribute</a>", "The optional class attribute the clusters are compared with"},
    {"FrequencyTotalMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_nFreqTotalMin>>),
     LuaMember(&Wrap::SetInteger<&T::SetFreqTotalMin, kFreqTotalMin, MC("FreqTotalMin"), kFrequencyTotalMin>), kClass,
     "integer", "Minimal number of clustered objects"},
    {"FrequencyClusterMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_nFreqClusterMin>>),
     LuaMember(&Wrap::SetInteger<&T::SetFreqClusterMin, kFreqClusterMin, MC("FreqClusterMin"), kFrequencyClusterMin>),
     kClass, "integer", "Minimal size of a cluster"},
    {"IntraExtraDistanceRatioMaxTestFlag",
     LuaMember(&Wrap::GetValue<kColumn<&R::m_bIntraExtraDistanceRatioMaxTestFlag>>),
     LuaMember(&Wrap::SetBool<&T::SetIntraExtraDistanceRatioMaxTest, kIntraExtraDistanceRatioMaxTest>), kClass,
     "boolean", "Whether the maximal ratio of the intra-cluster to the extra-cluster distance is tested"},
    {"IntraExtraDistanceRatioMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_dIntraExtraDistanceRatioMax>>),
     LuaMember(&Wrap::SetDouble<&T::SetIntraExtraDistanceRatioMax, kIntraExtraDistanceRatioMax,
                                MC("IntraExtraDistanceRatioMax")>),
     kClass, "number", "Threshold of the ratio of the intra-cluster to the extra-cluster distance"},
    {"ClassMatchRatioMinTestFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bFreqQualityMinTestFlag>>),
     LuaMember(&Wrap::SetBool<&T::SetFreqQualityMinTest, kFreqQualityMinTest>), kClass, "boolean",
     "Whether the class-match ratio is tested"},
    {"ClassMatchRatioMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_dFreqQualityMin>>),
     LuaMember(&Wrap::SetDouble<&T::SetFreqQualityMin, kFreqQualityMin, MC("FreqQualityMin"), kClassMatchRatioMin>),
     kClass, "number", "Threshold of the class-match ratio"},
    {"IterationCountMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nIterationCountMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetIterationCountMax, kIterationCountMax, MC("IterationCountMax")>), kClass,
     "integer", "Maximal number of k-Means iterations"},
    {"ClusterCountMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nClusterCountMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetClusterCountMax, kClusterCountMax, MC("ClusterCountMax")>), kClass, "integer",
     "Maximal number of generated clusters"},
    {"RandSeedInit", LuaMember(&Wrap::GetValue<kColumn<&R::m_nRandSeedInit>>),
     LuaMember(&Wrap::SetInteger<&T::SetRandSeedInit, kRandSeedInit>), kClass, "integer",
     "Initial seed of the pseudo-random numbers"},
};

// Algorithm, distance and linkage can be read as code, name or key but set by code alone: SetCode
// is given the look-up function of the code table and the COVTaskMC setter that takes the result.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getMCPartialGroupSettingCount", LuaMember(&W::GetMCPartialGroupSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the attribute groups of the task"},
    {"prepareMCPartialGroupSettingArray", LuaMember(&W::PrepareMCPartialGroupSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the attribute groups of the task in their order"},
    {"findMCPartialGroupSetting", LuaMember(&W::FindMCPartialGroupSetting), kClass, "luaTable", nullptr,
     "<a href=\"MCPartialGroupSetting.html\">MCPartialGroupSetting</a>", "or nil",
     "Looks up an attribute group of the task by its nID"},
    {"getMCAlgorithmTypeCode", LuaMember(&Wrap::GetCode<kAlgorithmRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the clustering algorithm"},
    {"getMCAlgorithmTypeName", LuaMember(&Wrap::GetCode<kAlgorithmRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the clustering algorithm"},
    {"getMCAlgorithmTypeKey", LuaMember(&Wrap::GetCode<kAlgorithmRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the clustering algorithm"},
    {"setMCAlgorithmTypeCode",
     LuaMember(&Wrap::SetCode<&T::SetMCAlgorithmType, &FindDBMCAlgorithmType, kMCAlgorithmType>), kClass, "integer",
     nullptr, nullptr, nullptr, "Sets the clustering algorithm by its code"},
    {"getMCDistanceTypeCode", LuaMember(&Wrap::GetCode<kDistanceRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the distance of two objects"},
    {"getMCDistanceTypeName", LuaMember(&Wrap::GetCode<kDistanceRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the distance of two objects"},
    {"getMCDistanceTypeKey", LuaMember(&Wrap::GetCode<kDistanceRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the distance of two objects"},
    {"setMCDistanceTypeCode", LuaMember(&Wrap::SetCode<&T::SetMCDistanceType, &FindDBMCDistanceType, kMCDistanceType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the distance of two objects by its code"},
    {"getMCLinkageTypeCode", LuaMember(&Wrap::GetCode<kLinkageRow, Wrap::CodeID>), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the code of the linkage of clusters"},
    {"getMCLinkageTypeName", LuaMember(&Wrap::GetCode<kLinkageRow, Wrap::CodeName>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the name of the linkage of clusters"},
    {"getMCLinkageTypeKey", LuaMember(&Wrap::GetCode<kLinkageRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the linkage of clusters"},
    {"setMCLinkageTypeCode", LuaMember(&Wrap::SetCode<&T::SetMCLinkageType, &FindDBMCLinkageType, kMCLinkageType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the linkage of clusters by its code"},
};

} // namespace

// The span refers to the file's own table, which has static storage, so it stays valid after the
// call. Its length comes from the array, so a new entry needs no count adjusted.
std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskMC::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaTaskMC::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskMC::COVLuaTaskMC(lua_State* L) : COVLuaTask(L) {
    // The base is constructed from the Lua state alone, without a task. The arguments are read
    // before the task is created, so a failure while reading them leaves no COVTaskMC allocated.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // The model constructor takes the data table before the group, the reverse of the order in
    // which the script arguments are documented.
    Attach(new COVTaskMC(arguments.strName, arguments.pDataTable, arguments.pTaskGroup));
}

// Wraps a task that exists already: nothing is created and no script arguments are read.
COVLuaTaskMC::COVLuaTaskMC(lua_State* L, COVTaskMC* pTask) : COVLuaTask(L, pTask) {}

COVTaskMC* COVLuaTaskMC::GetTaskMC() const {
    // The downcast is unchecked. It holds because both constructors supply a COVTaskMC and nothing
    // else. Callers run CheckValid first, since a wrapper can outlive its task.
    return static_cast<COVTaskMC*>(m_pObject);
}

void COVLuaTaskMC::OnInserted() {
    // The base class does its own removal first; the attribute groups are known only to this class
    // and follow here.
    COVLuaTask::OnInserted();
    // The guard has to be a named object: a temporary would end with its own statement, and the
    // flag m_bSettingsReplacing would not cover the deletion below.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    // Deleting from the end means that the entries still waiting keep their positions in the list
    // while it shrinks.
    DeleteLastFirst(GetTaskMC()->GetMCCedentList());
}

int COVLuaTaskMC::IsTargetClassAttributeFlag(lua_State* L) {
    CheckValid(L);
    // The flag is derived from the class attribute at each call and not stored, so the two cannot
    // disagree. Scripts change it by assigning TargetClassAttribute.
    lua_pushboolean(L, GetTaskMC()->GetTargetClass() != nullptr);
    return 1;
}

int COVLuaTaskMC::GetTargetClassAttribute(lua_State* L) {
    CheckValid(L);
    // A task without a class attribute passes a null pointer to Push; TargetClassAttributeFlag
    // lets a script tell the two cases apart beforehand.
    OVLuaClass<COVLuaAttribute>::Push(L, GetTaskMC()->GetTargetClass());
    return 1;
}

int COVLuaTaskMC::GetMCPartialGroupSettingCount(lua_State* L) {
    CheckValid(L);
    // The count comes from the same list that the array and the look-up by nID use, so the three
    // agree as long as the list is unchanged.
    lua_pushinteger(L, GetTaskMC()->GetMCCedentList().GetSize());
    return 1;
}

int COVLuaTaskMC::PrepareMCPartialGroupSettingArray(lua_State* L) {
    // The lambda delays GetTaskMC until PushArray has made its checks. Its return type is spelled
    // out because a lambda without one would return the list by value, as a copy.
    return PartialGroupLookup::PushArray<COVLuaMCPartialGroupSetting, COVMCCedentSettings>(
        *this, L,
        "prepareMCPartialGroupSettingArray", [this]() -> const auto& { return GetTaskMC()->GetMCCedentList(); });
}

// @@luafnc: findMCPartialGroupSetting
// @@luaname: nID;integer;identifier of the attribute group
int COVLuaTaskMC::FindMCPartialGroupSetting(lua_State* L) {
    // The two names serve different ends: the first names the script method for the call, the
    // second appears in the error about an argument that is not a table. An unknown nID returns no
    // value, which a script assigning the result sees as nil.
    return PartialGroupLookup::Find<COVLuaMCPartialGroupSetting, COVMCCedentSettings>(
        *this, L, "findMCPartialGroupSetting",
        "COVLuaTask::FindMCPartialGroupSetting", [this]() -> const auto& { return GetTaskMC()->GetMCCedentList(); });
}
