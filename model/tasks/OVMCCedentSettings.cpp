/*
 * Answers tag and parameter queries for MCluster cedents and literals, edits a literal's settings
 * and scales the weights of a list for the distance. Each setter compares first, then writes the
 * record and notes the change; storing it is left to the caller. Normalized weights live only in
 * the literal objects, and SetWeight does not touch them, so NormalizeMCLiteralWeights has to run
 * again after a weight changes and before the distance reads them.
 */
#include "model/tasks/OVMCCedentSettings.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskMC.h"

#include <cstdio>

namespace {

constexpr long kCenterCatModus = 2;

} // namespace

bool COVMCCedentSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVMCCedentSettings.Array");
    arrays.AddArray("MCLiteralSettings", &m_literals);
    return arrays.FindArray(strName, pArray);
}

bool COVMCLiteralSettings::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetDisplayText();
        return true;
    }
    return COVSettingsOrder::GetParam(strText, strName);
}

// One decimal is shown, so a weight of 0.04 reads "0.0" although the record keeps it.
std::string COVMCLiteralSettings::GetDisplayText() const {
    if (GetAttribute() == nullptr) {
        return "?";
    }
    const CDBMCCenterType* pCenter = GetRecord()->m_pCenterType;
    char weight[64];
    std::snprintf(weight, sizeof weight, "%.1f", GetRecord()->m_dWeight);
    return GetAttribute()->GetName() + " [" + (pCenter != nullptr ? pCenter->m_strName : std::string()) + "] " + weight;
}

void COVMCLiteralSettings::SetCategoryFraction(bool bFraction) {
    if (GetRecord()->m_bCategoryFractionFlag == bFraction) {
        return;
    }
    GetRecord()->m_bCategoryFractionFlag = bFraction;
    AddChangeParam("CategoryFraction", YesNoText(bFraction));
}

void COVMCLiteralSettings::SetWeight(double dWeight) {
    SetPlainDouble(GetRecord()->m_dWeight, dWeight, "Weight");
}

void COVMCLiteralSettings::SetCenterType(CDBMCCenterType* pCenterType) {
    if (GetRecord()->m_pCenterType == pCenterType) {
        return;
    }
    GetRecord()->SetCenterType(pCenterType);
    AddChangeParam("CenterType", pCenterType != nullptr ? pCenterType->m_strShortName : std::string());
}

// A literal without a centre type counts as not modus.
bool COVMCLiteralSettings::IsCenterModus() const {
    const CDBMCCenterType* pCenter = GetRecord()->m_pCenterType;
    return pCenter != nullptr && pCenter->GetID() == kCenterCatModus;
}

bool NormalizeMCLiteralWeights(const CExtObArray& literals) {
    double dSum = 0.0;
    for (int i = 0; i < literals.GetSize(); ++i) {
        dSum += static_cast<const COVMCLiteralSettings*>(literals.GetAt(i))->GetWeight();
    }
    // Leaves before the division; normalized weights from an earlier call stay as they were.
    if (IsDoubleZero(dSum)) {
        return true;
    }
    // Weights 1, 1 and 2 sum to 4 and become 0.25, 0.25 and 0.5.
    for (int i = 0; i < literals.GetSize(); ++i) {
        auto* pLiteral = static_cast<COVMCLiteralSettings*>(literals.GetAt(i));
        pLiteral->SetNormalizedWeight(pLiteral->GetWeight() / dSum);
    }
    return true;
}
