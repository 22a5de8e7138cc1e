// A project's translations in one file: SaveAllToFile of every form into one translation file,
// then LoadAllFromFile of every form from it, for 100 and for 200 forms of 100 components (labels
// and buttons with captions and hints) and three languages. Each form has a class of its own, so
// the file grows with every form. BM_SaveOnly and BM_LoadOnly time the two halves. Prints the
// ratio: 200 forms should take at most 2.5x the time of 100.
#include "engine/mlComp.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr int ComponentCount = 100;

// A form whose class is made at run time, as a project's forms each have their own class.
class TBenchForm : public TForm {
public:
    explicit TBenchForm(TClass Class) : TForm(nullptr, CreateNew), FClass(Class) {}
    TClass ClassType() const override { return FClass; }

private:
    TClass FClass;
};

struct TProject {
    std::vector<std::unique_ptr<TClassInfo>> Classes;
    std::vector<std::unique_ptr<TForm, TFreeDeleter>> Forms;
    std::vector<TmlLang*> Langs;
    String FileName;

    explicit TProject(int FormCount)
    {
        InitApplication();
        char Template[] = "/tmp/ltf-bench-XXXXXX";
        FileName = String(mkdtemp(Template)) + "/project.ltf";
        for (int I = 0; I < FormCount; ++I)
            AddForm(I);
    }
    ~TProject()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(ExtractFileDir(FileName), Ignored);
        Forms.clear();
    }

    void AddForm(int Index)
    {
        const String Number = std::to_string(Index);
        Classes.push_back(std::make_unique<TClassInfo>("TBenchForm" + Number, TForm::StaticClass()));
        auto* Form = new TBenchForm(Classes.back().get());
        Forms.emplace_back(Form);
        Form->SetName("BenchForm" + Number);
        Form->SetCaption("Form " + Number);
        auto* Lang = new TmlLang(Form);
        Lang->SetNumLang(3);
        Langs.push_back(Lang);
        for (int C = 0; C < ComponentCount; ++C) {
            TControl* Control = C % 2 ? static_cast<TControl*>(new TButton(Form)) : new TLabel(Form);
            Control->SetName((C % 2 ? "Button" : "Label") + std::to_string(C));
            Control->SetParent(Form);
            Control->SetCaption("Caption " + std::to_string(C) + " of form " + Number);
            Control->SetHint("Hint " + std::to_string(C));
        }
        Lang->BuildList();
        for (TStrings* Store : {Lang->Captions(), Lang->Hints()})
            for (Integer L = 0; L < Store->Count(); ++L) {
                const String Key = ExtractWord(1, Store->Strings(L), {'\t'});
                const String Text = ExtractWord(2, Store->Strings(L), {'\t'});
                Lang->ReplaceStringValue(Store, "Zwei " + Text, Key, 2);
                Lang->ReplaceStringValue(Store, "Trois " + Text, Key, 3);
            }
    }

    void SaveAndLoadAll()
    {
        DeleteFile(FileName);
        for (TmlLang* Lang : Langs)
            Lang->SaveAllToFile(FileName, '|');
        for (TmlLang* Lang : Langs)
            Lang->LoadAllFromFile(FileName, true);
    }
};

void BM_SaveAndLoadAll(benchmark::State& State)
{
    TProject Project(static_cast<int>(State.range(0)));
    for (auto _ : State)
        Project.SaveAndLoadAll();
    State.counters["file_kB"] = static_cast<double>(ReadFileBytes(Project.FileName).size()) / 1024.0;
}

void BM_SaveOnly(benchmark::State& State)
{
    TProject Project(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        DeleteFile(Project.FileName);
        for (TmlLang* Lang : Project.Langs)
            Lang->SaveAllToFile(Project.FileName, '|');
    }
}
void BM_LoadOnly(benchmark::State& State)
{
    TProject Project(static_cast<int>(State.range(0)));
    for (TmlLang* Lang : Project.Langs)
        Lang->SaveAllToFile(Project.FileName, '|');
    for (auto _ : State)
        for (TmlLang* Lang : Project.Langs)
            Lang->LoadAllFromFile(Project.FileName, true);
}
BENCHMARK(BM_SaveOnly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOnly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndLoadAll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Find = [](const std::map<std::string, double>& Times, const std::string& Prefix) {
        for (const auto& [Name, Value] : Times)
            if (Name.rfind(Prefix, 0) == 0)
                return Value;
        return 0.0;
    };
    auto Ratio = [&](const std::map<std::string, double>& Times) {
        const double Time100 = Find(Times, "BM_SaveAndLoadAll/100"), Time200 = Find(Times, "BM_SaveAndLoadAll/200");
        return Time100 > 0 ? Time200 / Time100 : 0.0;
    };
    // The real time includes waiting for the disk to flush every rewrite, which varies with the
    // machine's disk; the CPU time is the program's own work.
    if (Ratio(Reporter.TimeOf) > 0)
        std::printf("200 forms / 100 forms: %.2fx real time, %.2fx CPU time (target: at most 2.5x)\n",
                    Ratio(Reporter.TimeOf), Ratio(Reporter.CpuTimeOf));
    return 0;
}
