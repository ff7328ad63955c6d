/*
 * Binds the members of KL and SDKL settings to their table columns, finds the lists a cedent
 * belongs to and gives new quantifiers their starting values. A quantifier's members come from
 * several template layers, and the arrays here gather them into one flat row. The two quantifier
 * constructors pass the common arguments down through those layers and set only the member that
 * their own class adds.
 */
#include "persist/tasks/DBKLSettings.h"

#include "persist/codes/CodeTableLookups.h"

namespace {

// ID of the tsKLQuantifierKLTableValueType row that a new KL quantifier starts with.
constexpr long kAbsoluteFrequencies = 1;

constexpr DBColumnDef kLiteralColumns[] = {
    RefColumn<"tdKLCedentD">("KLCedentDID", DBMember<&CDBKLLiteralSettings::m_pCedent>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBKLLiteralSettings::m_pAttribute>),
    {"Notice", kDBKindMemo, DBMember<&CDBKLLiteralSettings::m_strNotice>},
};

using KL = CDBKLQuantifierSettings;
// The quantifier and value type members are plain CDBCodeTableRow pointers in the base, so the
// table name given to RefColumn is what ties them to the KL code tables. ValuePar is the value
// threshold, 5 on a new quantifier, while Threshold is the second parameter, 1 on a new one.
// RefreshGenerationInfo() reads the three GenerationInfo columns by these same names, so a renamed
// column must change in both places.
constexpr DBColumnDef kKLQuantifierColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&KL::m_pTask>),
    RefColumn<"tsKLQuantifierType">("KLQuantifierTypeID", DBMember<&KL::m_pQuantifierType>),
    RefColumn<"tsKLQuantifierKLTableValueType">("KLQuantifierKLTableValueTypeID", DBMember<&KL::m_pKLTableValueType>),
    {"Threshold", kDBKindDouble, DBMember<&KL::m_dThreshold>},
    {"Formula", kDBKindText, DBMember<&KL::m_strFormula>},
    {"FromRow", kDBKindInteger, DBMember<&KL::m_nFromRow>},
    {"FromCol", kDBKindInteger, DBMember<&KL::m_nFromCol>},
    {"ToRow", kDBKindInteger, DBMember<&KL::m_nToRow>},
    {"ToCol", kDBKindInteger, DBMember<&KL::m_nToCol>},
    RefColumn<"tsCompareType">("CompareTypeID", DBMember<&KL::m_pCompareType>),
    {"ValuePar", kDBKindDouble, DBMember<&KL::m_dValuePar>},
    RefColumn<"tsKLQuantifierValueType">("KLQuantifierValueTypeID", DBMember<&KL::m_pValueType>),
    RefColumn<"tbStoredPattern">("StoredPatternID", DBMember<&KL::m_pStoredPattern>),
    {"PatternNormalizeFlag", kDBKindBoolean, DBMember<&KL::m_bPatternNormalizeFlag>},
    {"KendalAbsValueTauB", kDBKindBoolean, DBMember<&KL::m_bKendalAbsValueTauB>},
    {"PrimaryIM", kDBKindBoolean, DBMember<&KL::m_bPrimaryIM>},
    {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&KL::m_bPrimaryIMNormalize>},
    {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&KL::m_dPrimaryIMNormalizeMin>},
    {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&KL::m_dPrimaryIMNormalizeMax>},
    {"GenerationInfoFlag", kDBKindBoolean, DBMember<&KL::m_bGenerationInfoFlag>},
    {"GenerationInfoValueMin", kDBKindDouble, DBMember<&KL::m_dGenerationInfoValueMin>},
    {"GenerationInfoValueMax", kDBKindDouble, DBMember<&KL::m_dGenerationInfoValueMax>},
    {"Notice", kDBKindMemo, DBMember<&KL::m_strNotice>},
};

