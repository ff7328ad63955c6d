#pragma once

// The CF generation on cards: for every condition the settings allow and every histogram attribute not in that
// condition, the attribute's histogram over the condition's rows, kept when the task's quantifiers hold. Each
// cell is one fused count of the condition's card against a category card.

#include "kernel/CFCetnost.h"
#include "pooler/CedentCards.h"
#include "pooler/ConditionWalk.h"

#include <functional>
#include <vector>

struct HistogramGenerationTask : ConditionTask {
    std::vector<TableAttribute> histogramAttributes;
    // Whether every quantifier of the task holds on the histogram of histogramAttributes[nHistogram].
    std::function<bool(const CCFCetnost& histogram, std::size_t nHistogram)> quantifiersHold;
};

struct HistogramHypothesis {
    CCFCetnost histogram;
    std::size_t nHistogram = 0;
    std::vector<HypothesisLiteral> condition;
};

struct HistogramGenerationResult : GenerationProgress {
    std::vector<HistogramHypothesis> hypotheses;
};

HistogramGenerationResult RunHistogramGeneration(const HistogramGenerationTask& task);

// The histogram of the attribute's categories over the rows: one fused count per category.
CCFCetnost CountHistogram(const CKartaVlastnostiBit& rows, const GenerationAttribute& attribute);
