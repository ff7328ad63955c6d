#include "persist/codes/CodeTableCatalog.h"

#include "persist/codes/CodeRows.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The name a table is exported and documented under: its name without "ts", or for six tables another name.
struct ExportNameException {
    std::string_view bareName;
    const char* exportName;
};

constexpr ExportNameException kExportNameExceptions[] = {
    {"QuantifierType", "FTQuantifierType"},
    {"MatrixSubType", "DataTableSubType"},
    {"AttributeSubType", "DataColumnSubType"},
    {"MutualDepType", "MutualInfluenceType"},
    {"MutualDepScopeType", "MutualInfluenceScopeType"},
    {"MutualDepValidityType", "MutualInfluenceValidityType"},
};

const char* ExportName(const char* tableName) {
    const char* bareName = tableName + 2;
    for (const ExportNameException& exception : kExportNameExceptions) {
        if (exception.bareName == bareName) {
            return exception.exportName;
        }
    }
    return bareName;
}

CodeTableDef Define(std::int32_t typeCode, const char* tableName, const char* idColumn, const char* rowClass,
                    CodeTableHolder holder, CodeTableLoad load, unsigned lookups, std::span<const CodeRowDef> rows) {
    return {typeCode, tableName, idColumn, rowClass, holder, load, lookups, ExportName(tableName), rows};
}

using enum CodeTableHolder;
using enum CodeTableLoad;
constexpr unsigned kNoLookup = CodeTableLookup::None;
constexpr unsigned kCurrent = CodeTableLookup::InCurrentMetabase;
constexpr unsigned kInDatabase = CodeTableLookup::InDatabase;
constexpr unsigned kInMain = CodeTableLookup::InMainMetabase;

