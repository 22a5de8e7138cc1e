// Dictionaries of 100,000 and 200,000 items in 4 languages: loading one (TDictionary), reading the
// same file's bytes and converting its texts from UTF-16 (what a load cannot do without), saving
// one, and opening one in the main window (headless; one paint of what is in view). Then the
// window's commands on it: sorting the rows by a column, a find from the top to a match in the
// last row, and an incremental search typed letter by letter. Prints the ratios the targets are
// stated in: 200,000 items at most 2.5x the time of 100,000 for each, and the load at most 3x the
// reading and converting. Each runs for at least two seconds, so that the first touch of the
// memory a large dictionary takes is spread over several runs, and reports the page faults of a
// run ("faults"): where the allocator gives freed memory back to the system, a run that takes it
// again pays for every page of it.
#include "_lexdsk.h"
#include "mldict.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <sys/resource.h>

namespace {

constexpr int Languages = 4;
const char* const LanguageNames[Languages] = {"English", "Deutsch", ("Fran\xC3\xA7" "ais"), "Espa\xC3\xB1ol"};

long PageFaults()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_minflt;
}

// Reports the page faults per run of the benchmark it lives through.
struct TFaultCounter {
    benchmark::State& State;
    long Start = PageFaults();
    ~TFaultCounter()
    {
        State.counters["faults"] =
            benchmark::Counter(static_cast<double>(PageFaults() - Start), benchmark::Counter::kAvgIterations);
    }
};

using TDictionaryPtr = std::unique_ptr<TDictionary, TFreeDeleter>;

String FileFor(int Items)
{
    static std::map<int, String> Files;
    String& Name = Files[Items];
    if (!Name.empty())
        return Name;
    char Template[] = "/tmp/dic-bench-XXXXXX";
    Name = String(mkdtemp(Template)) + "/bench.dic";
    TDictionaryPtr Dictionary(new TDictionary(Name));
    for (const char* Language : LanguageNames)
        Dictionary->AddLang(Utf8ToUtf16(Language));
    for (int I = 0; I < Items; ++I)
        for (int L = 0; L < Languages; ++L)
            Dictionary->ItemList(L)->Add(String(LanguageNames[L]) + " text number " + std::to_string(I) +
                                         (I % 7 == 0 ? " \xC3\xBC\xC3\xA9" : ""));
    Dictionary->SaveFile();
    return Name;
}

void BM_Load(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TFaultCounter Counter{State};
    for (auto _ : State) {
        TDictionaryPtr Dictionary(new TDictionary(File));
        benchmark::DoNotOptimize(Dictionary->ItemCount());
    }
}

// The file's bytes read, and each text converted from UTF-16 to the program's text.
void BM_ReadAndConvert(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TFaultCounter Counter{State};
    for (auto _ : State) {
        const String Bytes = ReadFileBytes(File);
        const auto* Data = reinterpret_cast<const Byte*>(Bytes.data());
        std::size_t Pos = 4;
        auto Count = [&] {
            std::uint32_t Value = Data[Pos] | Data[Pos + 1] << 8 | Data[Pos + 2] << 16 | std::uint32_t(Data[Pos + 3]) << 24;
            Pos += 4;
            return Value;
        };
        std::size_t Total = 0;
        auto Text = [&] {
            const std::uint32_t Length = Count();
            Total += DictionaryTextFromUtf16(Data + Pos, Length).size();
            Pos += Length;
        };
        const std::uint32_t N = Count();
        for (std::uint32_t I = 0; I < N; ++I)
            Text();
        const std::uint32_t M = Count();
        for (std::uint64_t I = 0; I < std::uint64_t(M) * N; ++I)
            Text();
        benchmark::DoNotOptimize(Total);
    }
}

void BM_Save(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TDictionaryPtr Dictionary(new TDictionary(File));
    const String Copy = File + ".copy";
    TFaultCounter Counter{State};
    for (auto _ : State) {
        // All languages first, as the window does: a language added to a dictionary that has items
        // gets an empty text for each of them.
        TDictionaryPtr Saving(TDictionary::CreateForSave(Copy));
        for (int L = 0; L < Languages; ++L)
            Saving->AddLang(Utf8ToUtf16(Dictionary->Languages()->Strings(L)));
        for (int L = 0; L < Languages; ++L) {
            TStringList* Items = Saving->ItemList(L);
            const TStrings* Source = Dictionary->ItemList(L);
            Items->SetCapacity(Source->Count());
            for (Integer I = 0; I < Source->Count(); ++I)
                Items->Add(Source->Strings(I));
        }
        Saving->SaveFile();
    }
    DeleteFile(Copy);
}

// The main window, headless, with a registry of its own; the registry goes with it.
struct TWindowDeleter {
    void operator()(TfrmLexDesk* Window) const
    {
        Window->Free();
        RegistryStore::Reset();
    }
};
using TWindowPtr = std::unique_ptr<TfrmLexDesk, TWindowDeleter>;

