#pragma once

// The built-in rows of every code table, one list per table in the order in which a load adds them, and the
// extra columns of the three tables that carry more than the common ones. The lists live by family in the
// CodeRows*.cpp files; the catalogue joins them to their tables. They are constant-initialised, so they may be
// read from any other static initialiser.

#include "persist/codes/CodeTableData.h"

#include <cstdint>
#include <span>

namespace CodeRows {

// Quantifier kinds of the 4ft procedure, their value types and the comparisons.
extern const std::span<const CodeRowDef> tsQuantifierType;
extern const std::span<const CodeRowDef> tsFTQuantifierValueType;
extern const std::span<const CodeRowDef> tsCompareType;
// The UsedParams of each row of tsQuantifierType, in the order of its rows; the stored values are refreshed
// after the row-count test and compared without regard to case.
extern const std::span<const FTQuantifierUsedParamsDef> FTQuantifierUsedParams;

// Cedent roles, literal settings, Boolean operations and action states.
extern const std::span<const CodeRowDef> tsCedentType;
extern const std::span<const CodeRowDef> tsCoefficientType;
extern const std::span<const CodeRowDef> tsGaceType;
extern const std::span<const CodeRowDef> tsLiteralType;
extern const std::span<const CodeRowDef> tsBoolOpType;
extern const std::span<const CodeRowDef> tsActionType;
extern const std::span<const CodeRowDef> tsActionStateType;
extern const std::span<const CodeRowDef> tsQuantityBinarizeType;

// Task kinds and the choices among task parameters.
extern const std::span<const CodeRowDef> tsTaskSubType;
extern const std::span<const CodeRowDef> tsMissingsType;
extern const std::span<const CodeRowDef> tsTestingType;
extern const std::span<const CodeRowDef> tsSDConstructionType;
extern const std::span<const CodeRowDef> tsMCAlgorithmType;
extern const std::span<const CodeRowDef> tsMCDistanceType;
extern const std::span<const CodeRowDef> tsMCLinkageType;
extern const std::span<const CodeRowDef> tsMCCenterType;

// Quantifier tables of CF and SDCF, and the sources of set-difference quantifiers.
extern const std::span<const CodeRowDef> tsCFQuantifierType;
extern const std::span<const CodeRowDef> tsCFQuantifierValueType;
extern const std::span<const CodeRowDef> tsCFQuantifierHistogramValueType;
extern const std::span<const CodeRowDef> tsCFQuantifierStepCountType;
extern const std::span<const CodeRowDef> tsDCQuantifierStepCountType;
extern const std::span<const CodeRowDef> tsCFQuantifierStepSizeType;
extern const std::span<const CodeRowDef> tsDCQuantifierStepSizeType;
extern const std::span<const CodeRowDef> tsDCQuantifierType;
extern const std::span<const CodeRowDef> tsDCQuantifierValueType;
extern const std::span<const CodeRowDef> tsSDQuantifierSourceType;

// Quantifier tables of KL and SDKL.
extern const std::span<const CodeRowDef> tsKLQuantifierType;
extern const std::span<const CodeRowDef> tsKLQuantifierValueType;
extern const std::span<const CodeRowDef> tsKLQuantifierKLTableValueType;
extern const std::span<const CodeRowDef> tsDKQuantifierType;
extern const std::span<const CodeRowDef> tsDKQuantifierValueType;

// Quantifier tables of Ra4ze and RI4vi.
extern const std::span<const CodeRowDef> tsAFQuantifierType;
extern const std::span<const CodeRowDef> tsAFQuantifierValueType;
extern const std::span<const CodeRowDef> tsACQuantifierSourceType;
extern const std::span<const CodeRowDef> tsDFQuantifierType;
extern const std::span<const CodeRowDef> tsDFQuantifierValueType;

// Kinds and value types of the data description.
extern const std::span<const CodeRowDef> tsDataCharacterType;
extern const std::span<const CodeRowDef> tsBracketType;
extern const std::span<const CodeRowDef> tsInfinityType;
extern const std::span<const CodeRowDef> tsValueSubType;
extern const std::span<const CodeRowDef> tsIntervalValueType;
extern const std::span<const CodeRowDef> tsCategorySubType;
extern const std::span<const CodeRowDef> tsAttributeSubType;
extern const std::span<const CodeRowDef> tsMatrixSubType;
extern const std::span<const CodeRowDef> tsDatePartSubType;
extern const std::span<const CodeRowDef> tsBoolType;
extern const std::span<const CodeRowDef> tsAggregateType;
extern const std::span<const CodeRowDef> tsGeoDistanceType;
extern const std::span<const CodeRowDef> tsGeoColumnSubType;
// The bracket texts of both rows of tsBracketType.
extern const std::span<const BracketTextsDef> BracketTexts;
// The rows of tsValueSubType whose Cardinal flag a load sets; it never clears the flag of the others.
extern const std::span<const std::int32_t> CardinalValueSubTypeIDs;

// Background knowledge, the knowledge base, analytic questions and Contravo cases.
extern const std::span<const CodeRowDef> tsMutualDepType;
extern const std::span<const CodeRowDef> tsMutualDepScopeType;
extern const std::span<const CodeRowDef> tsMutualDepValidityType;
extern const std::span<const CodeRowDef> tsMelevType;
extern const std::span<const CodeRowDef> tsMecatType;
extern const std::span<const CodeRowDef> tsMetribVariabilityType;
extern const std::span<const CodeRowDef> tsMetribValueType;
extern const std::span<const CodeRowDef> tsZeqTaskType;
extern const std::span<const CodeRowDef> tsZeqMapType;
extern const std::span<const CodeRowDef> tsZeqPatternGridFlagType;
extern const std::span<const CodeRowDef> tsCTCaseType;
extern const std::span<const CodeRowDef> tsCTCharibType;
extern const std::span<const CodeRowDef> tsCTAssignType;
extern const std::span<const CodeRowDef> tsCTDistributionType;
extern const std::span<const CodeRowDef> tsCTDiversityType;

} // namespace CodeRows
