// What an attribute of many categories costs: one category per value of V = i % K over 200,000 rows, for K of
// 1,000, 20,000 and 100,000 (or the counts given as arguments). The time of its cards as a task takes them, the
// check that no two categories overlap and then the cards built from the column's values (and the cards built
// again, as the next task finds them), beside a plain hash look-up of the same values: a map from each category's
// value to its number, made and then asked for every row, which adds the row to that category's list; in one run.
#include "bench/AnalysedBenchModel.h"
#include "bench/RandomAttributes.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategoryKinds.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {

constexpr long kRows = 200000;

struct SFigures {
    double dCheck = 0.0;
    double dCards = 0.0;
    double dCardsAgain = 0.0;
    double dBare = 0.0;
};

// The map and the lists of the bare look-up; what it found is kept from the optimizer by the sum.
double BareLookup(const std::vector<std::int32_t>& categoryValues, const std::vector<std::int32_t>& rowValues,
                  long long& nPlaced) {
    const BenchClock::time_point start = BenchClock::now();
    std::unordered_map<std::int32_t, std::size_t> categoryOf;
    categoryOf.reserve(categoryValues.size());
    for (std::size_t c = 0; c < categoryValues.size(); ++c) {
        categoryOf.emplace(categoryValues[c], c);
    }
    std::vector<std::vector<int>> rows(categoryValues.size());
    for (std::size_t r = 0; r < rowValues.size(); ++r) {
        if (const auto it = categoryOf.find(rowValues[r]); it != categoryOf.end()) {
            rows[it->second].push_back(static_cast<int>(r));
        }
    }
    const double dSeconds = SecondsSince(start);
    for (const std::vector<int>& list : rows) {
        nPlaced += static_cast<long long>(list.size());
    }
    return dSeconds;
}

SFigures Measure(int nCategories) {
    const std::string strCount = std::to_string(nCategories);
    AnalysedBenchModel model("ov-many-categories-bench-" + strCount, "i % " + strCount, kRows);
    // The new records belong to the metabase of the model.
    CurrentMetabaseScope current(&GetMainMetabase());
    auto* pAttribute = new COVAttributeColumn(model.Column(), "V", g_OVMetabase.GetAttributeGroups().GetRootGroup());
    Require(pAttribute->Insert(), "cannot store the attribute");
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bLimit = false;
    Require(model.Column()->LoadDistinctValues(values, frequencies, false, nCategories + 1, bLimit) &&
                values.GetSize() == nCategories,
            "cannot read the distinct values");
    // One category per value as a script makes them: the automatic creation stops at a number of categories far
    // below these.
    for (int i = 0; i < values.GetSize(); ++i) {
        COVCategoryEnum* pCategory = COVCategoryEnum::COVCategoryEnumNew(pAttribute, "c" + std::to_string(i), i);
        Require(pCategory->Insert() && pCategory->AddValue(CreateValueCopy(*values.GetAt(i))),
                "cannot create the categories");
    }
    Require(pAttribute->GetCategories().GetSize() == nCategories, "the categories are not all listed");

    SFigures figures;
    BenchClock::time_point start = BenchClock::now();
    Require(!pAttribute->AreCategoriesOverlapping(), "the categories overlap");
    figures.dCheck = SecondsSince(start);
    start = BenchClock::now();
    Require(pAttribute->PrepareKartaKategorie(-1), "the cards were not built");
    figures.dCards = SecondsSince(start);
    // Built again, as the next task takes them: from the column's index of values where the read left one.
    pAttribute->ReleaseKartaKategorie();
    start = BenchClock::now();
    Require(pAttribute->PrepareKartaKategorie(-1), "the cards were not built again");
    figures.dCardsAgain = SecondsSince(start);

    long long nCarded = 0;
    std::vector<std::int32_t> categoryValues;
    for (int c = 0; c < nCategories; ++c) {
        const auto* pCategory = static_cast<const COVCategoryEnum*>(pAttribute->GetCategories().GetAt(c));
        categoryValues.push_back(pCategory->GetValues().GetAt(0)->GetLong());
        nCarded += pCategory->GetRowCount();
    }
    std::vector<std::int32_t> rowValues;
    for (long i = 1; i <= kRows; ++i) {
        rowValues.push_back(static_cast<std::int32_t>(i % nCategories));
    }
    long long nPlaced = 0;
    figures.dBare = BareLookup(categoryValues, rowValues, nPlaced);
    Require(nCarded == kRows && nPlaced == kRows, "not every row found its category");
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts = {1000, 20000, 100000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i) {
            counts.push_back(std::atoi(argv[i]));
        }
    }
    std::printf("%10s %10s %10s %11s %10s %10s %7s %7s\n", "categories", "check s", "cards s", "together s",
                "again s", "bare s", "ratio", "again");
    for (const int nCategories : counts) {
        const SFigures figures = Measure(nCategories);
        const double dTogether = figures.dCheck + figures.dCards;
        std::printf("%10d %10.4f %10.4f %11.4f %10.4f %10.4f %7.1f %7.1f\n", nCategories, figures.dCheck,
                    figures.dCards, dTogether, figures.dCardsAgain, figures.dBare, dTogether / figures.dBare,
                    figures.dCardsAgain / figures.dBare);
        std::fflush(stdout);
    }
    return 0;
}
