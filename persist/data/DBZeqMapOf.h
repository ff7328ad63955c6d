#pragma once

// A placeholder mapping of a question text (a question pattern's, a question's or a question template's): what
// the placeholder stands for (the attributes of a part of the rule, a quantifier, a filter on known
// dependencies), the alias text it may be mapped by, the group of attributes (or meta-attribute) and the
// quantifier it is mapped to, and the filter flags. Record names its table and its two reference columns
// (kOwnerColumn, kTargetColumn).

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <span>
#include <string>

template <class Record, class Owner, DBTableName OwnerTable, class Target, DBTableName TargetTable>
class CDBZeqMapOf : public CDBRecordOf<Record, CDBObject> {
public:
    static std::span<const DBColumnDef> Columns() {
        using M = CDBZeqMapOf;
        static constexpr DBColumnDef kColumns[] = {
            RefColumn<OwnerTable>(Record::kOwnerColumn, DBMember<&M::m_pOwner>),
            RefColumn<"tsZeqMapType">("ZeqMapTypeID", DBMember<&M::m_pZeqMapType>),
            {"UseTextForMapping", kDBKindBoolean, DBMember<&M::m_bUseTextForMapping>},
            {"TextAlias", kDBKindText, DBMember<&M::m_strTextAlias>},
            RefColumn<TargetTable>(Record::kTargetColumn, DBMember<&M::m_pTarget>),
            RefColumn<"tsQuantifierType">("FTQuantifierTypeID", DBMember<&M::m_pFTQuantifierType>),
            {"FilterScopeBackground", kDBKindBoolean, DBMember<&M::m_bFilterScopeBackground>},
            {"FilterScopeDataSpecific", kDBKindBoolean, DBMember<&M::m_bFilterScopeDataSpecific>},
            {"FilterValidityProven", kDBKindBoolean, DBMember<&M::m_bFilterValidityProven>},
            {"FilterValidityRejected", kDBKindBoolean, DBMember<&M::m_bFilterValidityRejected>},
            {"Notice", kDBKindMemo, DBMember<&M::m_strNotice>},
        };
        return kColumns;
    }

    CDBZeqMapOf() = default;
    // A new mapping: not by text, alias "-", mapped to nothing, every filter flag set, Notice "-".
    CDBZeqMapOf(long nID, Owner* pOwner, CDBZeqMapType* pZeqMapType)
        : CDBRecordOf<Record, CDBObject>(nID), m_pOwner(pOwner), m_pZeqMapType(pZeqMapType), m_strTextAlias("-"),
          m_bFilterScopeBackground(true), m_bFilterScopeDataSpecific(true), m_bFilterValidityProven(true),
          m_bFilterValidityRejected(true), m_strNotice("-") {}

    // Into (out of) its owner's list of maps.
    void AttachToOwner() override {
        if (m_pOwner != nullptr) {
            m_pOwner->m_maps.AddChild(static_cast<Record*>(this));
        }
    }
    void DetachFromOwner() override {
        if (m_pOwner != nullptr) {
            m_pOwner->m_maps.RemoveChild(static_cast<Record*>(this));
        }
    }

    Owner* m_pOwner = nullptr;
    CDBZeqMapType* m_pZeqMapType = nullptr;
    bool m_bUseTextForMapping = false;
    std::string m_strTextAlias;
    Target* m_pTarget = nullptr;
    CDBFTQuantifierType* m_pFTQuantifierType = nullptr;
    bool m_bFilterScopeBackground = false;
    bool m_bFilterScopeDataSpecific = false;
    bool m_bFilterValidityProven = false;
    bool m_bFilterValidityRejected = false;
    std::string m_strNotice;
};
