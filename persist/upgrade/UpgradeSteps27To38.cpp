// The rows of the schema versions 27 to 38: flags of values, tasks and quantifiers and the end of the
// A-quantifier, the SDCF procedure, Boolean operators of partial cedents, 4ft cedent bags, the prime checks and
// the analytic questions.

#include "persist/upgrade/UpgradeChangeForms.h"
#include "persist/upgrade/UpgradeStepTables.h"

namespace {

using enum ColumnKind;

// The rows that use type 13 go before the code row that defines it. In this order no row of
// tdFTQuantifier is left pointing at a deleted code if the work stops between the two statements.
constexpr const char* kDeleteAQuantifier[] = {
    "DELETE FROM tdFTQuantifier WHERE FTQuantifierTypeID = 13;",
    "DELETE FROM tsQuantifierType WHERE QuantifierTypeID = 13;",
};
// This list is no step of its own: it is reached only through whenFound in kVersion27. The deletes
// stand before the message, which reports them as done. With no tdFTQuantifier row of type 13
// neither the deletes nor the message are taken.
constexpr UpgradeChange kWhenAQuantifierUsed[] = {
    {.op = UpgradeOp::RunStatements,
     .statements = kDeleteAQuantifier,
     .messageVersion = MessageVersion::WorkingPlusOne},
    {.op = UpgradeOp::Message, .name = "All occurences of the A-quantifier were deleted!"},
};

// The select asks for the constant 1, not for a column of tpParamsDB, and its condition looks only
// at tdFTQuantifier. EXISTS gives one yes or no however many rows match, so three quantifiers of
// type 13 do not lead to three messages by themselves. The 13 here and in kDeleteAQuantifier must
// stay the same number.
constexpr UpgradeChange kVersion27[] = {
    AddColumn("tsValueSubType", "Cardinal", Boolean, "0"),
    AddColumn("taTaskDF", "JoinedSet", Boolean, "0"),
    AddColumn("taTaskDK", "JoinedSet", Boolean, "0"),
    AddColumn("tdFTQuantifier", "ParamRelativ", Boolean, "0"),
    AddColumn("taTaskFT", "ParamBASERelativ", Boolean, "0"),
    AddColumn("taTaskFT", "ParamBASE", Integer, "0"),
    // The A-quantifier leaves the program: its settings and its code row go, and the user is told once.
    {.op = UpgradeOp::SelectValue,
     .table = "tpParamsDB",
     .name = "1",
     .condition = "EXISTS (SELECT * FROM tdFTQuantifier WHERE FTQuantifierTypeID = 13)",
     .whenFound = kWhenAQuantifierUsed},
};

// CreateTable takes only a name, so each table must stand before the columns added to it.
// tiDCFrequencyI carries TaskID beside HypothesisDCID, so the frequencies of a task can be found
// without going through tiHypothesisDC. The code tables come last although tdDCQuantifier holds
// their type numbers: those columns are declared here as plain integers with no tie to the code
// tables.
constexpr UpgradeChange kVersion28[] = {
    CreateTable("taTaskDC"),
    AddIndexedColumn("taTaskDC", "TaskID", Integer),
    AddColumn("taTaskDC", "JoinedSet", Boolean, "0"),
    CreateTable("tiHypothesisDC"),
    AddIndexedColumn("tiHypothesisDC", "HypothesisID", Integer),
    AddIndexedColumn("tiHypothesisDC", "TaskID", Integer),
    AddColumn("tiHypothesisDC", "Cols", Integer),
    AddColumn("tiHypothesisDC", "CFLiteralDID", Integer),
    AddColumn("tiHypothesisDC", "QuantityUpdateVer", Integer),
    CreateTable("tiDCFrequencyI"),
    AddIndexedColumn("tiDCFrequencyI", "HypothesisDCID", Integer),
    AddColumn("tiDCFrequencyI", "CedentTypeID", Integer),
    AddIndexedColumn("tiDCFrequencyI", "TaskID", Integer),
    AddColumn("tiDCFrequencyI", "Col", Integer),
    AddColumn("tiDCFrequencyI", "Frequency", Integer),
    CreateTable("tdDCQuantifier"),
    AddIndexedColumn("tdDCQuantifier", "TaskID", Integer),
    AddColumn("tdDCQuantifier", "DCQuantifierTypeID", Integer),
    AddColumn("tdDCQuantifier", "SDQuantifierSourceTypeID", Integer, "3"),
    AddColumn("tdDCQuantifier", "FromCol", Integer),
    AddColumn("tdDCQuantifier", "ToCol", Integer),
    AddColumn("tdDCQuantifier", "CompareTypeID", Integer),
    AddColumn("tdDCQuantifier", "ValuePar", Float),
    AddColumn("tdDCQuantifier", "DCQuantifierValueTypeID", Integer),
    AddColumn("tdDCQuantifier", "Threshold", Float),
    AddColumn("tdDCQuantifier", "Formula", Memo),
    AddColumn("tdDCQuantifier", "Ord", Integer),
    AddColumn("tdDCQuantifier", "Notice", Memo),
    CreateCodeTable("tsDCQuantifierType"),
    CreateCodeTable("tsDCQuantifierValueType"),
};

// tdCedentD is not created here and may hold rows, hence the start value: partial cedents defined
// before this version get operator code 1. That code must keep its meaning in tsBoolOpType.
constexpr UpgradeChange kVersion32[] = {
    CreateCodeTable("tsBoolOpType"),
    AddColumn("tdCedentD", "BoolOpTypeID", Integer, "1"),
};

// The length limits need no start value, as a table created in the same step has no older rows to
// fill.
constexpr UpgradeChange kVersion33[] = {
    CreateTable("tdFTCedentBagD"),
    AddIndexedColumn("tdFTCedentBagD", "TaskID", Integer),
    AddColumn("tdFTCedentBagD", "CedentTypeID", Integer),
    AddColumn("tdFTCedentBagD", "MinLen", Integer),
    AddColumn("tdFTCedentBagD", "MaxLen", Integer),
    AddColumn("tdFTCedentBagD", "Notice", Memo),
};

// Unlike the task flags of the versions 27 and 36, this one names no start value, so the step
// itself does not settle what older tasks hold in it.
constexpr UpgradeChange kVersion34[] = {
    AddColumn("taTaskFT", "PrimeCheckMinLen", Boolean),
};

// The same flag for three task tables. taTaskDC exists only since version 28, so that row must
// have run before this one; taTaskAF gets the flag when version 39 creates it.
constexpr UpgradeChange kVersion36[] = {
    AddColumn("taTaskDF", "StrictDisjunction", Boolean, "0"),
    AddColumn("taTaskDK", "StrictDisjunction", Boolean, "0"),
    AddColumn("taTaskDC", "StrictDisjunction", Boolean, "0"),
};

// tqZeqPatternMap repeats tqZeqMap column by column, with ZeqPatternID in place of ZeqID, so a
// column added to one probably concerns the other too. A pattern's grid is spread over three
// tables: the row and column tables order quantity groups by Ord, and an item names one cell by
// its pair QuantityGroupRowID and QuantityGroupColID. wSavedCountUsed has a start value only in
// tmQuantityGroup, the one table of this list that is not new.
constexpr UpgradeChange kVersion37[] = {
    AddColumn("tmQuantityGroup", "wSavedCountUsed", Integer, "0"),
    CreateTable("tqZeq"),
    AddColumn("tqZeq", "Name", Text),
    AddColumn("tqZeq", "ShortName", Text),
    AddColumn("tqZeq", "ShortNameDefault", Boolean, "0"),
    AddColumn("tqZeq", "ZeqTaskTypeID", Integer),
    AddColumn("tqZeq", "ParentGroupID", Integer),
    AddColumn("tqZeq", "ZeqPatternGridItemID", Integer),
    AddColumn("tqZeq", "SourceText", Memo),
    AddColumn("tqZeq", "MappedText", Memo),
    AddColumn("tqZeq", "Description", Memo),
    AddColumn("tqZeq", "wSavedCountUsed", Integer),
    AddColumn("tqZeq", "wUpdateVer", Integer),
    AddColumn("tqZeq", "Notice", Memo),
    CreateTable("tqZeqGroup"),
    AddColumn("tqZeqGroup", "Name", Text),
    AddColumn("tqZeqGroup", "ShortName", Text),
    AddColumn("tqZeqGroup", "ParentGroupID", Integer),
    AddColumn("tqZeqGroup", "Notice", Memo),
    CreateTable("tqZeqMap"),
    AddIndexedColumn("tqZeqMap", "ZeqID", Integer),
    AddColumn("tqZeqMap", "ZeqMapTypeID", Integer),
    AddColumn("tqZeqMap", "UseTextForMapping", Boolean, "0"),
    AddColumn("tqZeqMap", "TextAlias", Memo),
    AddColumn("tqZeqMap", "QuantityGroupID", Integer),
    AddColumn("tqZeqMap", "FTQuantifierTypeID", Integer),
    AddColumn("tqZeqMap", "FilterScopeBackground", Boolean, "0"),
    AddColumn("tqZeqMap", "FilterScopeDataSpecific", Boolean, "0"),
    AddColumn("tqZeqMap", "FilterValidityProven", Boolean, "0"),
    AddColumn("tqZeqMap", "FilterValidityRejected", Boolean, "0"),
    AddColumn("tqZeqMap", "Notice", Memo),
    CreateTable("tqZeqPattern"),
    AddColumn("tqZeqPattern", "Name", Text),
    AddColumn("tqZeqPattern", "ShortName", Text),
    AddColumn("tqZeqPattern", "ShortNameDefault", Boolean, "0"),
    AddColumn("tqZeqPattern", "ZeqTaskTypeID", Integer),
    AddColumn("tqZeqPattern", "ParentGroupID", Integer),
    AddColumn("tqZeqPattern", "SourceText", Memo),
    AddColumn("tqZeqPattern", "MappedText", Memo),
    AddColumn("tqZeqPattern", "Description", Memo),
    AddColumn("tqZeqPattern", "wSavedCountUsed", Integer),
    AddColumn("tqZeqPattern", "wUpdateVer", Integer),
    AddColumn("tqZeqPattern", "Notice", Memo),
    CreateTable("tqZeqPatternGridCol"),
    AddColumn("tqZeqPatternGridCol", "ZeqPatternID", Integer),
    AddColumn("tqZeqPatternGridCol", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGridCol", "QuantityGroupID", Integer),
    AddColumn("tqZeqPatternGridCol", "Ord", Integer),
    CreateTable("tqZeqPatternGridItem"),
    AddColumn("tqZeqPatternGridItem", "ZeqPatternID", Integer),
    AddColumn("tqZeqPatternGridItem", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGridItem", "QuantityGroupRowID", Integer),
    AddColumn("tqZeqPatternGridItem", "QuantityGroupColID", Integer),
    AddColumn("tqZeqPatternGridItem", "ZeqPatternGridFlagTypeID", Integer),
    AddColumn("tqZeqPatternGridItem", "Description", Memo),
    AddColumn("tqZeqPatternGridItem", "Notice", Memo),
    CreateTable("tqZeqPatternGridRow"),
    AddColumn("tqZeqPatternGridRow", "ZeqPatternID", Integer),
    AddColumn("tqZeqPatternGridRow", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGridRow", "QuantityGroupID", Integer),
    AddColumn("tqZeqPatternGridRow", "Ord", Integer),
    CreateTable("tqZeqPatternGroup"),
    AddColumn("tqZeqPatternGroup", "Name", Text),
    AddColumn("tqZeqPatternGroup", "ShortName", Text),
    AddColumn("tqZeqPatternGroup", "ParentGroupID", Integer),
    AddColumn("tqZeqPatternGroup", "Notice", Memo),
    CreateTable("tqZeqPatternMap"),
    AddIndexedColumn("tqZeqPatternMap", "ZeqPatternID", Integer),
    AddColumn("tqZeqPatternMap", "ZeqMapTypeID", Integer),
    AddColumn("tqZeqPatternMap", "UseTextForMapping", Boolean, "0"),
    AddColumn("tqZeqPatternMap", "TextAlias", Memo),
    AddColumn("tqZeqPatternMap", "QuantityGroupID", Integer),
    AddColumn("tqZeqPatternMap", "FTQuantifierTypeID", Integer),
    AddColumn("tqZeqPatternMap", "FilterScopeBackground", Boolean, "0"),
    AddColumn("tqZeqPatternMap", "FilterScopeDataSpecific", Boolean, "0"),
    AddColumn("tqZeqPatternMap", "FilterValidityProven", Boolean, "0"),
    AddColumn("tqZeqPatternMap", "FilterValidityRejected", Boolean, "0"),
    AddColumn("tqZeqPatternMap", "Notice", Memo),
    CreateCodeTable("tsZeqTaskType"),
    CreateCodeTable("tsZeqMapType"),
    CreateCodeTable("tsZeqPatternGridFlagType"),
};

// The only Boolean of these versions that starts at 1: 4ft tasks saved earlier get the check
// switched on, not off.
constexpr UpgradeChange kVersion38[] = {
    AddColumn("taTaskFT", "PrimeCheck", Boolean, "1"),
};

// A list takes effect only when it is named here with its version, so a new step needs both the
// array and an entry. The entries ascend because later lists build on earlier ones, as 36 does on
// 28. The versions 29 to 31 and 35 have no entry in this table.
constexpr UpgradeRow kRows[] = {
    {27, kVersion27}, {28, kVersion28}, {32, kVersion32}, {33, kVersion33},
    {34, kVersion34}, {36, kVersion36}, {37, kVersion37}, {38, kVersion38},
};

} // namespace

// The lists and the table have internal linkage, so this function is their only way out to the
// other sources.
std::span<const UpgradeRow> UpgradeRows27To38() {
    // The span is a view, not a copy. It stays valid for the whole run because the array has
    // static storage, and it takes its length, here 8, from the array itself.
    return kRows;
}
