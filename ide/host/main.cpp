// The development environment's host program:
//
//   ide_host [--edition=d3|cb3|cb5] [--package=FILE]... [--menu=ITEM]... [--select=TEXT]...
//            [--screenshots=DIR] [PROJECT]
//
// --edition chooses the edition (Delphi 3 by default; also "Delphi 3", "C++Builder 5" ...), which
// decides the projects it opens (Pascal or C++) and the packages it takes. --package loads that
// package (repeatable) instead of the edition's own package. PROJECT is opened at start.
// --menu chooses the menu item of that name (an add-in's item, say) once the project is open: an
// item of the main window, else of another window shown then (the window an earlier item opened).
// --select selects the rows whose caption is TEXT in the list views of the windows shown. Both
// repeat and run in their order on the command line, one after the other, so that a later one
// acts on what an earlier one showed.
// --screenshots writes a picture of each window into DIR once the project's form is open (the
// other windows shown then too, each under its name) and ends the program; with --menu or
// --select, once the last of them has started, so that a modal window it opens is taken too.
#include "CodeView.h"
#include "IdeHost.h"
#include "IdeMainForm.h"
#include "ObjectInsp.h"
#include "ProjectManager.h"

#include "ide/FormDesigner.h"

#include "vcl/Backend.h"
#include "vcl/ComCtrls.h"
#include "vcl/CommandLine.h"
#include "vcl/Menus.h"
#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const TProgramUsage Usage{
    "ide_host",
    {"[options] [PROJECT]"},
    {{"edition", "NAME", "d3 (Delphi 3, the default), cb3 or cb5 (C++Builder 3 or 5)"},
     {"package", "FILE", "loads that package instead of the edition's own (repeatable)"},
     {"menu", "ITEM", "chooses the menu item of that name once the project is open (repeatable)"},
     {"select", "TEXT", "selects the list rows whose caption is TEXT (repeatable)"},
     {"screenshots", "DIR", "writes a picture of each window into DIR, then ends"},
     BackendCommandLineOption()},
    "PROJECT is the project file to open: a .dpr for Delphi 3, a .bpr for the C++ editions.\n"
    "Without it the environment opens no project. --menu and --select run in their order on the\n"
    "command line, each acting on what the one before showed. With --screenshots nobody answers\n"
    "a box: its text goes to standard error, and a project that cannot be opened ends the\n"
    "program with exit code 1."};

void WriteScreenshot(TCustomForm& Form, const String& File)
{
    std::cerr << (Backend().SaveScreenshot(Form, File) ? "written: " : "could not write: ") << File << '\n';
}

// A --menu or --select step.
struct TStep {
    bool Menu;
    String Value;
};

TMenuItem* FindMenuItem(TIdeHost& Host, const String& Name)
{
    if (auto* Item = dynamic_cast<TMenuItem*>(Host.MainForm()->FindComponent(Name)))
        return Item;
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        if (auto* Item = dynamic_cast<TMenuItem*>(Screen->Forms(I)->FindComponent(Name)))
            return Item;
    return nullptr;
}

void SelectRows(const String& Caption)
{
    bool Found = false;
    for (Integer I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        for (Integer C = 0; C < Form->ComponentCount(); ++C)
            if (auto* List = dynamic_cast<TCustomListView*>(Form->Components(C)))
                for (Integer R = 0; R < List->Items()->Count(); ++R)
                    if (TListItem* Row = List->Items()->Item(R); Row->Caption() == Caption) {
                        Row->SetSelected(true);
                        Found = true;
                    }
    }
    if (!Found)
        std::cerr << "no list row '" << Caption << "'\n";
}

void RunStep(TIdeHost& Host, const TStep& Step)
{
    if (!Step.Menu)
        return SelectRows(Step.Value);
    if (TMenuItem* Item = FindMenuItem(Host, Step.Value))
        Item->Click();
    else
        std::cerr << "no menu item '" << Step.Value << "'\n";
}

