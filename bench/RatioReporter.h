// A console reporter that also remembers the real and the CPU time per iteration of each benchmark,
// so that a benchmark's main can print the ratios its targets are stated in. Each benchmark runs
// five times unless the command line says otherwise; the times remembered are the medians.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Median real and CPU time per iteration by benchmark name (a single run's time when the
    // benchmark ran once).
    std::map<std::string, double> TimeOf;
    std::map<std::string, double> CpuTimeOf;
    // The user counters of each benchmark, by benchmark name, "/" and counter name (medians too).
    std::map<std::string, double> CounterOf;

    void ReportRuns(const std::vector<Run>& Reports) override
    {
        for (const Run& R : Reports) {
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (R.run_type != Run::RT_Iteration && !Median)
                continue;
            TimeOf[R.run_name.str()] = R.GetAdjustedRealTime();
            CpuTimeOf[R.run_name.str()] = R.GetAdjustedCPUTime();
            for (const auto& [Name, Value] : R.counters)
                CounterOf[R.run_name.str() + "/" + Name] = Value;
        }
        ConsoleReporter::ReportRuns(Reports);
    }

    // A counter of a benchmark; 0 when it has none.
    double Counter(const std::string& Benchmark, const std::string& Name) const
    {
        auto It = CounterOf.find(Benchmark + "/" + Name);
        return It == CounterOf.end() ? 0.0 : It->second;
    }

    // The ratio of two benchmarks' median times, real and CPU; 0 where one is missing.
    struct TRatio {
        double Real = 0, Cpu = 0;
    };
    TRatio Ratio(const std::string& Name, const std::string& BaseName) const
    {
        auto Of = [](const std::map<std::string, double>& Times, const std::string& Key) {
            auto It = Times.find(Key);
            return It == Times.end() ? 0.0 : It->second;
        };
        const double Real = Of(TimeOf, Name), BaseReal = Of(TimeOf, BaseName);
        const double Cpu = Of(CpuTimeOf, Name), BaseCpu = Of(CpuTimeOf, BaseName);
        return {BaseReal > 0 ? Real / BaseReal : 0.0, BaseCpu > 0 ? Cpu / BaseCpu : 0.0};
    }
};

// Runs the benchmarks the command line selects, reporting to Reporter: five repetitions of each,
// the aggregates shown, unless the command line asks otherwise. False for an argument the library
// does not know.
inline bool RunBenchmarks(int& Argc, char** Argv, TRatioReporter& Reporter)
{
    static char Repetitions[] = "--benchmark_repetitions=5";
    static char AggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> Args{Argv[0], Repetitions, AggregatesOnly};
    Args.insert(Args.end(), Argv + 1, Argv + Argc);
    int Count = static_cast<int>(Args.size());
    Args.push_back(nullptr);
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return true;
}
