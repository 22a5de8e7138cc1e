// The comma-separated export and import of dictionaries of 100,000 and 200,000 items in 4
// languages, beside Python's csv module reading and writing the same file in the same run.
// The export writes the grid's file; the import merges the file into a window with no
// dictionary open (every line a new row) and into the dictionary it was exported from (every
// line finding its own row); both include reading the file and the merge, the language buttons
// and the fonts. Prints the ratios the targets are stated in: 200,000 items at most 2.5x the
// time of 100,000, and the import at most 2x Python's read of the same file.
#include "_lexdsk.h"
#include "dictcsv.h"
#include "mldict.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int Languages = 4;
const char* const LanguageNames[Languages] = {"English", "Deutsch", ("Fran\xC3\xA7" "ais"), "Espa\xC3\xB1ol"};

using TWindowPtr = std::unique_ptr<TfrmLexDesk, TFreeDeleter>;

String Folder()
{
    static const String Name = [] {
        char Template[] = "/tmp/exchange-bench-XXXXXX";
        return String(mkdtemp(Template));
    }();
    return Name;
}

// The dictionary file of that many items; every fifth text holds a comma and quotes, so that
// the file has quoted fields, every seventh a non-ASCII word.
String DictionaryFor(int Items)
{
    static std::map<int, String> Files;
    String& Name = Files[Items];
    if (!Name.empty())
        return Name;
    Name = Folder() + "/bench" + std::to_string(Items) + ".dic";
    std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Name));
    for (const char* Language : LanguageNames)
        Dictionary->AddLang(Utf8ToUtf16(Language));
    for (int I = 0; I < Items; ++I)
        for (int L = 0; L < Languages; ++L)
            Dictionary->ItemList(L)->Add(String(LanguageNames[L]) + " text number " + std::to_string(I) +
                                         (I % 5 == 0 ? ", \"quoted\"" : "") + (I % 7 == 0 ? " \xC3\xBC\xC3\xA9" : ""));
    Dictionary->SaveFile();
    return Name;
}

TWindowPtr NewWindow(const std::vector<String>& Args)
{
    std::vector<String> CommandLine{"lexdesk"};
    CommandLine.insert(CommandLine.end(), Args.begin(), Args.end());
    SetCommandLine(CommandLine);
    TWindowPtr Window(new TfrmLexDesk(nullptr));
    Window->Show();
    return Window;
}

// The comma-separated file of the dictionary of that many items, written by the export.
String CsvFor(int Items)
{
    static std::map<int, String> Files;
    String& Name = Files[Items];
    if (Name.empty()) {
        Name = Folder() + "/bench" + std::to_string(Items) + ".csv";
        TWindowPtr Window = NewWindow({DictionaryFor(Items)});
        WriteFileAtomically(Name, CsvText(*Window->sgReposit));
    }
    return Name;
}

void BM_CsvExport(benchmark::State& State)
{
    TWindowPtr Window = NewWindow({DictionaryFor(static_cast<int>(State.range(0)))});
    const String Out = Folder() + "/export.csv";
    for (auto _ : State)
        WriteFileAtomically(Out, CsvText(*Window->sgReposit));
}

// Into a window with no dictionary open: every line becomes a row.
void BM_CsvImportNew(benchmark::State& State)
{
    const String File = CsvFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        State.PauseTiming();
        TWindowPtr Window = NewWindow({});
        State.ResumeTiming();
        TFileStream Stream(File, fmOpenRead);
        Window->MergeCsv(&Stream);
        benchmark::DoNotOptimize(Window->sgReposit->RowCount());
        State.PauseTiming();
        Window.reset();
        State.ResumeTiming();
    }
}

// Into the dictionary it was exported from: every line finds its row and rewrites it.
void BM_CsvImportSame(benchmark::State& State)
{
    const int Items = static_cast<int>(State.range(0));
    const String File = CsvFor(Items);
    TWindowPtr Window = NewWindow({DictionaryFor(Items)});
    for (auto _ : State) {
        TFileStream Stream(File, fmOpenRead);
        Window->MergeCsv(&Stream);
    }
    if (Window->sgReposit->RowCount() != Items + 1)
        State.SkipWithError("the import added rows");
}

