#include "model/OVAttribute.h"

#include "base/MessageBoxes.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/DBCodeTableRow.h"
#include "persist/data/DBUser.h"

namespace {

// The kind of column that reads a field of the analysed table as it stands.
constexpr long kDatabaseField = 1;

enum EDataCharacter { CharacterNominal = 2, CharacterOrdinal = 3, CharacterCardinal = 4 };

COVDataColumn* ColumnWrapping(const CDBDataColumn* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    auto* pTable =
        static_cast<COVDataTable*>(FindWrapByDBObject(g_OVMetabase.GetDataTables(), pRecord->m_pDataTable));
    return pTable != nullptr ? pTable->FindColumnByRecord(pRecord) : nullptr;
}

// The category of the record's kind, or null for a kind the model does not build.
COVCategory* NewCategory(COVAttribute* pAttribute, CDBCategory* pRecord) {
    const CDBObject* pSubType = pRecord->m_pCategorySubType;
    switch (pSubType != nullptr ? pSubType->GetID() : 0) {
    case COVCategory::SubTypeEnumeration: return new COVCategoryEnum(pAttribute, pRecord);
    case COVCategory::SubTypeInterval: return new COVCategoryInterval(pAttribute, pRecord);
    default: return nullptr;
    }
}

// Deletes the element, last first, and frees it; false when one refuses.
bool DeleteLastFirst(CExtObArray& array) {
    while (array.GetSize() > 0) {
        auto* pObject = static_cast<CDBWrap*>(array.GetAt(array.GetSize() - 1));
        if (!pObject->Delete()) {
            return false;
        }
        delete pObject;
    }
    return true;
}

} // namespace

COVAttribute::COVAttribute(CDBAttribute* pRecord)
    : CDBWrapName(pRecord),
      m_pUser(static_cast<COVUser*>(FindWrapByDBObject(g_OVMetabase.GetUsers(), pRecord->m_pUser))),
      m_pGroup(static_cast<COVAttributeGroup*>(
          FindWrapByDBObject(g_OVMetabase.GetAttributeGroups(), pRecord->m_pParentGroup))) {}

COVAttribute::~COVAttribute() {
    // The categories refer to the attribute while they go.
    m_categories.DeleteAll();
    delete m_pXCategory;
}

bool COVAttribute::Insert() {
    if (!CDBWrapName::Insert()) {
        return false;
    }
    if (m_pXCategory != nullptr && !m_pXCategory->Insert()) {
        m_pXCategory->Delete();
        delete m_pXCategory;
        m_pXCategory = nullptr;
        return false;
    }
    // A file left by an attribute of the same identifier would hand out its cards.
    RemoveLocalDataCache();
    return true;
}

bool COVAttribute::Delete() {
    if (!DeleteLastFirst(m_memberships) || !DeleteLastFirst(m_categories)) {
        return false;
    }
    if (m_pXCategory != nullptr) {
        if (!m_pXCategory->Delete()) {
            return false;
        }
        delete m_pXCategory;
        m_pXCategory = nullptr;
    }
    RemoveLocalDataCache();
    return CDBWrapName::Delete();
}

bool COVAttribute::IsValid() const {
    return IsInModelArray(g_OVMetabase.GetAttributes(), this);
}

void COVAttribute::Attach() {
    AddToModelArray(g_OVMetabase.GetAttributes(), this);
    if (m_pGroup != nullptr) {
        m_pGroup->AddAttribute(this);
    }
}

void COVAttribute::Detach() {
    if (m_pGroup != nullptr) {
        m_pGroup->RemoveAttribute(this);
    }
    RemoveFromModelArray(g_OVMetabase.GetAttributes(), this);
}

bool COVAttribute::InitFromDB() {
    Attach();
    return LoadCategories() && COVAttributeInGroup::LoadAll(this);
}

