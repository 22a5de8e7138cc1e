// Free-string lookup on a large store: every identifier of a 30,000-line Strings store is looked
// up once per iteration, through GetText and GetStringValue, beside GNU gettext's dgettext on a
// catalogue of the same texts (compiled by msgfmt, msgid the identifier, msgstr the text of the
// active language) and a plain std::unordered_map of the same keys. Prints the time per lookup and
// the median ratios (target: GetText at most dgettext's time).
#include "engine/mlComp.h"

#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <libintl.h>
#include <memory>
#include <unordered_map>

namespace {

constexpr int LineCount = 30000;
const char* const Domain = "tmllangbench";

String KeyOf(int I)
{
    return "SMessageText" + std::to_string(I);
}

String TextOf(int I)
{
    return "Translated message number " + std::to_string(I);
}

// A text in the quotes of a catalogue source; the texts here hold nothing to escape.
String Quoted(const String& Text)
{
    return "\"" + Text + "\"";
}

// The catalogue in a folder of its own, bound to Domain for a language that is not "C", so that
// dgettext looks it up.
class TCatalogue {
public:
    TCatalogue()
    {
        char Template[] = "/tmp/lookup-bench-XXXXXX";
        FFolder = mkdtemp(Template);
        const std::filesystem::path Messages = FFolder / "de" / "LC_MESSAGES";
        std::filesystem::create_directories(Messages);
        String Source = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
        for (int I = 0; I < LineCount; ++I)
            Source += "msgid " + Quoted(KeyOf(I)) + "\nmsgstr " + Quoted(TextOf(I)) + "\n\n";
        const String Po = (FFolder / "bench.po").string();
        WriteFileAtomically(Po, Source);
        const String Mo = (Messages / (String(Domain) + ".mo")).string();
        FReady = std::system(("msgfmt -o '" + Mo + "' '" + Po + "'").c_str()) == 0;
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("LANGUAGE", "de", 1);
        bindtextdomain(Domain, FFolder.c_str());
        bind_textdomain_codeset(Domain, "UTF-8");
    }
    ~TCatalogue()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
    }
    bool Ready() const { return FReady; }

private:
    std::filesystem::path FFolder;
    bool FReady = false;
};

struct TLookupFixture {
    std::unique_ptr<TmlLang, TFreeDeleter> Lang{new TmlLang(nullptr)};
    std::vector<String> Keys;
    std::unordered_map<String, String> Map;
    TCatalogue Catalogue;

    TLookupFixture()
    {
        Lang->SetNumLang(2);
        Lang->SetActLang(2);
        for (int I = 0; I < LineCount; ++I) {
            const String Key = KeyOf(I);
            Lang->Strings()->Add(Key + "\tOriginal message\t" + TextOf(I) + "\t");
            Keys.push_back(Key);
            Map.emplace(Key, TextOf(I));
        }
    }
};

TLookupFixture& Fixture()
{
    static TLookupFixture Instance;
    return Instance;
}

void ReportPerLookup(benchmark::State& State)
{
    State.counters["per_lookup"] = benchmark::Counter(static_cast<double>(State.iterations()) * LineCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetText(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Lang->GetText(Key));
    ReportPerLookup(State);
}

void BM_GetStringValue(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Lang->GetStringValue(F.Lang->Strings(), Key, 2));
    ReportPerLookup(State);
}

// The translation as gettext gives it, a pointer into the catalogue: no copy is made, where
// GetText returns a String.
void BM_DGettext(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    if (!F.Catalogue.Ready()) {
        State.SkipWithError("msgfmt could not compile the catalogue");
        return;
    }
    if (String(dgettext(Domain, F.Keys[1].c_str())) != TextOf(1)) {
        State.SkipWithError("dgettext does not find the catalogue");
        return;
    }
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(dgettext(Domain, Key.c_str()));
    ReportPerLookup(State);
}

void BM_UnorderedMap(benchmark::State& State)
{
    TLookupFixture& F = Fixture();
    for (auto _ : State)
        for (const String& Key : F.Keys)
            benchmark::DoNotOptimize(F.Map.find(Key)->second);
    ReportPerLookup(State);
}

BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DGettext)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetStringValue)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    for (const char* Name : {"BM_GetText", "BM_GetStringValue"}) {
        const auto Gettext = Reporter.Ratio(Name, "BM_DGettext");
        if (Gettext.Real > 0)
            std::printf("%s / dgettext: %.2fx real time, %.2fx CPU time%s\n", Name, Gettext.Real, Gettext.Cpu,
                        String(Name) == "BM_GetText" ? " (target: at most 1x)" : "");
        const auto Map = Reporter.Ratio(Name, "BM_UnorderedMap");
        if (Map.Real > 0)
            std::printf("%s / unordered_map: %.1fx real time\n", Name, Map.Real);
    }
    return 0;
}
