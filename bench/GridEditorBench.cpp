// The grid translation editor on large stores, headless. Opening the editor on a free-string
// store of 10,000 and 20,000 lines of three languages, applying and closing must grow with the
// lines (target: 20,000 at most 2.5x 10,000); painting the cells in view of a caption store must
// cost what the view holds (target: a 20,000-row grid at most 2x a 100-row one).
#include "RatioReporter.h"

#include "editors/NewCapt.h"

#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/RegistryStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct TBenchForm {
    std::unique_ptr<TComponent, TFreeDeleter> Owner;
    TmlLang* Lang = nullptr;
};

// A form holding a language component of three languages with Lines lines in the store of Type.
TBenchForm MakeForm(TStringsType Type, Integer Lines)
{
    InitApplication();
    RegistryStore::UseMemory();
    TBenchForm Form;
    Form.Owner.reset(new TComponent(nullptr));
    Form.Owner->SetName("Form1");
    Form.Lang = new TmlLang(Form.Owner.get());
    Form.Lang->SetNumLang(3);
    TStrings* Store = Form.Lang->GetPropListByType(Type);
    TUpdateScope<TStrings> Updating(*Store);
    Store->Clear();
    for (Integer I = 0; I < Lines; ++I) {
        const String N = IntToStr(I);
        Store->Add("Item" + N + "\tText " + N + "\tTexte " + N + "\tTesto " + N + "\t");
    }
    return Form;
}

void BM_OpenApplyClose(benchmark::State& State)
{
    TBenchForm Form = MakeForm(stStrings, static_cast<Integer>(State.range(0)));
    Headless::Reset();
    Headless::OnModal("TDlgForm", [](TCustomForm& Window) { Headless::Click(dynamic_cast<TDlgForm&>(Window).sbOK); },
                      true);
    for (auto _ : State) {
        NewCapt::ResetHandOver();
        NewCapt::Comp = Form.Lang;
        NewCapt::ACaption = "Strings";
        NewCapt::AStringsType = stStrings;
        NewCapt::ShowDesigner(Form.Lang->Strings());
        if (!NewCapt::OK)
            State.SkipWithError("the editor did not apply");
    }
    Headless::Reset();
}

void BM_PaintCellsInView(benchmark::State& State)
{
    const Integer Rows = static_cast<Integer>(State.range(0));
    TBenchForm Form = MakeForm(stCaptions, Rows);
    TStrings* Fonts = Form.Lang->Fonts();
    Fonts->Add("TComponent\tArial\tTahoma\tVerdana\t");
    Fonts->Add("Item" + IntToStr(Rows / 2) + "\tCourier New\t\t\t");
    NewCapt::ResetHandOver();
    NewCapt::Comp = Form.Lang;
    NewCapt::ACaption = "Captions";
    NewCapt::AStringsType = stCaptions;
    std::unique_ptr<TStringList, TFreeDeleter> Result(new TStringList);
    std::unique_ptr<TDlgForm, TFreeDeleter> Window(
        new TDlgForm(Application, NewCapt::HandOver, DesignTimeEditor, Result.get()));
    Window->Show();
    Window->Grid1->SetTopRow(std::max<Integer>(1, Rows / 2 - 5));
    TRecordingCanvas Device;
    for (auto _ : State) {
        Device.Clear();
        PaintControl(*Window->Grid1, Device, Window->Grid1->ClientRect());
        benchmark::DoNotOptimize(Device.Ops.size());
    }
    Window->Hide();
}

BENCHMARK(BM_OpenApplyClose)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsInView)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Ratio = [&](const char* Small, const char* Large) {
        const double SmallTime = Reporter.CpuTimeOf[Small], LargeTime = Reporter.CpuTimeOf[Large];
        return SmallTime > 0 ? LargeTime / SmallTime : 0.0;
    };
    if (const double R = Ratio("BM_OpenApplyClose/10000", "BM_OpenApplyClose/20000"); R > 0)
        std::printf("open, apply, close: 20,000 lines / 10,000 lines: %.2fx CPU time (target: at most 2.5x)\n", R);
    if (const double R = Ratio("BM_PaintCellsInView/100", "BM_PaintCellsInView/20000"); R > 0)
        std::printf("painting the cells in view: 20,000 rows / 100 rows: %.2fx CPU time (target: at most 2x)\n", R);
    return 0;
}
