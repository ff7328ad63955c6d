// The rows of the schema versions 51 to 76: the task queue and grid rows, step settings of the CF and SDCF
// quantifiers, decision-tree options and trunks, the Contravo case tables, the primary interest measure of the
// quantifiers, further task columns and the MCluster procedure. No row writes the version.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

#include <algorithm>
#include <array>

namespace {

using enum ColumnKind;

// One time stamp is kept beside an indexed TaskID. Version 56 adds two more columns to this table,
// so this step must come first.
constexpr UpgradeChange kVersion51[] = {
    CreateTable("taTaskWaitie"),
    AddIndexedColumn("taTaskWaitie", "TaskID", Integer),
    AddColumn("taTaskWaitie", "WaitieTimeStamp", DateTime),
};

// The short name of hypothesis groups goes: added first where it is missing (a failure only logged), so that
// the drop finds it on every metabase.
constexpr UpgradeChange kVersion52[] = {
    {.op = UpgradeOp::AddColumnLogOnly, .table = "tiHypothesisGroup", .name = "ShortName", .kind = Text},
    DropColumn("tiHypothesisGroup", "ShortName"),
};

// No start value is given here, unlike the related StoreETTrunk of version 70, which starts at 0.
constexpr UpgradeChange kVersion53[] = {
    AddColumn("taTaskET", "StoreDecisionTrees", Boolean),
};

// Both tables may hold quantifiers already, so all three settings get the start value 1. An older
// quantifier therefore has step size 1 and the first code for both step types, not empty fields.
// The CF and SDCF halves mirror each other and should change together.
constexpr UpgradeChange kVersion54[] = {
    AddIndexedColumn("tdCFQuantifier", "CFQuantifierStepCountTypeID", Integer, "1"),
    AddIndexedColumn("tdCFQuantifier", "StepSize", Float, "1"),
    AddIndexedColumn("tdCFQuantifier", "CFQuantifierStepSizeTypeID", Integer, "1"),
    AddIndexedColumn("tdDCQuantifier", "DCQuantifierStepCountTypeID", Integer, "1"),
    AddIndexedColumn("tdDCQuantifier", "StepSize", Float, "1"),
    AddIndexedColumn("tdDCQuantifier", "DCQuantifierStepSizeTypeID", Integer, "1"),
    CreateCodeTable("tsCFQuantifierStepCountType"),
    CreateCodeTable("tsCFQuantifierStepSizeType"),
    CreateCodeTable("tsDCQuantifierStepCountType"),
    CreateCodeTable("tsDCQuantifierStepSizeType"),
};

// Only the CF quantifiers get this setting; tdDCQuantifier has no matching column in these steps.
// Older quantifiers get code 1.
constexpr UpgradeChange kVersion55[] = {
    AddIndexedColumn("tdCFQuantifier", "CFQuantifierHistogramValueTypeID", Integer, "1"),
    CreateCodeTable("tsCFQuantifierHistogramValueType"),
};

// StubTaskName is a text column, so its start value is the two characters -1 and not an empty
// string. A test for an empty name would not recognise such a row.
constexpr UpgradeChange kVersion56[] = {
    AddColumn("taTaskWaitie", "StubTaskID", Integer, "-1"),
    AddColumn("taTaskWaitie", "StubTaskName", Text, "-1"),
};

// Older literals get no start value, so the step itself gives them no second category.
constexpr UpgradeChange kVersion57[] = {
    AddColumn("tdLiteralD", "CategoryVarAfterID", Integer),
};

constexpr UpgradeChange kVersion58[] = {
    AddColumn("taTaskFT", "ProlongSameFreqCoefficient", Boolean),
    AddColumn("taTaskFT", "ProlongSameFreqLiteral", Boolean),
};

// The literals of version 49 named only a QuantityID; this adds room for one category beside it.
constexpr UpgradeChange kVersion59[] = {
    AddColumn("tdETLiteralD", "CategoryID", Integer),
};

// A case owns its attributes through CTCaseID, and the listed values hang on the attribute through
// CTCharibID. ctCTTaskInCase links cases and tasks, so a case can have several tasks, each with
// its own target range and weight. The links are added without an index. The probabilities are
// whole percents, so 25 stands for a quarter.
constexpr UpgradeChange kVersion60[] = {
    CreateTable("ctCTCase"),
    AddColumn("ctCTCase", "Name", Text),
    AddColumn("ctCTCase", "UserID", Integer),
    AddColumn("ctCTCase", "MatrixID", Integer),
    AddColumn("ctCTCase", "TargetDataRows", Integer),
    AddColumn("ctCTCase", "InitialDataType", Integer),
    AddColumn("ctCTCase", "EAIterationsMax", Integer),
    AddColumn("ctCTCase", "EATimeMax", Integer),
    AddColumn("ctCTCase", "EAPopulationSize", Integer),
    AddColumn("ctCTCase", "EAPopulationSizeInit", Integer),
    AddColumn("ctCTCase", "EATournamentSize", Integer),
    AddColumn("ctCTCase", "EACrossoverProbPerc", Integer),
    AddColumn("ctCTCase", "EAMutationProbPerc", Integer),
    AddColumn("ctCTCase", "RandSeedInit", Integer),
    AddColumn("ctCTCase", "WorkingDir", Text),
    AddColumn("ctCTCase", "ProcessingMode", Integer),
    AddColumn("ctCTCase", "CaseGenerationStatus", Integer),
    AddColumn("ctCTCase", "GenerationStartTime", DateTime),
    AddColumn("ctCTCase", "GenerationTotalTime", Integer),
    AddColumn("ctCTCase", "GenerationNrOfIterations", Integer),
    AddColumn("ctCTCase", "GenerationBestFitness", Float),
    AddColumn("ctCTCase", "Description", Memo),
    AddColumn("ctCTCase", "Notice", Memo),
    CreateTable("ctCTCharib"),
    AddColumn("ctCTCharib", "CTCaseID", Integer),
    AddColumn("ctCTCharib", "AttributeID", Integer),
    AddColumn("ctCTCharib", "CTCharibTypeID", Integer),
    AddColumn("ctCTCharib", "ValueMin", Float),
    AddColumn("ctCTCharib", "ValueMax", Float),
    AddColumn("ctCTCharib", "CTDistributionTypeID", Integer),
    AddColumn("ctCTCharib", "CTDiversityTypeID", Integer),
    AddColumn("ctCTCharib", "DistributionFixed", Boolean),
    AddColumn("ctCTCharib", "DistributionGaussMean", Float),
    AddColumn("ctCTCharib", "DistributionGaussStDev", Float),
    AddColumn("ctCTCharib", "DistributionCheckTimeout", Boolean),
    AddColumn("ctCTCharib", "Ord", Integer),
    AddColumn("ctCTCharib", "Description", Memo),
    AddColumn("ctCTCharib", "Notice", Memo),
    CreateTable("ctCTCharibEnumValue"),
    AddColumn("ctCTCharibEnumValue", "CTCharibID", Integer),
    AddColumn("ctCTCharibEnumValue", "ValueID", Integer),
    AddColumn("ctCTCharibEnumValue", "Frequency", Integer),
    AddColumn("ctCTCharibEnumValue", "Notice", Memo),
    CreateTable("ctCTTaskInCase"),
    AddColumn("ctCTTaskInCase", "CTCaseID", Integer),
    AddColumn("ctCTTaskInCase", "TaskID", Integer),
    AddColumn("ctCTTaskInCase", "TargetHypothesisCountMin", Integer),
    AddColumn("ctCTTaskInCase", "TargetHypothesisCountMax", Integer),
    AddColumn("ctCTTaskInCase", "Weight", Float),
    CreateCodeTable("tsCTDistributionType"),
    CreateCodeTable("tsCTDiversityType"),
    CreateCodeTable("tsCTCharibType"),
};

// Cases of version 60 may already exist. RealHypothesisCount starts at -1, which no real count can
// reach, so a task not yet counted differs from one that was counted and gave 0.
constexpr UpgradeChange kVersion61[] = {
    AddColumn("taTask", "wSavedCountUsed", Integer),
    AddColumn("ctCTCase", "EAFitnessTolerance", Float),
    AddColumn("ctCTCharib", "FloatPrec", Integer, "3"),
    AddColumn("ctCTTaskInCase", "RealHypothesisCount", Integer, "-1"),
};

// Every setting has a start value, so a case saved under version 60 or 61 gets a complete set. The
// percents are whole numbers as in version 60: 50 means one half.
constexpr UpgradeChange kVersion62[] = {
    AddColumn("ctCTCase", "EACrossoverColumnProbPerc", Integer, "50"),
    AddColumn("ctCTCase", "EAMutationSwapProbPerc", Integer, "50"),
    AddColumn("ctCTCase", "EAMutationSwapLengthMax", Integer, "400"),
    AddColumn("ctCTCase", "EAMutationSwapCountMax", Integer, "1"),
    AddColumn("ctCTCase", "EAMutationFillLengthMax", Integer, "10"),
    AddColumn("ctCTCase", "EAMutationFillCountMax", Integer, "1"),
};

// The stub columns repeat those that taTaskWaitie got in version 56, including the text -1 for the
// name.
constexpr UpgradeChange kVersion63[] = {
    CreateTable("taTaskGridie"),
    AddIndexedColumn("taTaskGridie", "TaskID", Integer),
    AddColumn("taTaskGridie", "GridieTimeStamp", DateTime),
    AddIndexedColumn("taTaskGridie", "JobsCompletedProc", Integer),
    AddIndexedColumn("taTaskGridie", "PartialResultsCount", Integer),
    AddColumn("taTaskGridie", "StubTaskID", Integer, "-1"),
    AddColumn("taTaskGridie", "StubTaskName", Text, "-1"),
};

// The primary interest measure, in the same four columns of every quantifier table that gets it.
constexpr std::array<UpgradeChange, 4> PrimaryIMColumns(const char* table) {
    // The array size is fixed at four: a fifth entry would not compile, but a missing one would
    // leave an empty change at the end. The start range 0 to 1 gives older quantifiers bounds that
    // differ, so a division by their difference does not meet zero. The table name is kept as a
    // pointer, so pass a string literal.
    return {AddColumn(table, "PrimaryIM", Boolean), AddColumn(table, "PrimaryIMNormalize", Boolean),
            AddColumn(table, "PrimaryIMNormalizeMin", Float, "0"), AddColumn(table, "PrimaryIMNormalizeMax", Float, "1")};
}

// Glues the arrays into one at compile time, in argument order. The sizes are deduced and summed:
// parts of 4 and 1 changes give an array of 5. At least one part is needed, because a sum over an
// empty pack does not compile.
template <std::size_t... N> constexpr auto Joined(const std::array<UpgradeChange, N>&... parts) {
    std::array<UpgradeChange, (N + ...)> all{};
    // The fold over the comma runs from left to right, and each copy uses i before it is raised.
    // With parts of 4 and 1 the copies start at 0 and 4 and i ends at 5, the full size, so no
    // element is left empty or written twice.
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + i), i += N), ...);
    return all;
}

