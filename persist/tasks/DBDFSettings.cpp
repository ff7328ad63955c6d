/*
 * Builds the column tables of the two quantifier records that work on a pair of four-fold tables.
 * One constexpr function template produces both, taking the tables and column names that differ as
 * arguments. The results are stored as namespace constants, and each Columns() returns a span over
 * its own, so the span stays valid for the whole run.
 */
#include "persist/tasks/DBDFSettings.h"

#include <array>

namespace {

// The two tables have the same columns but for the names of the quantifier, source and value types.
template <class Record, DBTableName TypeTable, DBTableName SourceTable, DBTableName ValueTable>
constexpr std::array<DBColumnDef, 15> FourFoldPairColumns(const char* pszType, const char* pszSource,
                                                          const char* pszValue) {
    using Q = CDBFourFoldPairQuantifierSettingsOf<Record>;
    // There are 15 rows, matching the array size in the return type. A new column needs that size
    // raised as well, since surplus initialisers do not compile.
    return {{
        RefColumn<"taTask">("TaskID", DBMember<&Q::m_pTask>),
        RefColumn<TypeTable>(pszType, DBMember<&Q::m_pQuantifierType>),
        RefColumn<SourceTable>(pszSource, DBMember<&Q::m_pSourceType>),
        RefColumn<"tsCompareType">("CompareTypeID", DBMember<&Q::m_pCompareType>),
        {"ValuePar", kDBKindDouble, DBMember<&Q::m_dValuePar>},
        RefColumn<ValueTable>(pszValue, DBMember<&Q::m_pValueType>),
        {"ParamP", kDBKindDouble, DBMember<&Q::m_dParamP>},
        {"ParamAlfa", kDBKindDouble, DBMember<&Q::m_dParamAlfa>},
        {"ParamBeta", kDBKindDouble, DBMember<&Q::m_dParamBeta>},
        {"ParamDelta", kDBKindDouble, DBMember<&Q::m_dParamDelta>},
        {"PrimaryIM", kDBKindBoolean, DBMember<&Q::m_bPrimaryIM>},
        {"PrimaryIMNormalize", kDBKindBoolean, DBMember<&Q::m_bPrimaryIMNormalize>},
        {"PrimaryIMNormalizeMin", kDBKindDouble, DBMember<&Q::m_dPrimaryIMNormalizeMin>},
        {"PrimaryIMNormalizeMax", kDBKindDouble, DBMember<&Q::m_dPrimaryIMNormalizeMax>},
        {"Notice", kDBKindMemo, DBMember<&Q::m_strNotice>},
    }};
}

// Table names and column names are passed separately, each in the order type, source, value. Both
// are strings, so a swapped pair could go unnoticed.
constexpr auto kDFColumns = FourFoldPairColumns<CDBDFQuantifierSettings, "tsDFQuantifierType",
                                                "tsSDQuantifierSourceType", "tsDFQuantifierValueType">(
    "DFQuantifierTypeID", "SDQuantifierSourceTypeID", "DFQuantifierValueTypeID");
// Sources come from a different code table than those of the DF quantifiers.
constexpr auto kAFColumns = FourFoldPairColumns<CDBAFQuantifierSettings, "tsAFQuantifierType",
                                                "tsACQuantifierSourceType", "tsAFQuantifierValueType">(
    "AFQuantifierTypeID", "ACQuantifierSourceTypeID", "AFQuantifierValueTypeID");

} // namespace

std::span<const DBColumnDef> CDBDFQuantifierSettings::Columns() {
    return kDFColumns;
}

std::span<const DBColumnDef> CDBAFQuantifierSettings::Columns() {
    return kAFColumns;
}
