// The development environment's host program:
//
//   ide_host [--edition=d3|cb3|cb5] [--package=FILE]... [--menu=ITEM] [--screenshots=DIR] [PROJECT]
//
// --edition chooses the edition (Delphi 3 by default; also "Delphi 3", "C++Builder 5" ...), which
// decides the projects it opens (Pascal or C++) and the packages it takes. --package loads that
// package (repeatable) instead of the edition's own package. PROJECT is opened at start.
// --menu chooses the main-menu item of that name (an add-in's item, say) once the project is open.
// --screenshots writes a picture of each window into DIR once the project's form is open (the
// other windows shown then too, each under its name) and ends the program.
#include "CodeView.h"
#include "IdeHost.h"
#include "IdeMainForm.h"
#include "ObjectInspector.h"
#include "ProjectManager.h"

#include "ide/FormDesigner.h"

#include "vcl/Backend.h"
#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

void WriteScreenshot(TCustomForm& Form, const String& File)
{
    std::cerr << (Backend().SaveScreenshot(Form, File) ? "written: " : "could not write: ") << File << '\n';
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

} // namespace

int main(int Argc, char** Argv)
{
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
    String Project, Screenshots, MenuItem;
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        auto Value = [&](const char* Option) { return Arg.substr(std::char_traits<char>::length(Option)); };
        if (Arg.rfind("--edition=", 0) == 0) {
            if (!EditionByName(Value("--edition="), Edition)) {
                std::cerr << "unknown edition '" << Value("--edition=") << "': d3, cb3 or cb5\n";
                return 2;
            }
        } else if (Arg.rfind("--package=", 0) == 0)
            Packages.push_back(Value("--package="));
        else if (Arg.rfind("--menu=", 0) == 0)
            MenuItem = Value("--menu=");
        else if (Arg.rfind("--screenshots=", 0) == 0)
            Screenshots = Value("--screenshots=");
        else if (Arg.rfind("--", 0) != 0)
            Project = Arg;
    }

    Application->Initialize();
    Application->SetTitle(String("Development environment - ") + EditionTraits(Edition).Name);
    TIdeHost Host(Edition);
    if (Packages.empty() && !Host.DefaultPackage().empty())
        Packages.push_back(Host.DefaultPackage());
    Host.LoadPackages(Packages);
    Application->AddCreatedForm(Host.MainForm());
    Host.ShowWindows();
    if (!Project.empty())
        Host.OpenProject(Project);
    if (!MenuItem.empty()) {
        if (auto* Item = dynamic_cast<TMenuItem*>(Host.MainForm()->FindComponent(MenuItem)))
            Item->Click();
        else
            std::cerr << "no main-menu item '" << MenuItem << "'\n";
    }
    if (!Screenshots.empty())
        TakeScreenshots(Host, Screenshots);
    Application->Run();
    return 0;
}
