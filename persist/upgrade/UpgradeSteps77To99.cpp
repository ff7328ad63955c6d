// The rows of the schema versions 77 to 99: date parts of data columns, data-table joins and subtypes, more of
// the Contravo module, the key names of the code tables, validity flags, MCluster settings, data characters,
// workspace tabs, the activity log, and the older empty databases that leave the base folder. No row writes the
// version.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

namespace {

using enum ColumnKind;

// Existing data columns start with date part subtype 1. The code table is created in its plain
// form here and gets its KeyName column in kVersion83.
constexpr UpgradeChange kVersion77[] = {
    AddColumn("tmAttribute", "DatePartSubTypeID", Integer, "1"),
    CreateCodeTable("tsDatePartSubType"),
};

// tmMatrixJoin has to exist before its two columns can be added, so CreateTable comes first. Those
// columns need no default because the new table has no rows, while the matrices and data columns
// already stored get -1 as their parent and matrices get subtype 1.
constexpr UpgradeChange kVersion78[] = {
    AddColumn("tmMatrix", "ParentMatrixID", Integer, "-1"),
    AddColumn("tmMatrix", "MatrixSubTypeID", Integer, "1"),
    CreateTable("tmMatrixJoin"),
    AddColumn("tmMatrixJoin", "MatrixID", Integer),
    AddColumn("tmMatrixJoin", "RelationshipID", Integer),
    AddColumn("tmAttribute", "ParentAttributeID", Integer, "-1"),
    AddColumn("tdLiteralD", "HideCoefficient", Boolean),
    CreateCodeTable("tsMatrixSubType"),
};

// Rows already in ctCTCharib start with assign type 1, and Formula is given no starting value. As
// with the other plain code tables of this time, tsCTAssignType receives its KeyName in
// kVersion83.
constexpr UpgradeChange kVersion79[] = {
    AddColumn("ctCTCharib", "CTAssignTypeID", Integer, "1"),
    AddColumn("ctCTCharib", "Formula", Memo),
    CreateCodeTable("tsCTAssignType"),
};

// No default is passed, unlike for RandomValue in kVersion84, so this list itself sets no value in
// the existing rows.
constexpr UpgradeChange kVersion80[] = {
    AddColumn("ctCTCharib", "DataFixed", Boolean),
};

// The empty databases and the data source that earlier versions kept beside the program.
constexpr UpgradeChange kVersion81[] = {
    MoveOutFile("OVEmpty.mdb"),
    MoveOutFile("OVEmptyUS.mdb"),
    MoveOutFile("KBEmpty.mdb"),
    MoveOutFile("OVBase.dsn"),
};

// Both percentages start at 0 for the rows already there. The default is written as text because
// it is an SQL expression, which may be a number as here or a column name as in kVersion98.
constexpr UpgradeChange kVersion82[] = {
    AddColumn("ctCTCharib", "RandomizationIndividualsPerc", Integer, "0"),
    AddColumn("ctCTCharib", "RandomizationRowsPerc", Integer, "0"),
};

// Every code table that a metabase of this version holds gets its key name.
constexpr UpgradeChange kVersion83[] = {
    AddColumn("tsACQuantifierSourceType", "KeyName", Text),
    AddColumn("tsActionType", "KeyName", Text),
    AddColumn("tsActionStateType", "KeyName", Text),
    AddColumn("tsAFQuantifierType", "KeyName", Text),
    AddColumn("tsAFQuantifierValueType", "KeyName", Text),
    AddColumn("tsAttributeSubType", "KeyName", Text),
    AddColumn("tsBoolType", "KeyName", Text),
    AddColumn("tsBoolOpType", "KeyName", Text),
    AddColumn("tsCedentType", "KeyName", Text),
    AddColumn("tsCFQuantifierType", "KeyName", Text),
    AddColumn("tsCFQuantifierHistogramValueType", "KeyName", Text),
    AddColumn("tsCFQuantifierValueType", "KeyName", Text),
    AddColumn("tsCFQuantifierStepCountType", "KeyName", Text),
    AddColumn("tsCFQuantifierStepSizeType", "KeyName", Text),
    AddColumn("tsCompareType", "KeyName", Text),
    AddColumn("tsDatePartSubType", "KeyName", Text),
    AddColumn("tsDCQuantifierType", "KeyName", Text),
    AddColumn("tsDCQuantifierValueType", "KeyName", Text),
    AddColumn("tsDCQuantifierStepCountType", "KeyName", Text),
    AddColumn("tsDCQuantifierStepSizeType", "KeyName", Text),
    AddColumn("tsDFQuantifierType", "KeyName", Text),
    AddColumn("tsDFQuantifierValueType", "KeyName", Text),
    AddColumn("tsDKQuantifierType", "KeyName", Text),
    AddColumn("tsDKQuantifierValueType", "KeyName", Text),
    AddColumn("tsFTQuantifierValueType", "KeyName", Text),
    AddColumn("tsGaceType", "KeyName", Text),
    AddColumn("tsKLQuantifierType", "KeyName", Text),
    AddColumn("tsKLQuantifierValueType", "KeyName", Text),
    AddColumn("tsLiteralType", "KeyName", Text),
    AddColumn("tsMatrixSubType", "KeyName", Text),
    AddColumn("tsMCAlgorithmType", "KeyName", Text),
    AddColumn("tsMCDistanceType", "KeyName", Text),
    AddColumn("tsMissingsType", "KeyName", Text),
    AddColumn("tsSDQuantifierSourceType", "KeyName", Text),
    AddColumn("tsTestingType", "KeyName", Text),
    AddColumn("tsTaskSubType", "KeyName", Text),
    AddColumn("tsZeqPatternGridFlagType", "KeyName", Text),
    AddColumn("tsCTAssignType", "KeyName", Text),
    AddColumn("tsCTCharibType", "KeyName", Text),
    AddColumn("tsCTDistributionType", "KeyName", Text),
    AddColumn("tsCTDiversityType", "KeyName", Text),
    AddColumn("tsBracketType", "KeyName", Text),
    AddColumn("tsCategorySubType", "KeyName", Text),
    AddColumn("tsCoefficientType", "KeyName", Text),
    AddColumn("tsInfinityType", "KeyName", Text),
    AddColumn("tsIntervalValueType", "KeyName", Text),
    AddColumn("tsValueSubType", "KeyName", Text),
    AddColumn("tsQuantifierType", "KeyName", Text),
    AddColumn("tsMutualDepType", "KeyName", Text),
    AddColumn("tsMutualDepScopeType", "KeyName", Text),
    AddColumn("tsMutualDepValidityType", "KeyName", Text),
    AddColumn("tsZeqTaskType", "KeyName", Text),
    AddColumn("tsZeqMapType", "KeyName", Text),
};

// The explicit 0 leaves every enumerated value that is already stored unmarked as random.
constexpr UpgradeChange kVersion84[] = {
    AddColumn("ctCTCharibEnumValue", "RandomValue", Boolean, "0"),
};

// The default of 1 matters here: tasks and hypotheses stored before the flag existed count as
// valid after the upgrade, where a 0 would mark all of them invalid at once.
constexpr UpgradeChange kVersion85[] = {
    AddColumn("taTask", "DBObjectValid", Boolean, "1"),
    AddColumn("tiHypothesis", "DBObjectValid", Boolean, "1"),
};

// Existing literals all get the same weight, 1.0, so none of them outweighs another after the
// upgrade. The code table uses the keyed form because kVersion83, which adds KeyName to the older
// code tables, has already run by this step and does not list this one.
constexpr UpgradeChange kVersion86[] = {
    AddColumn("tdMCLiteralD", "MCCenterTypeID", Integer, "1"),
    AddColumn("tdMCLiteralD", "CategoryFractionFlag", Boolean, "1"),
    AddColumn("tdMCLiteralD", "Weight", Float, "1.0"),
    CreateKeyedCodeTable("tsMCCenterType"),
};

// Every existing tmQuantity row starts with type 1. The new code table is keyed from the start,
// for the same reason as tsMCCenterType in kVersion86.
constexpr UpgradeChange kVersion87[] = {
    AddColumn("tmQuantity", "DataCharacterTypeID", Integer, "1"),
    CreateKeyedCodeTable("tsDataCharacterType"),
};

// CreateTable leads because the ten columns after it are added to that table. They carry no
// defaults, as a new table has no rows to fill. The last change has nothing to do with tabs: it
// extends taTaskET, which must already exist.
constexpr UpgradeChange kVersion88[] = {
    CreateTable("tpWintab"),
    AddColumn("tpWintab", "Name", Text),
    AddColumn("tpWintab", "WinType", Integer),
    AddColumn("tpWintab", "DBObjectID", Integer),
    AddColumn("tpWintab", "ListBoxDBObjectID", Integer),
    AddColumn("tpWintab", "TreeCtrlDBObjectID", Integer),
    AddColumn("tpWintab", "ComboBoxDBObjectID", Integer),
    AddColumn("tpWintab", "FiltrFlag", Boolean),
    AddColumn("tpWintab", "FiltrText", Memo),
    AddColumn("tpWintab", "TabOrder", Integer),
    AddColumn("tpWintab", "Notice", Memo),
    AddColumn("taTaskET", "TreeQualityMinTestFlag", Boolean),
};

// The activity log has no key index: its rows are only ever appended.
constexpr UpgradeChange kVersion89[] = {
    CreateTableWithoutKeyIndex("tpActivityLog"),
    AddColumn("tpActivityLog", "Name", Text),
    AddColumn("tpActivityLog", "LogDate", DateTime),
    AddColumn("tpActivityLog", "Modul", Integer),
    AddColumn("tpActivityLog", "GroupType", Integer),
    AddColumn("tpActivityLog", "ActivityCode", Integer),
    AddColumn("tpActivityLog", "SubTypeCode", Integer),
    AddColumn("tpActivityLog", "DBObjectID", Integer),
    AddColumn("tpActivityLog", "LogLevel", Integer),
    AddColumn("tpActivityLog", "ParamText", Memo),
    AddColumn("tpActivityLog", "Notice", Memo),
};

// This needs the tpActivityLog table of kVersion89. Entries logged before the column existed get
// -1, which keeps them apart from entries that record a type of 0 or above.
constexpr UpgradeChange kVersion90[] = {
    AddColumn("tpActivityLog", "DBObjectType", Integer, "-1"),
};

// Older log entries are filled with -1, as in kVersion90. It is a row of its own, so a metabase
// that already has DBObjectType from the step before gains just this column.
constexpr UpgradeChange kVersion91[] = {
    AddColumn("tpActivityLog", "ParentDBObjectID", Integer, "-1"),
};

// Existing tasks start at iteration index 0.
constexpr UpgradeChange kVersion92[] = {
    AddColumn("taTask", "GenerationIterationIndex", Integer, "0"),
};

// There is no list for version 93, so the numbering goes from 92 straight to 94 here and in kRows.
constexpr UpgradeChange kVersion94[] = {
    AddColumn("taTaskMC", "IntraExtraDistanceRatioMaxTestFlag", Boolean),
};

// The task names the class attribute and each cluster holds a class category with its frequency.
// No defaults are passed, so the list itself assigns no class to clusters that were computed
// earlier.
constexpr UpgradeChange kVersion95[] = {
    AddColumn("taTaskMC", "ClassQuantityID", Integer),
    AddColumn("tiMCCluster", "ClassCategoryID", Integer),
    AddColumn("tiMCCluster", "ClassFreq", Integer),
};

// The CF and DC quantifier tables get the same flag under the same name, so a change to one of
// these lines most likely belongs in the other too.
constexpr UpgradeChange kVersion96[] = {
    AddColumn("tdCFQuantifier", "StepsConsecutiveFlag", Boolean),
    AddColumn("tdDCQuantifier", "StepsConsecutiveFlag", Boolean),
};

// Names of data tables, data columns and categories may be 255 characters long from this version on. The text
// columns of both stores carry no length, so they hold such names already and there is nothing to widen.
constexpr UpgradeChange kVersion97[] = {
    AddColumn("tmAttribute", "SourceHypothesisID", Integer, "-1"),
    AddColumn("tiHypothesis", "wSavedCountUsed", Integer, "0"),
};

// The histogram value type of CF quantifiers starts as their source type, row by row.
constexpr UpgradeChange kVersion98[] = {
    AddColumn("tdCFQuantifier", "CFQuantifierHistogramValueTypeID", Integer, "CFQuantifierSourceTypeID"),
    CreateKeyedCodeTable("tsCFQuantifierHistogramValueType"),
};

// Existing cases start with an elite size of 1 and with the task-in-case flag off.
constexpr UpgradeChange kVersion99[] = {
    AddColumn("ctCTCase", "EAEliteSize", Integer, "1"),
    AddColumn("ctCTCase", "EAEliteCTTaskInCase", Boolean, "0"),
};

// Each entry pairs a version number with its list of changes, and a list that is not entered here
// is not handed out by UpgradeRows77To99. The entries ascend, and later lists rely on earlier
// ones: 90 and 91 extend the log table that 89 creates. Version 93 has no entry, which makes 22
// rows for the 23 numbers from 77 to 99.
constexpr UpgradeRow kRows[] = {
    {77, kVersion77}, {78, kVersion78}, {79, kVersion79}, {80, kVersion80}, {81, kVersion81}, {82, kVersion82},
    {83, kVersion83}, {84, kVersion84}, {85, kVersion85}, {86, kVersion86}, {87, kVersion87}, {88, kVersion88},
    {89, kVersion89}, {90, kVersion90}, {91, kVersion91}, {92, kVersion92}, {94, kVersion94}, {95, kVersion95},
    {96, kVersion96}, {97, kVersion97}, {98, kVersion98}, {99, kVersion99},
};

} // namespace

// The span refers to kRows without copying it. The array has static storage, so the result stays
// valid for the whole run of the program and callers need not keep or free anything.
std::span<const UpgradeRow> UpgradeRows77To99() {
    return kRows;
}
