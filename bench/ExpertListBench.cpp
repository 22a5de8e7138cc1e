// Listing a project's forms in the expert window when every unit is closed: each row's form file
// is read from disk once and its language component found. Projects of 100 and 200 Pascal units
// with binary form files, each form holding a dozen controls and a language component. Target:
// 200 units at most 2.5x 100.
#include "PascalProject.h"
#include "RatioReporter.h"

#include "expert/mlLangExpert.h"
#include "expert/mlLangWindow.h"

#include "ide/Environment.h"

#include "vcl/FormData.h"
#include "vcl/Headless.h"
#include "vcl/SysUtils.h"

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

String FormText(int Number)
{
    String Text = "object Form" + std::to_string(Number) + ": TForm" + std::to_string(Number) +
                  "\r\n  Caption = 'Form " + std::to_string(Number) + "'\r\n";
    for (int I = 0; I < 12; ++I)
        Text += "  object Label" + std::to_string(I) + ": TLabel\r\n    Left = 8\r\n    Top = " +
                std::to_string(8 + I * 20) + "\r\n    Caption = 'Some label text " + std::to_string(I) +
                "'\r\n  end\r\n";
    Text += "  object mlLang1: TmlLang\r\n    NumOfLanguages = 3\r\n  end\r\nend\r\n";
    return Text;
}

String UnitText(int Number)
{
    const String N = std::to_string(Number);
    return "unit Unit" + N + ";\r\n\r\ninterface\r\n\r\nuses\r\n  Forms;\r\n\r\ntype\r\n  TForm" + N +
           " = class(TForm)\r\n  end;\r\n\r\nvar\r\n  Form" + N + ": TForm" + N +
           ";\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";
}

// A project of Units closed units in a folder of its own; returns the project file.
String MakeProject(int Units)
{
    return WritePascalProject("expert-list-bench-" + std::to_string(Units), Units, UnitText,
                              [](int Number) { return ObjectTextToBinary(FormText(Number)); });
}

void BM_ListClosedUnits(benchmark::State& State)
{
    InitApplication();
    const int Units = static_cast<int>(State.range(0));
    const String ProjectFile = MakeProject(Units);
    {
        TIdeEnvironment Environment(TIdeEdition::Delphi3);
        Environment.OpenProject(ProjectFile);
        TmlLangExpert* Expert = new TmlLangExpert(ExpertTraits(TIdeEdition::Delphi3));
        for (auto _ : State) {
            Expert->RunItemClick(nullptr);
            benchmark::DoNotOptimize(frmmlLang->lvFormNames->Items()->Count());
        }
        if (frmmlLang->lvFormNames->Items()->Count() != Units ||
            frmmlLang->lvFormNames->Items()->Item(0)->SubItems()->Strings(2) != "3")
            State.SkipWithError("the list is not complete");
        Expert->Release();
    }
    fs::remove_all(fs::path(ProjectFile).parent_path());
    State.SetComplexityN(Units);
}

} // namespace

BENCHMARK(BM_ListClosedUnits)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Time = [&](const char* Name) {
        auto It = Reporter.TimeOf.find(Name);
        return It == Reporter.TimeOf.end() ? 0.0 : It->second;
    };
    const double List100 = Time("BM_ListClosedUnits/100"), List200 = Time("BM_ListClosedUnits/200");
    if (List100 > 0 && List200 > 0)
        std::printf("200 units / 100 units: %.2fx (target: at most 2.5x)\n", List200 / List100);
    return 0;
}