// Gives five changes: four for tdFTQuantifier and one for the table of tasks in a case, which
// version 60 created. The single column is wrapped in an array because Joined takes only arrays.
constexpr auto kVersion64 = Joined(PrimaryIMColumns("tdFTQuantifier"),
                                   std::array{AddColumn("ctCTTaskInCase", "RealHypothesisCountWeight", Float, "-1")});

// Eight changes, four for each table. The result is a std::array, not a plain array as in most
// steps, and the table of rows takes either form.
constexpr auto kVersion65 = Joined(PrimaryIMColumns("tdCFQuantifier"), PrimaryIMColumns("tdKLQuantifier"));

// The start value 0 gives existing cases no chance of this crossover, whereas the probabilities of
// version 62 start at 50.
constexpr UpgradeChange kVersion66[] = {
    AddColumn("ctCTCase", "EACrossoverRowRandomProbPerc", Integer, "0"),
};

// Sixteen changes for four tables. With the versions 64 and 65 this makes seven quantifier tables,
// each with the same four columns. tdDCQuantifier and tdAFQuantifier come from the versions 28 and
// 39, so those must have run.
constexpr auto kVersion67 = Joined(PrimaryIMColumns("tdDFQuantifier"), PrimaryIMColumns("tdAFQuantifier"),
                                   PrimaryIMColumns("tdDCQuantifier"), PrimaryIMColumns("tdDKQuantifier"));

