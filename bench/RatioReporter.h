// A console reporter that also remembers the real and the CPU time per iteration of each benchmark,
// so that a benchmark's main can print the ratios its targets are stated in. Run with
// --benchmark_repetitions, a benchmark's median counts (a shared machine's outliers move it least).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> TimeOf;
    std::map<std::string, double> CpuTimeOf;

    void ReportRuns(const std::vector<Run>& Reports) override
    {
        for (const Run& R : Reports)
            if (R.run_type == Run::RT_Iteration || (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")) {
                TimeOf[R.run_name.str()] = R.GetAdjustedRealTime();
                CpuTimeOf[R.run_name.str()] = R.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(Reports);
    }
};

// Runs the benchmarks the command line selects, reporting to Reporter; false for an argument
// the library does not know.
inline bool RunBenchmarks(int& Argc, char** Argv, TRatioReporter& Reporter)
{
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return true;
}
