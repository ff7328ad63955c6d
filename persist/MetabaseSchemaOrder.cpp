/*
 * Holds the table names of a metabase as one list fixed at compile time and hands it out as a
 * read-only view, so that code walking the schema takes its sequence from a single place. The
 * position of a name carries the meaning: the "ts" tables stand before the "tm", "ta", "td" and
 * "ti" ones, and taTask before taTaskFT and tiHypothesis. A new table therefore goes in after the
 * tables it refers to, not simply at the end. The static_assert ties the list to its length, so
 * adding one name means raising 169 to 170 in the same change.
 */
#include "persist/MetabaseSchemaOrder.h"

namespace {

// clang-format off
constexpr std::string_view kSchemaOrder[] = {
    "tpUser", "tpUserGroup", "tsACQuantifierSourceType", "tsActionType", "tsActionStateType",
    "tsAFQuantifierType", "tsAFQuantifierValueType", "tsAggregateType", "tsAttributeSubType", "tsBoolType",
    "tsBoolOpType", "tsBracketType", "tsCategorySubType", "tsCedentType", "tsCFQuantifierType",
    "tsCFQuantifierHistogramValueType", "tsCFQuantifierValueType", "tsCFQuantifierStepCountType",
    "tsCFQuantifierStepSizeType", "tsCoefficientType", "tsCompareType", "tsDataCharacterType",
    "tsDatePartSubType", "tsDCQuantifierType", "tsDCQuantifierValueType", "tsDCQuantifierStepCountType",
    "tsDCQuantifierStepSizeType", "tsDFQuantifierType", "tsDFQuantifierValueType", "tsDKQuantifierType",
    "tsDKQuantifierValueType", "tsQuantifierType", "tsFTQuantifierValueType", "tsGaceType", "tsGeoColumnSubType",
    "tsGeoDistanceType", "tsInfinityType", "tsIntervalValueType", "tsKLQuantifierType",
    "tsKLQuantifierKLTableValueType", "tsKLQuantifierValueType", "tsLiteralType", "tsMatrixSubType",
    "tsMCAlgorithmType", "tsMCDistanceType", "tsMCCenterType", "tsMCLinkageType", "tsMissingsType",
    "tsQuantityBinarizeType", "tsSDConstructionType", "tsSDQuantifierSourceType", "tsTestingType",
    "tsTaskSubType", "tsValueSubType", "tsMutualDepType", "tsMutualDepScopeType", "tsMutualDepValidityType",
    "tsZeqTaskType", "tsZeqMapType", "tsZeqPatternGridFlagType", "tsCTCaseType", "tsCTAssignType",
    "tsCTCharibType", "tsCTDistributionType", "tsCTDiversityType", "tpParamsDB", "tmMatrix", "tmMatrixJoin",
    "tmAttribute", "tmRelationship", "tmRelationshipAttribute", "tmQuantityGroup", "tmQuantity", "tmCategory",
    "tmInterval", "tmCategoryEnumValue", "tmValue", "tmQuantityInGroup", "tbStoredPattern",
    "tbStoredPatternFrequency", "tpGeodataLayer", "tpGeodataBackground", "taTaskGroup", "taTask", "taTaskFT",
    "taTaskCF", "taTaskKL", "taTaskMC", "taTaskET", "taTaskAF", "taTaskDF", "taTaskDC", "taTaskDK",
    "tdFTCedentBagD", "tdCedentD", "tdEquivalenceClass", "tdLiteralD", "tdFTQuantifier", "tdCFCedentD",
    "tdCFLiteralD", "tdCFQuantifier", "tdKLCedentD", "tdKLLiteralD", "tdKLQuantifier", "tdMCCedentD",
    "tdMCLiteralD", "tdETCedentD", "tdETLiteralD", "tdAFQuantifier", "tdDFQuantifier", "tdDCQuantifier",
    "tdDKQuantifier", "taTaskWaitie", "taTaskGridie", "tiHypothesis", "tiHypothesisGroup", "tiHypothesisInGroup",
    "tiHypothesisExt", "tiCedentI", "tiLiteralI", "tiCoefficient", "tiHypothesisCF", "tiCFFrequencyI",
    "tiHypothesisKL", "tiKLFrequencyI", "tiHypothesisMC", "tiMCCluster", "tiMCVectorI", "tiHypothesisET",
    "tiETBranch", "tiETSplit", "tiETTree", "tiETNode", "tiETTrunk", "tiETRule", "tiETCoefficient",
    "tiHypothesisAF", "tiHypothesisDF", "tiHypothesisDC", "tiDCFrequencyI", "tiHypothesisDK", "tiDKFrequencyI",
    "tqZeqGroup", "tqZeq", "tqZeqMap", "tqZeqPattern", "tqZeqPatternMap", "tqZeqPatternGridRow",
    "tqZeqPatternGridCol", "tqZeqPatternGridItem", "tqZeqPatternGroup", "tmQuantityMutualDep",
    "tbFTAtomicAssociationRule", "tiBKFTAACedent", "tbFTAALiteral", "tbFTAtomicAssociationCoefficient",
    "tiBKMICedent", "tbBKMILiteral", "tbBKMICoefficient", "tmQuantityGridGroup", "tmQuantityGridRow",
    "tmQuantityGridCol", "tpWintab", "tpActivityLog", "ctCTCase", "ctCTCharib", "ctCTCharibEnumValue",
    "ctCTTaskInCase", "ctCTDataPreset",
};
// clang-format on
static_assert(std::size(kSchemaOrder) == 169);

} // namespace

// The build checks only the number of names: one dropped or added by accident stops it, while two
// names swapped, a misspelled one, or one doubled where another was lost still compile. After an
// edit, compare the sequence itself.
std::span<const std::string_view> MetabaseSchemaOrder() {
    // The array converts to a span that takes its length from the array type, and nothing is
    // copied. Array and literals live as long as the program, so callers may keep the span or
    // single names from it.
    return kSchemaOrder;
}