constexpr UpgradeChange kVersion68[] = {
    AddColumn("taTask", "GenerationPlatformType", Integer, "0"),
};

// This starts switched on, so older ETree tasks get the flag set as well.
constexpr UpgradeChange kVersion69[] = {
    AddColumn("taTaskET", "ETSplitPrunePermutationFull", Boolean, "1"),
};

// Each column has a start value, as ETree tasks may exist since version 49. The trunk limit starts
// at 9999, while the level limit and the decrease per level start at 1, and storing trunks is off.
constexpr UpgradeChange kVersion70[] = {
    AddColumn("taTaskET", "ETTrunkCountMax", Integer, "9999"),
    AddColumn("taTaskET", "ETSplitPruneSameClassLeaves", Boolean, "1"),
    AddColumn("taTaskET", "SplitLevelMax", Integer, "1"),
    AddColumn("taTaskET", "SplitMaxDecreasePerLevel", Integer, "1"),
    AddColumn("taTaskET", "StoreETTrunk", Boolean, "0"),
    AddColumn("taTaskET", "GenerationETTrunkCountTotal", Integer, "0"),
};

// A trunk refers to a hypothesis and to one stored branch with a weight, so it reuses tiETBranch
// of version 49 and does not copy the branch.
constexpr UpgradeChange kVersion71[] = {
    CreateTable("tiETTrunk"),
    AddColumn("tiETTrunk", "HypothesisETID", Integer),
    AddColumn("tiETTrunk", "ETBranchID", Integer),
    AddColumn("tiETTrunk", "Weight", Float),
    AddColumn("tiETTrunk", "TaskID", Integer),
};

