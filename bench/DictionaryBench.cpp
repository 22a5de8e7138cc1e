// Dictionaries of 100,000 and 200,000 items in 4 languages: loading one (TDictionary), reading the
// same file's bytes and converting its texts from UTF-16 (what a load cannot do without), the
// window's save of one beside SQLite inserting the same rows in one transaction, the whole
// program started on one against the same program on the sample dictionary (its CPU time to the
// first painted window, and its peak memory), and opening one in the main window (headless; one
// paint of what is in view). Then the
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TML_HAVE_SQLITE
#include <sqlite3.h>
#endif

extern char** environ;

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
    // Written by a child process: a program started later inherits this process's peak memory
    // into its own figure (the kernel keeps the larger one across the start).
    const pid_t Writer = fork();
    if (Writer == 0) {
        TDictionaryPtr Dictionary(new TDictionary(Name));
        for (const char* Language : LanguageNames)
            Dictionary->AddLang(Utf8ToUtf16(Language));
        for (int I = 0; I < Items; ++I)
            for (int L = 0; L < Languages; ++L)
                Dictionary->ItemList(L)->Add(String(LanguageNames[L]) + " text number " + std::to_string(I) +
                                             (I % 7 == 0 ? " \xC3\xBC\xC3\xA9" : ""));
        Dictionary->SaveFile();
        _exit(0);
    }
    int Status = 0;
    waitpid(Writer, &Status, 0);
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

// The window's save, written from its grid's cells, into a file beside the dictionary.
void BM_Save(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TWindowPtr Window = NewWindow();
    Window->LoadDictionary(File);
    const String Copy = File + ".copy";
    Window->FFileName = Copy;
    TFaultCounter Counter{State};
    for (auto _ : State)
        Window->SaveDictionary();
    DeleteFile(Copy);
}

#ifdef TML_HAVE_SQLITE
// SQLite writing the same rows, one column per language, into a new database file in one
// transaction through one prepared statement (its default journal and flushes).
void BM_SqliteSave(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    TDictionaryPtr Dictionary(new TDictionary(File));
    const String Database = File + ".sqlite";
    TFaultCounter Counter{State};
    for (auto _ : State) {
        DeleteFile(Database);
        sqlite3* Db = nullptr;
        if (sqlite3_open(Database.c_str(), &Db) != SQLITE_OK) {
            State.SkipWithError("sqlite3_open failed");
            sqlite3_close(Db);
            break;
        }
        sqlite3_exec(Db, "CREATE TABLE items (l0 TEXT, l1 TEXT, l2 TEXT, l3 TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* Insert = nullptr;
        sqlite3_prepare_v2(Db, "INSERT INTO items VALUES (?, ?, ?, ?)", -1, &Insert, nullptr);
        for (Integer Row = 0; Row < Dictionary->ItemCount(); ++Row) {
            for (int L = 0; L < Languages; ++L) {
                const String& Text = Dictionary->ItemList(L)->LineAt(Row);
                sqlite3_bind_text(Insert, L + 1, Text.data(), static_cast<int>(Text.size()), SQLITE_STATIC);
            }
            sqlite3_step(Insert);
            sqlite3_reset(Insert);
        }
        sqlite3_finalize(Insert);
        sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(Db);
    }
    DeleteFile(Database);
    DeleteFile(Database + "-journal");
}
#endif

// The UTF-8 bytes of the dictionary's texts, names included.
std::size_t TextBytes(const String& File)
{
    TDictionaryPtr Dictionary(new TDictionary(File));
    std::size_t Bytes = 0;
    for (int L = 0; L < Dictionary->LangCount(); ++L) {
        Bytes += Dictionary->Languages()->LineAt(L).size();
        for (Integer Row = 0; Row < Dictionary->ItemCount(); ++Row)
            Bytes += Dictionary->ItemList(L)->LineAt(Row).size();
    }
    return Bytes;
}

// The whole program (the Qt backend, offscreen) started on a dictionary, from its start to its
// first painted window, when it writes that window's picture and ends. The time is the
// program's CPU time (user and system); "wall ms" is its wall time, "peak MB" its largest
// resident memory, "text MB" the UTF-8 bytes of the dictionary's texts.
void ProgramStart(benchmark::State& State, const String& File)
{
    const String Folder = ExtractFilePath(File);
    const String Shot = Folder + "start.png";
    const String Config = Folder + "config";
    ForceDirectories(Config);
    // The program runs with the allocator's own settings, as a user starts it: without the
    // allocator variables the in-process runs may be given (see bench/README.md).
    std::vector<std::string> Environment;
    for (char** Entry = environ; *Entry; ++Entry)
        if (std::strncmp(*Entry, "VCL_", 4) != 0 && std::strncmp(*Entry, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*Entry, "MALLOC_", 7) != 0 && std::strncmp(*Entry, "GLIBC_TUNABLES=", 15) != 0)
            Environment.emplace_back(*Entry);
    Environment.push_back("QT_QPA_PLATFORM=offscreen");
    Environment.push_back("VCL_CONFIG_HOME=" + Config);
    Environment.push_back("VCL_SCREENSHOT=" + Shot);
    Environment.push_back("VCL_SCREENSHOT_EXIT=1");
    std::vector<char*> Env;
    for (std::string& Entry : Environment)
        Env.push_back(Entry.data());
    Env.push_back(nullptr);
    std::string Program = LEXDESK_PROGRAM;
    std::string Argument = File;
    char* Argv[] = {Program.data(), Argument.data(), nullptr};
    double Wall = 0, Peak = 0;
    for (auto _ : State) {
        DeleteFile(Shot);
        const auto Start = std::chrono::steady_clock::now();
        pid_t Child = 0;
        if (posix_spawn(&Child, Program.c_str(), nullptr, nullptr, Argv, Env.data()) != 0) {
            State.SkipWithError("the program did not start");
            break;
        }
        int Status = 0;
        rusage Usage{};
        wait4(Child, &Status, 0, &Usage);
        Wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0 || !FileExists(Shot)) {
            State.SkipWithError("the program did not paint its window and end");
            break;
        }
        State.SetIterationTime(static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                               static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6);
        Peak = std::max(Peak, static_cast<double>(Usage.ru_maxrss) / 1024.0);
    }
    State.counters["wall ms"] = benchmark::Counter(Wall * 1000, benchmark::Counter::kAvgIterations);
    State.counters["peak MB"] = Peak;
    // The peak includes what this process held when the program started (see FileFor).
    rusage Own{};
    getrusage(RUSAGE_SELF, &Own);
    State.counters["bench MB"] = static_cast<double>(Own.ru_maxrss) / 1024.0;
    State.counters["text MB"] = static_cast<double>(TextBytes(File)) / (1024.0 * 1024.0);
}

