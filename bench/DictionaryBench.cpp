// Dictionaries of 100,000 and 200,000 items in 4 languages: loading one (TDictionary), reading the
// same file's bytes and converting its texts from UTF-16 (what a load cannot do without), saving
// one, and opening one in the main window (headless; one paint of what is in view). Prints the
// ratios the targets are stated in: 200,000 items at most 2.5x the time of 100,000 for each, and
// the load at most 3x the reading and converting. Each runs for at least two seconds, so that the
// first touch of the memory a large dictionary takes is spread over several runs.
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

namespace {

constexpr int Languages = 4;
const char* const LanguageNames[Languages] = {"English", "Deutsch", "Fran\xC3\xA7" "ais", "Espa\xC3\xB1ol"};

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
    for (auto _ : State) {
        TDictionaryPtr Dictionary(new TDictionary(File));
        benchmark::DoNotOptimize(Dictionary->ItemCount());
    }
}

// The file's bytes read, and each text converted from UTF-16 to the program's text.
void BM_ReadAndConvert(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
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
    for (auto _ : State) {
        TDictionaryPtr Saving(new TDictionary(Copy));
        Saving->ClearItems();
        Saving->ClearLanguages();
        for (int L = 0; L < Languages; ++L) {
            Saving->AddLang(Utf8ToUtf16(Dictionary->Languages()->Strings(L)));
            TStrings* Items = Saving->ItemList(L);
            const TStrings* Source = Dictionary->ItemList(L);
            for (Integer I = 0; I < Source->Count(); ++I)
                Items->Add(Source->Strings(I));
        }
        Saving->SaveFile();
    }
    DeleteFile(Copy);
}

// The window opens the file, fills the grid and paints what is in view.
void BM_OpenInWindow(benchmark::State& State)
{
    const String File = FileFor(static_cast<int>(State.range(0)));
    InitApplication();
    RegisterLexDeskClasses();
    RegistryStore::UseMemory();
    SetCommandLine(std::vector<String>{"lexdesk"});
    std::unique_ptr<TfrmLexDesk, TFreeDeleter> Window(new TfrmLexDesk(nullptr));
    Window->Show();
    for (auto _ : State) {
        Window->LoadDictionary(File);
        Headless::Paint(Window->sgReposit);
    }
    Window.reset();
    RegistryStore::Reset();
}

BENCHMARK(BM_Load)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAndConvert)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Save)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenInWindow)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    Print("load / read and convert, 100,000 items", "BM_Load/100000", "BM_ReadAndConvert/100000", 3.0);
    Print("load / read and convert, 200,000 items", "BM_Load/200000", "BM_ReadAndConvert/200000", 3.0);
    return 0;
}
