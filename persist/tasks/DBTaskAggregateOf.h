#pragma once

// The parameter rows of the procedures that may aggregate an attribute over the rows: the aggregate attribute,
// counted as used while the row is stored, and the aggregate function. Valid while the attribute is, when
// there is one. KL and CF rows add whether the aggregate index is normalised; SDKL and SDCF rows how their two
// sets are made.

#include "persist/DBObjectDatabase.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBTaskParamsOf.h"

#include <span>

template <class Record> class CDBTaskAggregateOf : public CDBTaskParamsOf<Record> {
public:
    CDBTaskAggregateOf() = default;
    // No aggregate attribute; the aggregate function COUNT.
    CDBTaskAggregateOf(long nID, CDBTask* pTask)
        : CDBTaskParamsOf<Record>(nID, pTask), m_pAggregateType(FindCodeRow("tsAggregateType", 1, g_pCurrentMetabase)) {
    }

    CDBObject* GetAttribute() const { return m_pAggregateAttribute; }

    CDBAttribute* m_pAggregateAttribute = nullptr;
    CDBAggregateType* m_pAggregateType = nullptr;
};

template <class Record> class CDBTaskAggregateIndexOf : public CDBTaskAggregateOf<Record> {
public:
    CDBTaskAggregateIndexOf() = default;
    // The aggregate index normalised.
    CDBTaskAggregateIndexOf(long nID, CDBTask* pTask)
        : CDBTaskAggregateOf<Record>(nID, pTask), m_bAggregateIndexNormalizeFlag(true) {}

    static std::span<const DBColumnDef> Columns() { return kColumns; }

    bool m_bAggregateIndexNormalizeFlag = false;

private:
    static constexpr DBColumnDef kColumns[] = {
        RefColumn<"taTask">("TaskID", DBMember<&CDBTaskAggregateIndexOf::m_pTask>),
        RefColumn<"tmQuantity">("AggregateQuantityID", DBMember<&CDBTaskAggregateIndexOf::m_pAggregateAttribute>),
        RefColumn<"tsAggregateType">("AggregateTypeID", DBMember<&CDBTaskAggregateIndexOf::m_pAggregateType>),
        {"AggregateIndexNormalizeFlag", kDBKindBoolean,
         DBMember<&CDBTaskAggregateIndexOf::m_bAggregateIndexNormalizeFlag>},
    };
};

template <class Record> class CDBTaskSetDifferenceOf : public CDBTaskAggregateOf<Record> {
public:
    CDBTaskSetDifferenceOf() = default;
    // Simply constructed, strictly disjoint sets that are not joined.
    CDBTaskSetDifferenceOf(long nID, CDBTask* pTask)
        : CDBTaskAggregateOf<Record>(nID, pTask),
          m_pSDConstructionType(FindCodeRow("tsSDConstructionType", 1, g_pCurrentMetabase)),
          m_bStrictDisjunction(true) {}

    static std::span<const DBColumnDef> Columns() { return kColumns; }

    // Stores the reference when it differs; nothing else.
    void SetSDConstructionType(CDBSDConstructionType* pRow) { m_pSDConstructionType = pRow; }

    CDBSDConstructionType* m_pSDConstructionType = nullptr;
    bool m_bJoinedSet = false;
    bool m_bStrictDisjunction = false;

private:
    static constexpr DBColumnDef kColumns[] = {
        RefColumn<"taTask">("TaskID", DBMember<&CDBTaskSetDifferenceOf::m_pTask>),
        RefColumn<"tmQuantity">("AggregateQuantityID", DBMember<&CDBTaskSetDifferenceOf::m_pAggregateAttribute>),
        RefColumn<"tsAggregateType">("AggregateTypeID", DBMember<&CDBTaskSetDifferenceOf::m_pAggregateType>),
        RefColumn<"tsSDConstructionType">("SDConstructionTypeID",
                                          DBMember<&CDBTaskSetDifferenceOf::m_pSDConstructionType>),
        {"JoinedSet", kDBKindBoolean, DBMember<&CDBTaskSetDifferenceOf::m_bJoinedSet>},
        {"StrictDisjunction", kDBKindBoolean, DBMember<&CDBTaskSetDifferenceOf::m_bStrictDisjunction>},
    };
};