bool COVAttribute::LoadCategories() {
    const auto& records = GetRecord()->m_categories;
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBCategory* pRecord = records.GetAt(i);
        if (!pRecord->IsValid()) {
            continue;
        }
        COVCategory* pCategory = NewCategory(this, pRecord);
        if (pCategory == nullptr) {
            return false;
        }
        if (pRecord->m_bXCategory) {
            // Held before its values load, so that a failed load frees it with the attribute.
            m_pXCategory = pCategory;
            if (!pCategory->InitFromDB()) {
                return false;
            }
        } else if (!InitModelObject(pCategory)) {
            return false;
        }
    }
    return true;
}

CDBAttribute* COVAttribute::GetRecord() const {
    return static_cast<CDBAttribute*>(GetDBObject());
}

COVDataTable* COVAttribute::GetDataTable() const {
    const COVDataColumn* pColumn = GetDataColumn();
    return pColumn != nullptr ? pColumn->GetDataTable() : nullptr;
}

CDBValueSubType* COVAttribute::GetValueSubType() const {
    const COVDataColumn* pColumn = GetDataColumn();
    return pColumn != nullptr ? pColumn->GetRecord()->m_pValueSubType : nullptr;
}

bool COVAttribute::HasNumericCategories() const {
    const CDBValueSubType* pSubType = GetValueSubType();
    if (pSubType == nullptr || !pSubType->m_bCardinal) {
        return false;
    }
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (!m_categories.GetAt(i)->HasNumericValue()) {
            return false;
        }
    }
    return true;
}

bool COVAttribute::CanShowCategoryRanges() const {
    if (m_categories.GetSize() < 3) {
        return false;
    }
    if (HasNumericCategories()) {
        return true;
    }
    const COVDataColumn* pColumn = GetDataColumn();
    if (pColumn == nullptr) {
        return false;
    }
    const CDBDataColumn& column = *pColumn->GetRecord();
    const long nKind = column.GetSubTypeID();
    if (nKind == DataColumnKind::DatePart) {
        return true;
    }
    if (nKind != kDatabaseField) {
        return false;
    }
    const long nValueSubType = column.m_pValueSubType != nullptr ? column.m_pValueSubType->GetID() : 0;
    if (nValueSubType == COVValue::SubTypeInteger) {
        return column.m_dValueMax - column.m_dValueMin >= 5 && m_categories.GetSize() >= 5;
    }
    return nValueSubType == COVValue::SubTypeFloat;
}

void COVAttribute::GetCategoriesWithMissing(COVCategoryArray& categories) const {
    categories.SetOwning(false);
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        categories.Add(m_categories.GetAt(i));
    }
    if (m_pXCategory != nullptr) {
        categories.Add(m_pXCategory);
    }
}

void COVAttribute::AddCategory(COVCategory* pCategory) {
    if (!pCategory->IsXCategory()) {
        AddToModelArray(m_categories, pCategory);
    }
}

void COVAttribute::RemoveCategory(COVCategory* pCategory) {
    if (!pCategory->IsXCategory()) {
        RemoveFromModelArray(m_categories, pCategory);
    }
}

void COVAttribute::AddAttributeInGroup(COVAttributeInGroup* pMembership) {
    AddToModelArray(m_memberships, pMembership);
}

void COVAttribute::RemoveAttributeInGroup(COVAttributeInGroup* pMembership) {
    RemoveFromModelArray(m_memberships, pMembership);
}

bool COVAttribute::SetXCategory(COVCategory* pCategory, bool bStore) {
    if (pCategory == m_pXCategory) {
        return true;
    }
    if (m_pXCategory != nullptr && bStore) {
        m_pXCategory->Delete();
        delete m_pXCategory;
        m_pXCategory = nullptr;
    }
    m_pXCategory = pCategory;
    Update();
    if (pCategory != nullptr) {
        if (!pCategory->IsXCategory()) {
            RemoveFromModelArray(m_categories, pCategory);
        }
        pCategory->GetRecord()->m_bXCategory = true;
        if (bStore) {
            if (!pCategory->Insert()) {
                pCategory->Delete();
                m_pXCategory = nullptr;
                return false;
            }
        } else {
            pCategory->Update();
        }
    }
    m_bPrepared = false;
    return true;
}