TWindowPtr NewWindow()
{
    InitApplication();
    RegisterLexDeskClasses();
    RegistryStore::UseMemory();
    SetCommandLine(std::vector<String>{"lexdesk"});
    TWindowPtr Window(new TfrmLexDesk(nullptr));
    Window->Show();
    return Window;
}

// The window opens the file, fills the grid and paints what is in view.
void BM_OpenInWindow(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TWindowPtr Window = NewWindow();
    TFaultCounter Counter{State};
    for (auto _ : State) {
        Window->LoadDictionary(File);
        Headless::Paint(Window->sgReposit);
    }
}

// The rows stand in the order of their numbers, which the byte-wise sort turns into the order of
// their texts ("... 10" before "... 2"). The dictionary is opened again, untimed, before each sort;
// "sort faults" are the page faults of the sorts alone, where "faults" count the openings too.
void BM_SortColumn(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TWindowPtr Window = NewWindow();
    TFaultCounter Counter{State};
    long SortFaults = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Window->LoadDictionary(File);
        const long Before = PageFaults();
        State.ResumeTiming();
        Window->SortByColumn(1);
        State.PauseTiming();
        SortFaults += PageFaults() - Before;
        State.ResumeTiming();
    }
    State.counters["sort faults"] = benchmark::Counter(static_cast<double>(SortFaults), benchmark::Counter::kAvgIterations);
}

// From the first cell, ignoring case, to the only row that holds the text: the last one.
void BM_FindToTheLastRow(benchmark::State& State)
{
    const int Items = static_cast<int>(State.range(0));
    TWindowPtr Window = NewWindow();
    Window->LoadDictionary(FileFor(Items));
    const String Text = "english TEXT number " + std::to_string(Items - 1);
    TFaultCounter Counter{State};
    for (auto _ : State) {
        Window->sgReposit->SetRow(1);
        Window->sgReposit->SetCol(0);
        if (!Window->SearchGrid(Text, true, false))
            State.SkipWithError("not found");
    }
}

// "text number 4321" typed into the incremental search from the first row: each keystroke goes on
// from the row the last one found, so the work ends at row 4,322 whatever the dictionary's size.
void BM_IncrementalSearch(benchmark::State& State)
{
    TWindowPtr Window = NewWindow();
    Window->LoadDictionary(FileFor(static_cast<int>(State.range(0))));
    const String Typed = "text number 4321";
    TFaultCounter Counter{State};
    for (auto _ : State) {
        Window->sgReposit->SetRow(1);
        Window->sgReposit->SetCol(0);
        Window->Incrementalsearch1Click(Window.get());
        for (std::size_t Length = 1; Length <= Typed.size(); ++Length)
            Window->edIncSrch->SetText(Typed.substr(0, Length));
        if (Window->sgReposit->Row() != 4322)
            State.SkipWithError("the search ended elsewhere");
    }
}

BENCHMARK(BM_Load)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAndConvert)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Save)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenInWindow)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortColumn)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindToTheLastRow)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IncrementalSearch)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    setenv("VCL_BACKEND", "headless", 1);
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Time = [&](const std::string& Name) {
        for (const auto& [Run, Value] : Reporter.CpuTimeOf)
            if (Run == Name || Run.rfind(Name + "/", 0) == 0)
                return Value;
        return 0.0;
    };
    auto Print = [&](const char* What, const std::string& A, const std::string& B, double Target) {
        if (Time(A) > 0 && Time(B) > 0)
            std::printf("%s: %.2fx CPU time (target: at most %.1fx)\n", What, Time(A) / Time(B), Target);
    };
    Print("load, 200,000 / 100,000 items", "BM_Load/200000", "BM_Load/100000", 2.5);
    Print("save, 200,000 / 100,000 items", "BM_Save/200000", "BM_Save/100000", 2.5);
    Print("open in the window, 200,000 / 100,000 items", "BM_OpenInWindow/200000", "BM_OpenInWindow/100000", 2.5);
    Print("sort a column, 200,000 / 100,000 items", "BM_SortColumn/200000", "BM_SortColumn/100000", 2.5);
    Print("find to the last row, 200,000 / 100,000 items", "BM_FindToTheLastRow/200000", "BM_FindToTheLastRow/100000", 2.5);
    Print("incremental search, 200,000 / 100,000 items", "BM_IncrementalSearch/200000", "BM_IncrementalSearch/100000", 2.5);
    Print("load / read and convert, 100,000 items", "BM_Load/100000", "BM_ReadAndConvert/100000", 3.0);
    Print("load / read and convert, 200,000 items", "BM_Load/200000", "BM_ReadAndConvert/200000", 3.0);
    return 0;
}