// Pictures of the windows once they are on the screen, then the end of the program.
void TakeScreenshots(TIdeHost& Host, const String& Folder)
{
    auto* Timer = new TTimer(Host.MainForm());
    Timer->SetInterval(500);
    Timer->OnTimer = [&Host, Timer, Folder](TObject*) {
        Timer->SetEnabled(false);
        // The form's first control selected, so that its handles and its properties show.
        if (TFormDesigner* Designer = Host.ActiveDesigner())
            for (Integer I = 0; I < Designer->GetRoot()->ComponentCount(); ++I)
                if (auto* Control = dynamic_cast<TControl*>(Designer->GetRoot()->Components(I))) {
                    Designer->SelectComponent(Control);
                    Host.Inspector()->SelectRow(Host.Inspector()->RowOf("Caption"));
                    break;
                }
        Application->ProcessMessages();
        WriteScreenshot(*Host.MainForm(), Folder + "/main.png");
        WriteScreenshot(*Host.ProjectManager(), Folder + "/project-manager.png");
        WriteScreenshot(*Host.Inspector(), Folder + "/object-inspector.png");
        WriteScreenshot(*Host.CodeView(), Folder + "/code.png");
        if (TFormDesigner* Designer = Host.ActiveDesigner())
            WriteScreenshot(*Designer->Window(), Folder + "/designer.png");
        for (Integer I = 0; I < Screen->FormCount(); ++I) {
            TCustomForm* Form = Screen->Forms(I);
            const bool Own = Form == Host.MainForm() || Form == Host.ProjectManager() || Form == Host.Inspector() ||
                             Form == Host.CodeView() || (Host.ActiveDesigner() && Form == Host.ActiveDesigner()->Window());
            if (!Own && Form->Visible() && !Form->Parent() && !Form->Name().empty())
                WriteScreenshot(*Form, Folder + "/" + Form->Name() + ".png");
        }
        Application->Terminate();
    };
}

// Runs the steps one by one from the event loop; the pictures are set up before the last one
// starts, since it may open a modal window that the loop then stays in.
void RunSteps(TIdeHost& Host, std::vector<TStep> Steps, const String& Screenshots)
{
    auto* Timer = new TTimer(Host.MainForm());
    Timer->SetInterval(100);
    Timer->OnTimer = [&Host, Timer, Steps = std::move(Steps), Screenshots, Next = std::size_t(0)](TObject*) mutable {
        if (Next >= Steps.size()) {
            Timer->SetEnabled(false);
            return;
        }
        const TStep Step = Steps[Next++];
        if (Next == Steps.size()) {
            Timer->SetEnabled(false);
            if (!Screenshots.empty())
                TakeScreenshots(Host, Screenshots);
        }
        RunStep(Host, Step);
    };
}

} // namespace

int main(int Argc, char** Argv)
{
    int Exit = 0;
    if (!CheckCommandLine(Argc, Argv, Usage, Exit))
        return Exit;
    SetCommandLine(Argc, Argv);
    RegisterQtBackend();
    try {
        SetBackend(CreateDefaultBackend());
        InitApplication();
    } catch (const Exception& E) {
        // A backend the program does not have: said on the console, as for a wrong option.
        std::cerr << "ide_host: " << E.Message() << '\n';
        return 2;
    }

    TIdeEdition Edition = TIdeEdition::Delphi3;
    std::vector<String> Packages;
    String Project, Screenshots;
    std::vector<TStep> Steps;
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        String Value;
        if (OptionValue(Arg, "edition", Value)) {
            if (!EditionByName(Value, Edition)) {
                RefuseCommandLine(Usage, "unknown edition '" + Value + "': d3, cb3 or cb5", Exit);
                return Exit;
            }
        } else if (OptionValue(Arg, "package", Value))
            Packages.push_back(Value);
        else if (OptionValue(Arg, "menu", Value))
            Steps.push_back({true, Value});
        else if (OptionValue(Arg, "select", Value))
            Steps.push_back({false, Value});
        else if (OptionValue(Arg, "screenshots", Value))
            Screenshots = Value;
        else if (Arg.rfind("--", 0) != 0) {
            if (!Project.empty()) {
                RefuseCommandLine(Usage, "one project only: '" + Arg + "' is a second one", Exit);
                return Exit;
            }
            Project = Arg;
        }
    }

    Application->Initialize();
    Application->SetUnattended(RunsUnattended() || !Screenshots.empty());
    Application->SetTitle(String("Development environment - ") + EditionTraits(Edition).Name);
    TIdeHost Host(Edition);
    if (Packages.empty() && !Host.DefaultPackage().empty())
        Packages.push_back(Host.DefaultPackage());
    Host.LoadPackages(Packages);
    Application->AddCreatedForm(Host.MainForm());
    Host.ShowWindows();
    if (!Project.empty() && !Host.OpenProject(Project) && Application->Unattended())
        return 1;
    if (!Steps.empty())
        RunSteps(Host, std::move(Steps), Screenshots);
    else if (!Screenshots.empty())
        TakeScreenshots(Host, Screenshots);
    try {
        Application->Run();
    } catch (const EUnexpectedModal& E) {
        // The headless backend's loop with nothing left to wait for: no window can ever close.
        std::cerr << "ide_host: " << E.Message() << '\n';
        return 1;
    }
    return 0;
}
