// A dictionary-sized string grid: 10,000 item rows of 12 language columns. Filling it, painting the
// cells in view far down, deleting a row in the middle and walking it with the keyboard must each
// cost what their work is (linear in the rows at most, the visible cells for painting).
#include "vcl/Grids.h"
#include "vcl/RecordingCanvas.h"
#include "vcl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr Integer ItemRows = 10000;
constexpr Integer Languages = 12;

using TGridPtr = std::unique_ptr<TStringGrid, TFreeDeleter>;

TGridPtr FilledGrid()
{
    TGridPtr Grid(new TStringGrid(nullptr));
    Grid->SetBounds(0, 0, 800, 600);
    Grid->SetFixedCols(0);
    Grid->BeginUpdate();
    Grid->SetColCount(Languages);
    Grid->SetRowCount(ItemRows + 1);
    for (Integer R = 1; R <= ItemRows; ++R)
        for (Integer C = 0; C < Languages; ++C)
            Grid->SetCells(C, R, "item " + IntToStr(R) + " in language " + IntToStr(C));
    Grid->EndUpdate();
    return Grid;
}

void BM_FillGrid(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(FilledGrid());
}

void BM_PaintInView(benchmark::State& State)
{
    TGridPtr Grid = FilledGrid();
    Grid->SetTopRow(ItemRows / 2);
    TRecordingCanvas Device;
    for (auto _ : State) {
        Device.Clear();
        PaintControl(*Grid, Device, Grid->ClientRect());
        benchmark::DoNotOptimize(Device.Ops.size());
    }
}

void BM_DeleteRowInTheMiddle(benchmark::State& State)
{
    TGridPtr Grid = FilledGrid();
    for (auto _ : State) {
        Grid->DeleteRow(ItemRows / 2);
        State.PauseTiming();
        Grid->SetRowCount(ItemRows + 1);
        State.ResumeTiming();
    }
}

void BM_MoveCurrentRow(benchmark::State& State)
{
    TGridPtr Grid = FilledGrid();
    Integer Row = 1;
    for (auto _ : State) {
        Row = Row % ItemRows + 1;
        Grid->SetRow(Row);
    }
}

BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintInView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteRowInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveCurrentRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