// The sample dictionary (351 items) that ./run.sh lexdesk opens.
void BM_ProgramStartSample(benchmark::State& State)
{
    char Template[] = "/tmp/dic-bench-XXXXXX";
    const String File = String(mkdtemp(Template)) + "/sample.dic";
    WriteFileAtomically(File, ReadFileBytes(LEXDESK_SAMPLE));
    ProgramStart(State, File);
}

void BM_ProgramStart(benchmark::State& State)
{
    ProgramStart(State, FileFor(static_cast<int>(State.range(0))));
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

// The program's starts first, while this process is small (see FileFor).
BENCHMARK(BM_ProgramStartSample)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ProgramStart)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Load)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAndConvert)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Save)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#ifdef TML_HAVE_SQLITE
BENCHMARK(BM_SqliteSave)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif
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
    Print("save / SQLite's insert of the same rows, 100,000 items", "BM_Save/100000", "BM_SqliteSave/100000", 1.0);
    Print("save / SQLite's insert of the same rows, 200,000 items", "BM_Save/200000", "BM_SqliteSave/200000", 1.0);
    // The program's own times are its CPU time, reported as the manual time.
    auto ProgramTime = [&](const std::string& Name) {
        for (const auto& [Run, Value] : Reporter.TimeOf)
            if (Run.rfind(Name, 0) == 0)
                return Value;
        return 0.0;
    };
    const double Sample = ProgramTime("BM_ProgramStartSample");
    const double Large = ProgramTime("BM_ProgramStart/200000");
    const double Opening = Time("BM_OpenInWindow/200000");
    if (Sample > 0 && Large > 0 && Opening > 0)
        std::printf("program start, 200,000 items less the sample's / in-process opening: %.2fx CPU time "
                    "(%.0f - %.0f ms against %.0f ms; target: at most 1.5x)\n",
                    (Large - Sample) / Opening, Large, Sample, Opening);
    auto ProgramCounter = [&](const std::string& Name, const std::string& Counter) {
        for (const auto& [Key, Value] : Reporter.CounterOf)
            if (Key.rfind(Name, 0) == 0 && Key.size() > Counter.size() &&
                Key.compare(Key.size() - Counter.size(), Counter.size(), Counter) == 0)
                return Value;
        return 0.0;
    };
    const double Peak = ProgramCounter("BM_ProgramStart/200000", "/peak MB");
    const double Text = ProgramCounter("BM_ProgramStart/200000", "/text MB");
    const double SamplePeak = ProgramCounter("BM_ProgramStartSample", "/peak MB");
    if (Peak > 0 && Text > 0)
        std::printf("program start, 200,000 items: peak memory %.0f MB, %.2fx the texts' %.1f MB "
                    "(%.2fx without the %.0f MB of the start with the sample; target: at most 3x)\n",
                    Peak, Peak / Text, Text, (Peak - SamplePeak) / Text, SamplePeak);
    Print("load / read and convert, 100,000 items", "BM_Load/100000", "BM_ReadAndConvert/100000", 3.0);
    Print("load / read and convert, 200,000 items", "BM_Load/200000", "BM_ReadAndConvert/200000", 3.0);
    return 0;
}
