#pragma once

// The KL generation on cards: for every condition the settings allow and every pair of a row attribute and
// another column attribute, neither in that condition, the contingency table over the condition's rows, kept when
// the task's quantifiers hold. The condition's rows of each row category are made once for all column
// attributes, and each cell is one fused count of that card against a column category's card.

#include "kernel/KLCetnost.h"
#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"

#include <functional>
#include <vector>

struct ContingencyGenerationTask : ConditionTask {
    std::vector<TableAttribute> rowAttributes;
    std::vector<TableAttribute> colAttributes;
    // Whether every quantifier of the task holds on the table of rowAttributes[nRow] by colAttributes[nCol].
    std::function<bool(const CKLCetnost& table, std::size_t nRow, std::size_t nCol)> quantifiersHold;
};

struct ContingencyHypothesis {
    CKLCetnost table;
    std::size_t nRow = 0;
    std::size_t nCol = 0;
    std::vector<HypothesisLiteral> condition;
};

struct ContingencyGenerationResult : GenerationProgress {
    std::vector<ContingencyHypothesis> hypotheses;
};

ContingencyGenerationResult RunContingencyGeneration(const ContingencyGenerationTask& task);

// The tables of the row attribute against each of the column attributes over the rows; rowCard is a working
// card of the rows' size.
std::vector<CKLCetnost> CountTables(const CKartaVlastnostiBit& rows, const GenerationAttribute& row,
                                    const std::vector<const GenerationAttribute*>& cols, CKartaVlastnostiBit& rowCard);