void COVAttribute::MarkChanged() {
    ++GetRecord()->m_nUpdateVer;
}

bool COVAttribute::AreCategoriesOverlapping() {
    const std::int32_t nStamp = GetRecord()->m_nUpdateVer;
    if (m_nOverlapStamp == nStamp) {
        return m_bOverlapResult;
    }
    m_bOverlapResult = true;
    m_nOverlapStamp = nStamp;
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        const COVCategory& first = *m_categories.GetAt(i);
        for (int j = i + 1; j < m_categories.GetSize(); ++j) {
            const COVCategory& second = *m_categories.GetAt(j);
            if (second.Overlaps(first)) {
                ReportErrorMessage("Category '" + first.GetName() + "' and '" + second.GetName() + "'  in '" +
                                   GetName() + "' are nondisjunct!");
                return true;
            }
        }
        if (m_pXCategory != nullptr && m_pXCategory->Overlaps(first)) {
            ReportErrorMessage("Category '" + first.GetName() + "' and x-category in '" + GetName() +
                               "' are nondisjunct!");
            return true;
        }
    }
    m_bOverlapResult = false;
    return false;
}

bool COVAttribute::MakeCategoriesDisjoint(COVCategory* pNewCategory) {
    for (int i = 0; i < m_categories.GetSize();) {
        COVCategory* pCategory = m_categories.GetAt(i);
        if (pCategory == pNewCategory || !pCategory->Subtract(*pNewCategory)) {
            ++i;
        } else if (pCategory->CanDelete(true) && pCategory->Delete()) {
            delete pCategory;
        } else {
            ReportErrorMessage("Category '" + pCategory->GetName() + "' will stay empty.");
            ++i;
        }
    }
    if (m_pXCategory != nullptr && m_pXCategory != pNewCategory && m_pXCategory->Subtract(*pNewCategory) &&
        !SetXCategory(nullptr, true)) {
        return false;
    }
    m_categories.RenumberOrder();
    m_bPrepared = false;
    return true;
}

double COVAttribute::GetRelativeCategoryPosition(int nIndex) const {
    const int nLast = m_categories.GetSize() - 1;
    return nLast > 0 ? static_cast<double>(nIndex) / nLast : 0.0;
}

bool COVAttribute::LoadAll() {
    const CSortDBAttributeArray* pTable = GetMainMetabase().GetTable<CSortDBAttributeArray>();
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        if (pTable->GetAt(i)->IsValid() && !InitModelObject(new COVAttributeColumn(pTable->GetAt(i)))) {
            return false;
        }
    }
    return true;
}

COVAttributeColumn::COVAttributeColumn(CDBAttribute* pRecord)
    : COVAttribute(pRecord), m_pDataColumn(ColumnWrapping(pRecord->m_pDataColumn)) {}

COVAttributeColumn::COVAttributeColumn(COVDataColumn* pColumn, const std::string& strName, COVAttributeGroup* pGroup)
    : COVAttribute(new CDBAttribute(CDBAttribute::NewID(), strName, pColumn->GetRecord(),
                                    pGroup != nullptr ? pGroup->GetRecord() : nullptr)),
      m_pDataColumn(pColumn) {
    m_pGroup = pGroup;
    const CDBValueSubType* pSubType = pColumn->GetRecord()->m_pValueSubType;
    const long nSubType = pSubType != nullptr ? pSubType->GetID() : 0;
    const long nCharacter = nSubType == COVValue::SubTypeInteger || nSubType == COVValue::SubTypeBoolean
                                ? CharacterOrdinal
                                : (nSubType == COVValue::SubTypeFloat ? CharacterCardinal : CharacterNominal);
    GetRecord()->m_pDataCharacterType = FindDBDataCharacterType(nCharacter);
}
