#pragma once

// The names under which the rest of the program knows the code tables' rows and arrays. Most tables are the
// common row and array, made with their table's definition (CCodeTableSet makes them); the few that do more
// have classes of their own.

#include "persist/DBCodeTableRow.h"
#include "persist/codes/DBBracketType.h"
#include "persist/codes/DBCedentType.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/codes/SortDBInfinityTypeArray.h"

using CDBDataColumnSubType = CDBCodeTableRow;
using CSortDBDataColumnSubTypeArray = CSortDBCodeTableArray;
using CDBBoolType = CDBCodeTableRow;
using CSortDBBoolTypeArray = CSortDBCodeTableArray;
using CDBCategorySubType = CDBCodeTableRow;
using CSortDBCategorySubTypeArray = CSortDBCodeTableArray;
using CDBFTCoefficientType = CDBCodeTableRow;
using CSortDBFTCoefficientTypeArray = CSortDBCodeTableArray;
using CDBCompareType = CDBCodeTableRow;
using CSortDBCompareTypeArray = CSortDBCodeTableArray;
using CDBFTGaceType = CDBCodeTableRow;
using CSortDBFTGaceTypeArray = CSortDBCodeTableArray;
using CDBInfinityType = CDBCodeTableRow;
using CDBIntervalValueType = CDBCodeTableRow;
using CSortDBIntervalValueTypeArray = CSortDBCodeTableArray;
using CDBFTLiteralType = CDBCodeTableRow;
using CSortDBFTLiteralTypeArray = CSortDBCodeTableArray;
using CDBMissingsType = CDBCodeTableRow;
using CSortDBMissingsTypeArray = CSortDBCodeTableArray;
using CDBTaskSubType = CDBCodeTableRow;
using CSortDBTaskSubTypeArray = CSortDBCodeTableArray;
using CDBTestingType = CDBCodeTableRow;
using CSortDBTestingTypeArray = CSortDBCodeTableArray;
using CDBDatePartSubType = CDBCodeTableRow;
using CSortDBDatePartSubTypeArray = CSortDBCodeTableArray;
using CDBDataTableSubType = CDBCodeTableRow;
using CSortDBDataTableSubTypeArray = CSortDBCodeTableArray;
using CDBDataCharacterType = CDBCodeTableRow;
using CSortDBDataCharacterTypeArray = CSortDBCodeTableArray;
using CDBCFQuantifierType = CDBCodeTableRow;
using CSortDBCFQuantifierTypeArray = CSortDBCodeTableArray;
using CDBCFQuantifierValueType = CDBCodeTableRow;
using CSortDBCFQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBCFQuantifierStepCountType = CDBCodeTableRow;
using CSortDBCFQuantifierStepCountTypeArray = CSortDBCodeTableArray;
using CDBCFQuantifierStepSizeType = CDBCodeTableRow;
using CSortDBCFQuantifierStepSizeTypeArray = CSortDBCodeTableArray;
using CDBKLQuantifierType = CDBCodeTableRow;
using CSortDBKLQuantifierTypeArray = CSortDBCodeTableArray;
using CDBKLQuantifierValueType = CDBCodeTableRow;
using CSortDBKLQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBDKQuantifierType = CDBCodeTableRow;
using CSortDBDKQuantifierTypeArray = CSortDBCodeTableArray;
using CDBDKQuantifierValueType = CDBCodeTableRow;
using CSortDBDKQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBSDQuantifierSourceType = CDBCodeTableRow;
using CSortDBSDQuantifierSourceTypeArray = CSortDBCodeTableArray;
using CDBDFQuantifierType = CDBCodeTableRow;
using CSortDBDFQuantifierTypeArray = CSortDBCodeTableArray;
using CDBDFQuantifierValueType = CDBCodeTableRow;
using CSortDBDFQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBDCQuantifierType = CDBCodeTableRow;
using CSortDBDCQuantifierTypeArray = CSortDBCodeTableArray;
using CDBDCQuantifierValueType = CDBCodeTableRow;
using CSortDBDCQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBDCQuantifierStepCountType = CDBCodeTableRow;
using CSortDBDCQuantifierStepCountTypeArray = CSortDBCodeTableArray;
using CDBDCQuantifierStepSizeType = CDBCodeTableRow;
using CSortDBDCQuantifierStepSizeTypeArray = CSortDBCodeTableArray;
using CDBBoolOpType = CDBCodeTableRow;
using CSortDBBoolOpTypeArray = CSortDBCodeTableArray;
using CDBAFQuantifierType = CDBCodeTableRow;
using CSortDBAFQuantifierTypeArray = CSortDBCodeTableArray;
using CDBAFQuantifierValueType = CDBCodeTableRow;
using CSortDBAFQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBActionType = CDBCodeTableRow;
using CSortDBActionTypeArray = CSortDBCodeTableArray;
using CDBActionStateType = CDBCodeTableRow;
using CSortDBActionStateTypeArray = CSortDBCodeTableArray;
using CDBACQuantifierSourceType = CDBCodeTableRow;
using CSortDBACQuantifierSourceTypeArray = CSortDBCodeTableArray;
using CDBFTQuantifierValueType = CDBCodeTableRow;
using CSortDBFTQuantifierValueTypeArray = CSortDBCodeTableArray;
using CDBCFQuantifierHistogramValueType = CDBCodeTableRow;
using CSortDBCFQuantifierHistogramValueTypeArray = CSortDBCodeTableArray;
using CDBCTCaseType = CDBCodeTableRow;
using CSortDBCTCaseTypeArray = CSortDBCodeTableArray;
using CDBCTCharibType = CDBCodeTableRow;
using CSortDBCTCharibTypeArray = CSortDBCodeTableArray;
using CDBCTAssignType = CDBCodeTableRow;
using CSortDBCTAssignTypeArray = CSortDBCodeTableArray;
using CDBCTDistributionType = CDBCodeTableRow;
using CSortDBCTDistributionTypeArray = CSortDBCodeTableArray;
using CDBCTDiversityType = CDBCodeTableRow;
using CSortDBCTDiversityTypeArray = CSortDBCodeTableArray;
using CDBMCAlgorithmType = CDBCodeTableRow;
using CSortDBMCAlgorithmTypeArray = CSortDBCodeTableArray;
using CDBMCDistanceType = CDBCodeTableRow;
using CSortDBMCDistanceTypeArray = CSortDBCodeTableArray;
using CDBMCCenterType = CDBCodeTableRow;
using CSortDBMCCenterTypeArray = CSortDBCodeTableArray;
using CDBAggregateType = CDBCodeTableRow;
using CSortDBAggregateTypeArray = CSortDBCodeTableArray;
using CDBAttributeBinarizeType = CDBCodeTableRow;
using CSortDBAttributeBinarizeTypeArray = CSortDBCodeTableArray;
using CDBSDConstructionType = CDBCodeTableRow;
using CSortDBSDConstructionTypeArray = CSortDBCodeTableArray;
using CDBKLQuantifierKLTableValueType = CDBCodeTableRow;
using CSortDBKLQuantifierKLTableValueTypeArray = CSortDBCodeTableArray;
using CDBMCLinkageType = CDBCodeTableRow;
using CSortDBMCLinkageTypeArray = CSortDBCodeTableArray;
using CDBGeoColumnSubType = CDBCodeTableRow;
using CSortDBGeoColumnSubTypeArray = CSortDBCodeTableArray;
using CDBGeoDistanceType = CDBCodeTableRow;
using CSortDBGeoDistanceTypeArray = CSortDBCodeTableArray;
using CDBMecatType = CDBCodeTableRow;
using CSortDBMecatTypeArray = CSortDBCodeTableArray;
using CDBMelevType = CDBCodeTableRow;
using CSortDBMelevTypeArray = CSortDBCodeTableArray;
using CDBMutualDepType = CDBCodeTableRow;
using CSortDBMutualDepTypeArray = CSortDBCodeTableArray;
using CDBMetribValueType = CDBCodeTableRow;
using CSortDBMetribValueTypeArray = CSortDBCodeTableArray;
using CDBMetribVariabilityType = CDBCodeTableRow;
using CSortDBMetribVariabilityTypeArray = CSortDBCodeTableArray;
using CDBMutualDepScopeType = CDBCodeTableRow;
using CSortDBMutualDepScopeTypeArray = CSortDBCodeTableArray;
using CDBMutualDepValidityType = CDBCodeTableRow;
using CSortDBMutualDepValidityTypeArray = CSortDBCodeTableArray;
using CDBZeqTaskType = CDBCodeTableRow;
using CSortDBZeqTaskTypeArray = CSortDBCodeTableArray;
using CDBZeqMapType = CDBCodeTableRow;
using CSortDBZeqMapTypeArray = CSortDBCodeTableArray;
using CDBZeqPatternGridFlagType = CDBCodeTableRow;
using CSortDBZeqPatternGridFlagTypeArray = CSortDBCodeTableArray;