const std::vector<CodeTableDef>& Catalog() {
    // Type code 119 is not used.
    static const std::vector<CodeTableDef> catalog = {
        Define(100, "tsAttributeSubType", "AttributeSubTypeID", "CDBDataColumnSubType", Metabase, Always, kCurrent,
               CodeRows::tsAttributeSubType),
        Define(101, "tsBoolType", "BoolTypeID", "CDBBoolType", Metabase, Always, kCurrent, CodeRows::tsBoolType),
        Define(102, "tsBracketType", "BracketTypeID", "CDBBracketType", EveryDatabase, Always, kInDatabase | kInMain,
               CodeRows::tsBracketType),
        Define(103, "tsCategorySubType", "CategorySubTypeID", "CDBCategorySubType", EveryDatabase, Always, kInDatabase,
               CodeRows::tsCategorySubType),
        Define(104, "tsCedentType", "CedentTypeID", "CDBCedentType", Metabase, Always, kCurrent,
               CodeRows::tsCedentType),
        Define(105, "tsCoefficientType", "CoefficientTypeID", "CDBFTCoefficientType", EveryDatabase, Always, kInMain,
               CodeRows::tsCoefficientType),
        Define(106, "tsCompareType", "CompareTypeID", "CDBCompareType", Metabase, Always, kCurrent,
               CodeRows::tsCompareType),
        Define(107, "tsGaceType", "GaceTypeID", "CDBFTGaceType", Metabase, Always, kCurrent, CodeRows::tsGaceType),
        Define(108, "tsInfinityType", "InfinityTypeID", "CDBInfinityType", EveryDatabase, Always, kInDatabase,
               CodeRows::tsInfinityType),
        Define(109, "tsIntervalValueType", "IntervalValueTypeID", "CDBIntervalValueType", EveryDatabase, Always,
               kNoLookup, CodeRows::tsIntervalValueType),
        Define(110, "tsLiteralType", "LiteralTypeID", "CDBFTLiteralType", Metabase, Always, kCurrent,
               CodeRows::tsLiteralType),
        Define(111, "tsMissingsType", "MissingsTypeID", "CDBMissingsType", Metabase, Always, kCurrent,
               CodeRows::tsMissingsType),
        Define(112, "tsQuantifierType", "QuantifierTypeID", "CDBFTQuantifierType", EveryDatabase, Always,
               kInDatabase | kInMain, CodeRows::tsQuantifierType),
        Define(113, "tsTaskSubType", "TaskSubTypeID", "CDBTaskSubType", Metabase, Always, kCurrent,
               CodeRows::tsTaskSubType),
        Define(114, "tsValueSubType", "ValueSubTypeID", "CDBValueSubType", EveryDatabase, Always, kInDatabase | kInMain,
               CodeRows::tsValueSubType),
        Define(115, "tsTestingType", "TestingTypeID", "CDBTestingType", Metabase, Always, kCurrent,
               CodeRows::tsTestingType),
        Define(116, "tsDatePartSubType", "DatePartSubTypeID", "CDBDatePartSubType", Metabase, Always, kCurrent,
               CodeRows::tsDatePartSubType),
        Define(117, "tsMatrixSubType", "MatrixSubTypeID", "CDBDataTableSubType", Metabase, Always, kCurrent,
               CodeRows::tsMatrixSubType),
        Define(118, "tsDataCharacterType", "DataCharacterTypeID", "CDBDataCharacterType", Metabase, Always, kCurrent,
               CodeRows::tsDataCharacterType),
        Define(120, "tsCFQuantifierType", "CFQuantifierTypeID", "CDBCFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierType),
        Define(121, "tsCFQuantifierValueType", "CFQuantifierValueTypeID", "CDBCFQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsCFQuantifierValueType),
        Define(122, "tsCFQuantifierStepCountType", "CFQuantifierStepCountTypeID", "CDBCFQuantifierStepCountType",
               Metabase, Always, kCurrent, CodeRows::tsCFQuantifierStepCountType),
        Define(123, "tsCFQuantifierStepSizeType", "CFQuantifierStepSizeTypeID", "CDBCFQuantifierStepSizeType", Metabase,
               Always, kCurrent, CodeRows::tsCFQuantifierStepSizeType),
        Define(124, "tsKLQuantifierType", "KLQuantifierTypeID", "CDBKLQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsKLQuantifierType),
        Define(125, "tsKLQuantifierValueType", "KLQuantifierValueTypeID", "CDBKLQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsKLQuantifierValueType),
        Define(126, "tsDKQuantifierType", "DKQuantifierTypeID", "CDBDKQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDKQuantifierType),
        Define(127, "tsDKQuantifierValueType", "DKQuantifierValueTypeID", "CDBDKQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsDKQuantifierValueType),
        Define(128, "tsSDQuantifierSourceType", "SDQuantifierSourceTypeID", "CDBSDQuantifierSourceType", Metabase,
               Always, kCurrent, CodeRows::tsSDQuantifierSourceType),
        Define(129, "tsDFQuantifierType", "DFQuantifierTypeID", "CDBDFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDFQuantifierType),
        Define(130, "tsDFQuantifierValueType", "DFQuantifierValueTypeID", "CDBDFQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsDFQuantifierValueType),
        Define(131, "tsDCQuantifierType", "DCQuantifierTypeID", "CDBDCQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsDCQuantifierType),
        Define(132, "tsDCQuantifierValueType", "DCQuantifierValueTypeID", "CDBDCQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsDCQuantifierValueType),
        Define(133, "tsDCQuantifierStepCountType", "DCQuantifierStepCountTypeID", "CDBDCQuantifierStepCountType",
               Metabase, Always, kCurrent, CodeRows::tsDCQuantifierStepCountType),
        Define(134, "tsDCQuantifierStepSizeType", "DCQuantifierStepSizeTypeID", "CDBDCQuantifierStepSizeType", Metabase,
               Always, kCurrent, CodeRows::tsDCQuantifierStepSizeType),
        Define(135, "tsBoolOpType", "BoolOpTypeID", "CDBBoolOpType", Metabase, Always, kCurrent,
               CodeRows::tsBoolOpType),
        Define(136, "tsAFQuantifierType", "AFQuantifierTypeID", "CDBAFQuantifierType", Metabase, Always, kCurrent,
               CodeRows::tsAFQuantifierType),
        Define(137, "tsAFQuantifierValueType", "AFQuantifierValueTypeID", "CDBAFQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsAFQuantifierValueType),
        Define(138, "tsActionType", "ActionTypeID", "CDBActionType", Metabase, Always, kCurrent,
               CodeRows::tsActionType),
        Define(139, "tsActionStateType", "ActionStateTypeID", "CDBActionStateType", Metabase, Always, kCurrent,
               CodeRows::tsActionStateType),
        Define(140, "tsACQuantifierSourceType", "ACQuantifierSourceTypeID", "CDBACQuantifierSourceType", Metabase,
               Always, kCurrent, CodeRows::tsACQuantifierSourceType),
        Define(141, "tsFTQuantifierValueType", "FTQuantifierValueTypeID", "CDBFTQuantifierValueType", Metabase, Always,
               kCurrent, CodeRows::tsFTQuantifierValueType),
        Define(142, "tsCFQuantifierHistogramValueType", "CFQuantifierHistogramValueTypeID",
               "CDBCFQuantifierHistogramValueType", Metabase, Always, kCurrent,
               CodeRows::tsCFQuantifierHistogramValueType),
        Define(143, "tsCTCaseType", "CTCaseTypeID", "CDBCTCaseType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTCaseType),
        Define(144, "tsCTCharibType", "CTCharibTypeID", "CDBCTCharibType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTCharibType),
        Define(145, "tsCTAssignType", "CTAssignTypeID", "CDBCTAssignType", Metabase, WithContravoModule, kCurrent,
               CodeRows::tsCTAssignType),
        Define(146, "tsCTDistributionType", "CTDistributionTypeID", "CDBCTDistributionType", Metabase,
               WithContravoModule, kCurrent, CodeRows::tsCTDistributionType),
        Define(147, "tsCTDiversityType", "CTDiversityTypeID", "CDBCTDiversityType", Metabase, WithContravoModule,
               kCurrent, CodeRows::tsCTDiversityType),
        Define(148, "tsMCAlgorithmType", "MCAlgorithmTypeID", "CDBMCAlgorithmType", Metabase, WithMClusterModule,
               kCurrent, CodeRows::tsMCAlgorithmType),
        Define(149, "tsMCDistanceType", "MCDistanceTypeID", "CDBMCDistanceType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCDistanceType),
        Define(150, "tsMCCenterType", "MCCenterTypeID", "CDBMCCenterType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCCenterType),
        Define(151, "tsAggregateType", "AggregateTypeID", "CDBAggregateType", Metabase, Always, kNoLookup,
               CodeRows::tsAggregateType),
        Define(152, "tsQuantityBinarizeType", "QuantityBinarizeTypeID", "CDBAttributeBinarizeType", Metabase, Always,
               kCurrent, CodeRows::tsQuantityBinarizeType),
        Define(153, "tsSDConstructionType", "SDConstructionTypeID", "CDBSDConstructionType", Metabase, Always, kCurrent,
               CodeRows::tsSDConstructionType),
        Define(154, "tsKLQuantifierKLTableValueType", "KLQuantifierKLTableValueTypeID",
               "CDBKLQuantifierKLTableValueType", Metabase, Always, kCurrent, CodeRows::tsKLQuantifierKLTableValueType),
        Define(155, "tsMCLinkageType", "MCLinkageTypeID", "CDBMCLinkageType", Metabase, WithMClusterModule, kCurrent,
               CodeRows::tsMCLinkageType),
        Define(156, "tsGeoColumnSubType", "GeoColumnSubTypeID", "CDBGeoColumnSubType", Metabase, Always, kCurrent,
               CodeRows::tsGeoColumnSubType),
        Define(157, "tsGeoDistanceType", "GeoDistanceTypeID", "CDBGeoDistanceType", Metabase, Always, kCurrent,
               CodeRows::tsGeoDistanceType),
        Define(1000, "tsMecatType", "MecatTypeID", "CDBMecatType", Knowledgebase, Never, kNoLookup,
               CodeRows::tsMecatType),
        Define(1001, "tsMelevType", "MelevTypeID", "CDBMelevType", Knowledgebase, Never, kNoLookup,
               CodeRows::tsMelevType),
        Define(1002, "tsMutualDepType", "MutualDepTypeID", "CDBMutualDepType", EveryDatabase, Always, kInMain,
               CodeRows::tsMutualDepType),
        Define(1003, "tsMetribValueType", "MetribValueTypeID", "CDBMetribValueType", Knowledgebase, Never, kNoLookup,
               CodeRows::tsMetribValueType),
        Define(1004, "tsMetribVariabilityType", "MetribVariabilityTypeID", "CDBMetribVariabilityType", Knowledgebase,
               Never, kNoLookup, CodeRows::tsMetribVariabilityType),
        Define(1005, "tsMutualDepScopeType", "MutualDepScopeTypeID", "CDBMutualDepScopeType", EveryDatabase, Always,
               kInMain, CodeRows::tsMutualDepScopeType),
        Define(1006, "tsMutualDepValidityType", "MutualDepValidityTypeID", "CDBMutualDepValidityType", EveryDatabase,
               Always, kInMain, CodeRows::tsMutualDepValidityType),
        Define(1050, "tsZeqTaskType", "ZeqTaskTypeID", "CDBZeqTaskType", EveryDatabase, Always, kNoLookup,
               CodeRows::tsZeqTaskType),
        Define(1051, "tsZeqMapType", "ZeqMapTypeID", "CDBZeqMapType", EveryDatabase, Always, kInDatabase,
               CodeRows::tsZeqMapType),
        Define(1052, "tsZeqPatternGridFlagType", "ZeqPatternGridFlagTypeID", "CDBZeqPatternGridFlagType", Metabase,
               Always, kNoLookup, CodeRows::tsZeqPatternGridFlagType),
    };
    return catalog;
}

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

constexpr const char* kSharedInitOrder[] = {
    "tsBracketType",        "tsCategorySubType",       "tsCoefficientType", "tsInfinityType",
    "tsIntervalValueType",  "tsValueSubType",          "tsQuantifierType",  "tsMutualDepType",
    "tsMutualDepScopeType", "tsMutualDepValidityType", "tsZeqTaskType",     "tsZeqMapType",
};

std::vector<const CodeTableDef*> Resolve(std::span<const char* const> tableNames) {
    std::vector<const CodeTableDef*> tables;
    for (const char* tableName : tableNames) {
        tables.push_back(FindCodeTable(tableName));
    }
    return tables;
}

} // namespace

std::span<const CodeTableDef> CodeTableCatalog() {
    return Catalog();
}

const CodeTableDef* FindCodeTable(std::int32_t typeCode) {
    const std::vector<CodeTableDef>& catalog = Catalog();
    auto found = std::lower_bound(catalog.begin(), catalog.end(), typeCode,
                                  [](const CodeTableDef& table, std::int32_t code) { return table.typeCode < code; });
    return found != catalog.end() && found->typeCode == typeCode ? &*found : nullptr;
}

const CodeTableDef* FindCodeTable(std::string_view tableName) {
    const std::vector<CodeTableDef>& catalog = Catalog();
    auto found = std::find_if(catalog.begin(), catalog.end(),
                              [tableName](const CodeTableDef& table) { return table.tableName == tableName; });
    return found != catalog.end() ? &*found : nullptr;
}

std::span<const CodeTableDef* const> CodeTableBaseDataLoadOrder() {
    static const std::vector<const CodeTableDef*> order = Resolve(kBaseDataLoadOrder);
    return order;
}

std::span<const CodeTableDef* const> SharedCodeTableInitOrder() {
    static const std::vector<const CodeTableDef*> order = Resolve(kSharedInitOrder);
    return order;
}

const CodeTableDef& CodeTable(std::string_view tableName) {
    const CodeTableDef* pTable = FindCodeTable(tableName);
    if (pTable == nullptr) {
        throw std::out_of_range("No code table " + std::string(tableName));
    }
    return *pTable;
}
