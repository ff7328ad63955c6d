#include "pooler/SetRuleTaskGeneration.h"

#include "model/tasks/OVTaskDF.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisDF.h"
#include "pooler/FourFoldPairDetail.h"
#include "pooler/MissingValues.h"
#include "pooler/TableQuantifiers.h"

#include <algorithm>
#include <iterator>

namespace {

enum CedentTypeID { kAntecedent = 2, kSuccedent = 3 };
constexpr long kAbsoluteValue = 4;

// The RI4vi types whose value on one set's table never exceeds the set's rows, as the KL type of a statistic
// bounded the same way: the sum of the cells is the rows, the least and the greatest cell and the a-frequency are
// at most that.
long RowBoundTypeOf(long nType) {
    constexpr struct {
        long nRI4vi;
        long nKL;
    } kBoundedTypes[] = {{1, 1}, {2, 2}, {3, 3}, {20, 3}};
    for (const auto& row : kBoundedTypes) {
        if (row.nRI4vi == nType) {
            return row.nKL;
        }
    }
    return 0;
}

} // namespace

SetRuleTaskGeneration::SetRuleTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool SetRuleTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskDF* pTask = nullptr;
    const CDBTaskDF* pProcedure =
        FindParameters<COVTaskDF, CDBTaskDF>(pTask, &COVTaskDF::GetProcedureRecord, "RI4vi", strError);
    if (pProcedure == nullptr ||
        !AddSetPairCedents(m_generation, pProcedure->m_pSDConstructionType, pProcedure->m_bStrictDisjunction,
                           strError) ||
        !AddFTCedent(kAntecedent, m_generation.antecedent, strError) ||
        !AddFTCedent(kSuccedent, m_generation.succedent, strError)) {
        return false;
    }
    m_generation.missings = MissingTreatmentOf(pProcedure->m_pMissingsType);
    TableQuantifiers::List(pTask->GetQuantifiers(), m_quantifiers);
    // The quantifiers' values take no account of a relative value type, so only thresholds in rows bound the sets.
    std::vector<COVDFQuantifierSettings*> inRows;
    std::copy_if(m_quantifiers.begin(), m_quantifiers.end(), std::back_inserter(inRows),
                 [](const COVDFQuantifierSettings* pQuantifier) {
                     return TableQuantifiers::RowID(pQuantifier->GetRecord()->m_pValueType) == kAbsoluteValue;
                 });
    TableQuantifiers::LeastSetRows(inRows, RowBoundTypeOf, GetRecordCount(), m_generation.nLeastFirstSetRows,
                                   m_generation.nLeastSecondSetRows);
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
