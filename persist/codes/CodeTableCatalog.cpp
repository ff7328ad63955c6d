/*
 * Joins the built-in rows of each code table to its type code, names, holder and load rule, and
 * finds tables by code or by name. The catalog is built once, on first use, and does not change
 * afterwards, so the pointers and spans handed out stay valid until the program shuts down. Two
 * fixed lists of names give the orders for loading base data and for setting up shared tables;
 * each is resolved on first use into pointers into the catalog. A new table needs an entry in the
 * catalog at the place its type code demands, and its name in the lists that apply to it.
 */
#include "persist/codes/CodeTableCatalog.h"

#include "persist/codes/CodeRows.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The name a table is exported and documented under: its name without "ts", or for six tables another name.
struct ExportNameException {
    // Holds the table name with "ts" already removed; as a string_view it compares by characters,
    // not by address.
    std::string_view bareName;
    // A plain C string because ExportName returns it directly.
    const char* exportName;
};

// The match is on the whole name, so the entry for QuantifierType leaves tsCFQuantifierType and
// the other quantifier tables alone. These names affect the export name and not the ID column:
// tsMutualDepType is exported as MutualInfluenceType but keeps the column MutualDepTypeID.
constexpr ExportNameException kExportNameExceptions[] = {
    {"QuantifierType", "FTQuantifierType"},
    {"MatrixSubType", "DataTableSubType"},
    {"AttributeSubType", "DataColumnSubType"},
    {"MutualDepType", "MutualInfluenceType"},
    {"MutualDepScopeType", "MutualInfluenceScopeType"},
    {"MutualDepValidityType", "MutualInfluenceValidityType"},
};

// Gives the exception's name if there is one, otherwise the rest of the table name itself. So
// tsMatrixSubType becomes DataTableSubType, and tsBoolType becomes BoolType.
const char* ExportName(const char* tableName) {
    // Steps over the prefix without looking at it, so the name must have at least two characters.
    const char* bareName = tableName + 2;
    for (const ExportNameException& exception : kExportNameExceptions) {
        if (exception.bareName == bareName) {
            return exception.exportName;
        }
    }
    // Points into the caller's string, with no copy made. The table name must therefore outlive
    // the catalog entry, which holds for the string literals passed to Define.
    return bareName;
}

// The ID column is the table name without its two-letter prefix, followed by "ID".
CodeTableDef Define(std::int32_t typeCode, const char* tableName, const char* rowClass, CodeTableHolder holder,
                    CodeTableLoad load, unsigned lookups, std::span<const CodeRowDef> rows) {
    // The values are matched to the members of CodeTableDef by position, so their order has to
    // follow the struct. For tsBoolType the third one becomes BoolTypeID. It is built as a new
    // string, unlike the export name, which may share the characters of the table name.
    return {typeCode,
            tableName,
            std::string(tableName).substr(2) + "ID",
            rowClass,
            holder,
            load,
            lookups,
            ExportName(tableName),
            rows};
}

using enum CodeTableHolder;
using enum CodeTableLoad;
// Short names keep the catalog entries readable. The values are unsigned so that they can be
// joined with |, as in kInDatabase | kInMain for tsBracketType.
constexpr unsigned kNoLookup = CodeTableLookup::None;
// In the catalog this goes with tables held by the metabase, though two of those, tsAggregateType
// and tsZeqPatternGridFlagType, have no lookup at all.
constexpr unsigned kCurrent = CodeTableLookup::InCurrentMetabase;
// This flag and kInMain appear on tables held by every database, alone or together, since such a
// table exists in more than one place and the lookup has to say which are meant.
constexpr unsigned kInDatabase = CodeTableLookup::InDatabase;
constexpr unsigned kInMain = CodeTableLookup::InMainMetabase;

