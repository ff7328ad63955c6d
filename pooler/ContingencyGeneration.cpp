/*
 * Counts contingency tables under conditions and keeps those whose quantifiers hold, for one set
 * of rows or for a pair of sets. A walk hands the rows to a visit, ForEachRowAttribute picks the
 * attributes still free, and CountTables fills all tables of one row attribute together. The meter
 * is asked before each test and after each kept hypothesis; its false travels back through the
 * lambdas to the walk, and the hypotheses kept so far are returned.
 */
#include "pooler/ContingencyGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/PooledCard.h"

// One pass over the row categories serves all tables: 3 row categories against columns of 4 and 5
// categories take 3 intersections for 27 cells. The result follows the order of cols, which the
// callers rely on to match a table to its column attribute. rowCard is overwritten, so it must not
// be the card passed as rows.
std::vector<CKLCetnost> CountTables(const CKartaVlastnostiBit& rows, const GenerationAttribute& row,
                                    const std::vector<const GenerationAttribute*>& cols, const CellMeasure& cells,
                                    CKartaVlastnostiBit& rowCard, CKartaVlastnostiBit& work) {
    const int nRows = static_cast<int>(row.categoryCards.size());
    std::vector<CKLCetnost> tables;
    tables.reserve(cols.size());
    for (const GenerationAttribute* pCol : cols) {
        tables.emplace_back(nRows, static_cast<int>(pCol->categoryCards.size()));
    }
    for (int r = 0; r < nRows; ++r) {
        // And narrows the card in place, so each category has to start again from the full rows.
        rowCard.CopyFrom(rows);
        rowCard.And(*row.categoryCards[r]);
        // A row category without rows under the condition leaves its cells at 0.
        if (rowCard.GetCount() == 0) {
            continue;
        }
        for (std::size_t t = 0; t < cols.size(); ++t) {
            const std::vector<const CKartaVlastnostiBit*>& colCards = cols[t]->categoryCards;
            for (std::size_t c = 0; c < colCards.size(); ++c) {
                tables[t].SetAt(r, static_cast<int>(c), cells.Of(rowCard, *colCards[c], work));
            }
        }
    }
    return tables;
}

namespace {

// The column attributes a row attribute makes tables with when the hypothesis holds the attributes used: those
// neither used nor the row attribute itself.
struct TableColumns {
    // Positions in the task's colAttributes, parallel to the attributes below. Skipped columns
    // shift the tables: if the second of three is the row attribute, the indexes are {0, 2} and
    // table 1 belongs to column 2.
    std::vector<std::size_t> indexes;
    std::vector<const GenerationAttribute*> attributes;
};

// Calls count(r, columns) for each row attribute the hypothesis does not hold yet; false when one answers false.
// Task holds the attributes, the row attributes and the column attributes.
template <class Task, class Count>
bool ForEachRowAttribute(const Task& task, const std::vector<int>& usedAttributes, const Count& count) {
    for (std::size_t r = 0; r < task.rowAttributes.size(); ++r) {
        const int nRowAttribute = task.rowAttributes[r].nAttribute;
        // An attribute is in a hypothesis once: not in the condition, not both the rows and the columns.
        if (usedAttributes[nRowAttribute] > 0) {
            continue;
        }
        TableColumns columns;
        for (std::size_t c = 0; c < task.colAttributes.size(); ++c) {
            const int nColAttribute = task.colAttributes[c].nAttribute;
            // Only the row attribute itself is barred, so two attributes listed on both sides give
            // a table each way round.
            if (nColAttribute != nRowAttribute && usedAttributes[nColAttribute] == 0) {
                columns.indexes.push_back(c);
                columns.attributes.push_back(&task.attributes[nColAttribute]);
            }
        }
        // This is called even when no column is left; the visits then get no tables and answer
        // true.
        if (!count(r, columns)) {
            return false;
        }
    }
    return true;
}

} // namespace

ContingencyGenerationResult RunContingencyGeneration(const ContingencyGenerationTask& task) {
    ContingencyGenerationResult result;
    GenerationMeter meter(task, result);
    // Declared before the pooled cards, so that they are destroyed before the scope ends.
    CardPoolScope pool;
    PooledCard rowCard = NewPooledCard(task.nRecords);
    PooledCard work = NewPooledCard(task.nRecords);
    // Indexed by attribute number. The walk marks the current condition's attributes here while it
    // visits, and the lambda reads the same vector by reference.
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        return ForEachRowAttribute(task, usedAttributes, [&](std::size_t r, const TableColumns& columns) {
            std::vector<CKLCetnost> tables = CountTables(rows, task.attributes[task.rowAttributes[r].nAttribute],
                                                         columns.attributes, task.cells, *rowCard, *work);
            for (std::size_t t = 0; t < tables.size(); ++t) {
                // Asked once per table, whether or not the quantifiers hold; on false the tables
                // already counted but not yet tested are dropped.
                if (!meter.Verified()) {
                    return false;
                }
                if (!task.quantifiersHold(tables[t], r, columns.indexes[t])) {
                    continue;
                }
                // The table is moved away, so the test has to come first. The hypothesis is stored
                // before the meter gets the new total, and it stays in the result even when the
                // answer is to stop.
                result.hypotheses.push_back({std::move(tables[t]), r, columns.indexes[t], Describe(literals)});
                if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                    return false;
                }
            }
            return true;
        });
    };
    // The walk's answer is not needed, since a stopped run returns its result in the same way.
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    return result;
}

ContingencyPairGenerationResult RunContingencyPairGeneration(const ContingencyPairGenerationTask& task) {
    ContingencyPairGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    PooledCard rowCard = NewPooledCard(task.nRecords);
    PooledCard work = NewPooledCard(task.nRecords);
    const auto visit = [&](const SetPairRows& rows) {
        return ForEachRowAttribute(task, rows.usedAttributes, [&](std::size_t r, const TableColumns& columns) {
            const GenerationAttribute& row = task.attributes[task.rowAttributes[r].nAttribute];
            // Both calls take the same row and columns, so the tables at one position agree in
            // attributes and size. They can share the working cards because the first call's
            // tables no longer depend on them.
            std::vector<CKLCetnost> firstTables =
                CountTables(rows.first, row, columns.attributes, task.cells, *rowCard, *work);
            std::vector<CKLCetnost> secondTables =
                CountTables(rows.second, row, columns.attributes, task.cells, *rowCard, *work);
            for (std::size_t t = 0; t < firstTables.size(); ++t) {
                if (!meter.Verified()) {
                    return false;
                }
                CDKCetnost pair;
                // The size is read before the move below takes the table's contents; the first
                // table's size serves for both.
                pair.SetSize(firstTables[t].GetRowCount(), firstTables[t].GetColCount());
                pair.GetFirst() = std::move(firstTables[t]);
                pair.GetSecond() = std::move(secondTables[t]);
                if (!task.quantifiersHold(pair, r, columns.indexes[t])) {
                    continue;
                }
                result.hypotheses.push_back({std::move(pair), r, columns.indexes[t], Describe(rows)});
                if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                    return false;
                }
            }
            return true;
        });
    };
    WalkSetPairs(task, visit);
    return result;
}
