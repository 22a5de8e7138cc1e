// Reading a translation file of 30,000 free strings in three languages, beside Qt's QSettings
// reading the same file as an ini file (every value read once). Our load is LoadStringsFromFile of
// a form's language component with the clear flag. Both keep what they parsed while the file's
// time stamp stays, so every iteration gives the file a new modification time first: each read
// reads and parses the file. Prints the
// median ratios, real and CPU time (target: at most 1x), and the memory each holds afterwards
// (target: less than QSettings).
#include "engine/mlComp.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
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

void BM_LoadStringsFromFile(benchmark::State& State)
{
    InitApplication();
    TFiles& F = Files();
    std::unique_ptr<TForm1, TFreeDeleter> Form(new TForm1);
    Form->SetName("Form1");
    auto* Lang = new TmlLang(Form.get());
    Lang->SetNumLang(3);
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

BENCHMARK(BM_QSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStringsFromFile)->Unit(benchmark::kMillisecond);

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
    return 0;
}
