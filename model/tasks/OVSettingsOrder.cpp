/*
 * Keeps the settings objects of a task in lists sorted by the Order in their records, and changes
 * that Order without upsetting the sorting. Since Order is the sort key, SetSettingsOrder changes
 * it through ChangeKeyed, while the object is out of its list. Changes stay in memory until Update
 * is called; RenumberSettingsList does both for a whole list.
 */
#include "model/tasks/OVSettingsOrder.h"

#include "base/Numbers.h"
#include "persist/DBObjectOrder.h"

namespace {

const COVSettingsOrder* AsSettings(const CObject* pObject) {
    return static_cast<const COVSettingsOrder*>(pObject);
}

} // namespace

int CSortOVSettingsOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const long nElement = AsSettings(pElement)->GetOrder();
    const long nSought = AsSettings(pSought)->GetOrder();
    if (nElement != nSought) {
        return nElement < nSought ? -1 : 1;
    }
    // Equal Orders are legal; the base's comparison decides between them.
    return CSortDBWrapArray::Compare(pElement, pSought);
}

bool CSortOVSettingsOrderArray::FindIDPos(int nID, int& nIndex) const {
    return FindIDLinear(nID, nIndex);
}

long CSortOVSettingsOrderArray::NewOrder(long nOrder) const {
    if (nOrder != -1) {
        return nOrder;
    }
    // The list is sorted, so its last object has the highest Order: after 4 comes 5.
    return GetSize() == 0 ? 1 : AsSettings(GetAt(GetSize() - 1))->GetOrder() + 1;
}

CDBObjectOrder* COVSettingsOrder::GetOrderRecord() const {
    return static_cast<CDBObjectOrder*>(m_pDBObject);
}

long COVSettingsOrder::GetOrder() const {
    return GetOrderRecord()->m_nOrd;
}

bool COVSettingsOrder::IsValid() const {
    return IsInModelArray(*m_pOwnerList, this);
}

void COVSettingsOrder::Attach() {
    AddToModelArray(*m_pOwnerList, this);
}

void COVSettingsOrder::Detach() {
    RemoveFromModelArray(*m_pOwnerList, this);
}

void COVSettingsOrder::SetSettingsOrder(long nOrder) {
    if (GetOrder() == nOrder) {
        return;
    }
    ChangeKeyed([&] { GetOrderRecord()->SetOrd(nOrder); });
    AddChangeParamInt("Order", nOrder);
}

bool COVSettingsOrder::SetPlainDouble(double& dField, double dValue, std::string_view strChange) {
    // A value equal within the tolerance is dropped: the field keeps its old digits and nothing is
    // noted.
    if (IsEqualDouble(dField, dValue)) {
        return false;
    }
    dField = dValue;
    AddChangeParamDouble(strChange, dValue);
    return true;
}

bool RenumberSettingsList(CSortOVSettingsOrderArray& list) {
    CExtObArray changed;
    // The list goes on owning the objects; this array only remembers which to store.
    changed.SetOwning(false);
    {
        // The earlier value is put back afterwards, so a caller that had already suppressed the
        // log keeps it suppressed.
        const bool bWasSuppressed = g_bActivityLogSuppressed;
        g_bActivityLogSuppressed = true;
        // Renumbering keeps the order of the list, so every object comes back at the position it left.
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* pSettings = static_cast<COVSettingsOrder*>(list.GetAt(i));
            if (pSettings->GetOrder() != i) {
                pSettings->SetSettingsOrder(i);
                changed.Add(pSettings);
            }
        }
        g_bActivityLogSuppressed = bWasSuppressed;
    }
    bool bResult = true;
    for (int i = 0; i < changed.GetSize(); ++i) {
        if (!static_cast<COVSettingsOrder*>(changed.GetAt(i))->Update()) {
            bResult = false;
        }
    }
    return bResult;
}
