#pragma once

// The KL generation on cards: for every condition the settings allow and every pair of a row attribute and
// another column attribute, neither in that condition, the contingency table over the condition's rows, kept when
// the task's quantifiers hold. The condition's rows of each row category are made once for all column
// attributes, and each cell is one fused count of that card against a column category's card, or the aggregate over
// those rows. The SDKL
// generation does the same for the two compared sets of rows under each condition, the pair of tables tested
// together.

#include "kernel/DKCetnost.h"
#include "kernel/KLCetnost.h"
#include "pooler/CellMeasure.h"
#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"
#include "pooler/SetPairWalk.h"

#include <functional>
#include <vector>

struct ContingencyGenerationTask : ConditionTask {
    std::vector<TableAttribute> rowAttributes;
    std::vector<TableAttribute> colAttributes;
    CellMeasure cells;
    // Whether every quantifier of the task holds on the table of rowAttributes[nRow] by colAttributes[nCol].
    std::function<bool(const CKLCetnost& table, std::size_t nRow, std::size_t nCol)> quantifiersHold;
};

struct ContingencyHypothesis {
    CKLCetnost table;
    std::size_t nRow = 0;
    std::size_t nCol = 0;
    std::vector<HypothesisLiteral> condition;
};

using ContingencyGenerationResult = GenerationResultOf<ContingencyHypothesis>;

ContingencyGenerationResult RunContingencyGeneration(const ContingencyGenerationTask& task);

// The tables of the row attribute against each of the column attributes over the rows; rowCard and work are
// working cards of the rows' size.
std::vector<CKLCetnost> CountTables(const CKartaVlastnostiBit& rows, const GenerationAttribute& row,
                                    const std::vector<const GenerationAttribute*>& cols, const CellMeasure& cells,
                                    CKartaVlastnostiBit& rowCard, CKartaVlastnostiBit& work);

struct ContingencyPairGenerationTask : SetPairTask {
    std::vector<TableAttribute> rowAttributes;
    std::vector<TableAttribute> colAttributes;
    CellMeasure cells;
    // Whether every quantifier of the task holds on the pair of tables of rowAttributes[nRow] by
    // colAttributes[nCol].
    std::function<bool(const CDKCetnost& pair, std::size_t nRow, std::size_t nCol)> quantifiersHold;
};

struct ContingencyPairHypothesis {
    CDKCetnost pair;
    std::size_t nRow = 0;
    std::size_t nCol = 0;
    SetPairLiterals literals;
};

using ContingencyPairGenerationResult = GenerationResultOf<ContingencyPairHypothesis>;

ContingencyPairGenerationResult RunContingencyPairGeneration(const ContingencyPairGenerationTask& task);
