/*
 * Turns a numeric code ID into its row object in one database's code-table array. The typed
 * functions differ only in the table name, the row class they ask for and the database they
 * search: the current metabase, the main metabase or one passed by the caller. They go through the
 * template FindCodeRowAs to FindCodeRow, which finds the array by name and then the row by ID; a
 * miss at either stage comes back as null. The two metabase pointers are read at the time of the
 * call, so the same ID can give another row object once the current metabase changes.
 */
#include "persist/codes/CodeTableLookups.h"

#include "persist/DBObjectDatabase.h"

// The database is taken through a const pointer, yet the row comes back non-const, so a caller is
// able to change it. The typed functions pass the table name with its "ts" prefix, which is not
// always the row class name with another prefix.
CDBCodeTableRow* FindCodeRow(std::string_view strTableName, long nID, const CDBObjectDatabase* pDatabase) {
    // The null test is needed because the typed functions hand on their database unchecked, and
    // g_pMainMetabase is null while there is no metabase object. Without it that case would call a
    // member function through a null pointer.
    const CSortDBObjectListArray* pArray = pDatabase != nullptr ? pDatabase->FindCodeTableArray(strTableName) : nullptr;
    // A missing array, an unknown ID and an object that is not a CDBCodeTableRow all end in the
    // same null, so a caller cannot tell them apart. A null from FindByID needs no test of its
    // own, since dynamic_cast turns null into null.
    return pArray != nullptr ? dynamic_cast<CDBCodeTableRow*>(pArray->FindByID(nID)) : nullptr;
}

// The rows come from tsAttributeSubType, although the class speaks of data columns. As the class
// is an alias of CDBCodeTableRow, neither the compiler nor the cast notices a wrong table name:
// with "tsBoolType" here, ID 1 would answer whatever row that table keeps under 1.
CDBDataColumnSubType* FindDBDataColumnSubType(long nID) {
    return FindCodeRowAs<CDBDataColumnSubType>("tsAttributeSubType", nID, g_pCurrentMetabase);
}

CDBBoolType* FindDBBoolType(long nID) {
    return FindCodeRowAs<CDBBoolType>("tsBoolType", nID, g_pCurrentMetabase);
}

// CDBBracketType is a class of its own, so the cast in FindCodeRowAs is a real check here: a plain
// CDBCodeTableRow under this ID would come back as null.
CDBBracketType* FindDBBracketTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    return FindCodeRowAs<CDBBracketType>("tsBracketType", nID, pDatabase);
}

// Stays with the main metabase even while another one is current. Together with the function above
// this makes the lookup flags InDatabase | InMainMetabase, 2 | 4 = 6; the current metabase has no
// shortcut for this table.
CDBBracketType* FindDBBracketTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBBracketType>("tsBracketType", nID, g_pMainMetabase);
}

// A caller that wants the current metabase has to pass it, as this table has no shorter form.
CDBCategorySubType* FindDBCategorySubTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    return FindCodeRowAs<CDBCategorySubType>("tsCategorySubType", nID, pDatabase);
}

CDBCedentType* FindDBCedentType(long nID) {
    return FindCodeRowAs<CDBCedentType>("tsCedentType", nID, g_pCurrentMetabase);
}

// The table name lacks the "FT" of the class, as it does for the gace, literal and quantifier
// types below.
CDBFTCoefficientType* FindDBFTCoefficientType(long nID) {
    return FindCodeRowAs<CDBFTCoefficientType>("tsCoefficientType", nID, g_pCurrentMetabase);
}

// Gives the same row as FindDBFTCoefficientType while both pointers hold the same metabase; the
// two can part while a second metabase object is current.
CDBFTCoefficientType* FindDBFTCoefficientTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBFTCoefficientType>("tsCoefficientType", nID, g_pMainMetabase);
}

CDBCompareType* FindDBCompareType(long nID) {
    return FindCodeRowAs<CDBCompareType>("tsCompareType", nID, g_pCurrentMetabase);
}

CDBFTGaceType* FindDBFTGaceType(long nID) {
    return FindCodeRowAs<CDBFTGaceType>("tsGaceType", nID, g_pCurrentMetabase);
}

CDBFTLiteralType* FindDBFTLiteralType(long nID) {
    return FindCodeRowAs<CDBFTLiteralType>("tsLiteralType", nID, g_pCurrentMetabase);
}

CDBMissingsType* FindDBMissingsType(long nID) {
    return FindCodeRowAs<CDBMissingsType>("tsMissingsType", nID, g_pCurrentMetabase);
}

// Reads tsQuantifierType, not to be confused with tsFTQuantifierValueType, whose name does keep
// the "FT".
CDBFTQuantifierType* FindDBFTQuantifierTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    return FindCodeRowAs<CDBFTQuantifierType>("tsQuantifierType", nID, pDatabase);
}

CDBFTQuantifierType* FindDBFTQuantifierTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBFTQuantifierType>("tsQuantifierType", nID, g_pMainMetabase);
}

CDBTaskSubType* FindDBTaskSubType(long nID) {
    return FindCodeRowAs<CDBTaskSubType>("tsTaskSubType", nID, g_pCurrentMetabase);
}

