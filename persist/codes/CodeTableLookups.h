#pragma once

// The lookups of code-table rows by ID: in the current metabase, in a given database (a metabase or a knowledge
// base) and in the program's main metabase. Each answers the row or null; a database that does not hold the
// table answers null too. The script wrappers check the codes scripts pass with them.

#include "persist/codes/CodeTableClasses.h"

#include <string_view>

class CDBObjectDatabase;

// The program's one metabase object, also while the current metabase is another one (the schema script and the
// update of a data-source link work on a second metabase object); null while there is none.
inline CDBObjectDatabase* g_pMainMetabase = nullptr;

// The row with this ID in the database's array of the table, or null.
CDBCodeTableRow* FindCodeRow(std::string_view strTableName, long nID, const CDBObjectDatabase* pDatabase);
template <class Row> Row* FindCodeRowAs(std::string_view strTableName, long nID, const CDBObjectDatabase* pDatabase) {
    return dynamic_cast<Row*>(FindCodeRow(strTableName, nID, pDatabase));
}

CDBDataColumnSubType* FindDBDataColumnSubType(long nID);
CDBBoolType* FindDBBoolType(long nID);
CDBBracketType* FindDBBracketTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
CDBBracketType* FindDBBracketTypeInMainMetabase(long nID);
CDBCategorySubType* FindDBCategorySubTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
CDBCedentType* FindDBCedentType(long nID);
CDBFTCoefficientType* FindDBFTCoefficientType(long nID);
CDBFTCoefficientType* FindDBFTCoefficientTypeInMainMetabase(long nID);
CDBCompareType* FindDBCompareType(long nID);
CDBFTGaceType* FindDBFTGaceType(long nID);
CDBFTLiteralType* FindDBFTLiteralType(long nID);
CDBMissingsType* FindDBMissingsType(long nID);
CDBFTQuantifierType* FindDBFTQuantifierTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
CDBFTQuantifierType* FindDBFTQuantifierTypeInMainMetabase(long nID);
CDBTaskSubType* FindDBTaskSubType(long nID);
CDBValueSubType* FindDBValueSubTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
CDBValueSubType* FindDBValueSubTypeInMainMetabase(long nID);
CDBTestingType* FindDBTestingType(long nID);
CDBDatePartSubType* FindDBDatePartSubType(long nID);
CDBDataTableSubType* FindDBDataTableSubType(long nID);
CDBDataCharacterType* FindDBDataCharacterType(long nID);
CDBCFQuantifierType* FindDBCFQuantifierType(long nID);
CDBCFQuantifierValueType* FindDBCFQuantifierValueType(long nID);
CDBCFQuantifierStepCountType* FindDBCFQuantifierStepCountType(long nID);
CDBCFQuantifierStepSizeType* FindDBCFQuantifierStepSizeType(long nID);
CDBKLQuantifierType* FindDBKLQuantifierType(long nID);
CDBKLQuantifierValueType* FindDBKLQuantifierValueType(long nID);
CDBDKQuantifierType* FindDBDKQuantifierType(long nID);
CDBDKQuantifierValueType* FindDBDKQuantifierValueType(long nID);
CDBSDQuantifierSourceType* FindDBSDQuantifierSourceType(long nID);
CDBDFQuantifierType* FindDBDFQuantifierType(long nID);
CDBDFQuantifierValueType* FindDBDFQuantifierValueType(long nID);
CDBDCQuantifierType* FindDBDCQuantifierType(long nID);
CDBDCQuantifierValueType* FindDBDCQuantifierValueType(long nID);
CDBDCQuantifierStepCountType* FindDBDCQuantifierStepCountType(long nID);
CDBDCQuantifierStepSizeType* FindDBDCQuantifierStepSizeType(long nID);
CDBBoolOpType* FindDBBoolOpType(long nID);
CDBAFQuantifierType* FindDBAFQuantifierType(long nID);
CDBAFQuantifierValueType* FindDBAFQuantifierValueType(long nID);
CDBActionType* FindDBActionType(long nID);
CDBActionStateType* FindDBActionStateType(long nID);
CDBACQuantifierSourceType* FindDBACQuantifierSourceType(long nID);
CDBFTQuantifierValueType* FindDBFTQuantifierValueType(long nID);
CDBCFQuantifierHistogramValueType* FindDBCFQuantifierHistogramValueType(long nID);
CDBCTCaseType* FindDBCTCaseType(long nID);
CDBCTCharibType* FindDBCTCharibType(long nID);
CDBCTAssignType* FindDBCTAssignType(long nID);
CDBCTDistributionType* FindDBCTDistributionType(long nID);
CDBCTDiversityType* FindDBCTDiversityType(long nID);
CDBMCAlgorithmType* FindDBMCAlgorithmType(long nID);
CDBMCDistanceType* FindDBMCDistanceType(long nID);
CDBMCCenterType* FindDBMCCenterType(long nID);
CDBAttributeBinarizeType* FindDBAttributeBinarizeType(long nID);
CDBSDConstructionType* FindDBSDConstructionType(long nID);
CDBKLQuantifierKLTableValueType* FindDBKLQuantifierKLTableValueType(long nID);
CDBMCLinkageType* FindDBMCLinkageType(long nID);
CDBGeoColumnSubType* FindDBGeoColumnSubType(long nID);
CDBGeoDistanceType* FindDBGeoDistanceType(long nID);
CDBMutualDepType* FindDBMutualDepTypeInMainMetabase(long nID);
CDBMutualDepScopeType* FindDBMutualDepScopeTypeInMainMetabase(long nID);
CDBMutualDepValidityType* FindDBMutualDepValidityTypeInMainMetabase(long nID);
CDBZeqMapType* FindDBZeqMapTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase);
