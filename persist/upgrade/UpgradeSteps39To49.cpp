// The rows of the schema versions 39 to 49: the Ra4ze procedure with its code tables, action states and types,
// mutual influence and its grids, further attribute groups; comparisons of 4ft quantifiers, the grid columns and
// limits of tasks, atomic 4ft rules and the ETree procedure. No row writes the version.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

namespace {

using enum ColumnKind;

// The tables of mutual influence and of atomic rules also get the columns under the names by which the program
// reads their references (RowQuantityID, QuantityGridGroupID, QuantityMutualDepID): the names that these rows
// gave them first stay beside them, so that an upgraded metabase loads.
constexpr UpgradeChange kVersion39[] = {
    CreateTable("taTaskAF"),
    AddIndexedColumn("taTaskAF", "TaskID", Integer),
    AddColumn("taTaskAF", "MissingsTypeID", Integer),
    AddColumn("taTaskAF", "JoinedSet", Boolean, "0"),
    AddColumn("taTaskAF", "StrictDisjunction", Boolean, "0"),
    CreateTable("tiHypothesisAF"),
    AddIndexedColumn("tiHypothesisAF", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisAF", "TaskID", Integer),
    AddColumn("tiHypothesisAF", "BeforeFreqA", Integer),
    AddColumn("tiHypothesisAF", "BeforeFreqB", Integer),
    AddColumn("tiHypothesisAF", "BeforeFreqC", Integer),
    AddColumn("tiHypothesisAF", "BeforeFreqD", Integer),
    AddColumn("tiHypothesisAF", "AfterFreqA", Integer),
    AddColumn("tiHypothesisAF", "AfterFreqB", Integer),
    AddColumn("tiHypothesisAF", "AfterFreqC", Integer),
    AddColumn("tiHypothesisAF", "AfterFreqD", Integer),
    CreateTable("tdAFQuantifier"),
    AddIndexedColumn("tdAFQuantifier", "TaskID", Integer),
    AddColumn("tdAFQuantifier", "ACQuantifierSourceTypeID", Integer, "3"),
    AddColumn("tdAFQuantifier", "AFQuantifierTypeID", Integer),
    AddColumn("tdAFQuantifier", "ParamP", Float),
    AddColumn("tdAFQuantifier", "ParamAlfa", Float),
    AddColumn("tdAFQuantifier", "ParamBeta", Float),
    AddColumn("tdAFQuantifier", "ParamDelta", Float),
    AddColumn("tdAFQuantifier", "CompareTypeID", Integer),
    AddColumn("tdAFQuantifier", "ValuePar", Float),
    AddColumn("tdAFQuantifier", "AFQuantifierValueTypeID", Integer),
    AddColumn("tdAFQuantifier", "Ord", Integer),
    AddColumn("tdAFQuantifier", "Notice", Memo),
    CreateCodeTable("tsAFQuantifierType"),
    CreateCodeTable("tsAFQuantifierValueType"),
    CreateCodeTable("tsACQuantifierSourceType"),
    CreateCodeTable("tsActionType"),
    CreateCodeTable("tsActionStateType"),
    AddColumn("tiLiteralI", "ActionStateTypeID", Integer, "1"),
    CreateTable("tmQuantityMutualDep"),
    AddColumn("tmQuantityMutualDep", "Name", Text),
    AddIndexedColumn("tmQuantityMutualDep", "RowAttributeID", Integer),
    AddIndexedColumn("tmQuantityMutualDep", "ColAttributeID", Integer),
    AddIndexedColumn("tmQuantityMutualDep", "RowQuantityID", Integer),
    AddIndexedColumn("tmQuantityMutualDep", "ColQuantityID", Integer),
    AddIndexedColumn("tmQuantityMutualDep", "RowCategoryID", Integer),
    AddColumn("tmQuantityMutualDep", "MutualDepTypeID", Integer),
    AddColumn("tmQuantityMutualDep", "MutualDepScopeTypeID", Integer),
    AddColumn("tmQuantityMutualDep", "MutualDepValidityTypeID", Integer),
    AddColumn("tmQuantityMutualDep", "Description", Memo),
    AddColumn("tmQuantityMutualDep", "Notice", Memo),
    CreateCodeTable("tsMutualDepScopeType"),
    CreateCodeTable("tsMutualDepValidityType"),
    CreateCodeTable("tsMutualDepType"),
    CreateTable("tmQuantityGridGroup"),
    AddColumn("tmQuantityGridGroup", "Name", Text),
    AddColumn("tmQuantityGridGroup", "Description", Memo),
    AddColumn("tmQuantityGridGroup", "Notice", Memo),
    CreateTable("tmQuantityGridRow"),
    AddColumn("tmQuantityGridRow", "MutualDepGridGroupID", Integer),
    AddColumn("tmQuantityGridRow", "QuantityGridGroupID", Integer),
    AddColumn("tmQuantityGridRow", "QuantityID", Integer),
    AddColumn("tmQuantityGridRow", "Ord", Integer),
    CreateTable("tmQuantityGridCol"),
    AddColumn("tmQuantityGridCol", "MutualDepGridGroupID", Integer),
    AddColumn("tmQuantityGridCol", "QuantityGridGroupID", Integer),
    AddColumn("tmQuantityGridCol", "QuantityID", Integer),
    AddColumn("tmQuantityGridCol", "Ord", Integer),
    CreateTable("tmQuantityInGroup"),
    AddIndexedColumn("tmQuantityInGroup", "QuantityID", Integer),
    AddIndexedColumn("tmQuantityInGroup", "QuantityGroupID", Integer),
    AddColumn("tmQuantityInGroup", "Description", Memo),
    AddColumn("tmQuantityInGroup", "Notice", Memo),
    AddColumn("tmQuantity", "ActionTypeID", Integer, "1"),
};

// The three new columns of tdFTQuantifier form one comparison, so each has a start value: a
// quantifier saved before this version becomes comparison code 5 with value 0 and value type 4.
// Changing just one of them would change what all older quantifiers mean. tdDCQuantifier and
// tdAFQuantifier have a CompareTypeID without a start value, because their tables were created
// together with it.
constexpr UpgradeChange kVersion40[] = {
    AddColumn("taTask", "Description", Memo),
    CreateCodeTable("tsFTQuantifierValueType"),
    AddColumn("tdFTQuantifier", "CompareTypeID", Integer, "5"),
    AddColumn("tdFTQuantifier", "ValuePar", Float, "0"),
    AddColumn("tdFTQuantifier", "FTQuantifierValueTypeID", Integer, "4"),
};

// Only the project number and the status have start values, -1 and 0. The number -1 keeps an older
// task apart from one whose stored number is 0. For the other five columns this step does not
// settle what older tasks hold, so code that reads them should not count on a particular number.
constexpr UpgradeChange kVersion41[] = {
    AddColumn("taTask", "GridProjectIDNumber", Integer, "-1"),
    AddColumn("taTask", "GridProjectStatus", Integer, "0"),
    AddColumn("taTask", "GridGridificationType", Integer),
    AddColumn("taTask", "GridSubTaskMode", Integer),
    AddColumn("taTask", "GridSubTaskCount", Integer),
    AddColumn("taTask", "GridJobCount", Integer),
    AddColumn("taTask", "GridDebugLog", Boolean),
};

// taTaskAF exists since version 39, so a metabase that stopped at 39, 40 or 41 may already hold
// tasks in it. The start value 0 leaves the flag off for them, the same as JoinedSet and
// StrictDisjunction at their creation.
constexpr UpgradeChange kVersion42[] = {
    AddColumn("taTaskAF", "StrictAction", Boolean, "0"),
};

// Tasks generated before this version get 0, so the new column adds no amount of its own to what
// they already store.
constexpr UpgradeChange kVersion43[] = {
    AddColumn("taTask", "GenerationNrOfTests_Hi", Integer, "0"),
};

// This counter starts at 0, while GridSubTaskCount and GridJobCount of version 41 were added
// without a start value. Do not treat the grid columns of taTask as if they all began alike.
constexpr UpgradeChange kVersion44[] = {
    AddColumn("taTask", "GridStreamedResultsCount", Integer, "0"),
};

// An upper limit needs a usable number from the start. Older tasks get 1000 here; with 0 they
// would carry a limit that, taken literally, allows no hypothesis at all.
constexpr UpgradeChange kVersion45[] = {
    AddColumn("taTask", "HypothesesCountMax", Integer, "1000"),
};

// A rule row points to its mutual influence, and its categories are kept apart in the coefficient
// table. Each coefficient row has room for one CategoryID, so a rule with two categories in one
// cedent and one in another takes three rows with the same FTAtomicAssociationRuleID, told apart
// by CedentTypeID and CategoryID. Both tables are new in this step, so no column needs a start
// value.
constexpr UpgradeChange kVersion47[] = {
    CreateTable("tbFTAtomicAssociationRule"),
    AddColumn("tbFTAtomicAssociationRule", "MutualDepID", Integer),
    AddColumn("tbFTAtomicAssociationRule", "QuantityMutualDepID", Integer),
    AddColumn("tbFTAtomicAssociationRule", "Notice", Memo),
    CreateTable("tbFTAtomicAssociationCoefficient"),
    AddColumn("tbFTAtomicAssociationCoefficient", "FTAtomicAssociationRuleID", Integer),
    AddColumn("tbFTAtomicAssociationCoefficient", "CedentTypeID", Integer),
    AddColumn("tbFTAtomicAssociationCoefficient", "CategoryID", Integer),
};

// No start value is given, so the step does not settle what status the tasks of an older metabase
// show.
constexpr UpgradeChange kVersion48[] = {
    AddColumn("taTask", "TaskGenerationStatus", Integer),
};

// The definition runs from taTaskET over tdETCedentD to tdETLiteralD, the result from
// tiHypothesisET to its trees and splits. Splits and branches alternate: a branch names its split
// by ETSplitID, and a deeper split names the branch above it by ETParentBranchID. The two tables
// thus refer to each other, which works in any order of creation because the references are plain
// integers here. A node ties a tree to a branch and to its parent node, so several trees can share
// one stored branch. The result tables repeat TaskID, so that a task's rows can be found directly.
constexpr UpgradeChange kVersion49[] = {
    CreateTable("taTaskET"),
    AddIndexedColumn("taTaskET", "TaskID", Integer),
    AddColumn("taTaskET", "NodePurityMin", Float),
    AddColumn("taTaskET", "NodeFreqMin", Float),
    AddColumn("taTaskET", "TreeQualityMin", Float),
    AddColumn("taTaskET", "PerformChiSqTest", Boolean, "0"),
    AddColumn("taTaskET", "SplitSignificanceAlpha", Float),
    AddColumn("taTaskET", "SplitAttributesMax", Integer),
    AddColumn("taTaskET", "TreeDepthMax", Integer),
    AddColumn("taTaskET", "TreeCountMax", Integer),
    AddColumn("taTaskET", "FullDepthTreesOnly", Boolean, "0"),
    AddColumn("taTaskET", "GenerationTreeCountTotal", Integer),
    CreateTable("tdETCedentD"),
    AddIndexedColumn("tdETCedentD", "TaskID", Integer),
    AddColumn("tdETCedentD", "Name", Text),
    AddColumn("tdETCedentD", "CedentTypeID", Integer),
    AddColumn("tdETCedentD", "MinLen", Integer),
    AddColumn("tdETCedentD", "MaxLen", Integer),
    AddColumn("tdETCedentD", "Ord", Integer),
    AddColumn("tdETCedentD", "Notice", Memo),
    CreateTable("tdETLiteralD"),
    AddIndexedColumn("tdETLiteralD", "ETCedentDID", Integer),
    AddColumn("tdETLiteralD", "QuantityID", Integer),
    AddColumn("tdETLiteralD", "Ord", Integer),
    AddColumn("tdETLiteralD", "Notice", Memo),
    CreateTable("tiHypothesisET"),
    AddIndexedColumn("tiHypothesisET", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisET", "TaskID", Integer),
    AddColumn("tiHypothesisET", "FreqTree", Integer),
    AddColumn("tiHypothesisET", "FreqQuality", Integer),
    AddIndexedColumn("tiHypothesisET", "ClassCategoryID", Integer),
    AddColumn("tiHypothesisET", "FreqClass", Integer),
    CreateTable("tiETTree"),
    AddIndexedColumn("tiETTree", "HypothesisETID", Integer),
    AddIndexedColumn("tiETTree", "TaskID", Integer),
    AddColumn("tiETTree", "FreqQuality", Integer),
    AddColumn("tiETTree", "Ord", Integer),
    CreateTable("tiETSplit"),
    AddIndexedColumn("tiETSplit", "HypothesisETID", Integer),
    AddIndexedColumn("tiETSplit", "TaskID", Integer),
    AddColumn("tiETSplit", "ETParentBranchID", Integer),
    AddColumn("tiETSplit", "SplitLevel", Integer),
    AddColumn("tiETSplit", "SplitIndex", Integer),
    AddColumn("tiETSplit", "FreqQuality", Integer),
    AddIndexedColumn("tiETSplit", "ETLiteralDID", Integer),
    AddColumn("tiETSplit", "SplitSignificanceCoef", Float),
    CreateTable("tiETBranch"),
    AddIndexedColumn("tiETBranch", "ETSplitID", Integer),
    AddIndexedColumn("tiETBranch", "TaskID", Integer),
    AddColumn("tiETBranch", "BranchCategoryID", Integer),
    AddColumn("tiETBranch", "FreqBranch", Integer),
    AddIndexedColumn("tiETBranch", "ClassCategoryID", Integer),
    AddColumn("tiETBranch", "FreqClass", Integer),
    CreateTable("tiETNode"),
    AddIndexedColumn("tiETNode", "ETTreeID", Integer),
    AddIndexedColumn("tiETNode", "TaskID", Integer),
    AddColumn("tiETNode", "ETParentNodeID", Integer),
    AddColumn("tiETNode", "ETBranchID", Integer),
    AddColumn("tiETNode", "FreqQuality", Integer),
};

// The entries ascend and must stay so: 42 adds a column to taTaskAF, which 39 creates, and 40
// extends the quantifiers before later versions use them. Version 46 has no entry in this table.
// Several lists hold a single column; they stay separate because a metabase may stand at any
// version between them, and merging two would leave out the change for one that is already past
// the lower number.
constexpr UpgradeRow kRows[] = {
    {39, kVersion39}, {40, kVersion40}, {41, kVersion41}, {42, kVersion42}, {43, kVersion43},
    {44, kVersion44}, {45, kVersion45}, {47, kVersion47}, {48, kVersion48}, {49, kVersion49},
};

} // namespace

// Callers see the ten steps only through this view and cannot change them, since the element type
// is const.
std::span<const UpgradeRow> UpgradeRows39To49() {
    // The array is built at compile time, so the view can be taken even while other static objects
    // are still being set up. Nothing is allocated and the caller has nothing to free.
    return kRows;
}
