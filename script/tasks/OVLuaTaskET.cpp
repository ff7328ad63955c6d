/*
 * Exposes the ET tasks, which generate decision trees, to Lua scripts. Most of the code is a
 * property table that pairs a reader of a record column with a setter of the model task, and
 * numeric setters also get a range fixed at compile time. The attribute groups and the testing
 * type are reached through methods, and the target class setting is a read-only property. A
 * wrapper creates its task or takes an existing one, and OnInserted then clears the default
 * attribute groups so that the script can add its own.
 */
#include "script/tasks/OVLuaTaskET.h"

#include "base/AutoGuards.h"
#include "binding/OVLuaMembers.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVTaskET.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskET.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/tasks/PartialGroupLookup.h"
#include "script/tasks/ProcedureColumns.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaTaskET::kClassName;
// The cedent type of the attribute groups, whose list the model files apart from the class cedent's.
constexpr long kETAttributeCedentType = 12;

// The names the setters trace with: the parameters' own names in the task's row.
constexpr char kTreeQualityMinTest[] = "TreeQualityMinTest";
constexpr char kTreeQualityMin[] = "TreeQualityMin";
constexpr char kNodePurityMin[] = "NodePurityMin";
// The column's short name serves the trace and the range lookup, while scripts know the setting as
// NodeFrequencyMin.
constexpr char kNodeFreqMin[] = "NodeFreqMin";
constexpr char kTreeDepthMax[] = "TreeDepthMax";
constexpr char kSplitAttributesMax[] = "SplitAttributesMax";
constexpr char kSplitMaxDecreasePerLevel[] = "SplitMaxDecreasePerLevel";
// Scripts see this switch as SplitSignificanceChiSqTestFlag. It needs no second name for errors,
// because a boolean has no range to miss.
constexpr char kPerformChiSqTest[] = "PerformChiSqTest";
constexpr char kSplitSignificanceAlpha[] = "SplitSignificanceAlpha";
constexpr char kTreeCountMax[] = "TreeCountMax";
constexpr char kETTrunkCountMax[] = "ETTrunkCountMax";
constexpr char kFullDepthTreesOnly[] = "FullDepthTreesOnly";
// This name and the next keep the ETSplit prefix of the columns, which the script's property names
// drop.
constexpr char kPrunePermutationFull[] = "ETSplitPrunePermutationFull";
constexpr char kPruneSameClassLeaves[] = "ETSplitPruneSameClassLeaves";
constexpr char kStoreDecisionTrees[] = "StoreDecisionTrees";
constexpr char kStoreETTrunk[] = "StoreETTrunk";
constexpr char kTestingFolds[] = "TestingFolds";
// This is the name of the column and its range; the script's name for the same value is
// TestingDataSplitPercentage.
constexpr char kTestingPercSplit[] = "TestingPercSplit";
constexpr char kTestingType[] = "TestingType";
// The script's names of the settings whose trace name differs, for the errors of a value out of range.
constexpr char kNodeFrequencyMin[] = "NodeFrequencyMin";
// Given to SetDouble as an additional last argument, so an error names the property the script
// wrote and not SplitSignificanceAlpha.
constexpr char kSplitSignificanceChiSqAlpha[] = "SplitSignificanceChiSqAlpha";
// Without this name an error would speak of TestingPercSplit, which does not appear among the
// script's properties.
constexpr char kTestingDataSplitPercentage[] = "TestingDataSplitPercentage";
// The range of a column of the procedure's parameters.
consteval SSettingRange ET(const char* column) {
    // Being consteval, the lookup runs during compilation, which lets its result be a template
    // argument of the setters. A range that cannot be worked out then stops the build instead of
    // failing in a script. The argument is the column's name, so NodeFrequencyMin has to ask for
    // "NodeFreqMin".
    return SettingRangeOf("taTaskET", column);
}

// Shortens the property rows: kColumn<&R::m_nTreeDepthMax> is the address of the function that
// reads this one column from an ET task.
template <auto Column> constexpr auto kColumn = &ProcedureColumn<COVTaskET, Column>;
// The getters of the code, the name and the key share this reader, so they describe the same
// testing type.
constexpr auto kTestingTypeRow = &ProcedureCodeRow<COVTaskET, &CDBTaskET::m_pTestingType>;
// The testing type has no setter in the model: the row is written straight.
constexpr auto kWriteTestingType = &WriteProcedureColumn<COVTaskET, &CDBTaskET::m_pTestingType>;

