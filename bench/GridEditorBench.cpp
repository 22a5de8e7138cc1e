// The grid translation editor on large stores, headless. Opening the editor on a free-string
// store of 10,000 and 20,000 lines of three languages, applying and closing must grow with the
// lines (target: 20,000 at most 2.5x 10,000); painting the cells in view of a caption store must
// cost what the view holds (target: a 20,000-row grid at most 2x a 100-row one). Sorting the rows
// by a language column and by the key column, and exporting the grid into a translation file and
// importing it back, must grow with the rows too (target: 20,000 at most 2.5x 10,000 each).
#include "RatioReporter.h"

#include "editors/NewCapt.h"

#include "vcl/DialogForms.h"
#include "vcl/Headless.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/RegistryStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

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

// The editor of the free-string store shown (not modally), as a test or a user would have it.
struct TOpenEditor {
    TBenchForm Form;
    std::unique_ptr<TStringList, TFreeDeleter> Result{new TStringList};
    std::unique_ptr<TDlgForm, TFreeDeleter> Window;

    explicit TOpenEditor(Integer Lines) : Form(MakeForm(stStrings, Lines))
    {
        NewCapt::ResetHandOver();
        NewCapt::Comp = Form.Lang;
        NewCapt::ACaption = "Strings";
        NewCapt::AStringsType = stStrings;
        Window.reset(new TDlgForm(Application, NewCapt::HandOver, DesignTimeEditor, Result.get()));
        Window->Show();
    }
    ~TOpenEditor() { Window->Hide(); }
};

// Sorting by a column of rows in shuffled order; the grid is shuffled again, untimed, before each
// sort.
void SortBy(benchmark::State& State, Integer Column)
{
    TOpenEditor Editor(static_cast<Integer>(State.range(0)));
    TStringGrid& Grid = *Editor.Window->Grid1;
    std::vector<std::vector<String>> Rows;
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row) {
        Rows.emplace_back();
        for (Integer Col = 0; Col < Grid.ColCount(); ++Col)
            Rows.back().push_back(Grid.Cells(Col, Row));
    }
    std::shuffle(Rows.begin(), Rows.end(), std::mt19937(7));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TUpdateScope<TCustomGrid> Updating(Grid);
            for (std::size_t I = 0; I < Rows.size(); ++I)
                for (Integer Col = 0; Col < Grid.ColCount(); ++Col)
                    Grid.SetCells(Col, static_cast<Integer>(I) + 1, Rows[I][static_cast<std::size_t>(Col)]);
        }
        State.ResumeTiming();
        Editor.Window->SortByColumn(Column);
    }
}

void BM_SortByLanguage(benchmark::State& State)
{
    SortBy(State, 2);
}

void BM_SortByKey(benchmark::State& State)
{
    SortBy(State, 0);
}

// Exporting the grid through the save dialog into a file that exists (an overwrite), then
// importing it by dropping it on the window.
void BM_ExportImport(benchmark::State& State)
{
    const Integer Lines = static_cast<Integer>(State.range(0));
    TOpenEditor Editor(Lines);
    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "grid-editor-bench";
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    const String File = (Folder / "store.ltf").string();
    WriteFileAtomically(File, String());
    Headless::Reset();
    Headless::OnModal(
        "TSaveDialogForm",
        [&](TCustomForm& Dialog) {
            auto& Save = dynamic_cast<TOpenDialogForm&>(Dialog);
            Save.FileNameEdit->SetText(File);
            Headless::Click(Save.OkButton);
        },
        true);
    for (auto _ : State) {
        Headless::QueueAnswer(mrYes);
        Editor.Window->sbSaveClick(Editor.Window.get());
        Headless::QueueAnswer(mrYes);
        Headless::DropFiles(Editor.Window.get(), {File});
        if (Editor.Window->Grid1->RowCount() != Lines + 1)
            State.SkipWithError("the import did not give the rows back");
    }
    Headless::Reset();
    std::filesystem::remove_all(Folder);
}

BENCHMARK(BM_OpenApplyClose)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsInView)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortByLanguage)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByKey)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportImport)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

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
    const struct {
        const char* Name;
        const char* What;
    } Grown[] = {
        {"BM_SortByLanguage", "sorting by a language column"},
        {"BM_SortByKey", "sorting by the key column"},
        {"BM_ExportImport", "export, then import"},
    };
    for (const auto& G : Grown)
        if (const double R = Ratio((String(G.Name) + "/10000").c_str(), (String(G.Name) + "/20000").c_str()); R > 0)
            std::printf("%s: 20,000 rows / 10,000 rows: %.2fx CPU time (target: at most 2.5x)\n", G.What, R);
    return 0;
}
