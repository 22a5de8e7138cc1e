// Reading a translation file of 30,000 free strings in three languages, beside Qt's QSettings
// reading the same file as an ini file (every value read once). Our load is LoadStringsFromFile of
// a form's language component with the clear flag. Both keep what they parsed while the file's
// time stamp stays, so every iteration gives the file a new modification time first: each read
// reads and parses the file. Prints the median ratios, real and CPU time (target: at most 1x),
// and the memory each holds afterwards (target: less than QSettings).
// Then a load followed by a lookup of every key (GetText in language 2), beside GNU gettext's
// catalogue of the same texts (compiled by msgfmt) opened anew, under a domain not used before,
// followed by dgettext of every key (target: at most 1x).
#include "engine/mlComp.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <libintl.h>
#include <malloc.h>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int StringCount = 30000;

// A form of class TForm1, the class the file's entries name.
class TForm1 : public TForm {
public:
    TForm1() : TForm(nullptr, CreateNew) {}
    TClass ClassType() const override
    {
        static TClassInfo Class("TForm1", TForm::StaticClass());
        return &Class;
    }
};

struct TFiles {
    std::filesystem::path Folder;
    String Names[2];
    // Copies read once each, for what reading a file not read before holds.
    String Fresh[2];
    // A file of one string: what a load keeps of the file it read is then next to nothing.
    String Tiny;

    TFiles()
    {
        char Template[] = "/tmp/ltf-read-bench-XXXXXX";
        Folder = mkdtemp(Template);
        String Text = "[OPTIONS]\r\nDELIMITER=|\r\n\r\n[Language names - for internal use only!]\r\n"
                      "Language_1=ENGLISH\r\nLanguage_2=GERMAN\r\nLanguage_3=FRENCH\r\n\r\n[Strings]\r\n";
        for (int I = 0; I < StringCount; ++I) {
            const String N = std::to_string(I);
            Text += "TForm1.SMessage" + N + "=The message number " + N + "|Die Meldung Nummer " + N +
                    "|Le message numéro " + N + "|\r\n";
        }
        Text += "\r\n";
        for (int I = 0; I < 2; ++I) {
            Names[I] = (Folder / ("strings" + std::to_string(I) + ".ltf")).string();
            WriteFileAtomically(Names[I], Text);
        }
        for (int I = 0; I < 2; ++I) {
            Fresh[I] = (Folder / ("fresh" + std::to_string(I) + ".ltf")).string();
            WriteFileAtomically(Fresh[I], Text);
        }
        Tiny = (Folder / "tiny.ltf").string();
        WriteFileAtomically(Tiny, "[Strings]\r\nTForm1.SOne=One|Eins|Un|\r\n\r\n");
    }
    ~TFiles()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }
};