using W = COVLuaTaskET;
using Wrap = COVLuaOVWrap;
using T = COVTaskET;
using R = CDBTaskET;

// A row holds the script name, the getter, the setter and the documentation; the null setter of
// TargetSetting makes it read-only. Whole numbers use SetInteger and fractions SetDouble, each
// with a range, while flags have none. For NodeFrequencyMin the getter reads m_nNodeFreqMin, the
// setter checks the range of NodeFreqMin and calls SetNodeFreqMin, and an error uses the script's
// name. Column, setter and range must be changed together, since nothing here checks that they
// belong to the same setting.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"TargetSetting", LuaMember(&W::GetTargetSetting), nullptr, kClass,
     "<a href=\"ETAttributeSetting.html\">ETAttributeSetting</a>",
     "The setting of the target class attribute; nil when the task has no class cedent or it has no setting"},
    {"TreeQualityMinTestFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bTreeQualityMinTestFlag>>),
     LuaMember(&Wrap::SetBool<&T::SetTreeQualityMinTest, kTreeQualityMinTest>), kClass, "boolean",
     "Whether the minimal tree quality is tested"},
    {"TreeQualityMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_dTreeQualityMin>>),
     LuaMember(&Wrap::SetDouble<&T::SetTreeQualityMin, kTreeQualityMin, ET("TreeQualityMin")>), kClass, "number",
     "Threshold of the minimal tree quality"},
    {"NodePurityMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_dNodePurityMin>>),
     LuaMember(&Wrap::SetDouble<&T::SetNodePurityMin, kNodePurityMin, ET("NodePurityMin")>), kClass, "number",
     "Wanted minimal purity of a node: a node that reaches it is not expanded further"},
    {"NodeFrequencyMin", LuaMember(&Wrap::GetValue<kColumn<&R::m_nNodeFreqMin>>),
     LuaMember(&Wrap::SetInteger<&T::SetNodeFreqMin, kNodeFreqMin, ET("NodeFreqMin"), kNodeFrequencyMin>), kClass,
     "integer", "Minimal frequency of a node: a node below it is not expanded further"},
    {"TreeDepthMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTreeDepthMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetTreeDepthMax, kTreeDepthMax, ET("TreeDepthMax")>), kClass, "integer",
     "Maximal depth of a tree: a node at it is not expanded further"},
    {"SplitAttributesMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nSplitAttributesMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetSplitAttributesMax, kSplitAttributesMax, ET("SplitAttributesMax")>), kClass,
     "integer", "Maximal number of splits"},
    {"SplitMaxDecreasePerLevel", LuaMember(&Wrap::GetValue<kColumn<&R::m_nSplitMaxDecreasePerLevel>>),
     LuaMember(
         &Wrap::SetInteger<&T::SetSplitMaxDecreasePerLevel, kSplitMaxDecreasePerLevel, ET("SplitMaxDecreasePerLevel")>),
     kClass, "integer", "Decrease of the maximal number of splits per level"},
    {"SplitSignificanceChiSqTestFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bPerformChiSqTest>>),
     LuaMember(&Wrap::SetBool<&T::SetPerformChiSqTest, kPerformChiSqTest>), kClass, "boolean",
     "Whether the chi-square test is made when an attribute is selected for a split"},
    {"SplitSignificanceChiSqAlpha", LuaMember(&Wrap::GetValue<kColumn<&R::m_dSplitSignificanceAlpha>>),
     LuaMember(&Wrap::SetDouble<&T::SetSplitSignificanceAlpha, kSplitSignificanceAlpha, ET("SplitSignificanceAlpha"),
                                kSplitSignificanceChiSqAlpha>),
     kClass, "number", "Significance level of the chi-square test of a split"},
    {"TreeCountMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTreeCountMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetTreeCountMax, kTreeCountMax, ET("TreeCountMax")>), kClass, "integer",
     "Maximal number of generated decision trees"},
    {"ETTrunkCountMax", LuaMember(&Wrap::GetValue<kColumn<&R::m_nETTrunkCountMax>>),
     LuaMember(&Wrap::SetInteger<&T::SetETTrunkCountMax, kETTrunkCountMax, ET("ETTrunkCountMax")>), kClass, "integer",
     "Maximal number of generated decision rules"},
    {"FullDepthTreesOnlyFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bFullDepthTreesOnly>>),
     LuaMember(&Wrap::SetBool<&T::SetFullDepthTreesOnly, kFullDepthTreesOnly>), kClass, "boolean",
     "Generate full-depth trees only; false generates partial trees too"},
    {"PrunePermutationFullFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bETSplitPrunePermutationFull>>),
     LuaMember(&Wrap::SetBool<&T::SetETSplitPrunePermutationFull, kPrunePermutationFull>), kClass, "boolean",
     "Whether to prune the full-length permutations of attributes"},
    {"PruneSameClassLeavesFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bETSplitPruneSameClassLeaves>>),
     LuaMember(&Wrap::SetBool<&T::SetETSplitPruneSameClassLeaves, kPruneSameClassLeaves>), kClass, "boolean",
     "Whether to prune splits with the same-class leaves"},
    {"StoreDecisionTreesFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bStoreDecisionTrees>>),
     LuaMember(&Wrap::SetBool<&T::SetStoreDecisionTrees, kStoreDecisionTrees>), kClass, "boolean",
     "Store the decision trees after they are generated"},
    {"StoreETTrunkFlag", LuaMember(&Wrap::GetValue<kColumn<&R::m_bStoreETTrunk>>),
     LuaMember(&Wrap::SetBool<&T::SetStoreETTrunk, kStoreETTrunk>), kClass, "boolean",
     "Store the decision rules after they are generated"},
    {"TestingFolds", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTestingFolds>>),
     LuaMember(&Wrap::SetInteger<&T::SetTestingFolds, kTestingFolds, ET("TestingFolds")>), kClass, "integer",
     "Number of folds of cross-validation testing"},
    {"TestingDataSplitPercentage", LuaMember(&Wrap::GetValue<kColumn<&R::m_nTestingPercSplit>>),
     LuaMember(&Wrap::SetInteger<&T::SetTestingPercSplit, kTestingPercSplit, ET("TestingPercSplit"),
                                 kTestingDataSplitPercentage>),
     kClass, "integer",
     "Size of the training data in percent of all data, for the random split: the rest is the testing data, so "
     "66 trains on 66 % of the rows and tests on 34 %"},
};