// Entries must stay in ascending order of type code, because FindCodeTable searches them by
// halving; an entry out of place could make itself or others impossible to find by code. Gaps are
// fine, such as the jump from 157 to 1000. The local static is built on the first call, and the
// language makes that happen once even with several threads, so callers do not depend on the
// start-up order of source files.
const std::vector<CodeTableDef>& Catalog() {
    // Type code 119 is not used.
    static const std::vector<CodeTableDef> catalog = {
        Define(100, "tsAttributeSubType", "CDBDataColumnSubType", Metabase, Always, kCurrent,
               CodeRows::tsAttributeSubType),
        Define(101, "tsBoolType", "CDBBoolType", Metabase, Always, kCurrent, CodeRows::tsBoolType),
        Define(102, "tsBracketType", "CDBBracketType", EveryDatabase, Always, kInDatabase | kInMain,
               CodeRows::tsBracketType),
        Define(103, "tsCategorySubType", "CDBCategorySubType", EveryDatabase, Always, kInDatabase,
               CodeRows::tsCategorySubType),
        Define(104, "tsCedentType", "CDBCedentType", Metabase, Always, kCurrent, CodeRows::tsCedentType),
        Define(105, "tsCoefficientType", "CDBFTCoefficientType", EveryDatabase, Always, kInMain,
               CodeRows::tsCoefficientType),
        Define(106, "tsCompareType", "CDBCompareType", Metabase, Always, kCurrent, CodeRows::tsCompareType),
        Define(107, "tsGaceType", "CDBFTGaceType", Metabase, Always, kCurrent, CodeRows::tsGaceType),
        Define(108, "tsInfinityType", "CDBInfinityType", EveryDatabase, Always, kInDatabase, CodeRows::tsInfinityType),
        Define(109, "tsIntervalValueType", "CDBIntervalValueType", EveryDatabase, Always, kNoLookup,
               CodeRows::tsIntervalValueType),
        Define(110, "tsLiteralType", "CDBFTLiteralType", Metabase, Always, kCurrent, CodeRows::tsLiteralType),
        Define(111, "tsMissingsType", "CDBMissingsType", Metabase, Always, kCurrent, CodeRows::tsMissingsType),
        Define(112, "tsQuantifierType", "CDBFTQuantifierType", EveryDatabase, Always, kInDatabase | kInMain,
               CodeRows::tsQuantifierType),
        Define(113, "tsTaskSubType", "CDBTaskSubType", Metabase, Always, kCurrent, CodeRows::tsTaskSubType),
        Define(114, "tsValueSubType", "CDBValueSubType", EveryDatabase, Always, kInDatabase | kInMain,
               CodeRows::tsValueSubType),
        Define(115, "tsTestingType", "CDBTestingType", Metabase, Always, kCurrent, CodeRows::tsTestingType),
        Define(116, "tsDatePartSubType", "CDBDatePartSubType", Metabase, Always, kCurrent, CodeRows::tsDatePartSubType),
        Define(117, "tsMatrixSubType", "CDBDataTableSubType", Metabase, Always, kCurrent, CodeRows::tsMatrixSubType),
        Define(118, "tsDataCharacterType", "CDBDataCharacterType", Metabase, Always, kCurrent,
               CodeRows::tsDataCharacterType),
        Define(120, "tsCFQuantifierType", "CDBCFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierType),
        Define(121, "tsCFQuantifierValueType", "CDBCFQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierValueType),
        Define(122, "tsCFQuantifierStepCountType", "CDBCFQuantifierStepCountType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierStepCountType),
        Define(123, "tsCFQuantifierStepSizeType", "CDBCFQuantifierStepSizeType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierStepSizeType),
        Define(124, "tsKLQuantifierType", "CDBKLQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsKLQuantifierType),
        Define(125, "tsKLQuantifierValueType", "CDBKLQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsKLQuantifierValueType),
        Define(126, "tsDKQuantifierType", "CDBDKQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDKQuantifierType),
        Define(127, "tsDKQuantifierValueType", "CDBDKQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsDKQuantifierValueType),
        Define(128, "tsSDQuantifierSourceType", "CDBSDQuantifierSourceType", Metabase, Always, kCurrent,
               CodeRows::tsSDQuantifierSourceType),
        Define(129, "tsDFQuantifierType", "CDBDFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDFQuantifierType),
        Define(130, "tsDFQuantifierValueType", "CDBDFQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsDFQuantifierValueType),
        Define(131, "tsDCQuantifierType", "CDBDCQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDCQuantifierType),
        Define(132, "tsDCQuantifierValueType", "CDBDCQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsDCQuantifierValueType),
        Define(133, "tsDCQuantifierStepCountType", "CDBDCQuantifierStepCountType", Metabase, Always, kCurrent,
               CodeRows::tsDCQuantifierStepCountType),
        Define(134, "tsDCQuantifierStepSizeType", "CDBDCQuantifierStepSizeType", Metabase, Always, kCurrent,
               CodeRows::tsDCQuantifierStepSizeType),
        Define(135, "tsBoolOpType", "CDBBoolOpType", Metabase, Always, kCurrent, CodeRows::tsBoolOpType),
        Define(136, "tsAFQuantifierType", "CDBAFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsAFQuantifierType),
        Define(137, "tsAFQuantifierValueType", "CDBAFQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsAFQuantifierValueType),
        Define(138, "tsActionType", "CDBActionType", Metabase, Always, kCurrent, CodeRows::tsActionType),
        Define(139, "tsActionStateType", "CDBActionStateType", Metabase, Always, kCurrent, CodeRows::tsActionStateType),
        Define(140, "tsACQuantifierSourceType", "CDBACQuantifierSourceType", Metabase, Always, kCurrent,
               CodeRows::tsACQuantifierSourceType),
        Define(141, "tsFTQuantifierValueType", "CDBFTQuantifierValueType", Metabase, Always, kCurrent,
               CodeRows::tsFTQuantifierValueType),
        Define(142, "tsCFQuantifierHistogramValueType", "CDBCFQuantifierHistogramValueType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierHistogramValueType),
        Define(143, "tsCTCaseType", "CDBCTCaseType", Metabase, WithContravoModule, kCurrent, CodeRows::tsCTCaseType),
        Define(144, "tsCTCharibType", "CDBCTCharibType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTCharibType),
        Define(145, "tsCTAssignType", "CDBCTAssignType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTAssignType),
        Define(146, "tsCTDistributionType", "CDBCTDistributionType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTDistributionType),
        Define(147, "tsCTDiversityType", "CDBCTDiversityType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTDiversityType),
        Define(148, "tsMCAlgorithmType", "CDBMCAlgorithmType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCAlgorithmType),
        Define(149, "tsMCDistanceType", "CDBMCDistanceType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCDistanceType),
        Define(150, "tsMCCenterType", "CDBMCCenterType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCCenterType),
        Define(151, "tsAggregateType", "CDBAggregateType", Metabase, Always, kNoLookup, CodeRows::tsAggregateType),
        Define(152, "tsQuantityBinarizeType", "CDBAttributeBinarizeType", Metabase, Always, kCurrent,
               CodeRows::tsQuantityBinarizeType),
        Define(153, "tsSDConstructionType", "CDBSDConstructionType", Metabase, Always, kCurrent,
               CodeRows::tsSDConstructionType),
        Define(154, "tsKLQuantifierKLTableValueType", "CDBKLQuantifierKLTableValueType", Metabase, Always, kCurrent,
               CodeRows::tsKLQuantifierKLTableValueType),
        Define(155, "tsMCLinkageType", "CDBMCLinkageType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCLinkageType),
        Define(156, "tsGeoColumnSubType", "CDBGeoColumnSubType", Metabase, Always, kCurrent,
               CodeRows::tsGeoColumnSubType),
        Define(157, "tsGeoDistanceType", "CDBGeoDistanceType", Metabase, Always, kCurrent, CodeRows::tsGeoDistanceType),
        Define(1000, "tsMecatType", "CDBMecatType", Knowledgebase, Never, kNoLookup, CodeRows::tsMecatType),
        Define(1001, "tsMelevType", "CDBMelevType", Knowledgebase, Never, kNoLookup, CodeRows::tsMelevType),
        Define(1002, "tsMutualDepType", "CDBMutualDepType", EveryDatabase, Always, kInMain, CodeRows::tsMutualDepType),
        Define(1003, "tsMetribValueType", "CDBMetribValueType", Knowledgebase, Never, kNoLookup,
               CodeRows::tsMetribValueType),
        Define(1004, "tsMetribVariabilityType", "CDBMetribVariabilityType", Knowledgebase, Never, kNoLookup,
               CodeRows::tsMetribVariabilityType),
        Define(1005, "tsMutualDepScopeType", "CDBMutualDepScopeType", EveryDatabase, Always, kInMain,
               CodeRows::tsMutualDepScopeType),
        Define(1006, "tsMutualDepValidityType", "CDBMutualDepValidityType", EveryDatabase, Always, kInMain,
               CodeRows::tsMutualDepValidityType),
        Define(1050, "tsZeqTaskType", "CDBZeqTaskType", EveryDatabase, Always, kNoLookup, CodeRows::tsZeqTaskType),
        Define(1051, "tsZeqMapType", "CDBZeqMapType", EveryDatabase, Always, kInDatabase, CodeRows::tsZeqMapType),
        Define(1052, "tsZeqPatternGridFlagType", "CDBZeqPatternGridFlagType", Metabase, Always, kNoLookup,
               CodeRows::tsZeqPatternGridFlagType),
    };
    // Returned by reference so that all callers share the same elements; the pointers given out by
    // the lookups would dangle if they pointed into a copy.
    return catalog;
}

// Holds each catalog table except the four with the load rule Never, in an order that is not that
// of the type codes. The tables of the MCluster and Contravo modules are listed as well, so being
// in the list does not mean a table is loaded in every setup; its load rule still counts. A table
// added to the catalog does not get here by itself.
constexpr const char* kBaseDataLoadOrder[] = {
    "tsACQuantifierSourceType",
    "tsActionType",
    "tsActionStateType",
    "tsAggregateType",
    "tsAttributeSubType",
    "tsBoolType",
    "tsBoolOpType",
    "tsBracketType",
    "tsCategorySubType",
    "tsCedentType",
    "tsCoefficientType",
    "tsCompareType",
    "tsDataCharacterType",
    "tsDatePartSubType",
    "tsQuantifierType",
    "tsFTQuantifierValueType",
    "tsGaceType",
    "tsGeoColumnSubType",
    "tsGeoDistanceType",
    "tsInfinityType",
    "tsIntervalValueType",
    "tsLiteralType",
    "tsMatrixSubType",
    "tsMissingsType",
    "tsQuantityBinarizeType",
    "tsSDConstructionType",
    "tsSDQuantifierSourceType",
    "tsTestingType",
    "tsTaskSubType",
    "tsValueSubType",
    "tsMutualDepType",
    "tsMutualDepScopeType",
    "tsMutualDepValidityType",
    "tsZeqTaskType",
    "tsZeqMapType",
    "tsZeqPatternGridFlagType",
    "tsKLQuantifierType",
    "tsKLQuantifierKLTableValueType",
    "tsKLQuantifierValueType",
    "tsCFQuantifierType",
    "tsCFQuantifierHistogramValueType",
    "tsCFQuantifierValueType",
    "tsCFQuantifierStepCountType",
    "tsCFQuantifierStepSizeType",
    "tsDKQuantifierType",
    "tsDKQuantifierValueType",
    "tsDCQuantifierType",
    "tsDCQuantifierValueType",
    "tsDCQuantifierStepCountType",
    "tsDCQuantifierStepSizeType",
    "tsDFQuantifierType",
    "tsDFQuantifierValueType",
    "tsAFQuantifierType",
    "tsAFQuantifierValueType",
    "tsMCAlgorithmType",
    "tsMCDistanceType",
    "tsMCCenterType",
    "tsMCLinkageType",
    "tsCTCaseType",
    "tsCTAssignType",
    "tsCTCharibType",
    "tsCTDistributionType",
    "tsCTDiversityType",
};

// These are exactly the catalog tables whose holder is EveryDatabase. The list is kept by hand, so
// a change of holder in the catalog has to be repeated here.
constexpr const char* kSharedInitOrder[] = {
    "tsBracketType",        "tsCategorySubType",       "tsCoefficientType", "tsInfinityType",
    "tsIntervalValueType",  "tsValueSubType",          "tsQuantifierType",  "tsMutualDepType",
    "tsMutualDepScopeType", "tsMutualDepValidityType", "tsZeqTaskType",     "tsZeqMapType",
};

// Turns names into catalog pointers, keeping order and repeats. Each name must be in the catalog,
// as an unknown one would leave a null pointer in the result.
std::vector<const CodeTableDef*> Resolve(std::span<const char* const> tableNames) {
    std::vector<const CodeTableDef*> tables;
    for (const char* tableName : tableNames) {
        // A C string converts to string_view and not to an integer, so this picks the search by
        // name. The first such call also builds the catalog.
        tables.push_back(FindCodeTable(tableName));
    }
    return tables;
}

} // namespace

// A view of the static catalog in order of type code, including tables that are never loaded.
// Nothing is copied, and callers cannot change the entries through it.
std::span<const CodeTableDef> CodeTableCatalog() {
    return Catalog();
}

// Finds a table by halving the catalog, and returns null for a code that has no entry.
const CodeTableDef* FindCodeTable(std::int32_t typeCode) {
    const std::vector<CodeTableDef>& catalog = Catalog();
    // Gives the first entry whose code is not below the one asked for, which need not be equal to
    // it. For 119 that is the entry with 120.
    auto found = std::lower_bound(catalog.begin(), catalog.end(), typeCode,
                                  [](const CodeTableDef& table, std::int32_t code) { return table.typeCode < code; });
    // The end has to be ruled out before the entry is read: for 2000 there is no entry to compare.
    // For 119 the codes 120 and 119 differ, so the result is null. Otherwise the iterator is
    // turned into a pointer to the shared entry.
    return found != catalog.end() && found->typeCode == typeCode ? &*found : nullptr;
}

// Expects the full name with its "ts", in the same case; neither BoolType nor the export name
// finds tsBoolType. An unknown or empty name gives null.
const CodeTableDef* FindCodeTable(std::string_view tableName) {
    const std::vector<CodeTableDef>& catalog = Catalog();
    // Goes through the entries one by one, because the catalog is sorted by code and not by name.
    auto found = std::find_if(catalog.begin(), catalog.end(),
                              [tableName](const CodeTableDef& table) { return table.tableName == tableName; });
    return found != catalog.end() ? &*found : nullptr;
}

// The order for loading base data as pointers to the same entries that FindCodeTable returns, so
// they can be compared by address.
std::span<const CodeTableDef* const> CodeTableBaseDataLoadOrder() {
    // Resolved on the first call and kept. Resolving builds the catalog first if needed, so the
    // entries exist before the pointers and, as statics are destroyed in reverse order, also
    // outlast them.
    static const std::vector<const CodeTableDef*> order = Resolve(kBaseDataLoadOrder);
    return order;
}

// Works like CodeTableBaseDataLoadOrder, for the smaller set of tables that every database holds.
std::span<const CodeTableDef* const> SharedCodeTableInitOrder() {
    static const std::vector<const CodeTableDef*> order = Resolve(kSharedInitOrder);
    return order;
}

// For callers that take the table for granted: it returns a reference and throws where
// FindCodeTable would return null. Use FindCodeTable when a missing table is an expected case.
const CodeTableDef& CodeTable(std::string_view tableName) {
    const CodeTableDef* pTable = FindCodeTable(tableName);
    if (pTable == nullptr) {
        // The name is copied into a string because a string_view cannot be appended to a literal
        // with +. The message then shows which name was asked for.
        throw std::out_of_range("No code table " + std::string(tableName));
    }
    // Refers to the catalog entry itself, so the reference can be kept after the call.
    return *pTable;
}