TFiles& Files()
{
    static TFiles Instance;
    return Instance;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Gives File a modification time of its own, as a program writing it anew would.
void Touch(const String& File)
{
    static std::int64_t Seconds = 1000000000;
    const timespec Times[2] = {{++Seconds, 0}, {Seconds, 0}};
    utimensat(AT_FDCWD, File.c_str(), Times, 0);
}

// Form1 with a language component of three languages, the one the file's entries are for.
struct TLoadingForm {
    std::unique_ptr<TForm1, TFreeDeleter> Form;
    TmlLang* Lang = nullptr;

    TLoadingForm()
    {
        InitApplication();
        Form.reset(new TForm1);
        Form->SetName("Form1");
        Lang = new TmlLang(Form.get());
        Lang->SetNumLang(3);
    }
};

void BM_LoadStringsFromFile(benchmark::State& State)
{
    TFiles& F = Files();
    TLoadingForm Loading;
    TmlLang* Lang = Loading.Lang;
    Integer Loaded = 0;
    for (auto _ : State) {
        Touch(F.Names[0]);
        Loaded = Lang->LoadStringsFromFile(F.Names[0], true);
    }
    if (Loaded != StringCount)
        State.SkipWithError("the load did not read every string");
    // What a load holds afterwards: the store and what it keeps of the file it read.
    Lang->LoadStringsFromFile(F.Tiny, true);
    const std::size_t Before = HeapInUse();
    Lang->LoadStringsFromFile(F.Fresh[0], true);
    State.counters["held_MB"] = static_cast<double>(HeapInUse() - Before) / 1e6;
}

// Every value of the section read once, as a load takes every entry.
Integer ReadWithQSettings(const String& FileName)
{
    QSettings Settings(QString::fromStdString(FileName), QSettings::IniFormat);
    Settings.beginGroup("Strings");
    Integer Count = 0;
    for (const QString& Key : Settings.childKeys())
        Count += Settings.value(Key).toString().isEmpty() ? 0 : 1;
    return Count;
}

void BM_QSettings(benchmark::State& State)
{
    TFiles& F = Files();
    Integer Read = 0;
    for (auto _ : State) {
        Touch(F.Names[1]);
        Read = ReadWithQSettings(F.Names[1]);
    }
    if (Read != StringCount)
        State.SkipWithError("QSettings did not read every string");
    const std::size_t Before = HeapInUse();
    {
        QSettings Settings(QString::fromStdString(F.Fresh[1]), QSettings::IniFormat);
        Settings.beginGroup("Strings");
        for (const QString& Key : Settings.childKeys())
            benchmark::DoNotOptimize(Settings.value(Key));
        State.counters["held_MB"] = static_cast<double>(HeapInUse() - Before) / 1e6;
    }
}

String KeyOf(int I)
{
    return "SMessage" + std::to_string(I);
}

String GermanOf(int I)
{
    return "Die Meldung Nummer " + std::to_string(I);
}

void BM_LoadAndLookUpEveryKey(benchmark::State& State)
{
    TFiles& F = Files();
    TLoadingForm Loading;
    TmlLang* Lang = Loading.Lang;
    Lang->SetActLang(2);
    std::vector<String> Keys;
    for (int I = 0; I < StringCount; ++I)
        Keys.push_back(KeyOf(I));
    for (auto _ : State) {
        Touch(F.Names[0]);
        Lang->LoadStringsFromFile(F.Names[0], true);
        for (const String& Key : Keys)
            benchmark::DoNotOptimize(Lang->GetText(Key));
    }
    if (Lang->GetText(Keys.back()) != GermanOf(StringCount - 1))
        State.SkipWithError("the lookup did not find the loaded text");
}

// The file's German texts as a gettext catalogue; each iteration binds a domain of its own (a
// link to the same .mo), since gettext keeps every catalogue it opened.
void BM_MoOpenedAnewAndDGettext(benchmark::State& State)
{
    TFiles& F = Files();
    const std::filesystem::path Messages = F.Folder / "de" / "LC_MESSAGES";
    std::filesystem::create_directories(Messages);
    String Source = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    std::vector<String> Keys;
    for (int I = 0; I < StringCount; ++I) {
        Keys.push_back(KeyOf(I));
        Source += "msgid \"" + KeyOf(I) + "\"\nmsgstr \"" + GermanOf(I) + "\"\n\n";
    }
    const String Po = (F.Folder / "strings.po").string();
    WriteFileAtomically(Po, Source);
    const std::filesystem::path Mo = Messages / "strings.mo";
    if (std::system(("msgfmt -o '" + Mo.string() + "' '" + Po + "'").c_str()) != 0) {
        State.SkipWithError("msgfmt could not compile the catalogue");
        return;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    setenv("LANGUAGE", "de", 1);
    static int Domains = 0;
    String Domain, Last;
    for (auto _ : State) {
        State.PauseTiming();
        Domain = "strings" + std::to_string(++Domains);
        std::filesystem::create_hard_link(Mo, Messages / (Domain + ".mo"));
        State.ResumeTiming();
        bindtextdomain(Domain.c_str(), F.Folder.c_str());
        bind_textdomain_codeset(Domain.c_str(), "UTF-8");
        for (const String& Key : Keys)
            benchmark::DoNotOptimize(dgettext(Domain.c_str(), Key.c_str()));
    }
    if (String(dgettext(Domain.c_str(), Keys.back().c_str())) != GermanOf(StringCount - 1))
        State.SkipWithError("dgettext does not find the catalogue");
}

BENCHMARK(BM_QSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStringsFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoOpenedAnewAndDGettext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndLookUpEveryKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    const auto R = Reporter.Ratio("BM_LoadStringsFromFile", "BM_QSettings");
    if (R.Real > 0)
        std::printf("LoadStringsFromFile / QSettings: %.2fx real time, %.2fx CPU time (target: at most 1x)\n", R.Real,
                    R.Cpu);
    const auto Memory = Reporter.Counter("BM_LoadStringsFromFile", "held_MB");
    const auto QtMemory = Reporter.Counter("BM_QSettings", "held_MB");
    if (QtMemory > 0)
        std::printf("memory held after reading: %.1f MB, QSettings %.1f MB (target: less)\n", Memory, QtMemory);
    const auto Lookup = Reporter.Ratio("BM_LoadAndLookUpEveryKey", "BM_MoOpenedAnewAndDGettext");
    if (Lookup.Real > 0)
        std::printf("load and look up every key / .mo opened anew and dgettext of every key: %.2fx real time, "
                    "%.2fx CPU time (target: at most 1x)\n",
                    Lookup.Real, Lookup.Cpu);
    return 0;
}
