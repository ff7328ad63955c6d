/*
 * Counts a histogram of each attribute still free over every set of rows a walk hands to the
 * visitor, and keeps those that pass the task's test. Each table goes the same way: counted,
 * metered, tested, stored, then reported to the meter. The visitor returns false when the meter
 * says stop, and what was found by then is still returned. One work card per run serves its
 * counts.
 */
#include "pooler/HistogramGeneration.h"

#include "kernel/KartaVlastnostiBit.h"
#include "pooler/PooledCard.h"

CCFCetnost CountHistogram(const CKartaVlastnostiBit& rows, const GenerationAttribute& attribute,
                          const CellMeasure& cells, CKartaVlastnostiBit& work) {
    const int nCategories = static_cast<int>(attribute.categoryCards.size());
    CCFCetnost histogram(nCategories);
    for (int k = 0; k < nCategories; ++k) {
        histogram.SetAt(k, cells.Of(rows, *attribute.categoryCards[k], work));
    }
    return histogram;
}

HistogramGenerationResult RunHistogramGeneration(const HistogramGenerationTask& task) {
    HistogramGenerationResult result;
    GenerationMeter meter(task, result);
    // Declared before the work card, so that the scope outlives the card.
    CardPoolScope pool;
    PooledCard work = NewPooledCard(task.nRecords);
    // WalkConditions gets this same vector, and the visitor reads in it which attributes the
    // current condition holds.
    std::vector<int> usedAttributes(task.attributes.size(), 0);
    const auto visit = [&](const CKartaVlastnostiBit& rows, int /*nRows*/, const std::vector<ChosenLiteral>& literals) {
        for (std::size_t h = 0; h < task.histogramAttributes.size(); ++h) {
            const int nAttribute = task.histogramAttributes[h].nAttribute;
            // An attribute is in a hypothesis once: not both in the condition and the histogram's.
            if (usedAttributes[nAttribute] > 0) {
                continue;
            }
            CCFCetnost histogram = CountHistogram(rows, task.attributes[nAttribute], task.cells, *work);
            // Rejected histograms are metered too, as this comes before the test; when the meter
            // stops the run here, the histogram just counted is dropped untested.
            if (!meter.Verified()) {
                return false;
            }
            if (!task.quantifiersHold(histogram, h)) {
                continue;
            }
            result.hypotheses.push_back({std::move(histogram), h, Describe(literals)});
            // The hypothesis is stored first because Kept hands it over; with a limit of 100, the
            // hundredth is kept and then ends the run.
            if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                return false;
            }
        }
        return true;
    };
    WalkConditions(task.condition, task.attributes, task.nRecords, usedAttributes, task.nLeastConditionRows, visit);
    return result;
}

HistogramPairGenerationResult RunHistogramPairGeneration(const HistogramPairGenerationTask& task) {
    HistogramPairGenerationResult result;
    GenerationMeter meter(task, result);
    CardPoolScope pool;
    PooledCard work = NewPooledCard(task.nRecords);
    const auto visit = [&](const SetPairRows& rows) {
        for (std::size_t h = 0; h < task.histogramAttributes.size(); ++h) {
            const int nAttribute = task.histogramAttributes[h].nAttribute;
            if (rows.usedAttributes[nAttribute] > 0) {
                continue;
            }
            const GenerationAttribute& attribute = task.attributes[nAttribute];
            CDCCetnost pair;
            pair.SetSize(static_cast<int>(attribute.categoryCards.size()));
            pair.GetFirst() = CountHistogram(rows.first, attribute, task.cells, *work);
            pair.GetSecond() = CountHistogram(rows.second, attribute, task.cells, *work);
            // A pair is metered as one table, though two histograms were counted for it.
            if (!meter.Verified()) {
                return false;
            }
            if (!task.quantifiersHold(pair, h)) {
                continue;
            }
            result.hypotheses.push_back({std::move(pair), h, Describe(rows)});
            if (!meter.Kept(static_cast<long>(result.hypotheses.size()))) {
                return false;
            }
        }
        return true;
    };
    WalkSetPairs(task, visit);
    return result;
}
