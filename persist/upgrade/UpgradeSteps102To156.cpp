// The rows of the schema versions 102 to 156: short names and restrictions of data tables, aggregates of the
// CF, KL, SDCF and SDKL tasks, PCA and geographic settings of data columns, map layers, more of the Contravo
// module and of MCluster and ETree, stored patterns, JSON texts of hypotheses, the mutual-influence cedents and
// the newest 4ft flags; old sibling programs and their folders leave the base folder. No row writes the version:
// the data fixes after the load do.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

namespace {

using enum ColumnKind;

// The default is a column: every data table's short name becomes a copy of its name.
constexpr UpgradeChange kVersion102[] = {
    AddColumn("tmMatrix", "ShortName", Text, "Name"),
    AddColumn("tmMatrix", "ColumnMatrixPrefix", Boolean, "0"),
};

// The code table expands into six changes: the table, then Name, KeyName, ShortName, Ord and
// Notice. No code rows are written here. Existing CF tasks get aggregate type 1, while their
// quantity gets no literal.
constexpr UpgradeChange kVersion104[] = {
    CreateKeyedCodeTable("tsAggregateType"),
    AddColumn("taTaskCF", "AggregateQuantityID", Integer),
    AddColumn("taTaskCF", "AggregateTypeID", Integer, "1"),
};

// Even a single change has a row and a transaction of its own, so a metabase stored at 105 starts
// exactly here.
constexpr UpgradeChange kVersion105[] = {
    AddColumn("tmMatrix", "WhereRestrictionStr", Text),
};

// The "0" leaves the test off for existing tasks, with 0.9 already in place for when it is
// switched on. Existing hypotheses get class -1, not 0.
constexpr UpgradeChange kVersion106[] = {
    AddColumn("taTaskMC", "FreqQualityMinTestFlag", Boolean, "0"),
    AddColumn("taTaskMC", "FreqQualityMin", Float, "0.9"),
    AddColumn("tiHypothesisMC", "FreqClass", Integer, "-1"),
};

// KL, DC and DK tasks get the pair of columns that CF tasks got in the row of 104. That row also
// made tsAggregateType, so it is not created again.
constexpr UpgradeChange kVersion107[] = {
    AddColumn("tmAttribute", "PCAParams", Memo),
    AddColumn("taTaskKL", "AggregateQuantityID", Integer),
    AddColumn("taTaskKL", "AggregateTypeID", Integer, "1"),
    AddColumn("taTaskDC", "AggregateQuantityID", Integer),
    AddColumn("taTaskDC", "AggregateTypeID", Integer, "1"),
    AddColumn("taTaskDK", "AggregateQuantityID", Integer),
    AddColumn("taTaskDK", "AggregateTypeID", Integer, "1"),
};

// The normalize flag goes to the four task tables that hold the aggregate columns by now, CF from
// the row of 104 and the others from 107. With "1" it starts switched on for their existing tasks.
constexpr UpgradeChange kVersion108[] = {
    CreateKeyedCodeTable("tsQuantityBinarizeType"),
    AddColumn("tdETLiteralD", "QuantityBinarizeTypeID", Integer, "1"),
    AddColumn("tiETBranch", "CategoryCompareTypeID", Integer, "1"),
    AddColumn("taTaskCF", "AggregateIndexNormalizeFlag", Boolean, "1"),
    AddColumn("taTaskKL", "AggregateIndexNormalizeFlag", Boolean, "1"),
    AddColumn("taTaskDC", "AggregateIndexNormalizeFlag", Boolean, "1"),
    AddColumn("taTaskDK", "AggregateIndexNormalizeFlag", Boolean, "1"),
};

// No literal is given, so the engine passes an empty default; where existing rows need a definite
// FALSE, these tables write "0", as the row of 102 does.
constexpr UpgradeChange kVersion110[] = {
    AddColumn("taTask", "DisabledFlag", Boolean),
};

// The copies of an old sibling program, which earlier versions installed under several prefixes.
constexpr UpgradeChange kVersion112[] = {
    MoveOutFolderFiles("*VidaZur"),
};

// The mask of 112 once more. A metabase stored at 112 or below runs both rows, and one stored at
// 113 or 114 only this one, which catches copies that appeared in between.
constexpr UpgradeChange kVersion114[] = {
    MoveOutFolderFiles("*VidaZur"),
};

// The creation comes first because the adds alter an existing table. The ID column is not listed,
// since it comes with the table and its unique index.
constexpr UpgradeChange kVersion115[] = {
    CreateTable("tpGeodataLayer"),
    AddColumn("tpGeodataLayer", "Name", Text),
    AddColumn("tpGeodataLayer", "PathName", Text),
    AddColumn("tpGeodataLayer", "LineWidth", Integer),
    AddColumn("tpGeodataLayer", "LineColorStr", Text),
    AddColumn("tpGeodataLayer", "FillColorStr", Text),
    AddColumn("tpGeodataLayer", "Notice", Memo),
};

// Four corners with an x and a y each make the eight Float columns. A table just made has no rows
// to fill, so no literals are needed.
constexpr UpgradeChange kVersion116[] = {
    CreateTable("tpGeodataBackground"),
    AddColumn("tpGeodataBackground", "Name", Text),
    AddColumn("tpGeodataBackground", "BackgroundType", Integer),
    AddColumn("tpGeodataBackground", "PathName", Text),
    AddColumn("tpGeodataBackground", "ptCornerTLx", Float),
    AddColumn("tpGeodataBackground", "ptCornerTLy", Float),
    AddColumn("tpGeodataBackground", "ptCornerBLx", Float),
    AddColumn("tpGeodataBackground", "ptCornerBLy", Float),
    AddColumn("tpGeodataBackground", "ptCornerBRx", Float),
    AddColumn("tpGeodataBackground", "ptCornerBRy", Float),
    AddColumn("tpGeodataBackground", "ptCornerTRx", Float),
    AddColumn("tpGeodataBackground", "ptCornerTRy", Float),
    AddColumn("tpGeodataBackground", "Notice", Memo),
};

// The two attribute identifiers are plain integers without an index; LookupFormula joins these
// columns in the row of 127.
constexpr UpgradeChange kVersion117[] = {
    AddColumn("ctCTCharib", "LookupValueFlag", Boolean),
    AddColumn("ctCTCharib", "LookupAttributeSrcID", Integer),
    AddColumn("ctCTCharib", "LookupAttributeDestID", Integer),
};

// PrimeCheckMinLen is a Boolean like its neighbours, so its "1" is a flag and not a length. Only
// PrimeCheck itself gets no literal.
constexpr UpgradeChange kVersion118[] = {
    AddColumn("taTask", "PrimeCheck", Boolean),
    AddColumn("taTask", "PrimeCheckMinLen", Boolean, "1"),
    AddColumn("taTask", "IncludeSameFreqExtensionCoefficient", Boolean, "1"),
    AddColumn("taTask", "IncludeSameFreqExtensionLiteral", Boolean, "1"),
    AddColumn("taTask", "IncludeWorseExtensionCondition", Boolean, "1"),
};

// The same three columns for three quantifier tables. The nine adds share one transaction, so if
// one fails, the others are undone with it.
constexpr UpgradeChange kVersion119[] = {
    AddColumn("tdFTQuantifier", "GenerationInfoFlag", Boolean),
    AddColumn("tdFTQuantifier", "GenerationInfoValueMin", Float),
    AddColumn("tdFTQuantifier", "GenerationInfoValueMax", Float),
    AddColumn("tdCFQuantifier", "GenerationInfoFlag", Boolean),
    AddColumn("tdCFQuantifier", "GenerationInfoValueMin", Float),
    AddColumn("tdCFQuantifier", "GenerationInfoValueMax", Float),
    AddColumn("tdKLQuantifier", "GenerationInfoFlag", Boolean),
    AddColumn("tdKLQuantifier", "GenerationInfoValueMin", Float),
    AddColumn("tdKLQuantifier", "GenerationInfoValueMax", Float),
};

// There is no row for 121: a metabase stored at that version passes this one over and starts at
// 122.
constexpr UpgradeChange kVersion120[] = {
    AddColumn("taTask", "CTFrequencyGuidingRuleFlag", Boolean),
};

// The rows of 130 and 132 add columns to this table, so it has to be made before them.
constexpr UpgradeChange kVersion122[] = {
    CreateTable("ctCTDataPreset"),
    AddColumn("ctCTDataPreset", "CTCaseID", Integer),
    AddColumn("ctCTDataPreset", "CTCaseBestID", Integer),
    AddColumn("ctCTDataPreset", "EAElitePresetFlag", Boolean),
};

// The activity log drops the key index that a metabase may have given it; one without the index is left as it
// is. The index is named as the creation of a table names it, in the form that both stores take.
constexpr const char* kDropActivityLogKey[] = {
    "DROP INDEX \"tpActivityLog_pk_idx\"",
};
// With no table named, the engine has no catalog test to make and tries the drop on each run. When
// it fails, the savepoint takes the error away and the row still succeeds.
constexpr UpgradeChange kVersion123[] = {
    {.op = UpgradeOp::RunStatements, .statements = kDropActivityLogKey, .rule = BlockRule::Ignoring},
};

// The catalog compares names letter for letter, case aside. Any other spelling of AbandondedFlag
// would add a second column beside the one that upgraded metabases already have.
constexpr UpgradeChange kVersion124[] = {
    AddColumn("ctCTCase", "AbandondedFlag", Boolean),
    AddColumn("ctCTTaskInCase", "Description", Memo),
};

// Existing cases get a copy length of at most 10 and a copy count of at most 1; the probability
// gets no literal.
constexpr UpgradeChange kVersion125[] = {
    AddColumn("ctCTCase", "EABreedProbPerc", Integer),
    AddColumn("ctCTCase", "EABreedCopyLengthMax", Integer, "10"),
    AddColumn("ctCTCase", "EABreedCopyCountMax", Integer, "1"),
};

// The "1" keeps existing rows included in the export; a "0" would take them out of it.
constexpr UpgradeChange kVersion126[] = {
    AddColumn("ctCTCharib", "IncludeInExportFlag", Boolean, "1"),
};

constexpr UpgradeChange kVersion127[] = {
    AddColumn("ctCTCharib", "LookupFormula", Text),
};

// The default is a column: the NULL flag of every value is copied from the column that held it before.
constexpr UpgradeChange kVersion128[] = {
    AddColumn("tmValue", "IsNULLValue", Boolean, "IsNULL"),
};

// The sibling programs of earlier versions, with their folders.
constexpr UpgradeChange kVersion129[] = {
    MoveOutFolderTree("VidaZur"),     MoveOutFolderTree("RireVizodi"),   MoveOutFolderTree("DoreVovazu"),
    MoveOutFolderTree("RaveDoriva"),  MoveOutFile("OVVrkExporter"),      MoveOutFile("OVVrkImporter"),
    MoveOutFile("OVRireVizodi"),      MoveOutFile("OVDoreVovazu"),       MoveOutFile("OVRaveDoriva"),
};

// An upgrade from 122 or below has made this table earlier in the same run; a later metabase
// brings it along.
constexpr UpgradeChange kVersion130[] = {
    AddColumn("ctCTDataPreset", "EAPopulateMasterFlag", Boolean),
};

constexpr UpgradeChange kVersion132[] = {
    AddColumn("ctCTDataPreset", "EAPopulateMasterFallbackFlag", Boolean),
    AddColumn("ctCTDataPreset", "Notice", Memo),
};

// Existing cases all get type 1, so that code row has to keep its meaning.
constexpr UpgradeChange kVersion133[] = {
    CreateKeyedCodeTable("tsCTCaseType"),
    AddColumn("ctCTCase", "CTCaseTypeID", Integer, "1"),
};

constexpr UpgradeChange kVersion134[] = {
    AddColumn("ctCTTaskInCase", "Tolerance", Float),
    AddColumn("ctCTCase", "EARandomizerValueMinProc", Float, "1"),
};

// A probability of 0 leaves this mutation off for existing cases, while the lengths, counts and
// deltas of 1 give it a smallest setting to start from.
constexpr UpgradeChange kVersion136[] = {
    AddColumn("ctCTCase", "EAMutationModifyProbPerc", Integer, "0"),
    AddColumn("ctCTCase", "EAMutationModifyLengthMax", Integer, "1"),
    AddColumn("ctCTCase", "EAMutationModifyCountMax", Integer, "1"),
    AddColumn("ctCTCharib", "MutationModifyDelta", Integer, "1"),
};

// Existing DF, DC and DK tasks get construction type 1; the CF and KL task tables do not take this
// column.
constexpr UpgradeChange kVersion137[] = {
    CreateKeyedCodeTable("tsSDConstructionType"),
    AddColumn("taTaskDF", "SDConstructionTypeID", Integer, "1"),
    AddColumn("taTaskDC", "SDConstructionTypeID", Integer, "1"),
    AddColumn("taTaskDK", "SDConstructionTypeID", Integer, "1"),
};

constexpr UpgradeChange kVersion140[] = {
    AddColumn("taTask", "HypothesesInTxtFlag", Boolean),
    AddColumn("taTask", "HypothesesInTxtCount", Integer),
};

// Every existing data column handles NULL on its own, written in the metabase's notation of TRUE.
constexpr UpgradeChange kVersion141[] = {
    AddTrueColumn("tmAttribute", "AutoHandleNULLFlag"),
};

constexpr UpgradeChange kVersion142[] = {
    AddColumn("tmRelationshipAttribute", "ParentExpression", Text),
    AddColumn("tmRelationshipAttribute", "SonExpression", Text),
};

// Each table is made before its own columns. StoredPatternID is indexed in the frequency table,
// where it ties the cells to their pattern. CF and KL quantifiers get the reference without a
// literal, but the normalize flag with "1", so existing ones start with it on.
constexpr UpgradeChange kVersion144[] = {
    CreateTable("tbStoredPattern"),
    AddColumn("tbStoredPattern", "Name", Text),
    AddColumn("tbStoredPattern", "Notice", Memo),
    AddColumn("tbStoredPattern", "Rows", Integer),
    AddColumn("tbStoredPattern", "Cols", Integer),
    AddColumn("tbStoredPattern", "RowLabel", Text),
    AddColumn("tbStoredPattern", "ColLabel", Text),
    AddColumn("tbStoredPattern", "RowItemsNames", Text),
    AddColumn("tbStoredPattern", "ColItemsNames", Text),
    AddColumn("tbStoredPattern", "UserID", Integer, "2"),
    AddColumn("tbStoredPattern", "wSavedCountUsed", Integer, "0"),
    CreateTable("tbStoredPatternFrequency"),
    AddIndexedColumn("tbStoredPatternFrequency", "StoredPatternID", Integer),
    AddColumn("tbStoredPatternFrequency", "Row", Integer),
    AddColumn("tbStoredPatternFrequency", "Col", Integer),
    AddColumn("tbStoredPatternFrequency", "Frequency", Integer),
    AddColumn("tdCFQuantifier", "StoredPatternID", Integer),
    AddColumn("tdCFQuantifier", "PatternNormalizeFlag", Boolean, "1"),
    AddColumn("tdKLQuantifier", "StoredPatternID", Integer),
    AddColumn("tdKLQuantifier", "PatternNormalizeFlag", Boolean, "1"),
};

// The column comes before its code table here and after it in the row of 133. Either order works,
// because the column is a plain integer that declares no reference to the table.
constexpr UpgradeChange kVersion145[] = {
    AddIndexedColumn("tdKLQuantifier", "KLQuantifierKLTableValueTypeID", Integer, "1"),
    CreateKeyedCodeTable("tsKLQuantifierKLTableValueType"),
};

// The one table of these rows made without the unique index on its ID column. TaskID has no index
// either.
constexpr UpgradeChange kVersion146[] = {
    CreateTableWithoutKeyIndex("tiHypothesisExt"),
    AddColumn("tiHypothesisExt", "TaskID", Integer),
    AddColumn("tiHypothesisExt", "JSONTxt", Memo),
};

// Existing rows get user 2, the number that stored patterns got in the row of 144.
constexpr UpgradeChange kVersion147[] = {
    AddColumn("tmQuantityMutualDep", "UserID", Integer, "2"),
    AddColumn("tmQuantityMutualDep", "Ord", Integer),
    AddColumn("tpWintab", "TabIndex", Integer),
};

// Three levels linked by identifiers: a coefficient names its literal by BKMILiteralID, and a
// literal its cedent by BKMICedentID.
constexpr UpgradeChange kVersion148[] = {
    CreateTable("tiBKMICedent"),
    AddColumn("tiBKMICedent", "MutualDepID", Integer),
    AddColumn("tiBKMICedent", "CedentTypeID", Integer),
    AddColumn("tiBKMICedent", "Notice", Memo),
    CreateTable("tbBKMILiteral"),
    AddColumn("tbBKMILiteral", "BKMICedentID", Integer),
    AddColumn("tbBKMILiteral", "QuantityID", Integer),
    CreateTable("tbBKMICoefficient"),
    AddColumn("tbBKMICoefficient", "BKMILiteralID", Integer),
    AddColumn("tbBKMICoefficient", "CategoryID", Integer),
};

// Existing data columns get -1 in both references, so neither names another column.
constexpr UpgradeChange kVersion149[] = {
    AddColumn("tmAttribute", "GeoXAttributeID", Integer, "-1"),
    AddColumn("tmAttribute", "GeoYAttributeID", Integer, "-1"),
    AddColumn("tmAttribute", "GeoPathName", Memo),
};

// Existing tasks get linkage type 3, not the 1 that the type columns of 133 and 137 start with.
// Changing the literal would give older tasks another linkage.
constexpr UpgradeChange kVersion150[] = {
    AddColumn("taTaskMC", "MCLinkageTypeID", Integer, "3"),
    AddColumn("tiMCCluster", "RowIndexStr", Memo),
    CreateKeyedCodeTable("tsMCLinkageType"),
};

// Both type columns start at 1 in existing data columns, and each has a code table of its own.
constexpr UpgradeChange kVersion152[] = {
    AddColumn("tmAttribute", "GeoColumnSubTypeID", Integer, "1"),
    AddColumn("tmAttribute", "GeoDistanceTypeID", Integer, "1"),
    CreateKeyedCodeTable("tsGeoColumnSubType"),
    CreateKeyedCodeTable("tsGeoDistanceType"),
};

constexpr UpgradeChange kVersion153[] = {
    AddColumn("tmAttribute", "GeoThresholdValue", Float, "1"),
};

// The pair that CF and KL quantifiers got in the row of 144, but here the normalize flag has no
// literal, so existing 4ft quantifiers are not switched to "1".
constexpr UpgradeChange kVersion154[] = {
    AddColumn("tdFTQuantifier", "StoredPatternID", Integer),
    AddColumn("tdFTQuantifier", "PatternNormalizeFlag", Boolean),
    AddColumn("tdFTQuantifier", "HistogramOnConditionFlag", Boolean),
};

// The last row: a metabase stored at 157 or above runs none of this table.
constexpr UpgradeChange kVersion156[] = {
    AddColumn("tdCedentD", "SequenceOfLiteralsOnlyFlag", Boolean),
    AddColumn("tdCedentD", "LinkedCoefficientsFlag", Boolean),
};

// The engine goes by position, so the guards must rise and a new row belongs at the end, guarded
// by the version it upgrades from. A number left out, such as 103 or 109, has no table changes:
// with 109 stored, the first row to run is 110. Nothing checks that a guard matches the number in
// its list's name.
constexpr UpgradeRow kRows[] = {
    {102, kVersion102}, {104, kVersion104}, {105, kVersion105}, {106, kVersion106}, {107, kVersion107},
    {108, kVersion108}, {110, kVersion110}, {112, kVersion112}, {114, kVersion114}, {115, kVersion115},
    {116, kVersion116}, {117, kVersion117}, {118, kVersion118}, {119, kVersion119}, {120, kVersion120},
    {122, kVersion122}, {123, kVersion123}, {124, kVersion124}, {125, kVersion125}, {126, kVersion126},
    {127, kVersion127}, {128, kVersion128}, {129, kVersion129}, {130, kVersion130}, {132, kVersion132},
    {133, kVersion133}, {134, kVersion134}, {136, kVersion136}, {137, kVersion137}, {140, kVersion140},
    {141, kVersion141}, {142, kVersion142}, {144, kVersion144}, {145, kVersion145}, {146, kVersion146},
    {147, kVersion147}, {148, kVersion148}, {149, kVersion149}, {150, kVersion150}, {152, kVersion152},
    {153, kVersion153}, {154, kVersion154}, {156, kVersion156},
};

} // namespace

// The span stays valid because the rows and their change lists have static storage. The program
// copies the rows, but the copies still point at the lists here.
std::span<const UpgradeRow> UpgradeRows102To156() {
    return kRows;
}