CDBValueSubType* FindDBValueSubTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    return FindCodeRowAs<CDBValueSubType>("tsValueSubType", nID, pDatabase);
}

CDBValueSubType* FindDBValueSubTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBValueSubType>("tsValueSubType", nID, g_pMainMetabase);
}

CDBTestingType* FindDBTestingType(long nID) {
    return FindCodeRowAs<CDBTestingType>("tsTestingType", nID, g_pCurrentMetabase);
}

CDBDatePartSubType* FindDBDatePartSubType(long nID) {
    return FindCodeRowAs<CDBDatePartSubType>("tsDatePartSubType", nID, g_pCurrentMetabase);
}

// The rows of this class are kept in tsMatrixSubType, so a search for the class name will not lead
// to the table.
CDBDataTableSubType* FindDBDataTableSubType(long nID) {
    return FindCodeRowAs<CDBDataTableSubType>("tsMatrixSubType", nID, g_pCurrentMetabase);
}

CDBDataCharacterType* FindDBDataCharacterType(long nID) {
    return FindCodeRowAs<CDBDataCharacterType>("tsDataCharacterType", nID, g_pCurrentMetabase);
}

CDBCFQuantifierType* FindDBCFQuantifierType(long nID) {
    return FindCodeRowAs<CDBCFQuantifierType>("tsCFQuantifierType", nID, g_pCurrentMetabase);
}

CDBCFQuantifierValueType* FindDBCFQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBCFQuantifierValueType>("tsCFQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBCFQuantifierStepCountType* FindDBCFQuantifierStepCountType(long nID) {
    return FindCodeRowAs<CDBCFQuantifierStepCountType>("tsCFQuantifierStepCountType", nID, g_pCurrentMetabase);
}

CDBCFQuantifierStepSizeType* FindDBCFQuantifierStepSizeType(long nID) {
    return FindCodeRowAs<CDBCFQuantifierStepSizeType>("tsCFQuantifierStepSizeType", nID, g_pCurrentMetabase);
}

CDBKLQuantifierType* FindDBKLQuantifierType(long nID) {
    return FindCodeRowAs<CDBKLQuantifierType>("tsKLQuantifierType", nID, g_pCurrentMetabase);
}

CDBKLQuantifierValueType* FindDBKLQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBKLQuantifierValueType>("tsKLQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBDKQuantifierType* FindDBDKQuantifierType(long nID) {
    return FindCodeRowAs<CDBDKQuantifierType>("tsDKQuantifierType", nID, g_pCurrentMetabase);
}

CDBDKQuantifierValueType* FindDBDKQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBDKQuantifierValueType>("tsDKQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBSDQuantifierSourceType* FindDBSDQuantifierSourceType(long nID) {
    return FindCodeRowAs<CDBSDQuantifierSourceType>("tsSDQuantifierSourceType", nID, g_pCurrentMetabase);
}

CDBDFQuantifierType* FindDBDFQuantifierType(long nID) {
    return FindCodeRowAs<CDBDFQuantifierType>("tsDFQuantifierType", nID, g_pCurrentMetabase);
}

CDBDFQuantifierValueType* FindDBDFQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBDFQuantifierValueType>("tsDFQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBDCQuantifierType* FindDBDCQuantifierType(long nID) {
    return FindCodeRowAs<CDBDCQuantifierType>("tsDCQuantifierType", nID, g_pCurrentMetabase);
}

CDBDCQuantifierValueType* FindDBDCQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBDCQuantifierValueType>("tsDCQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBDCQuantifierStepCountType* FindDBDCQuantifierStepCountType(long nID) {
    return FindCodeRowAs<CDBDCQuantifierStepCountType>("tsDCQuantifierStepCountType", nID, g_pCurrentMetabase);
}

CDBDCQuantifierStepSizeType* FindDBDCQuantifierStepSizeType(long nID) {
    return FindCodeRowAs<CDBDCQuantifierStepSizeType>("tsDCQuantifierStepSizeType", nID, g_pCurrentMetabase);
}

// Separate from FindDBBoolType, though both return the same C++ type: an ID meant for one table
// compiles with the other and may find an unrelated row.
CDBBoolOpType* FindDBBoolOpType(long nID) {
    return FindCodeRowAs<CDBBoolOpType>("tsBoolOpType", nID, g_pCurrentMetabase);
}

CDBAFQuantifierType* FindDBAFQuantifierType(long nID) {
    return FindCodeRowAs<CDBAFQuantifierType>("tsAFQuantifierType", nID, g_pCurrentMetabase);
}

CDBAFQuantifierValueType* FindDBAFQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBAFQuantifierValueType>("tsAFQuantifierValueType", nID, g_pCurrentMetabase);
}

CDBActionType* FindDBActionType(long nID) {
    return FindCodeRowAs<CDBActionType>("tsActionType", nID, g_pCurrentMetabase);
}

CDBActionStateType* FindDBActionStateType(long nID) {
    return FindCodeRowAs<CDBActionStateType>("tsActionStateType", nID, g_pCurrentMetabase);
}

