/*
 * Holds the parts shared by the procedures' tasks that need no template: storing default cedents,
 * wording what table cells hold, and answering a name from the parameter row. Failures and unknown
 * names come back as false, so the caller decides how to go on.
 */
#include "model/tasks/ProcedureTask.h"

#include "model/OVAttribute.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBFTCedentSettings.h"

bool InsertDefaultCedents(COVTask& task, std::span<const SDefaultCedent> cedents, const std::string& strName) {
    for (const SDefaultCedent& cedent : cedents) {
        auto* pBag = new COVFTCedentBagSettings(&task, FindDBCedentType(cedent.nCedentType), 0);
        pBag->GetRecord()->m_nMinLen = cedent.nBagMinLen;
        if (!InsertOrDrop(pBag)) {
            return false;
        }
    }
    // A second pass, so that all the bags are stored before the first partial cedent.
    for (const SDefaultCedent& cedent : cedents) {
        auto* pCedent = new COVFTCedentSettings(&task, FindDBCedentType(cedent.nCedentType), 0, strName, 0);
        pCedent->GetRecord()->m_nMinLen = cedent.nCedentMinLen;
        if (!InsertOrDrop(pCedent)) {
            return false;
        }
    }
    return true;
}

std::string AggregateValueCaption(const CDBAggregateType* pType, const COVAttribute* pAttribute) {
    constexpr long kCount = 1;
    // An aggregate type with ID 1 is treated like no type at all, and the attribute is then
    // ignored.
    if (pType == nullptr || pType->GetID() == kCount) {
        return "frequencies";
    }
    return pType->m_strShortName + " of " + (pAttribute != nullptr ? pAttribute->GetName() : std::string("?"));
}

bool GetProcedureParam(CDBWrap& task, CDBObject* pRow, std::string& strText, std::string_view strName,
                       bool& bAnswer) {
    if (strName.empty() || pRow == nullptr) {
        return false;
    }
    CDBObject* pReferenced = nullptr;
    std::string strRest;
    if (pRow->GetColumnValue(strText, strName, pReferenced, strRest)) {
        bAnswer = true;
        return true;
    }
    if (pReferenced == nullptr) {
        return false;
    }
    // The row knew only the start of the path; the task resolves the rest on the referenced
    // object. The true returned below means "handled", while bAnswer tells whether a value was
    // found.
    bAnswer = task.GetReferencedParam(strText, strName, pReferenced, strRest);
    return true;
}
