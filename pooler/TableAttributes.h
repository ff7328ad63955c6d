#pragma once

// The attributes whose categories make the tables of CF, SDCF, KL and SDKL tasks: those of the literals of a list
// of the task's partial cedents (CF literals, or KL row or column literals), each made an attribute of the
// generation, with the literals' settings beside them.

#include "model/tasks/OVSettingsOrder.h"
#include "persist/data/RecordMessages.h"
#include "pooler/TaskGeneration.h"

#include <string>
#include <vector>

template <class Cedent, class LiteralRecord>
bool AddTableAttributes(const CSortOVSettingsOrderArray& cedents, const AttributeIndexer& attributeIndex,
                        std::vector<TableAttribute>& attributes, std::vector<LiteralRecord*>& literals,
                        std::string& strError) {
    for (int c = 0; c < cedents.GetSize(); ++c) {
        const auto* pCedent = static_cast<const Cedent*>(cedents.GetAt(c));
        for (int l = 0; l < pCedent->GetLiterals().GetSize(); ++l) {
            const auto* pLiteral = pCedent->GetLiteralAt(l);
            if (pLiteral->GetAttribute() == nullptr) {
                strError = FormatRecordMessage("A literal of '%s' has no attribute",
                                               pCedent->GetRecord()->m_strName.c_str());
                return false;
            }
            const int nAttribute = attributeIndex(pLiteral->GetAttribute(), strError);
            if (nAttribute < 0) {
                return false;
            }
            attributes.push_back({nAttribute, pLiteral->GetRecord()->GetID()});
            literals.push_back(pLiteral->GetRecord());
        }
    }
    return true;
}
