#include "pooler/MissingValues.h"

#include "kernel/KartaVlastnostiBit.h"
#include "persist/DBCodeTableRow.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>

MissingTreatment MissingTreatmentOf(const CDBCodeTableRow* pMissingsType) {
    const long nID = pMissingsType != nullptr ? pMissingsType->GetID() : static_cast<long>(MissingTreatment::Ignore);
    return nID >= static_cast<long>(MissingTreatment::Delete) && nID <= static_cast<long>(MissingTreatment::Ignore)
               ? static_cast<MissingTreatment>(nID)
               : MissingTreatment::Ignore;
}

bool HasMissingValues(const std::vector<GenerationAttribute>& attributes) {
    return std::any_of(attributes.begin(), attributes.end(), [](const GenerationAttribute& attribute) {
        return attribute.pMissingCard != nullptr && attribute.pMissingCard->GetCount() > 0;
    });
}

bool RefuseMissingTreatment(const CDBCodeTableRow* pMissingsType, const std::vector<GenerationAttribute>& attributes,
                            std::string& strError) {
    if (MissingTreatmentOf(pMissingsType) == MissingTreatment::Ignore || !HasMissingValues(attributes)) {
        return true;
    }
    strError = FormatRecordMessage("MissingsTypeID = %d (%s) is not supported: this procedure reads a missing value "
                                   "as a value that no coefficient holds",
                                   static_cast<int>(pMissingsType->GetID()), pMissingsType->m_strName.c_str());
    return false;
}
