/*
 * Turns attributes, categories and cluster sets into plain vectors for the kernel's frequency
 * tables. The category functions walk the same category list in the same order, so one index means
 * the same category in the cards, row counts and numeric values. The card pointers are borrowed
 * from the categories and are not freed here.
 */
#include "model/FrequencyTableInputs.h"

#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/hypotheses/OVHypothesisMC.h"

std::vector<const CKartaVlastnosti*> GetCategoryCards(const COVAttribute& attribute) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    // Sized in full before the check, so an unprepared attribute with 4 categories still gives 4
    // entries, each null.
    std::vector<const CKartaVlastnosti*> cards(static_cast<std::size_t>(categories.GetSize()), nullptr);
    if (attribute.IsPrepared()) {
        for (int i = 0; i < categories.GetSize(); ++i) {
            cards[static_cast<std::size_t>(i)] = categories.GetAt(i)->GetKarta();
        }
    }
    return cards;
}

std::vector<int> GetCategoryRowCounts(const COVAttribute& attribute) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    std::vector<int> rows;
    for (int i = 0; i < categories.GetSize(); ++i) {
        rows.push_back(categories.GetAt(i)->GetRowCount());
    }
    return rows;
}

CCategoryValues GetCategoryNumericValues(const COVAttribute* pAttribute) {
    if (pAttribute == nullptr || !pAttribute->HasNumericCategories()) {
        // No values at all is a different answer from an empty vector, which a numeric attribute
        // without categories would give.
        return std::nullopt;
    }
    const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
    std::vector<double> values;
    for (int i = 0; i < categories.GetSize(); ++i) {
        values.push_back(categories.GetAt(i)->GetMeanValue());
    }
    return values;
}

std::vector<CMCCetnost::SLeaf> GetLeafClusters(const COVHypothesisMC& hypothesis) {
    std::vector<CMCCetnost::SLeaf> leaves;
    const CSortOVMCClusterOrderArray& clusters = hypothesis.GetClusters();
    for (int i = 0; i < clusters.GetSize(); ++i) {
        const COVMCCluster& cluster = *clusters.GetAt(i);
        // Inner clusters are skipped, so positions shift: with leaves at 0 and 2 and an inner
        // cluster at 1, the result holds them at 0 and 1.
        if (cluster.IsLeaf()) {
            const CDBMCCluster& record = *cluster.GetRecord();
            // The values are matched to SLeaf by position, so this order must follow the order of
            // its members.
            leaves.push_back(
                {record.m_nFreq, record.m_dIntraDistanceAvg, record.m_dIntraDistanceMin, record.m_dIntraDistanceMax});
        }
    }
    return leaves;
}
