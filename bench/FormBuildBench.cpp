// Building a form of n components in code (labels, buttons and edits placed on the form, each
// with a caption or text) and freeing it, for 1,000, 4,000 and 16,000 components. Prints the time
// per component of each size against that of 1,000: linear work keeps the ratios near 1 (the
// larger tables of the larger forms miss the caches more, which adds a little).
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<TForm, TFreeDeleter> BuildForm(int ComponentCount)
{
    std::unique_ptr<TForm, TFreeDeleter> Form(new TForm(nullptr, CreateNew));
    Form->SetName("frmBench");
    for (int I = 0; I < ComponentCount; ++I) {
        const String Number = std::to_string(I);
        TControl* Control = nullptr;
        switch (I % 3) {
        case 0:
            Control = new TLabel(Form.get());
            Control->SetName("Label" + Number);
            break;
        case 1:
            Control = new TButton(Form.get());
            Control->SetName("Button" + Number);
            break;
        default:
            Control = new TEdit(Form.get());
            Control->SetName("Edit" + Number);
            break;
        }
        Control->SetParent(Form.get());
        Control->SetBounds(8 + I % 10 * 60, 8 + I / 10 % 50 * 20, 56, 18);
        Control->SetText("Text " + Number);
    }
    return Form;
}

void BM_Build(benchmark::State& State)
{
    InitApplication();
    const int Count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        auto Form = BuildForm(Count);
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
}

void BM_Free(benchmark::State& State)
{
    InitApplication();
    const int Count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto Form = BuildForm(Count);
        State.ResumeTiming();
        Form.reset();
    }
}

BENCHMARK(BM_Build)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Free)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    for (const char* Name : {"BM_Build", "BM_Free"})
        for (int Count : {4000, 16000}) {
            const auto R = Reporter.Ratio(std::string(Name) + "/" + std::to_string(Count), std::string(Name) + "/1000");
            if (R.Real > 0)
                std::printf("%s: per component at %d / at 1,000: %.2fx real time, %.2fx CPU time (linear: near 1x)\n",
                            Name, Count, R.Real * 1000 / Count, R.Cpu * 1000 / Count);
        }
    return 0;
}
