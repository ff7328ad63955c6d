/*
 * Ties a preset record to the case that owns it and to the best case its record names. Loading
 * takes two passes: LoadAllOfCase wraps the records with the best case still open, and
 * ResolveBestCases later searches the metabase's cases for it. Until the second pass has
 * succeeded, GetBestCase can return null.
 */
#include "model/contravo/OVCTDataPreset.h"

#include "model/OVMetabase.h"
#include "model/contravo/OVCTCase.h"
#include "persist/data/DBContravo.h"

COVCTDataPreset::COVCTDataPreset(COVCTCase* pCase, CDBCTDataPreset* pRecord, COVCTCase* pBestCase)
    : CDBWrap(pRecord), m_pCase(pCase), m_pBestCase(pBestCase) {}

bool COVCTDataPreset::IsValid() const {
    return IsInModelArray(m_pCase->GetDataPresets(), this);
}

void COVCTDataPreset::Attach() {
    AddToModelArray(m_pCase->GetDataPresets(), this);
}

void COVCTDataPreset::Detach() {
    RemoveFromModelArray(m_pCase->GetDataPresets(), this);
}

CDBCTDataPreset* COVCTDataPreset::GetRecord() const {
    return static_cast<CDBCTDataPreset*>(GetDBObject());
}

COVCTDataPreset* COVCTDataPreset::Clone(COVCTCase* pCase, COVCTCase* pBestCase) const {
    // The record is copied for the new owner's record, and the best case comes from the caller,
    // not from m_pBestCase.
    return new COVCTDataPreset(pCase, GetRecord()->CreateCopy(pCase->GetRecord()), pBestCase);
}

bool COVCTDataPreset::LoadAllOfCase(COVCTCase* pCase) {
    return InitModelObjects<COVCTDataPreset>(pCase, pCase->GetRecord()->m_dataPresets, true);
}

bool COVCTDataPreset::ResolveBestCases(const CSortOVCTDataPresetArray& presets) {
    for (int i = 0; i < presets.GetSize(); ++i) {
        COVCTDataPreset& preset = *presets.GetAt(i);
        // A best case given to the constructor or found by an earlier call is kept, so the call
        // can be repeated.
        if (preset.m_pBestCase != nullptr) {
            continue;
        }
        preset.m_pBestCase =
            static_cast<COVCTCase*>(FindWrapByDBObject(g_OVMetabase.GetCTCases(), preset.GetRecord()->m_pCaseBest));
        if (preset.m_pBestCase == nullptr) {
            return false;
        }
    }
    return true;
}
