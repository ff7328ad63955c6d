/*
 * Answers a lookup of a partial cedent's child arrays by name, its literals being the one entry.
 */
#include "model/tasks/OVCFCedentSettings.h"

#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskCF.h"

bool COVCFCedentSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVCFCedentSettings.Array");
    arrays.AddArray("CFLiteralSettings", &m_literals);
    return arrays.FindArray(strName, pArray);
}
