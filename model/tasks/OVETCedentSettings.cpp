/*
 * Keeps the literals of an ETree partial cedent and, for each literal, the list of categories it
 * uses. That list is derived state: RecomputeCategories rebuilds it from the attribute and the
 * chosen category after construction on an attribute, after loading and after a change of either.
 * The list only borrows its entries, the complement being held by the literal itself.
 * CollectETLiteralAttributes reduces a list of literals to their distinct attributes.
 */
#include "model/tasks/OVETCedentSettings.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskET.h"

namespace {

// A null attribute or record gives null, so a literal whose record names no category starts
// without a chosen one.
COVCategory* CategoryOf(const COVAttribute* pAttribute, const CDBCategory* pRecord) {
    return pAttribute != nullptr && pRecord != nullptr
               ? static_cast<COVCategory*>(FindWrapByDBObject(pAttribute->GetCategories(), pRecord))
               : nullptr;
}

} // namespace

bool COVETCedentSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVETCedentSettings.Array");
    arrays.AddArray("ETLiteralSettings", &m_literals);
    return arrays.FindArray(strName, pArray);
}

COVETLiteralSettings::COVETLiteralSettings(COVETCedentSettings* pCedent, COVAttribute* pAttribute,
                                           CDBAttributeBinarizeType* pBinarizeType, long nOrder)
    : COVLiteralSettingsOf(pCedent, pAttribute, nOrder, pBinarizeType) {
    m_categories.SetOwning(false);
    RecomputeCategories();
}

COVETLiteralSettings::COVETLiteralSettings(COVETCedentSettings* pCedent, CDBETLiteralSettings* pRecord)
    : COVLiteralSettingsOf(pCedent, pRecord), m_pCategory(CategoryOf(GetAttribute(), pRecord->m_pCategory)) {
    // Only the chosen category is looked up by this constructor; the category list stays empty
    // until InitFromDB runs.
    m_categories.SetOwning(false);
}

bool COVETLiteralSettings::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetDisplayText();
        return true;
    }
    if (CompareNoCase(strName, "IsOneCategory") == 0) {
        strText = YesNoText(m_pCategory != nullptr);
        return true;
    }
    return COVSettingsOrder::GetParam(strText, strName);
}

bool COVETLiteralSettings::InitFromDB() {
    COVLiteralSettingsOf::InitFromDB();
    RecomputeCategories();
    return true;
}

void COVETLiteralSettings::SetCategory(COVCategory* pCategory) {
    if (m_pCategory == pCategory) {
        return;
    }
    // Must be set before RecomputeCategories, which reads it; the record gets the same choice, or
    // null when the choice is cleared.
    m_pCategory = pCategory;
    GetRecord()->SetCategory(pCategory != nullptr ? pCategory->GetRecord() : nullptr);
    RecomputeCategories();
}

std::string COVETLiteralSettings::GetDisplayText() const {
    const COVAttribute* pAttribute = GetAttribute();
    if (pAttribute == nullptr) {
        return "?";
    }
    if (m_pCategory != nullptr) {
        return pAttribute->GetName() + "( " + m_pCategory->GetName() + ")";
    }
    return pAttribute->GetName() + "( " + std::to_string(pAttribute->GetCategories().GetSize()) + " categories)";
}

void COVETLiteralSettings::RecomputeCategories() {
    // The list is emptied before the complement is replaced, because it may still point to the old
    // complement, which the assignment below destroys. An attribute with 4 categories gives 4
    // entries without a choice, but 2 with one.
    m_categories.RemoveAll();
    if (m_pCategory != nullptr) {
        m_categories.Add(m_pCategory);
        m_pComplement = std::make_unique<COVCategoryAllOthers>(m_pCategory->GetAttribute(), m_pCategory);
        m_categories.Add(m_pComplement.get());
    } else if (const COVAttribute* pAttribute = GetAttribute()) {
        const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
        for (int i = 0; i < categories.GetSize(); ++i) {
            m_categories.Add(categories.GetAt(i));
        }
    }
}

bool CollectETLiteralAttributes(const CSortOVSettingsOrderArray& literals, CExtObArray& attributes) {
    attributes.SetOwning(false);
    for (int i = 0; i < literals.GetSize(); ++i) {
        COVAttribute* pAttribute = static_cast<const COVETLiteralSettings*>(literals.GetAt(i))->GetAttribute();
        // Distinct means the same object: literals on A, B, A give A, B. Entries already in the
        // output stay and count towards the result.
        if (pAttribute != nullptr && attributes.Find(pAttribute) < 0) {
            attributes.Add(pAttribute);
        }
    }
    return !attributes.IsEmpty();
}
