// The rows of the oldest schema versions, below 1 up to 25: the task identifier of the 4ft results, the testing
// settings, the statistics of data columns, attribute groups, the KL, CF, SDKL and RI4vi procedures and the 4ft
// task and quantifier tables; the last of them writes version 26, the only version the rows write.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

namespace {

using enum ColumnKind;

// All stored hypotheses and their parts are deleted before TaskID is added. The old rows do not
// say which task they belong to and the column has no default, so emptying the tables first
// ensures that no row is left without a task. The users' results are lost in this step and have to
// be generated again. tiHypothesis is emptied last, after the three tables that hold its details
// and group memberships.
constexpr UpgradeChange kBelow1[] = {
    DeleteAllRows("tiCoefficient"),
    DeleteAllRows("tiLiteralI"),
    DeleteAllRows("tiHypothesisInGroup"),
    DeleteAllRows("tiHypothesis"),
    AddIndexedColumn("tiCoefficient", "TaskID", Integer),
    AddIndexedColumn("tiLiteralI", "TaskID", Integer),
    AddIndexedColumn("tiHypothesisInGroup", "TaskID", Integer),
};

// The same four tables are emptied again for metabases that start at version 1 and never ran
// kBelow1; for one that comes from below 1, the deletes normally find nothing. Every existing
// tmQuantity row is assigned to user 2.
constexpr UpgradeChange kVersion1[] = {
    DeleteAllRows("tiCoefficient"),
    DeleteAllRows("tiLiteralI"),
    DeleteAllRows("tiHypothesisInGroup"),
    DeleteAllRows("tiHypothesis"),
    AddColumn("tpUser", "wSavedCountUsed", Integer, "0"),
    AddColumn("tmQuantity", "UserID", Integer, "2"),
};

// Existing tasks start with testing type 2, 10 folds and a 66 percent split. kVersion20 later
// copies these three columns from taTask into taTaskFT, so they have to be in place before that
// step runs; a task nobody has changed since arrives there with 2, 10 and 66.
constexpr UpgradeChange kVersion3[] = {
    CreateCodeTable("tsTestingType"),
    AddColumn("taTask", "TestingTypeID", Integer, "2"),
    AddColumn("taTask", "TestingFolds", Integer, "10"),
    AddColumn("taTask", "TestingPercSplit", Integer, "66"),
};

// The table names can mislead: tmQuantity holds what the program calls attributes, while
// tmAttribute, used in the next lists, holds the data columns. A shift of 0 leaves existing
// attributes as they were.
constexpr UpgradeChange kVersion4[] = {
    AddColumn("tmQuantity", "ItemShift", Integer, "0"),
};

// The statistics move to new columns of their own type; all ten statements stand or fall together, and once
// the old columns are gone there is nothing left to move.
constexpr const char* kMoveStatistics[] = {
    "UPDATE tmAttribute SET ValueMin= Min",
    "UPDATE tmAttribute SET ValueMax= Max",
    "UPDATE tmAttribute SET ValueAvg= Avg",
    "UPDATE tmAttribute SET ValueModus= Modus",
    "UPDATE tmAttribute SET ValueVariability= Variability",
    "ALTER TABLE tmAttribute DROP COLUMN Min",
    "ALTER TABLE tmAttribute DROP COLUMN Max",
    "ALTER TABLE tmAttribute DROP COLUMN Avg",
    "ALTER TABLE tmAttribute DROP COLUMN Modus",
    "ALTER TABLE tmAttribute DROP COLUMN Variability",
};
// The undo list of the statement block in kVersion6. It puts back the five old columns but no
// statement copies the figures into them, so the statistics themselves remain in the Value
// columns.
constexpr UpgradeChange kStatisticsBefore6[] = {
    AddColumn("tmAttribute", "Min", Float),         AddColumn("tmAttribute", "Max", Float),
    AddColumn("tmAttribute", "Avg", Float),         AddColumn("tmAttribute", "Modus", Float),
    AddColumn("tmAttribute", "Variability", Float),
};

// The new columns must exist before the block runs, because its UPDATE statements write to them. A
// data column with Min 3.5 first gets ValueMin 0 from the default and then 3.5 from the copy;
// where Min is null, the copy replaces the 0 with null. The block names the column Min on behalf
// of all five, which works because the five are dropped together. Its message uses the fixed
// version number 6.
constexpr UpgradeChange kVersion6[] = {
    AddColumn("tmAttribute", "ValueMin", Float, "0"),
    AddColumn("tmAttribute", "ValueMax", Float, "0"),
    AddColumn("tmAttribute", "ValueAvg", Float, "0"),
    AddColumn("tmAttribute", "ValueModus", Float, "0"),
    AddColumn("tmAttribute", "ValueVariability", Float, "0"),
    {.op = UpgradeOp::RunStatements,
     .table = "tmAttribute",
     .name = "Min",
     .statements = kMoveStatistics,
     .messageVersion = MessageVersion::Fixed,
     .version = 6,
     .undo = kStatisticsBefore6},
};

// The inner quotes make the default an SQL string. Without them the word would be read as the name
// of a column, which is exactly how kVersion11 uses its default. Every existing cedent gets this
// same name and the order 0.
constexpr UpgradeChange kVersion8[] = {
    AddColumn("tdCedentD", "Name", Text, "'Cedent'"),
    AddColumn("tdCedentD", "Ord", Integer, "0"),
};

// The default is a column: every attribute's short name becomes a copy of its name.
constexpr UpgradeChange kVersion11[] = {
    AddColumn("tmQuantity", "ShortName", Text, "Name"),
};

// The group table comes first and its own columns need no defaults, since it starts without rows.
// The default 1 on tmQuantity then puts every existing attribute into group 1, so none is left
// outside the group tree.
constexpr UpgradeChange kVersion13[] = {
    CreateTable("tmQuantityGroup"),
    AddColumn("tmQuantityGroup", "Name", Text),
    AddColumn("tmQuantityGroup", "ShortName", Text),
    AddIndexedColumn("tmQuantityGroup", "ParentGroupID", Integer),
    AddColumn("tmQuantityGroup", "Notice", Memo),
    AddIndexedColumn("tmQuantity", "ParentGroupID", Integer, "1"),
};

// Nearly every table here carries an indexed TaskID, so the rows of one task can be found or
// removed without joins, even the single frequencies. Literals point to their cedent through
// KLCedentDID and frequencies to their result through HypothesisKLID. A result with 3 Rows and 4
// Cols has 12 cells, each addressed by Row and Col in tiKLFrequencyI. The two update version
// columns of a result belong with wUpdateVer, added to tmQuantity at the end. tsCompareType is
// shared: the CF, DK and DF quantifiers of later versions refer to it without creating it.
constexpr UpgradeChange kVersion14[] = {
    CreateTable("taTaskKL"),
    AddIndexedColumn("taTaskKL", "TaskID", Integer),
    CreateTable("tdKLCedentD"),
    AddIndexedColumn("tdKLCedentD", "TaskID", Integer),
    AddColumn("tdKLCedentD", "Name", Text),
    AddColumn("tdKLCedentD", "CedentTypeID", Integer),
    AddColumn("tdKLCedentD", "MinLen", Integer),
    AddColumn("tdKLCedentD", "MaxLen", Integer),
    AddColumn("tdKLCedentD", "Ord", Integer),
    AddColumn("tdKLCedentD", "Notice", Memo),
    CreateTable("tdKLLiteralD"),
    AddIndexedColumn("tdKLLiteralD", "KLCedentDID", Integer),
    AddColumn("tdKLLiteralD", "QuantityID", Integer),
    AddColumn("tdKLLiteralD", "Ord", Integer),
    AddColumn("tdKLLiteralD", "Notice", Memo),
    CreateTable("tiHypothesisKL"),
    AddIndexedColumn("tiHypothesisKL", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisKL", "TaskID", Integer),
    AddColumn("tiHypothesisKL", "Rows", Integer),
    AddColumn("tiHypothesisKL", "Cols", Integer),
    AddColumn("tiHypothesisKL", "KLLiteralDRowID", Integer),
    AddColumn("tiHypothesisKL", "KLLiteralDColID", Integer),
    AddColumn("tiHypothesisKL", "QuantityRowUpdateVer", Integer),
    AddColumn("tiHypothesisKL", "QuantityColUpdateVer", Integer),
    CreateTable("tiKLFrequencyI"),
    AddIndexedColumn("tiKLFrequencyI", "HypothesisKLID", Integer),
    AddIndexedColumn("tiKLFrequencyI", "TaskID", Integer),
    AddColumn("tiKLFrequencyI", "Row", Integer),
    AddColumn("tiKLFrequencyI", "Col", Integer),
    AddColumn("tiKLFrequencyI", "Frequency", Integer),
    CreateTable("tdKLQuantifier"),
    AddIndexedColumn("tdKLQuantifier", "TaskID", Integer),
    AddColumn("tdKLQuantifier", "KLQuantifierTypeID", Integer),
    AddColumn("tdKLQuantifier", "FromRow", Integer),
    AddColumn("tdKLQuantifier", "FromCol", Integer),
    AddColumn("tdKLQuantifier", "ToRow", Integer),
    AddColumn("tdKLQuantifier", "ToCol", Integer),
    AddColumn("tdKLQuantifier", "CompareTypeID", Integer),
    AddColumn("tdKLQuantifier", "ValuePar", Float),
    AddColumn("tdKLQuantifier", "KLQuantifierValueTypeID", Integer),
    AddColumn("tdKLQuantifier", "Threshold", Float),
    AddColumn("tdKLQuantifier", "Formula", Memo),
    AddColumn("tdKLQuantifier", "Ord", Integer),
    AddColumn("tdKLQuantifier", "Notice", Memo),
    CreateCodeTable("tsCompareType"),
    CreateCodeTable("tsKLQuantifierType"),
    CreateCodeTable("tsKLQuantifierValueType"),
    AddColumn("tmQuantity", "wUpdateVer", Integer),
};

// No default is passed, so this step records no start time for tasks that were generated earlier.
constexpr UpgradeChange kVersion15[] = {
    AddColumn("taTask", "GenerationStartTime", DateTime),
};

// The tables of a procedure that left the program; the first one missing ends the drops, so without the first
// there is nothing to drop.
constexpr const char* kDropFormerProcedure[] = {
    "DROP TABLE taTaskPM",     "DROP TABLE tiPMHistogram",   "DROP TABLE tiPMHistogramBar",
    "DROP TABLE tiPMLiteralI", "DROP TABLE tiPMCoefficient",
};
// The undo list for the drops in kVersion17. It names the same five tables as kDropFormerProcedure
// and has to change together with it. The tables come back without their former rows, and the list
// adds no further columns to them.
constexpr UpgradeChange kFormerProcedureBefore17[] = {
    CreateTable("taTaskPM"),     CreateTable("tiPMHistogram"),   CreateTable("tiPMHistogramBar"),
    CreateTable("tiPMLiteralI"), CreateTable("tiPMCoefficient"),
};

// With the Ignoring rule a failed drop does not stop the upgrade, and the CF tables below are
// still created. If tiPMHistogram were missing, for instance, taTaskPM would be dropped, the
// remaining three drops would be skipped and the list would go on. The CF tables follow the KL
// pattern with one dimension fewer: a result refers to a single literal, has Cols but no Rows, and
// its quantifiers have a column range but no row range.
constexpr UpgradeChange kVersion17[] = {
    {.op = UpgradeOp::RunStatements,
     .table = "taTaskPM",
     .statements = kDropFormerProcedure,
     .rule = BlockRule::Ignoring,
     .undo = kFormerProcedureBefore17},
    CreateTable("taTaskCF"),
    AddIndexedColumn("taTaskCF", "TaskID", Integer),
    CreateTable("tdCFCedentD"),
    AddIndexedColumn("tdCFCedentD", "TaskID", Integer),
    AddColumn("tdCFCedentD", "Name", Text),
    AddColumn("tdCFCedentD", "CedentTypeID", Integer),
    AddColumn("tdCFCedentD", "MinLen", Integer),
    AddColumn("tdCFCedentD", "MaxLen", Integer),
    AddColumn("tdCFCedentD", "Ord", Integer),
    AddColumn("tdCFCedentD", "Notice", Memo),
    CreateTable("tdCFLiteralD"),
    AddIndexedColumn("tdCFLiteralD", "CFCedentDID", Integer),
    AddColumn("tdCFLiteralD", "QuantityID", Integer),
    AddColumn("tdCFLiteralD", "Ord", Integer),
    AddColumn("tdCFLiteralD", "Notice", Memo),
    CreateTable("tdCFQuantifier"),
    AddIndexedColumn("tdCFQuantifier", "TaskID", Integer),
    AddColumn("tdCFQuantifier", "CFQuantifierTypeID", Integer),
    AddColumn("tdCFQuantifier", "FromCol", Integer),
    AddColumn("tdCFQuantifier", "ToCol", Integer),
    AddColumn("tdCFQuantifier", "CompareTypeID", Integer),
    AddColumn("tdCFQuantifier", "ValuePar", Float),
    AddColumn("tdCFQuantifier", "CFQuantifierValueTypeID", Integer),
    AddColumn("tdCFQuantifier", "Threshold", Float),
    AddColumn("tdCFQuantifier", "Formula", Memo),
    AddColumn("tdCFQuantifier", "Ord", Integer),
    AddColumn("tdCFQuantifier", "Notice", Memo),
    CreateTable("tiHypothesisCF"),
    AddIndexedColumn("tiHypothesisCF", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisCF", "TaskID", Integer),
    AddColumn("tiHypothesisCF", "Cols", Integer),
    AddColumn("tiHypothesisCF", "CFLiteralDID", Integer),
    AddColumn("tiHypothesisCF", "QuantityUpdateVer", Integer),
    CreateTable("tiCFFrequencyI"),
    AddIndexedColumn("tiCFFrequencyI", "HypothesisCFID", Integer),
    AddIndexedColumn("tiCFFrequencyI", "TaskID", Integer),
    AddColumn("tiCFFrequencyI", "Col", Integer),
    AddColumn("tiCFFrequencyI", "Frequency", Integer),
    CreateCodeTable("tsCFQuantifierType"),
    CreateCodeTable("tsCFQuantifierValueType"),
};

// The derived columns become a subtype of their own, while the flag is there to tell them. The flag is a number
// on every store, so it is compared with zero rather than read as a truth value.
constexpr const char* kDerivedToSubType[] = {
    "UPDATE tmAttribute SET AttributeSubTypeID= 2 WHERE Derived <> 0",
    "ALTER TABLE tmAttribute DROP COLUMN Derived",
};
// The undo list for the block in kVersion19. It adds the Derived column again but does not set it
// from AttributeSubTypeID, so the flag is not rebuilt for the derived columns.
constexpr UpgradeChange kDerivedBefore19[] = {
    AddColumn("tmAttribute", "Derived", Boolean),
};

// AttributeSubTypeID is added ahead of the block that writes it, and its default of 1 covers all
// columns that are not derived. A row whose Derived is 1 or -1 ends with subtype 2, since stores
// differ in how they write true; a row with 0 or null keeps 1, because a null comparison does not
// match in SQL. The flag is dropped last, once its information has been carried over.
constexpr UpgradeChange kVersion19[] = {
    AddIndexedColumn("tmAttribute", "AttributeSubTypeID", Integer, "1"),
    AddColumn("tmAttribute", "MCPosition", Integer, "0"),
    AddColumn("tmAttribute", "MCLength", Integer, "0"),
    AddColumn("tmAttribute", "MCDelimiter", Text),
    CreateCodeTable("tsAttributeSubType"),
    {.op = UpgradeOp::RunStatements,
     .table = "tmAttribute",
     .name = "Derived",
     .statements = kDerivedToSubType,
     .messageVersion = MessageVersion::Working,
     .undo = kDerivedBefore19},
};

// The 4ft tasks get tables of their own, filled from their task rows; quantifier type 17 gives way to 15 first,
// so the copied quantifiers carry 15. A column is assigned without its table's name, which no store accepts.
// The copies are made once: a rerun after a later failure finds them and passes on.
constexpr const char* kMoveFTTasks[] = {
    "INSERT INTO taTaskFT (TaskFTID, TaskID, MissingsTypeID, Prolong100A, Prolong100S, IncludeSymetric, PerformTest, "
    "ParamP, ParamChiAlpha, ParamBand, TestingTypeID, TestingFolds, TestingPercSplit) SELECT taTask.TaskID, "
    "taTask.TaskID, taTask.MissingsTypeID, taTask.Prolong100A, taTask.Prolong100S, taTask.IncludeSymetric, "
    "taTask.PerformTest, taTask.ParamP, taTask.ParamAlfa, taTask.ParamBeta, taTask.TestingTypeID, "
    "taTask.TestingFolds, taTask.TestingPercSplit FROM taTask WHERE (((taTask.TaskSubTypeID) In (1,2,3)));",
    "UPDATE taTask SET QuantifierTypeID = 15 WHERE (taTask.QuantifierTypeID = 17);",
    "DELETE FROM tsQuantifierType WHERE (tsQuantifierType.QuantifierTypeID = 17);",
    "INSERT INTO tdFTQuantifier (FTQuantifierID, TaskID, FTQuantifierTypeID, ParamP, ParamAlfa, ParamBeta, "
    "ParamDelta, Ord) SELECT taTask.TaskID, taTask.TaskID, taTask.QuantifierTypeID, taTask.ParamP, "
    "taTask.ParamAlfa, taTask.ParamBeta, taTask.ParamDelta, 1 AS Výraz1 FROM taTask WHERE "
    "(((taTask.TaskSubTypeID) In (1,2,3)));",
};

// This is a list of its own so that kVersion20 can run it conditionally through whenFound. The
// block names no table to check, since the select has already decided. A task 42 of subtype 1 with
// quantifier type 17 becomes taTaskFT row 42, is changed to type 15, and then yields
// tdFTQuantifier row 42 with type 15 and Ord 1. The change from 17 to 15 applies to tasks of every
// subtype, the two copies just to subtypes 1, 2 and 3. In taTaskFT, ParamAlfa arrives as
// ParamChiAlpha and ParamBeta as ParamBand.
constexpr UpgradeChange kCopyFTTasks[] = {
    {.op = UpgradeOp::RunStatements, .statements = kMoveFTTasks, .messageVersion = MessageVersion::WorkingPlusOne},
};

// Both tables must be complete before the final select, because the copies fill nearly all of
// their columns. TaskFTID and FTQuantifierID, which the copies also fill, are not added here and
// so have to come with CreateTable. The select yields the constant 1 from tpParamsDB, which needs
// at least one row for this, and finds it as long as taTaskFT is empty. A single row in taTaskFT
// is enough to skip all the copying, including the change of quantifier type.
constexpr UpgradeChange kVersion20[] = {
    CreateTable("taTaskFT"),
    AddIndexedColumn("taTaskFT", "TaskID", Integer),
    AddColumn("taTaskFT", "MissingsTypeID", Integer),
    AddColumn("taTaskFT", "Prolong100A", Boolean),
    AddColumn("taTaskFT", "Prolong100S", Boolean),
    AddColumn("taTaskFT", "IncludeSymetric", Boolean),
    AddColumn("taTaskFT", "PerformTest", Boolean),
    AddColumn("taTaskFT", "ParamP", Float),
    AddColumn("taTaskFT", "ParamChiAlpha", Float),
    AddColumn("taTaskFT", "ParamBand", Float),
    AddColumn("taTaskFT", "TestingTypeID", Integer, "2"),
    AddColumn("taTaskFT", "TestingFolds", Integer, "10"),
    AddColumn("taTaskFT", "TestingPercSplit", Integer, "66"),
    CreateTable("tdFTQuantifier"),
    AddIndexedColumn("tdFTQuantifier", "TaskID", Integer),
    AddColumn("tdFTQuantifier", "FTQuantifierTypeID", Integer),
    AddColumn("tdFTQuantifier", "ParamP", Float),
    AddColumn("tdFTQuantifier", "ParamAlfa", Float),
    AddColumn("tdFTQuantifier", "ParamBeta", Float),
    AddColumn("tdFTQuantifier", "ParamDelta", Float),
    AddColumn("tdFTQuantifier", "Ord", Integer),
    AddColumn("tdFTQuantifier", "Notice", Memo),
    {.op = UpgradeOp::SelectValue,
     .table = "tpParamsDB",
     .name = "1",
     .condition = "NOT EXISTS (SELECT * FROM taTaskFT)",
     .whenFound = kCopyFTTasks},
};

// Existing KL quantifiers start with the flag on. kVersion22 gives tdDKQuantifier the same column
// with the same default.
constexpr UpgradeChange kVersion21[] = {
    AddColumn("tdKLQuantifier", "KendalAbsValueTauB", Boolean, "1"),
};

// These tables mirror the KL ones of kVersion14 and depend on them: there are no separate cedent
// or literal tables, and the results point to KL literals through KLLiteralDRowID and
// KLLiteralDColID. The frequencies have an additional CedentTypeID, so that one result can hold
// more than one frequency table and the cell at Row 1, Col 1 can occur once for each cedent type.
constexpr UpgradeChange kVersion22[] = {
    CreateTable("taTaskDK"),
    AddIndexedColumn("taTaskDK", "TaskID", Integer),
    CreateTable("tiHypothesisDK"),
    AddIndexedColumn("tiHypothesisDK", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisDK", "TaskID", Integer),
    AddColumn("tiHypothesisDK", "Rows", Integer),
    AddColumn("tiHypothesisDK", "Cols", Integer),
    AddColumn("tiHypothesisDK", "KLLiteralDRowID", Integer),
    AddColumn("tiHypothesisDK", "KLLiteralDColID", Integer),
    AddColumn("tiHypothesisDK", "QuantityRowUpdateVer", Integer),
    AddColumn("tiHypothesisDK", "QuantityColUpdateVer", Integer),
    CreateTable("tiDKFrequencyI"),
    AddIndexedColumn("tiDKFrequencyI", "HypothesisDKID", Integer),
    AddIndexedColumn("tiDKFrequencyI", "TaskID", Integer),
    AddColumn("tiDKFrequencyI", "CedentTypeID", Integer),
    AddColumn("tiDKFrequencyI", "Row", Integer),
    AddColumn("tiDKFrequencyI", "Col", Integer),
    AddColumn("tiDKFrequencyI", "Frequency", Integer),
    CreateTable("tdDKQuantifier"),
    AddIndexedColumn("tdDKQuantifier", "TaskID", Integer),
    AddColumn("tdDKQuantifier", "DKQuantifierTypeID", Integer),
    AddColumn("tdDKQuantifier", "FromRow", Integer),
    AddColumn("tdDKQuantifier", "FromCol", Integer),
    AddColumn("tdDKQuantifier", "ToRow", Integer),
    AddColumn("tdDKQuantifier", "ToCol", Integer),
    AddColumn("tdDKQuantifier", "CompareTypeID", Integer),
    AddColumn("tdDKQuantifier", "ValuePar", Float),
    AddColumn("tdDKQuantifier", "DKQuantifierValueTypeID", Integer),
    AddColumn("tdDKQuantifier", "Threshold", Float),
    AddColumn("tdDKQuantifier", "Formula", Memo),
    AddColumn("tdDKQuantifier", "KendalAbsValueTauB", Boolean, "1"),
    AddColumn("tdDKQuantifier", "Ord", Integer),
    AddColumn("tdDKQuantifier", "Notice", Memo),
    CreateCodeTable("tsDKQuantifierType"),
    CreateCodeTable("tsDKQuantifierValueType"),
};

// This extends the quantifier table created in kVersion22, giving its existing rows source type 3.
// The code table made here also serves tdDFQuantifier, which gets the same column and default in
// kVersion24.
constexpr UpgradeChange kVersion23[] = {
    CreateCodeTable("tsSDQuantifierSourceType"),
    AddColumn("tdDKQuantifier", "SDQuantifierSourceTypeID", Integer, "3"),
};

// A result holds two fourfold tables as eight plain columns, FirstFreqA to FirstFreqD and
// SecondFreqA to SecondFreqD, so unlike KL, CF and DK this procedure needs no frequency table.
// tsDFQuantifierValueType is created here, although the DFQuantifierValueTypeID column that goes
// with it arrives in kVersion25.
constexpr UpgradeChange kVersion24[] = {
    CreateTable("taTaskDF"),
    AddIndexedColumn("taTaskDF", "TaskID", Integer),
    AddColumn("taTaskDF", "MissingsTypeID", Integer),
    CreateTable("tiHypothesisDF"),
    AddIndexedColumn("tiHypothesisDF", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisDF", "TaskID", Integer),
    AddColumn("tiHypothesisDF", "FirstFreqA", Integer),
    AddColumn("tiHypothesisDF", "FirstFreqB", Integer),
    AddColumn("tiHypothesisDF", "FirstFreqC", Integer),
    AddColumn("tiHypothesisDF", "FirstFreqD", Integer),
    AddColumn("tiHypothesisDF", "SecondFreqA", Integer),
    AddColumn("tiHypothesisDF", "SecondFreqB", Integer),
    AddColumn("tiHypothesisDF", "SecondFreqC", Integer),
    AddColumn("tiHypothesisDF", "SecondFreqD", Integer),
    CreateTable("tdDFQuantifier"),
    AddIndexedColumn("tdDFQuantifier", "TaskID", Integer),
    AddColumn("tdDFQuantifier", "SDQuantifierSourceTypeID", Integer, "3"),
    AddColumn("tdDFQuantifier", "DFQuantifierTypeID", Integer),
    AddColumn("tdDFQuantifier", "ParamP", Float),
    AddColumn("tdDFQuantifier", "ParamAlfa", Float),
    AddColumn("tdDFQuantifier", "ParamBeta", Float),
    AddColumn("tdDFQuantifier", "ParamDelta", Float),
    AddColumn("tdDFQuantifier", "Ord", Integer),
    AddColumn("tdDFQuantifier", "Notice", Memo),
    CreateCodeTable("tsDFQuantifierType"),
    CreateCodeTable("tsDFQuantifierValueType"),
};

// Some metabases of version 25 have the comparison columns already: an add passes over a column that the
// table has, which is all that trying the first of them would tell.
constexpr UpgradeChange kVersion25[] = {
    AddColumn("tdDFQuantifier", "CompareTypeID", Integer),
    AddColumn("tdDFQuantifier", "ValuePar", Float),
    AddColumn("tdDFQuantifier", "DFQuantifierValueTypeID", Integer),
    WriteVersion(26),
};

// The key 0 stands for all versions below 1. Versions 2, 5, 7, 9, 10, 12, 16 and 18 have no entry
// because no changes are listed for them. The ascending order matters, as later lists use what
// earlier ones create: 20 copies the testing columns of 3, 21 extends a table of 14, and 23 one of
// 22. Row 25 has to stay last, since its final change writes version 26; placed after the column
// changes, that number is not reached until they have been worked through.
constexpr UpgradeRow kRows[] = {
    {0, kBelow1},     {1, kVersion1},   {3, kVersion3},   {4, kVersion4},   {6, kVersion6},   {8, kVersion8},
    {11, kVersion11}, {13, kVersion13}, {14, kVersion14}, {15, kVersion15}, {17, kVersion17}, {19, kVersion19},
    {20, kVersion20}, {21, kVersion21}, {22, kVersion22}, {23, kVersion23}, {24, kVersion24}, {25, kVersion25},
};

} // namespace

// Returns a view of the static kRows array, not a copy, so it remains valid as long as the program
// runs. New rows are picked up automatically because the span takes its length from the array.
std::span<const UpgradeRow> UpgradeRowsTo25() {
    return kRows;
}