// The testing type is handled by methods because it is a row of a code table with an ID, a name
// and a key. Its setter resolves the integer with FindDBTestingType and writes the row found into
// the column directly.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"getETPartialGroupSettingCount", LuaMember(&W::GetETPartialGroupSettingCount), kClass, nullptr, nullptr, "integer",
     nullptr, "Returns the number of the attribute groups of the task"},
    {"prepareETPartialGroupSettingArray", LuaMember(&W::PrepareETPartialGroupSettingArray), kClass, nullptr, nullptr,
     "luaTable", nullptr, "Returns an array of the attribute groups of the task in their order"},
    {"findETPartialGroupSetting", LuaMember(&W::FindETPartialGroupSetting), kClass, "luaTable", nullptr,
     "<a href=\"ETPartialGroupSetting.html\">ETPartialGroupSetting</a>", "or nil",
     "Looks up an attribute group of the task by its nID"},
    {"getTestingTypeCode", LuaMember(&Wrap::GetCode<kTestingTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the way the trees are tested"},
    {"getTestingTypeName", LuaMember(&Wrap::GetCode<kTestingTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the way the trees are tested"},
    {"getTestingTypeKey", LuaMember(&Wrap::GetCode<kTestingTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr, "string",
     nullptr, "Returns the unique key of the way the trees are tested"},
    {"setTestingTypeCode", LuaMember(&Wrap::SetCode<kWriteTestingType, &FindDBTestingType, kTestingType>), kClass,
     "integer", nullptr, nullptr, nullptr, "Sets the way the trees are tested by its code"},
};

} // namespace

// The rows live as long as the program, which the returned span depends on because it only points
// at them.
std::span<const COVLuaBind::SPropertyRefType> COVLuaTaskET::OwnProperties() {
    return kProperties;
}

// Only the methods added for ET tasks are listed here; those of Task come from its own table.
std::span<const COVLuaBind::SMethodRefType> COVLuaTaskET::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: name;string;name of the new task, made unique among all tasks
// @@luaname: pTaskGroup;TaskGroup;the group the task belongs to
// @@luaname: pDataTable;DataTable;the data table the task analyses
COVLuaTaskET::COVLuaTaskET(lua_State* L) : COVLuaTask(L) {
    // A failure raises at this point, before the allocation on the next line, so no task is left
    // without an owner.
    const SNewTaskArguments arguments = ReadNewTaskArguments(L, kClassName);
    // The data table precedes the group, as in the CF task and contrary to AF and DF.
    Attach(new COVTaskET(arguments.strName, arguments.pDataTable, arguments.pTaskGroup));
}

// Takes a task that is already in the model, so its settings stay as they are.
COVLuaTaskET::COVLuaTaskET(lua_State* L, COVTaskET* pTask) : COVLuaTask(L, pTask) {}

// Valid only because both constructors attach a COVTaskET; the static cast itself would accept a
// task of another procedure unnoticed.
COVTaskET* COVLuaTaskET::GetTaskET() const {
    return static_cast<COVTaskET*>(m_pObject);
}

void COVLuaTaskET::OnInserted() {
    // The inherited step has to come first: it deals with the partial cedents common to the tasks,
    // and this override then adds the list peculiar to ET.
    COVLuaTask::OnInserted();
    // Holds the flag's address in the task's record until the function returns, so it is still in
    // force while the groups below are deleted.
    const CAutoOnOff removing(&GetTask()->GetRecord()->m_bSettingsReplacing);
    // The list is chosen by cedent type: the number 12 is turned into its code row, and that row
    // selects the attribute groups. The class cedent is filed in another list, so this call does
    // not remove it.
    DeleteLastFirst(GetTaskET()->GetCedentList(FindDBCedentType(kETAttributeCedentType)));
}

int COVLuaTaskET::GetETPartialGroupSettingCount(lua_State* L) {
    CheckValid(L);
    // Counts the attribute groups only; the class cedent, kept apart from them, is not included.
    lua_pushinteger(L, GetTaskET()->GetETAttributeCedents().GetSize());
    return 1;
}

// Serves as the getter of the TargetSetting property, so it has the signature of a script member
// although scripts read it without a call.
int COVLuaTaskET::GetTargetSetting(lua_State* L) {
    CheckValid(L);
    // The pointer may be null, when the task has no class cedent or that cedent has no setting,
    // and scripts then receive nil. One value is pushed in either case, which is why the result
    // count below is fixed.
    OVLuaClass<COVLuaETAttributeSetting>::Push(L, GetTaskET()->GetClassLiteralSettings());
    return 1;
}

int COVLuaTaskET::PrepareETPartialGroupSettingArray(lua_State* L) {
    // The helper gets the script's method name and a function that fetches the list. The fetch is
    // delayed so that the task is first touched inside the helper, and the reference return type
    // keeps the list from being copied.
    return PartialGroupLookup::PushArray<COVLuaETPartialGroupSetting, COVETCedentSettings>(
        *this, L,
        "prepareETPartialGroupSettingArray", [this]() -> const auto& { return GetTaskET()->GetETAttributeCedents(); });
}

// @@luafnc: findETPartialGroupSetting
// @@luaname: nID;integer;identifier of the attribute group
int COVLuaTaskET::FindETPartialGroupSetting(lua_State* L) {
    // Two names are passed: the first is the method as the script calls it, the second a C++ style
    // name. The search covers only the attribute groups of this task, so an identifier from
    // another task or of the class cedent finds nothing.
    return PartialGroupLookup::Find<COVLuaETPartialGroupSetting, COVETCedentSettings>(
        *this, L, "findETPartialGroupSetting", "COVLuaTask::FindETPartialGroupSetting", [this]() -> const auto& {
            // The captured wrapper must outlive the function, which holds because the helper's
            // result is returned from this same call.
            return GetTaskET()->GetETAttributeCedents();
        });
}
