/*
 * Classifies rows with the decision rules of an ETree hypothesis and turns the class found into a
 * number. PrepareSourceData collects the attributes, numbers the class categories, prepares the
 * cards and has the rules generated if the hypothesis has none; ReadValue then asks the hypothesis
 * for a row's class and looks its number up. ReadValue checks neither the prepared flag nor the
 * hypothesis, so preparation must have succeeded first.
 */
#include "model/OVDataColumnHypotezaET.h"

#include "base/ProgressService.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/OVTaskET.h"
#include "persist/codes/DBValueSubType.h"
#include "persist/tasks/DBTaskET.h"

#include <cstdint>

COVDataColumnHypotezaET::COVDataColumnHypotezaET(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumnHypoteza(pDataTable, pRecord), m_classMap(GetName()) {
    // The list only refers to attributes that the splits use; it must not free them when it is
    // emptied for a new preparation.
    m_splitAttributes.SetOwning(false);
}

COVDataColumnHypotezaET::COVDataColumnHypotezaET(COVDataTable* pDataTable, const std::string& strName,
                                                 COVHypothesisET* pHypothesis)
    : COVDataColumnHypoteza(pDataTable, strName, ValueSubType::Integer, pHypothesis), m_classMap(strName) {
    m_splitAttributes.SetOwning(false);
}

bool COVDataColumnHypotezaET::PrepareSourceData() {
    if (m_bPrepared) {
        return true;
    }
    if (!BeginPreparation()) {
        return false;
    }
    COVHypothesisET& hypothesis = Hypothesis();
    COVAttribute* pClass = hypothesis.GetClassAttribute();
    CollectCedentAttributes(HypothesisRole::Condition);
    m_splitAttributes.RemoveAll();
    for (int i = 0; i < hypothesis.GetSplits().GetSize(); ++i) {
        COVAttribute* pAttribute = hypothesis.GetSplits().GetAt(i)->GetAttribute();
        AddSourceAttribute(pAttribute);
        // Several splits may test the same attribute, which is listed once.
        if (pAttribute != nullptr && m_splitAttributes.Find(pAttribute) < 0) {
            m_splitAttributes.Add(pAttribute);
        }
    }
    AddSourceAttribute(pClass);
    m_classMap.RemoveAll();
    // The third category of the class attribute gets 2 + 1 = 3. Without a class attribute the map
    // stays empty.
    for (int i = 0; pClass != nullptr && i < pClass->GetCategories().GetSize(); ++i) {
        m_classMap.SetAt(MapKey(pClass->GetCategories().GetAt(i)), i + 1);
    }
    m_classMap.SetReady(true);
    // Without the cards of its attributes no row would reach a class: the column cannot give its values.
    if (!m_attributes.PrepareBitStrings()) {
        return false;
    }
    // A failure here leaves the prepared flag unset, so the next call starts the whole preparation
    // again.
    if (!hypothesis.HasTrunks()) {
        CProgressLevel progress("Generating decision rules", 1);
        const CDBTaskET* pParameters = hypothesis.GetETTask().GetProcedureRecord();
        bool bInterrupted = false;
        int nTrunkCount = 0;
        std::uint64_t nExaminedTrees = 0;
        std::uint64_t nStoringMs = 0;
        if (!hypothesis.GetETTask().GenerovaniETTrunk(hypothesis, false, 0,
                                                      pParameters != nullptr ? pParameters->m_nETTrunkCountMax : 0,
                                                      bInterrupted, nTrunkCount, nExaminedTrees, nStoringMs)) {
            return false;
        }
    }
    m_bPrepared = true;
    return true;
}

bool COVDataColumnHypotezaET::ReadValue(COVValue& value, int nRow) {
    // A row outside the condition never reaches the rules, and a row to which they give no class
    // ends as NULL too.
    const COVCategory* pClass = m_condition.Contains(nRow) ? Hypothesis().GetRowClass(m_splitAttributes, nRow) : nullptr;
    if (pClass != nullptr) {
        SetIntegerValue(value, m_classMap.Lookup(MapKey(pClass)));
    } else {
        SetNullValue(value);
    }
    return true;
}

COVHypothesisET& COVDataColumnHypotezaET::Hypothesis() const {
    return static_cast<COVHypothesisET&>(*m_pSourceHypothesis);
}
