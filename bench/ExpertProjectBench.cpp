// "Save all" and "Load all" of the expert window over a project whose units are closed: each form
// is opened in the designer, its language component saves its stores into (or loads them from)
// the one translation file, and the unit is closed again (saved first after a load). Projects of
// 100 and 200 Pascal units, each form holding 99 labels and a language component whose captions
// store has a line per label. Target: 200 forms at most 2.5x 100, for each command.
#include "PascalProject.h"
#include "RatioReporter.h"

#include "expert/mlLangExpert.h"
#include "expert/mlLangWindow.h"

#include "ide/Environment.h"

#include "vcl/FormData.h"
#include "vcl/Headless.h"
#include "vcl/DialogForms.h"
#include "vcl/SysUtils.h"

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int Labels = 99;

String FormText(int Number)
{
    const String N = std::to_string(Number);
    String Text = "object Form" + N + ": TForm" + N + "\r\n  Caption = 'Form " + N + "'\r\n";
    String Captions;
    for (int I = 0; I < Labels; ++I) {
        const String L = "Label" + std::to_string(I);
        Text += "  object " + L + ": TLabel\r\n    Left = 8\r\n    Top = " + std::to_string(8 + I * 20) +
                "\r\n    Caption = 'Label text " + std::to_string(I) + "'\r\n  end\r\n";
        Captions += "      '" + L + "'#9'Label text " + std::to_string(I) + "'#9'Beschriftung " + std::to_string(I) +
                    "'#9\r\n";
    }
    Text += "  object mlLang1: TmlLang\r\n    Captions.Strings = (\r\n" + Captions.substr(0, Captions.size() - 2) +
            ")\r\n  end\r\nend\r\n";
    return Text;
}

String UnitText(int Number)
{
    const String N = std::to_string(Number);
    String Fields;
    for (int I = 0; I < Labels; ++I)
        Fields += "    Label" + std::to_string(I) + ": TLabel;\r\n";
    return "unit Unit" + N + ";\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls, mlComp;\r\n\r\ntype\r\n  TForm" + N +
           " = class(TForm)\r\n" + Fields + "    mlLang1: TmlLang;\r\n  end;\r\n\r\nvar\r\n  Form" + N + ": TForm" + N +
           ";\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";
}

// A project of Units closed units in a folder of its own; returns the project file.
String MakeProject(int Units)
{
    return WritePascalProject("expert-project-bench-" + std::to_string(Units), Units, UnitText,
                              [](int Number) { return ObjectTextToResource(FormText(Number)); });
}

// The file dialogs and the delimiter box answered for as long as the benchmark runs.
void AnswerDialogs(const String& TransFile)
{
    for (const char* Dialog : {"TSaveDialogForm", "TOpenDialogForm"})
        Headless::OnModal(
            Dialog,
            [TransFile](TCustomForm& F) {
                auto& Form = dynamic_cast<TOpenDialogForm&>(F);
                Form.FileNameEdit->SetText(TransFile);
                Headless::Click(Form.OkButton);
            },
            true);
    Headless::OnModal(
        "TInputQueryForm",
        [](TCustomForm& F) {
            auto& Box = dynamic_cast<TInputQueryForm&>(F);
            Box.Edit->SetText(";");
            Headless::Click(Box.OkButton);
        },
        true);
}

template <class F> void RunOverProject(benchmark::State& State, F&& Command)
{
    InitApplication();
    RegisterClasses({TmlLang::StaticClass(), TLabel::StaticClass()});
    const int Units = static_cast<int>(State.range(0));
    const String ProjectFile = MakeProject(Units);
    const String TransFile = (fs::path(ProjectFile).parent_path() / "All.ltf").string();
    {
        TIdeEnvironment Environment(TIdeEdition::Delphi3);
        Environment.OpenProject(ProjectFile);
        for (TIdeModule* Module : Environment.Modules())
            if (!Module->IsProjectSource())
                Environment.CloseModule(*Module);
        TmlLangExpert* Expert = new TmlLangExpert(ExpertTraits(TIdeEdition::Delphi3));
        Expert->RunItemClick(nullptr);
        AnswerDialogs(TransFile);
        Command(*frmmlLang, TransFile);
        for (auto _ : State)
            Command(*frmmlLang, TransFile);
        bool Failed = frmmlLang->lvFormNames->Items()->Count() != Units || Environment.Modules().size() != 1;
        for (const Headless::TBoxRecord& Box : Headless::Boxes())
            Failed = Failed || Box.Type == mtError;
        // Every form's captions are in the file.
        const String Saved = ReadFileBytes(TransFile);
        Failed = Failed || Saved.find("TForm1.") == String::npos || Saved.find("TForm" + std::to_string(Units) + ".") == String::npos;
        if (Failed)
            State.SkipWithError("the command did not go through every closed unit");
        Expert->Release();
    }
    Headless::Reset();
    fs::remove_all(fs::path(ProjectFile).parent_path());
    State.SetComplexityN(Units);
}

void BM_SaveAll(benchmark::State& State)
{
    RunOverProject(State, [](TfrmmlLang& Window, const String& TransFile) {
        if (FileExists(TransFile))
            Headless::QueueAnswer(mrYes);
        Window.sbSaveAllClick(Window.FindComponent("sbSaveAll"));
    });
}

void BM_LoadAll(benchmark::State& State)
{
    RunOverProject(State, [](TfrmmlLang& Window, const String& TransFile) {
        if (!FileExists(TransFile))
            Window.sbSaveAllClick(Window.FindComponent("sbSaveAll"));
        Window.sbLoadAllClick(Window.FindComponent("sbLoadAll"));
    });
}

} // namespace

BENCHMARK(BM_SaveAll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Time = [&](const std::string& Name) {
        auto It = Reporter.TimeOf.find(Name);
        return It == Reporter.TimeOf.end() ? 0.0 : It->second;
    };
    for (const char* Name : {"BM_SaveAll", "BM_LoadAll"}) {
        const double T100 = Time(std::string(Name) + "/100"), T200 = Time(std::string(Name) + "/200");
        if (T100 > 0 && T200 > 0)
            std::printf("%s: 200 forms / 100 forms: %.2fx (target: at most 2.5x)\n", Name, T200 / T100);
    }
    return 0;
}
