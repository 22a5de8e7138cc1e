// Free-string lookup on a large store: every identifier of a 10,000-line Strings store is looked
// up once per iteration, through GetText and GetStringValue, and the same keys in a plain
// std::unordered_map. Prints the time per lookup and the ratio of each store lookup to the map.
#include "engine/mlComp.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

constexpr int LineCount = 10000;

struct TLookupFixture {
    std::unique_ptr<TmlLang, TFreeDeleter> Lang{new TmlLang(nullptr)};
    std::vector<String> Keys;
    std::unordered_map<String, String> Map;

    TLookupFixture()
    {
        Lang->SetNumLang(2);
        Lang->SetActLang(2);
        for (int I = 0; I < LineCount; ++I) {
            const String Key = "SMessageText" + std::to_string(I);
            const String Text = "Translated message number " + std::to_string(I);
            Lang->Strings()->Add(Key + "\tOriginal message\t" + Text + "\t");
            Keys.push_back(Key);
            Map.emplace(Key, Text);
        }
    }
};

TLookupFixture& Fixture()
{
    static TLookupFixture Instance;
    return Instance;
}

void ReportPerLookup(benchmark::State& State)
{
    State.counters["per_lookup"] = benchmark::Counter(static_cast<double>(State.iterations()) * LineCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetText(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Lang->GetText(Key));
    ReportPerLookup(State);
}

void BM_GetStringValue(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Lang->GetStringValue(F.Lang->Strings(), Key, 2));
    ReportPerLookup(State);
}

void BM_UnorderedMap(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Map.find(Key)->second);
    ReportPerLookup(State);
}

BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetStringValue)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;

    auto Map = Reporter.TimeOf.find("BM_UnorderedMap");
    if (Map == Reporter.TimeOf.end() || Map->second <= 0)
        return 0;
    for (const char* Name : {"BM_GetText", "BM_GetStringValue"}) {
        auto It = Reporter.TimeOf.find(Name);
        if (It != Reporter.TimeOf.end())
            std::printf("%s / unordered_map: %.1fx (target: within 10x)\n", Name, It->second / Map->second);
    }
    return 0;
}