// Python's csv module on the same file, timed inside Python (its start is not counted).
double PythonSeconds(const String& Script, const String& File)
{
    const String Command = "python3 -c '" + Script + "' '" + File + "' '" + Folder() + "/python.csv'";
    FILE* Pipe = popen(Command.c_str(), "r");
    if (!Pipe)
        return -1;
    double Seconds = -1;
    if (std::fscanf(Pipe, "%lf", &Seconds) != 1)
        Seconds = -1;
    pclose(Pipe);
    return Seconds;
}

const char* const PythonRead = "import csv, sys, time\n"
                               "t = time.perf_counter()\n"
                               "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                               "    rows = list(csv.reader(f))\n"
                               "print(time.perf_counter() - t)\n";
const char* const PythonWrite = "import csv, sys, time\n"
                                "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    rows = list(csv.reader(f))\n"
                                "t = time.perf_counter()\n"
                                "with open(sys.argv[2], \"w\", newline=\"\", encoding=\"utf-8\") as f:\n"
                                "    csv.writer(f).writerows(rows)\n"
                                "print(time.perf_counter() - t)\n";

void PythonBenchmark(benchmark::State& State, const char* Script)
{
    const String File = CsvFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        const double Seconds = PythonSeconds(Script, File);
        if (Seconds < 0) {
            State.SkipWithError("python3 did not run");
            return;
        }
        State.SetIterationTime(Seconds);
    }
}

void BM_PythonCsvRead(benchmark::State& State)
{
    PythonBenchmark(State, PythonRead);
}

void BM_PythonCsvWrite(benchmark::State& State)
{
    PythonBenchmark(State, PythonWrite);
}

BENCHMARK(BM_CsvExport)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CsvImportNew)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CsvImportSame)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PythonCsvRead)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PythonCsvWrite)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    setenv("VCL_BACKEND", "headless", 1);
    InitApplication();
    RegisterLexDeskClasses();
    RegistryStore::UseMemory();
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    // Real time throughout: Python's figures are its own measurements, reported as real time.
    auto Time = [&](const std::string& Name) {
        for (const auto& [Run, Value] : Reporter.TimeOf)
            if (Run == Name || Run.rfind(Name + "/", 0) == 0)
                return Value;
        return 0.0;
    };
    auto Print = [&](const char* What, const std::string& A, const std::string& B, double Target) {
        if (Time(A) <= 0 || Time(B) <= 0)
            return;
        std::printf("%s: %.2fx real time", What, Time(A) / Time(B));
        if (Target > 0)
            std::printf(" (target: at most %.1fx)", Target);
        std::printf("\n");
    };
    Print("export, 200,000 / 100,000 items", "BM_CsvExport/200000", "BM_CsvExport/100000", 2.5);
    Print("import into no dictionary, 200,000 / 100,000 items", "BM_CsvImportNew/200000", "BM_CsvImportNew/100000", 2.5);
    Print("import into the same dictionary, 200,000 / 100,000 items", "BM_CsvImportSame/200000",
          "BM_CsvImportSame/100000", 2.5);
    for (const char* Items : {"100000", "200000"}) {
        const std::string N = Items;
        Print(("import into no dictionary / Python's read, " + N + " items").c_str(), "BM_CsvImportNew/" + N,
              "BM_PythonCsvRead/" + N, 2.0);
        Print(("import into the same dictionary / Python's read, " + N + " items").c_str(), "BM_CsvImportSame/" + N,
              "BM_PythonCsvRead/" + N, 2.0);
        Print(("export / Python's write, " + N + " items").c_str(), "BM_CsvExport/" + N, "BM_PythonCsvWrite/" + N, 0);
    }
    RegistryStore::Reset();
    std::system(("rm -rf '" + Folder() + "'").c_str());
    return 0;
}