CDBACQuantifierSourceType* FindDBACQuantifierSourceType(long nID) {
    return FindCodeRowAs<CDBACQuantifierSourceType>("tsACQuantifierSourceType", nID, g_pCurrentMetabase);
}

CDBFTQuantifierValueType* FindDBFTQuantifierValueType(long nID) {
    return FindCodeRowAs<CDBFTQuantifierValueType>("tsFTQuantifierValueType", nID, g_pCurrentMetabase);
}

// An ID of tsCFQuantifierValueType does not belong here; the histogram values are numbered in
// their own table.
CDBCFQuantifierHistogramValueType* FindDBCFQuantifierHistogramValueType(long nID) {
    return FindCodeRowAs<CDBCFQuantifierHistogramValueType>("tsCFQuantifierHistogramValueType", nID,
                                                            g_pCurrentMetabase);
}

CDBCTCaseType* FindDBCTCaseType(long nID) {
    return FindCodeRowAs<CDBCTCaseType>("tsCTCaseType", nID, g_pCurrentMetabase);
}

CDBCTCharibType* FindDBCTCharibType(long nID) {
    return FindCodeRowAs<CDBCTCharibType>("tsCTCharibType", nID, g_pCurrentMetabase);
}

CDBCTAssignType* FindDBCTAssignType(long nID) {
    return FindCodeRowAs<CDBCTAssignType>("tsCTAssignType", nID, g_pCurrentMetabase);
}

CDBCTDistributionType* FindDBCTDistributionType(long nID) {
    return FindCodeRowAs<CDBCTDistributionType>("tsCTDistributionType", nID, g_pCurrentMetabase);
}

CDBCTDiversityType* FindDBCTDiversityType(long nID) {
    return FindCodeRowAs<CDBCTDiversityType>("tsCTDiversityType", nID, g_pCurrentMetabase);
}

CDBMCAlgorithmType* FindDBMCAlgorithmType(long nID) {
    return FindCodeRowAs<CDBMCAlgorithmType>("tsMCAlgorithmType", nID, g_pCurrentMetabase);
}

CDBMCDistanceType* FindDBMCDistanceType(long nID) {
    return FindCodeRowAs<CDBMCDistanceType>("tsMCDistanceType", nID, g_pCurrentMetabase);
}

CDBMCCenterType* FindDBMCCenterType(long nID) {
    return FindCodeRowAs<CDBMCCenterType>("tsMCCenterType", nID, g_pCurrentMetabase);
}

// Another pair of differing names: the class says Attribute, the table tsQuantityBinarizeType.
CDBAttributeBinarizeType* FindDBAttributeBinarizeType(long nID) {
    return FindCodeRowAs<CDBAttributeBinarizeType>("tsQuantityBinarizeType", nID, g_pCurrentMetabase);
}

CDBSDConstructionType* FindDBSDConstructionType(long nID) {
    return FindCodeRowAs<CDBSDConstructionType>("tsSDConstructionType", nID, g_pCurrentMetabase);
}

// Differs from FindDBKLQuantifierValueType only by table, so mixing up the two gives no compile
// error.
CDBKLQuantifierKLTableValueType* FindDBKLQuantifierKLTableValueType(long nID) {
    return FindCodeRowAs<CDBKLQuantifierKLTableValueType>("tsKLQuantifierKLTableValueType", nID, g_pCurrentMetabase);
}

CDBMCLinkageType* FindDBMCLinkageType(long nID) {
    return FindCodeRowAs<CDBMCLinkageType>("tsMCLinkageType", nID, g_pCurrentMetabase);
}

CDBGeoColumnSubType* FindDBGeoColumnSubType(long nID) {
    return FindCodeRowAs<CDBGeoColumnSubType>("tsGeoColumnSubType", nID, g_pCurrentMetabase);
}

CDBGeoDistanceType* FindDBGeoDistanceType(long nID) {
    return FindCodeRowAs<CDBGeoDistanceType>("tsGeoDistanceType", nID, g_pCurrentMetabase);
}

// This and the next two lookups exist only for the main metabase, and answer null for any ID while
// g_pMainMetabase is null.
CDBMutualDepType* FindDBMutualDepTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBMutualDepType>("tsMutualDepType", nID, g_pMainMetabase);
}

CDBMutualDepScopeType* FindDBMutualDepScopeTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBMutualDepScopeType>("tsMutualDepScopeType", nID, g_pMainMetabase);
}

CDBMutualDepValidityType* FindDBMutualDepValidityTypeInMainMetabase(long nID) {
    return FindCodeRowAs<CDBMutualDepValidityType>("tsMutualDepValidityType", nID, g_pMainMetabase);
}

// Searches just the database passed in: a null pDatabase answers null and does not fall back to
// the current or main metabase.
CDBZeqMapType* FindDBZeqMapTypeInDatabase(long nID, const CDBObjectDatabase* pDatabase) {
    return FindCodeRowAs<CDBZeqMapType>("tsZeqMapType", nID, pDatabase);
}
