// What the cards of an attribute cost: an attribute of 100 categories (one per value of V = i % 100) over a table
// of 1,000,000 rows of analysed data on SQLite. Its cards built from the column's values in one pass, and loaded
// from the attribute's cache file (the row index kept, and then the cards made from it at the first ask), next to
// reading the same file's bytes with one read call, in one run.
#include "bench/AnalysedBenchModel.h"
#include "model/OVAttribute.h"
#include "persist/data/DBDataTable.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kCategoryCount = 100;

class CardsBenchModel {
public:
    CardsBenchModel() : m_model("ov-cards-bench", "i % " + std::to_string(kCategoryCount)) {
        m_pAttribute = new COVAttributeColumn(m_model.Column(), "V", g_OVMetabase.GetAttributeGroups().GetRootGroup());
        Require(m_pAttribute->Insert(), "cannot store the attribute");
        CSortOVValueArray values;
        CLongArray frequencies;
        bool bLimit = false;
        Require(m_model.Column()->LoadDistinctValues(values, frequencies, false, 20000, bLimit) &&
                    values.GetSize() == kCategoryCount,
                "cannot read the distinct values");
        Require(m_pAttribute->CreateCategoriesEnum(values, frequencies, false, "", 1000, 0, 0, false) &&
                    m_pAttribute->GetCategories().GetSize() == kCategoryCount,
                "cannot create the categories");
        m_model.Table()->GetRecord()->m_bLocalDataCache = true;
    }

    COVAttribute& Attribute() const { return *m_pAttribute; }

private:
    AnalysedBenchModel m_model;
    // The new records belong to the metabase of the model.
    CurrentMetabaseScope m_current{&GetMainMetabase()};
    COVAttribute* m_pAttribute = nullptr;
};

CardsBenchModel& Model() {
    static CardsBenchModel model;
    return model;
}

void BM_BuildFromValues(benchmark::State& state) {
    COVAttribute& attribute = Model().Attribute();
    for (auto _ : state) {
        state.PauseTiming();
        attribute.RemoveLocalDataCache();
        state.ResumeTiming();
        if (!attribute.PrepareKartaKategorie(-1)) {
            state.SkipWithError("the cards were not built");
            return;
        }
    }
    state.counters["rows"] = kBenchRowCount;
}

// Argument 0: the load alone, which keeps the file's row index; 1: the load and then the first ask for a card,
// which makes every card from that index.
void BM_LoadFromCacheFile(benchmark::State& state) {
    COVAttribute& attribute = Model().Attribute();
    Require(attribute.PrepareKartaKategorie(-1) && std::filesystem::exists(attribute.GetBitStringCachePath()),
            "no cache file");
    const bool bMakeCards = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        attribute.ReleaseKartaKategorie();
        state.ResumeTiming();
        if (!attribute.LoadKartaKategorieLocalDataCache() ||
            (bMakeCards && attribute.GetCategories().GetAt(0)->GetKarta() == nullptr)) {
            state.SkipWithError("the cache file was not taken");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(attribute.GetBitStringCachePath()));
}

// The same file's bytes with one read call into a buffer of its size.
void BM_BareRead(benchmark::State& state) {
    COVAttribute& attribute = Model().Attribute();
    Require(attribute.PrepareKartaKategorie(-1), "no cards");
    const std::string strPath = attribute.GetBitStringCachePath();
    const auto nSize = static_cast<std::size_t>(std::filesystem::file_size(strPath));
    for (auto _ : state) {
        const int fd = open(strPath.c_str(), O_RDONLY);
        std::vector<char> buffer(nSize);
        const bool bRead = fd >= 0 && read(fd, buffer.data(), nSize) == static_cast<ssize_t>(nSize);
        close(fd);
        if (!bRead) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = static_cast<double>(nSize);
}

BENCHMARK(BM_BuildFromValues)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LoadFromCacheFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
