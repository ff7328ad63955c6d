#pragma once

// The CF generation on cards: for every condition the settings allow and every histogram attribute not in that
// condition, the attribute's histogram over the condition's rows, kept when the task's quantifiers hold. Each
// cell is one fused count of the condition's card against a category card, or the aggregate over those rows. The SDCF generation does the same
// for the two compared sets of rows under each condition, the pair of histograms tested together.

#include "kernel/CFCetnost.h"
#include "kernel/DCCetnost.h"
#include "pooler/CellMeasure.h"
#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"
#include "pooler/SetPairWalk.h"

#include <functional>
#include <vector>

struct HistogramGenerationTask : ConditionTask {
    std::vector<TableAttribute> histogramAttributes;
    CellMeasure cells;
    // Whether every quantifier of the task holds on the histogram of histogramAttributes[nHistogram].
    std::function<bool(const CCFCetnost& histogram, std::size_t nHistogram)> quantifiersHold;
};

struct HistogramHypothesis {
    CCFCetnost histogram;
    std::size_t nHistogram = 0;
    std::vector<HypothesisLiteral> condition;
};

using HistogramGenerationResult = GenerationResultOf<HistogramHypothesis>;

HistogramGenerationResult RunHistogramGeneration(const HistogramGenerationTask& task);

// The histogram of the attribute's categories over the rows, a cell per category (counted in one fused count);
// work is a card of the rows' size.
CCFCetnost CountHistogram(const CKartaVlastnostiBit& rows, const GenerationAttribute& attribute,
                          const CellMeasure& cells, CKartaVlastnostiBit& work);

struct HistogramPairGenerationTask : SetPairTask {
    std::vector<TableAttribute> histogramAttributes;
    CellMeasure cells;
    // Whether every quantifier of the task holds on the pair of histograms of histogramAttributes[nHistogram].
    std::function<bool(const CDCCetnost& pair, std::size_t nHistogram)> quantifiersHold;
};

struct HistogramPairHypothesis {
    CDCCetnost pair;
    std::size_t nHistogram = 0;
    SetPairLiterals literals;
};

using HistogramPairGenerationResult = GenerationResultOf<HistogramPairHypothesis>;

HistogramPairGenerationResult RunHistogramPairGeneration(const HistogramPairGenerationTask& task);
