#include "pooler/SetRuleTaskGeneration.h"

#include "model/tasks/OVTaskDF.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisDF.h"
#include "pooler/FourFoldPairDetail.h"
#include "pooler/TableQuantifiers.h"

namespace {

enum CedentTypeID { kAntecedent = 2, kSuccedent = 3 };

} // namespace

SetRuleTaskGeneration::SetRuleTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool SetRuleTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskDF* pTask = nullptr;
    const CDBTaskDF* pProcedure = FindParameters<COVTaskDF, CDBTaskDF>(pTask, &COVTaskDF::GetProcedureRecord, "RI4vi", strError);
    if (pProcedure == nullptr ||
        !AddSetPairCedents(m_generation, pProcedure->m_pSDConstructionType, pProcedure->m_bStrictDisjunction,
                           strError) ||
        !AddFTCedent(kAntecedent, m_generation.antecedent, strError) ||
        !AddFTCedent(kSuccedent, m_generation.succedent, strError)) {
        return false;
    }
    TableQuantifiers::List(pTask->GetQuantifiers(), m_quantifiers);
    GetRanges().Reset(m_quantifiers.size());
    m_generation.quantifiersHold = [this](const CDFCetnost& pair) {
        return TableQuantifiers::AllHold(GetRanges(), m_quantifiers, [&](const COVDFQuantifierSettings& quantifier) {
            return quantifier.GetValue(pair);
        });
    };
    return true;
}

bool SetRuleTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const SetRuleHypothesis& found = m_result.hypotheses.at(nFound);
    return InsertFTLiterals(header, kAntecedent, found.antecedent, insert) &&
           InsertFTLiterals(header, kSuccedent, found.succedent, insert) &&
           InsertSetPairLiterals(header, found.literals, insert) &&
           insert(NewFourFoldPairDetail<CDBHypothesisDF>(header, found.pair));
}
