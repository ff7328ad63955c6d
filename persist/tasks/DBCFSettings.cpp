/*
 * Binds the settings records of the two histogram procedures to their database columns and gives
 * new quantifiers their starting values. The constexpr tables pair column names and kinds with
 * members, and the Columns() methods expose them as spans without copying. OwnerLists tells the
 * cedent base template which lists a cedent joins and leaves; cedents need no column table here
 * because that template supplies one. The quantifier constructors pass the common arguments up
 * through the histogram template and then add the code-table rows that differ between the
 * procedures.
 */
#include "persist/tasks/DBCFSettings.h"

#include "persist/codes/CodeTableLookups.h"

namespace {

// One number serves five separate lookups, three for CF and two for DC quantifiers. If one of
// those code tables numbered its row differently, that lookup would need a constant of its own.
constexpr long kAbsolute = 1;

// The cedent column has to carry the same name as kCedentColumn, which CreateCopy hands to
// NewRecordCopy before it sets the target cedent itself. The order is not listed here, so
// CreateCopy carries m_nOrd over separately.
constexpr DBColumnDef kLiteralColumns[] = {
    RefColumn<"tdCFCedentD">("CFCedentDID", DBMember<&CDBCFLiteralSettings::m_pCedent>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBCFLiteralSettings::m_pAttribute>),
    {"Notice", kDBKindMemo, DBMember<&CDBCFLiteralSettings::m_strNotice>},
};

using CF = CDBCFQuantifierSettings;
// Only the histogram value type is declared in the class itself; the range and step members come
// from the histogram template, and the rest from the bases below it. The stored pattern and
// generation info columns have no counterpart in the DC table.
constexpr DBColumnDef kCFQuantifierColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CF::m_pTask>),
    RefColumn<"tsCFQuantifierType">("CFQuantifierTypeID", DBMember<&CF::m_pQuantifierType>),
    RefColumn<"tsCFQuantifierHistogramValueType">("CFQuantifierHistogramValueTypeID",
                                                  DBMember<&CF::m_pHistogramValueType>),
    {"Formula", kDBKindText, DBMember<&CF::m_strFormula>},
    {"FromCol", kDBKindInteger, DBMember<&CF::m_nFromCol>},
    {"ToCol", kDBKindInteger, DBMember<&CF::m_nToCol>},
    RefColumn<"tsCompareType">("CompareTypeID", DBMember<&CF::m_pCompareType>),
    {"ValuePar", kDBKindDouble, DBMember<&CF::m_dValuePar>},
    RefColumn<"tsCFQuantifierValueType">("CFQuantifierValueTypeID", DBMember<&CF::m_pValueType>),
    RefColumn<"tsCFQuantifierStepCountType">("CFQuantifierStepCountTypeID", DBMember<&CF::m_pStepCountType>),
    {"StepsConsecutiveFlag", kDBKindBoolean, DBMember<&CF::m_bStepsConsecutiveFlag>},
    {"StepSize", kDBKindDouble, DBMember<&CF::m_dStepSize>},
    RefColumn<"tsCFQuantifierStepSizeType">("CFQuantifierStepSizeTypeID", DBMember<&CF::m_pStepSizeType>),
    RefColumn<"tbStoredPattern">("StoredPatternID", DBMember<&CF::m_pStoredPattern>),
    {"PatternNormalizeFlag", kDBKindBoolean, DBMember<&CF::m_bPatternNormalizeFlag>},
    {"PrimaryIM", kDBKindBoolean, DBMember<&CF::m_bPrimaryIM>},
    {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&CF::m_bPrimaryIMNormalize>},
    {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&CF::m_dPrimaryIMNormalizeMin>},
    {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&CF::m_dPrimaryIMNormalizeMax>},
    {"GenerationInfoFlag", kDBKindBoolean, DBMember<&CF::m_bGenerationInfoFlag>},
    {"GenerationInfoValueMin", kDBKindDouble, DBMember<&CF::m_dGenerationInfoValueMin>},
    {"GenerationInfoValueMax", kDBKindDouble, DBMember<&CF::m_dGenerationInfoValueMax>},
    {"Notice", kDBKindMemo, DBMember<&CF::m_strNotice>},
};

