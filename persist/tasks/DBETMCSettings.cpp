/*
 * Supplies the column tables, owner lists and starting values for the cedents and literals of
 * decision-tree and clustering tasks. Each cedent class fills only the first of the two owner
 * slots.
 */
#include "persist/tasks/DBETMCSettings.h"

#include "persist/codes/CodeTableLookups.h"

namespace {

constexpr long kNominal = 2;
constexpr long kCenterCatMean = 1;
constexpr long kCenterCatModus = 2;

constexpr DBColumnDef kETLiteralColumns[] = {
    RefColumn<"tdETCedentD">("ETCedentDID", DBMember<&CDBETLiteralSettings::m_pCedent>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBETLiteralSettings::m_pAttribute>),
    RefColumn<"tmCategory">("CategoryID", DBMember<&CDBETLiteralSettings::m_pCategory>),
    RefColumn<"tsQuantityBinarizeType">("QuantityBinarizeTypeID", DBMember<&CDBETLiteralSettings::m_pBinarizeType>),
    {"Notice", kDBKindMemo, DBMember<&CDBETLiteralSettings::m_strNotice>},
};

constexpr DBColumnDef kMCLiteralColumns[] = {
    RefColumn<"tdMCCedentD">("MCCedentDID", DBMember<&CDBMCLiteralSettings::m_pCedent>),
    RefColumn<"tmQuantity">("QuantityID", DBMember<&CDBMCLiteralSettings::m_pAttribute>),
    RefColumn<"tsMCCenterType">("MCCenterTypeID", DBMember<&CDBMCLiteralSettings::m_pCenterType>),
    {"CategoryFractionFlag", kDBKindBoolean, DBMember<&CDBMCLiteralSettings::m_bCategoryFractionFlag>},
    {"Weight", kDBKindDouble, DBMember<&CDBMCLiteralSettings::m_dWeight>},
    {"Notice", kDBKindMemo, DBMember<&CDBMCLiteralSettings::m_strNotice>},
};

} // namespace

// The type picks the list and is read again at each attach and detach, so it must not change while
// the cedent is attached, or the detach would look in the wrong list.
CedentOwnerLists<CDBETCedentSettings> CDBETCedentSettings::OwnerLists(CDBTask& task, const CDBCedentType* pCedentType) {
    return {task.m_pTaskET != nullptr ? &task.m_pTaskET->GetCedentArray(pCedentType) : nullptr, nullptr};
}

std::span<const DBColumnDef> CDBETLiteralSettings::Columns() {
    return kETLiteralColumns;
}

// The count moves before the pointer is overwritten, because MoveUsedCount needs the old category.
// Setting the same category again changes no count.
void CDBETLiteralSettings::SetCategory(CDBCategory* pCategory) {
    if (pCategory != m_pCategory) {
        MoveUsedCount(m_pCategory, pCategory);
        m_pCategory = pCategory;
    }
}

CedentOwnerLists<CDBMCCedentSettings> CDBMCCedentSettings::OwnerLists(CDBTask& task, const CDBCedentType*) {
    return {task.m_pTaskMC != nullptr ? &task.m_pTaskMC->m_cedents : nullptr, nullptr};
}

std::span<const DBColumnDef> CDBMCLiteralSettings::Columns() {
    return kMCLiteralColumns;
}

// A data character type with ID 2 gives centre type 2; any other ID gives 1, and so does a null
// attribute or one without a character type. The null tests must stay ahead of GetID().
CDBMCLiteralSettings::CDBMCLiteralSettings(long nID, CDBMCCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd)
    : CDBLiteralSettingsOf(nID, pCedent, pAttribute, nOrd), m_bCategoryFractionFlag(true), m_dWeight(1.0) {
    const bool bNominal = pAttribute != nullptr && pAttribute->m_pDataCharacterType != nullptr &&
                          pAttribute->m_pDataCharacterType->GetID() == kNominal;
    m_pCenterType = FindDBMCCenterType(bNominal ? kCenterCatModus : kCenterCatMean);
}
