/*
 * Supplies two kinds of task row with their column tables, their starting values and the copying
 * of their quantifiers. Each table ties database columns to members, and Columns() hands it out as
 * a span over static data. The quantifier lists are not columns, so a separate call copies them
 * for the task that the row belongs to.
 */
#include "persist/tasks/DBTaskDF.h"

#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBDFSettings.h"

namespace {

// IDs in the code tables, which the constructors turn into record pointers through the FindDB
// lookups.
constexpr long kSimpleConstruction = 1;
constexpr long kMissingsDeleting = 1;

constexpr DBColumnDef kDFColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskDF::m_pTask>),
    RefColumn<"tsSDConstructionType">("SDConstructionTypeID", DBMember<&CDBTaskDF::m_pSDConstructionType>),
    {"JoinedSet", kDBKindBoolean, DBMember<&CDBTaskDF::m_bJoinedSet>},
    {"StrictDisjunction", kDBKindBoolean, DBMember<&CDBTaskDF::m_bStrictDisjunction>},
    RefColumn<"tsMissingsType">("MissingsTypeID", DBMember<&CDBTaskDF::m_pMissingsType>),
};

constexpr DBColumnDef kAFColumns[] = {
    RefColumn<"taTask">("TaskID", DBMember<&CDBTaskAF::m_pTask>),
    {"JoinedSet", kDBKindBoolean, DBMember<&CDBTaskAF::m_bJoinedSet>},
    {"StrictDisjunction", kDBKindBoolean, DBMember<&CDBTaskAF::m_bStrictDisjunction>},
    {"StrictAction", kDBKindBoolean, DBMember<&CDBTaskAF::m_bStrictAction>},
    RefColumn<"tsMissingsType">("MissingsTypeID", DBMember<&CDBTaskAF::m_pMissingsType>),
};

} // namespace

std::span<const DBColumnDef> CDBTaskDF::Columns() {
    return kDFColumns;
}

// The joined-set flag is not listed and so keeps the false of its declaration. The default
// constructor leaves both code-table pointers null instead.
CDBTaskDF::CDBTaskDF(long nID, CDBTask* pTask)
    : CDBTaskParamsOf(nID, pTask), m_pSDConstructionType(FindDBSDConstructionType(kSimpleConstruction)),
      m_bStrictDisjunction(true), m_pMissingsType(FindDBMissingsType(kMissingsDeleting)) {}

// The null test has to come first, because the right side reads the list through that same link.
bool CDBTaskDF::CopyQuantifierSettings(const CDBTask& source) const {
    return source.m_pTaskDF != nullptr && CDBDFQuantifierSettings::CopyArray(m_pTask, source.m_pTaskDF->m_quantifiers);
}

std::span<const DBColumnDef> CDBTaskAF::Columns() {
    return kAFColumns;
}

CDBTaskAF::CDBTaskAF(long nID, CDBTask* pTask)
    : CDBTaskParamsOf(nID, pTask), m_bStrictDisjunction(true), m_bStrictAction(true),
      m_pMissingsType(FindDBMissingsType(kMissingsDeleting)) {}

bool CDBTaskAF::CopyQuantifierSettings(const CDBTask& source) const {
    return source.m_pTaskAF != nullptr && CDBAFQuantifierSettings::CopyArray(m_pTask, source.m_pTaskAF->m_quantifiers);
}
