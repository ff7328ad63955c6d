#include "pooler/ContingencyGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/PooledCard.h"

std::vector<CKLCetnost> CountTables(const CKartaVlastnostiBit& rows, const GenerationAttribute& row,
                                    const std::vector<const GenerationAttribute*>& cols, CKartaVlastnostiBit& rowCard) {
    const int nRows = static_cast<int>(row.categoryCards.size());
    std::vector<CKLCetnost> tables;
    tables.reserve(cols.size());
    for (const GenerationAttribute* pCol : cols) {
        tables.emplace_back(nRows, static_cast<int>(pCol->categoryCards.size()));
    }
    for (int r = 0; r < nRows; ++r) {
        rowCard.CopyFrom(rows);
        rowCard.And(*row.categoryCards[r]);
        // A row category without rows under the condition leaves its cells at 0.
        if (rowCard.GetCount() == 0) {
            continue;
        }
        for (std::size_t t = 0; t < cols.size(); ++t) {
            const std::vector<const CKartaVlastnostiBit*>& colCards = cols[t]->categoryCards;
            for (std::size_t c = 0; c < colCards.size(); ++c) {
                tables[t].SetAt(r, static_cast<int>(c), CKartaVlastnostiBit::CountAnd(rowCard, *colCards[c]));
            }
        }
    }
    return tables;
}

ContingencyGenerationResult RunContingencyGeneration(const ContingencyGenerationTask& task) {
    ContingencyGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    PooledCard rowCard = NewPooledCard(task.nRecords);
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        for (std::size_t r = 0; r < task.rowAttributes.size(); ++r) {
            const int nRowAttribute = task.rowAttributes[r].nAttribute;
            // An attribute is in a hypothesis once: not in the condition, not both the rows and the columns.
            if (usedAttributes[nRowAttribute] > 0) {
                continue;
            }
            std::vector<std::size_t> colIndexes;
            std::vector<const GenerationAttribute*> cols;
            for (std::size_t c = 0; c < task.colAttributes.size(); ++c) {
                const int nColAttribute = task.colAttributes[c].nAttribute;
                if (nColAttribute != nRowAttribute && usedAttributes[nColAttribute] == 0) {
                    colIndexes.push_back(c);
                    cols.push_back(&task.attributes[nColAttribute]);
                }
            }
            std::vector<CKLCetnost> tables = CountTables(rows, task.attributes[nRowAttribute], cols, *rowCard);
            for (std::size_t t = 0; t < tables.size(); ++t) {
                if (!meter.Verified()) {
                    return false;
                }
                if (!task.quantifiersHold(tables[t], r, colIndexes[t])) {
                    continue;
                }
                result.hypotheses.push_back({std::move(tables[t]), r, colIndexes[t], Describe(literals)});
                if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                    return false;
                }
            }
        }
        return true;
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    return result;
}
