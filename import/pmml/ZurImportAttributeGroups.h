#pragma once

// The attribute-driven procedures (CF, ETree, MCluster) describe their partial cedents alike: a group element
// with a "Name" (and, for some, length bounds) holding one element per attribute. The groups become partial
// cedents of one cedent type in document order, each stored before its literals are read.

#include "base/XMLUzel.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "persist/DBMessageText.h"
#include "persist/codes/CodeTableLookups.h"

#include <string>
#include <string_view>

// Each group of the array as a partial cedent of the type with its name and the orders 0, 1, 2 and so on, with
// its "MinimalLength" and "MaximalLength" when bLengths; each of its literal elements, in document order, goes to
// readLiteral(cedent, element). False at the first failure, which has been recorded.
template <class Cedent, class Task, class ReadLiteral>
bool ImportAttributeGroups(CZurImport& importer, Task& task, long nCedentType, const CSortXMLUzelNameArray& groups,
                           std::string_view literalElement, bool bLengths, std::string_view failedText,
                           ReadLiteral readLiteral) {
    for (int nOrder = 0; nOrder < groups.GetSize(); ++nOrder) {
        const CXMLUzel& group = *groups.GetUzel(nOrder);
        auto* pCedent = new Cedent(&task, FindDBCedentType(nCedentType), 0, group.GetChildText("Name"), nOrder);
        if (bLengths && (!importer.ReadLength(group, "MinimalLength", pCedent->GetRecord()->m_nMinLen) ||
                         !importer.ReadLength(group, "MaximalLength", pCedent->GetRecord()->m_nMaxLen))) {
            pCedent->ReleaseDBObject();
            delete pCedent;
            return false;
        }
        if (!pCedent->Insert()) {
            delete pCedent;
            return importer.RecordError(FillMessage(failedText, {task.GetName()}));
        }
        CSortXMLUzelNameArray literals;
        literals.SelectByName(group.GetChildren(), literalElement);
        for (int i = 0; i < literals.GetSize(); ++i)
            if (!readLiteral(*pCedent, *literals.GetUzel(i)))
                return false;
    }
    return true;
}

// Stores the new literal; one that cannot be stored is freed and its caption recorded.
template <class Literal>
bool InsertImportedLiteral(CZurImport& importer, Literal* pLiteral, const std::string& caption) {
    if (pLiteral->Insert())
        return true;
    delete pLiteral;
    return importer.RecordError(FillMessage("Error creating literal '%s'", {caption}));
}