constexpr UpgradeChange kVersion72[] = {
    AddColumn("tmMatrix", "LocalDataCache", Boolean, "0"),
};

// Folds and percentage both get numbers, 10 and 66, whichever testing type is chosen, so switching
// the type of an older task finds its setting already filled.
constexpr UpgradeChange kVersion73[] = {
    AddColumn("taTaskET", "TestingTypeID", Integer, "1"),
    AddColumn("taTaskET", "TestingFolds", Integer, "10"),
    AddColumn("taTaskET", "TestingPercSplit", Integer, "66"),
};

// The two counts start at 0, so for an older task 0 does not prove that a test was run.
constexpr UpgradeChange kVersion74[] = {
    AddColumn("taTask", "GenerationMsg", Text),
    AddColumn("taTaskET", "TestingTruePositiveCount", Integer, "0"),
    AddColumn("taTaskET", "TestingNotPredictedCount", Integer, "0"),
};

constexpr UpgradeChange kVersion75[] = {
    AddColumn("taTask", "GenerationVersionTag", Text),
};

// The definition tables follow the pattern of ETree: cedents by TaskID, literals by MCCedentDID. A
// result leads from tiHypothesisMC to its clusters, which can nest through MCParentClusterID. The
// vector of a cluster is stored as one number per row, so a cluster over five literals takes five
// rows in tiMCVectorI, each naming its MCLiteralDID.
constexpr UpgradeChange kVersion76[] = {
    CreateTable("taTaskMC"),
    AddIndexedColumn("taTaskMC", "TaskID", Integer),
    AddColumn("taTaskMC", "TargetClusterMin", Integer),
    AddColumn("taTaskMC", "TargetClusterMax", Integer),
    AddColumn("taTaskMC", "FreqTotalMin", Integer),
    AddColumn("taTaskMC", "FreqClusterMin", Integer),
    AddColumn("taTaskMC", "IntraExtraDistanceRatioMax", Float),
    AddColumn("taTaskMC", "MCAlgorithmTypeID", Integer),
    AddColumn("taTaskMC", "MCDistanceTypeID", Integer),
    AddColumn("taTaskMC", "IterationCountMax", Integer),
    AddColumn("taTaskMC", "ClusterCountMax", Integer),
    AddColumn("taTaskMC", "RandSeedInit", Integer),
    AddColumn("taTaskMC", "GenerationClusterCountTotal", Integer),
    CreateTable("tdMCCedentD"),
    AddIndexedColumn("tdMCCedentD", "TaskID", Integer),
    AddColumn("tdMCCedentD", "Name", Text),
    AddColumn("tdMCCedentD", "CedentTypeID", Integer),
    AddColumn("tdMCCedentD", "MinLen", Integer),
    AddColumn("tdMCCedentD", "MaxLen", Integer),
    AddColumn("tdMCCedentD", "Ord", Integer),
    AddColumn("tdMCCedentD", "Notice", Memo),
    CreateTable("tdMCLiteralD"),
    AddIndexedColumn("tdMCLiteralD", "MCCedentDID", Integer),
    AddColumn("tdMCLiteralD", "QuantityID", Integer),
    AddColumn("tdMCLiteralD", "Ord", Integer),
    AddColumn("tdMCLiteralD", "Notice", Memo),
    CreateTable("tiHypothesisMC"),
    AddIndexedColumn("tiHypothesisMC", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisMC", "TaskID", Integer),
    AddColumn("tiHypothesisMC", "Freq", Integer),
    AddColumn("tiHypothesisMC", "ExtraDistanceAvgW", Float),
    CreateTable("tiMCCluster"),
    AddIndexedColumn("tiMCCluster", "HypothesisMCID", Integer),
    AddIndexedColumn("tiMCCluster", "MCParentClusterID", Integer),
    AddIndexedColumn("tiMCCluster", "TaskID", Integer),
    AddColumn("tiMCCluster", "ClusterIndex", Integer),
    AddColumn("tiMCCluster", "Freq", Integer),
    AddColumn("tiMCCluster", "IntraDistanceAvg", Float),
    AddColumn("tiMCCluster", "IntraDistanceMin", Float),
    AddColumn("tiMCCluster", "IntraDistanceMax", Float),
    CreateTable("tiMCVectorI"),
    AddColumn("tiMCVectorI", "MCClusterID", Integer),
    AddColumn("tiMCVectorI", "MCLiteralDID", Integer),
    AddIndexedColumn("tiMCVectorI", "TaskID", Integer),
    AddColumn("tiMCVectorI", "ValuePar", Float),
    CreateCodeTable("tsMCAlgorithmType"),
    CreateCodeTable("tsMCDistanceType"),
};

// Here each version from 51 to 76 has its entry, 26 in all, in ascending order. The order matters,
// for example 56 extends the table of 51, and 61, 62, 64 and 66 extend the case tables of 60. A
// new list must be added here or it is not handed out.
constexpr UpgradeRow kRows[] = {
    {51, kVersion51}, {52, kVersion52}, {53, kVersion53}, {54, kVersion54}, {55, kVersion55}, {56, kVersion56},
    {57, kVersion57}, {58, kVersion58}, {59, kVersion59}, {60, kVersion60}, {61, kVersion61}, {62, kVersion62},
    {63, kVersion63}, {64, kVersion64}, {65, kVersion65}, {66, kVersion66}, {67, kVersion67}, {68, kVersion68},
    {69, kVersion69}, {70, kVersion70}, {71, kVersion71}, {72, kVersion72}, {73, kVersion73}, {74, kVersion74},
    {75, kVersion75}, {76, kVersion76},
};

} // namespace

std::span<const UpgradeRow> UpgradeRows51To76() {
    // Only the table of rows is viewed; each row refers on to its own list, and those have static
    // storage too, so nothing reached through the view runs out of life.
    return kRows;
}
