#include "pooler/HistogramGeneration.h"

#include "kernel/KartaVlastnostiBit.h"

CCFCetnost CountHistogram(const CKartaVlastnostiBit& rows, const GenerationAttribute& attribute) {
    const int nCategories = static_cast<int>(attribute.categoryCards.size());
    CCFCetnost histogram(nCategories);
    for (int k = 0; k < nCategories; ++k) {
        histogram.SetAt(k, CKartaVlastnostiBit::CountAnd(rows, *attribute.categoryCards[k]));
    }
    return histogram;
}

HistogramGenerationResult RunHistogramGeneration(const HistogramGenerationTask& task) {
    HistogramGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        for (std::size_t h = 0; h < task.histogramAttributes.size(); ++h) {
            const int nAttribute = task.histogramAttributes[h].nAttribute;
            // An attribute is in a hypothesis once: not both in the condition and the histogram's.
            if (usedAttributes[nAttribute] > 0) {
                continue;
            }
            CCFCetnost histogram = CountHistogram(rows, task.attributes[nAttribute]);
            if (!meter.Verified()) {
                return false;
            }
            if (!task.quantifiersHold(histogram, h)) {
                continue;
            }
            result.hypotheses.push_back({std::move(histogram), h, Describe(literals)});
            if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                return false;
            }
        }
        return true;
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    return result;
}
