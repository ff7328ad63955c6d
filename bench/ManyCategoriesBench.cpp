// What an attribute of many categories costs: one category per value of V = i % K over 200,000 rows, for K of
// 1,000, 20,000 and 100,000 (or the counts given as arguments). The time of its cards as a task takes them, the
// check that no two categories overlap and then the cards built from the column's values (and the cards built
// again, as the next task finds them), beside a plain hash look-up of the same values: a map from each category's
// value to its number, made and then asked for every row, which adds the row to that category's list; in one run.
// The look-up is timed twice: over the values at hand, and over the values read from the column by the same
// SELECT in key order that the cards take when the column keeps no index of its values (past 65,535 distinct
// values), so that the two sides then do the same read. Beside them the model's own look-up alone, without the
// read and the cards: the category of each row's value as the cards' build asks it, from a finder made for the
// attribute.
#include "bench/AnalysedBenchModel.h"
#include "bench/RandomAttributes.h"
#include "model/AnalysedQuery.h"
#include "model/CategoryOfValue.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategoryKinds.h"
#include "persist/DBValue.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr long kRows = 200000;

struct SFigures {
    double dCheck = 0.0;
    double dCards = 0.0;
    double dCardsAgain = 0.0;
    double dBare = 0.0;
    double dBareRead = 0.0;
    double dFinder = 0.0;
};

// The map and the lists of the bare look-up; what it found is kept from the optimizer by the count.
class BareCategories {
public:
    explicit BareCategories(const std::vector<std::int32_t>& categoryValues) : m_rows(categoryValues.size()) {
        m_categoryOf.reserve(categoryValues.size());
        for (std::size_t c = 0; c < categoryValues.size(); ++c) {
            m_categoryOf.emplace(categoryValues[c], c);
        }
    }
    void Place(std::int32_t nValue, int nRow) {
        if (const auto it = m_categoryOf.find(nValue); it != m_categoryOf.end()) {
            m_rows[it->second].push_back(nRow);
        }
    }
    long long Placed() const {
        long long nPlaced = 0;
        for (const std::vector<int>& list : m_rows) {
            nPlaced += static_cast<long long>(list.size());
        }
        return nPlaced;
    }

private:
    std::unordered_map<std::int32_t, std::size_t> m_categoryOf;
    std::vector<std::vector<int>> m_rows;
};

double BareLookup(const std::vector<std::int32_t>& categoryValues, const std::vector<std::int32_t>& rowValues,
                  long long& nPlaced) {
    const BenchClock::time_point start = BenchClock::now();
    BareCategories categories(categoryValues);
    for (std::size_t r = 0; r < rowValues.size(); ++r) {
        categories.Place(rowValues[r], static_cast<int>(r));
    }
    const double dSeconds = SecondsSince(start);
    nPlaced = categories.Placed();
    return dSeconds;
}

// The same look-up over the column's values as the cards read them: its SELECT ordered by the table's key.
double BareReadLookup(const AnalysedBenchModel& model, const std::vector<std::int32_t>& categoryValues,
                      long long& nPlaced) {
    const BenchClock::time_point start = BenchClock::now();
    BareCategories categories(categoryValues);
    CAnalysedQuery query;
    const COVDataTable& table = *model.Table();
    Require(query.Execute("SELECT " + model.Column()->GetSQLExpression() + " FROM " + table.GetFromList() + " " +
                              table.GetWhereClause() + "ORDER BY " + table.GetPrimaryKeyList(),
                          {kDBKindInteger}),
            "cannot read the column");
    for (int r = 0; query.Fetch(); ++r) {
        categories.Place(static_cast<std::int32_t>(query.Field(0).longValue), r);
    }
    const double dSeconds = SecondsSince(start);
    nPlaced = categories.Placed();
    return dSeconds;
}

// The model's look-up of the same values: one value set to each row's in turn, as a read sets the column's.
double FinderLookup(const COVAttribute& attribute, const COVValue& prototype,
                    const std::vector<std::int32_t>& rowValues, long long& nPlaced) {
    const std::unique_ptr<COVValue> pValue(CreateValueCopy(prototype));
    const BenchClock::time_point start = BenchClock::now();
    CCategoryOfValue categoryOf(attribute);
    for (const std::int32_t nValue : rowValues) {
        pValue->SetDouble(nValue);
        nPlaced += categoryOf.Find(*pValue) != nullptr ? 1 : 0;
    }
    return SecondsSince(start);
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
    long long nPlacedRead = 0;
    figures.dBareRead = BareReadLookup(model, categoryValues, nPlacedRead);
    long long nFound = 0;
    figures.dFinder = FinderLookup(*pAttribute, *values.GetAt(0), rowValues, nFound);
    Require(nCarded == kRows && nPlaced == kRows && nPlacedRead == kRows && nFound == kRows,
            "not every row found its category");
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
    std::printf("%10s %9s %9s %10s %9s %9s %9s %9s %7s %7s %9s %9s %9s\n", "categories", "check s", "cards s",
                "together s", "again s", "bare s", "read s", "find s", "ratio", "again", "ratio/rd", "again/rd",
                "find/bare");
    for (const int nCategories : counts) {
        const SFigures figures = Measure(nCategories);
        const double dTogether = figures.dCheck + figures.dCards;
        std::printf("%10d %9.4f %9.4f %10.4f %9.4f %9.4f %9.4f %9.4f %7.1f %7.1f %9.1f %9.1f %9.1f\n", nCategories,
                    figures.dCheck, figures.dCards, dTogether, figures.dCardsAgain, figures.dBare, figures.dBareRead,
                    figures.dFinder, dTogether / figures.dBare, figures.dCardsAgain / figures.dBare,
                    dTogether / figures.dBareRead, figures.dCardsAgain / figures.dBareRead,
                    figures.dFinder / figures.dBare);
        std::fflush(stdout);
    }
    return 0;
}