using DC = CDBDCQuantifierSettings;
// Source type and threshold are the columns that the CF table lacks.
constexpr DBColumnDef kDCQuantifierColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&DC::m_pTask>),
    RefColumn<"tsDCQuantifierType">("DCQuantifierTypeID", DBMember<&DC::m_pQuantifierType>),
    RefColumn<"tsSDQuantifierSourceType">("SDQuantifierSourceTypeID", DBMember<&DC::m_pSourceType>),
    {"Threshold", kDBKindDouble, DBMember<&DC::m_dThreshold>},
    {"Formula", kDBKindText, DBMember<&DC::m_strFormula>},
    {"FromCol", kDBKindInteger, DBMember<&DC::m_nFromCol>},
    {"ToCol", kDBKindInteger, DBMember<&DC::m_nToCol>},
    RefColumn<"tsCompareType">("CompareTypeID", DBMember<&DC::m_pCompareType>),
    {"ValuePar", kDBKindDouble, DBMember<&DC::m_dValuePar>},
    RefColumn<"tsDCQuantifierValueType">("DCQuantifierValueTypeID", DBMember<&DC::m_pValueType>),
    RefColumn<"tsDCQuantifierStepCountType">("DCQuantifierStepCountTypeID", DBMember<&DC::m_pStepCountType>),
    {"StepsConsecutiveFlag", kDBKindBoolean, DBMember<&DC::m_bStepsConsecutiveFlag>},
    {"StepSize", kDBKindDouble, DBMember<&DC::m_dStepSize>},
    RefColumn<"tsDCQuantifierStepSizeType">("DCQuantifierStepSizeTypeID", DBMember<&DC::m_pStepSizeType>),
    {"PrimaryIM", kDBKindBoolean, DBMember<&DC::m_bPrimaryIM>},
    {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&DC::m_bPrimaryIMNormalize>},
    {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&DC::m_dPrimaryIMNormalizeMin>},
    {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&DC::m_dPrimaryIMNormalizeMax>},
    {"Notice", kDBKindMemo, DBMember<&DC::m_strNotice>},
};

} // namespace

// The cedent type is ignored, so every cedent of a task goes into the same lists. With only a CF
// row the result is its list and null; with both rows the cedent joins both lists, and CanDelete
// refuses if either holds just one. The pointers refer to lists inside the task's rows, so they
// must not outlive those rows.
CedentOwnerLists<CDBCFCedentSettings> CDBCFCedentSettings::OwnerLists(CDBTask& task, const CDBCedentType*) {
    return {task.m_pTaskCF != nullptr ? &task.m_pTaskCF->m_cedents : nullptr,
            task.m_pTaskDC != nullptr ? &task.m_pTaskDC->m_cedents : nullptr};
}

std::span<const DBColumnDef> CDBCFLiteralSettings::Columns() {
    return kLiteralColumns;
}

std::span<const DBColumnDef> CDBCFQuantifierSettings::Columns() {
    return kCFQuantifierColumns;
}

// The variadic base constructor leaves m_nFromCol at 0 and sets m_nToCol to -100, so
// IsRangeRelative() is true for a new quantifier. A default-constructed one has m_nToCol 0 and
// null type pointers until its fields are filled.
CDBCFQuantifierSettings::CDBCFQuantifierSettings(long nID, CDBTask* pTask, CDBCFQuantifierType* pQuantifierType,
                                                 CDBCompareType* pCompareType, CDBCFQuantifierValueType* pValueType,
                                                 long nOrd)
    : CDBHistogramQuantifierSettingsOf(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
      m_pHistogramValueType(FindDBCFQuantifierHistogramValueType(kAbsolute)) {
    // These members belong to the histogram template, so they cannot go in this class's
    // initialiser list and are assigned once the base is built.
    m_pStepCountType = FindDBCFQuantifierStepCountType(kAbsolute);
    m_pStepSizeType = FindDBCFQuantifierStepSizeType(kAbsolute);
}

std::span<const DBColumnDef> CDBDCQuantifierSettings::Columns() {
    return kDCQuantifierColumns;
}

CDBDCQuantifierSettings::CDBDCQuantifierSettings(long nID, CDBTask* pTask, CDBDCQuantifierType* pQuantifierType,
                                                 CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                                                 CDBDCQuantifierValueType* pValueType, long nOrd)
    : CDBHistogramQuantifierSettingsOf(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
      m_pSourceType(pSourceType), m_dThreshold(1.0) {
    // Both fields are plain CDBCodeTableRow pointers in the shared template, so a CF row would
    // compile here too; the DC lookups must be kept.
    m_pStepCountType = FindDBDCQuantifierStepCountType(kAbsolute);
    m_pStepSizeType = FindDBDCQuantifierStepSizeType(kAbsolute);
}