using DK = CDBDKQuantifierSettings;
// Unlike the KL list, this one has a source type but no table value type, stored pattern or
// generation hints, since its class derives from CDBQuantifierSettingsOf without the hinted layer.
// The order number m_nOrd has no entry here; CreateCopy() sets it on the copy itself.
constexpr DBColumnDef kDKQuantifierColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&DK::m_pTask>),
    RefColumn<"tsDKQuantifierType">("DKQuantifierTypeID", DBMember<&DK::m_pQuantifierType>),
    RefColumn<"tsSDQuantifierSourceType">("SDQuantifierSourceTypeID", DBMember<&DK::m_pSourceType>),
    {"Threshold", kDBKindDouble, DBMember<&DK::m_dThreshold>},
    {"Formula", kDBKindText, DBMember<&DK::m_strFormula>},
    {"FromRow", kDBKindInteger, DBMember<&DK::m_nFromRow>},
    {"FromCol", kDBKindInteger, DBMember<&DK::m_nFromCol>},
    {"ToRow", kDBKindInteger, DBMember<&DK::m_nToRow>},
    {"ToCol", kDBKindInteger, DBMember<&DK::m_nToCol>},
    RefColumn<"tsCompareType">("CompareTypeID", DBMember<&DK::m_pCompareType>),
    {"ValuePar", kDBKindDouble, DBMember<&DK::m_dValuePar>},
    RefColumn<"tsDKQuantifierValueType">("DKQuantifierValueTypeID", DBMember<&DK::m_pValueType>),
    {"KendalAbsValueTauB", kDBKindBoolean, DBMember<&DK::m_bKendalAbsValueTauB>},
    {"PrimaryIM", kDBKindBoolean, DBMember<&DK::m_bPrimaryIM>},
    {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&DK::m_bPrimaryIMNormalize>},
    {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&DK::m_dPrimaryIMNormalizeMin>},
    {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&DK::m_dPrimaryIMNormalizeMax>},
    {"Notice", kDBKindMemo, DBMember<&DK::m_strNotice>},
};

} // namespace

// KL and SDKL cedents share one table, so the owner may be either parameter row of the task. The
// KL list comes first and the SDKL list second, and a row the task lacks gives null: a task with
// only m_pTaskKL returns its list and nullptr. Code using the result must expect null in either
// place.
CedentOwnerLists<CDBKLCedentSettings> CDBKLCedentSettings::OwnerLists(CDBTask& task, const CDBCedentType* pCedentType) {
    return {task.m_pTaskKL != nullptr ? &task.m_pTaskKL->m_cedents.GetCedentArray(pCedentType) : nullptr,
            task.m_pTaskDK != nullptr ? &task.m_pTaskDK->m_cedents.GetCedentArray(pCedentType) : nullptr};
}

std::span<const DBColumnDef> CDBKLLiteralSettings::Columns() {
    return kLiteralColumns;
}

std::span<const DBColumnDef> CDBKLQuantifierSettings::Columns() {
    return kKLQuantifierColumns;
}

// The base sets both closing bounds to -100 and leaves the opening ones at 0, so IsRangeRelative()
// is true for a new quantifier because m_nToCol is negative. The default constructor skips the
// lookup and leaves m_pKLTableValueType null.
CDBKLQuantifierSettings::CDBKLQuantifierSettings(long nID, CDBTask* pTask, CDBKLQuantifierType* pQuantifierType,
                                                 CDBCompareType* pCompareType, CDBKLQuantifierValueType* pValueType,
                                                 long nOrd)
    : CDBContingencyQuantifierSettingsOf(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
      m_pKLTableValueType(FindDBKLQuantifierKLTableValueType(kAbsoluteFrequencies)) {}

std::span<const DBColumnDef> CDBDKQuantifierSettings::Columns() {
    return kDKQuantifierColumns;
}

// The source type stays out of the base call, which takes only the arguments both procedures have.
// With both closing bounds at -100, IsRangeRelative() starts as true here too, but raising just
// one of them to 0 or above makes it false.
CDBDKQuantifierSettings::CDBDKQuantifierSettings(long nID, CDBTask* pTask, CDBDKQuantifierType* pQuantifierType,
                                                 CDBSDQuantifierSourceType* pSourceType, CDBCompareType* pCompareType,
                                                 CDBDKQuantifierValueType* pValueType, long nOrd)
    : CDBContingencyQuantifierSettingsOf(nID, pTask, pQuantifierType, pCompareType, pValueType, nOrd),
      m_pSourceType(pSourceType) {}
