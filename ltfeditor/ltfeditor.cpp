// The outside translation editor: a program of its own that edits translation files, by hand
// or for another program over automation ("LTFEditor.LtfEditorIntf").
//
//   ltfeditor FILE [--section=NAME] [--backend=qt|headless]   opens FILE in a window
//   ltfeditor /RegServer | /UnRegServer                       registers the server, or removes it
//
// Started by the session bus for a client (/AUTOMATION), it opens a window for each EditFile.
// The program ends when no window is open and no client holds an object.
#include "LtfEditorIntf.h"

#include "vcl/Backend.h"
#include "vcl/CommandLine.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const TProgramUsage Usage{
    "ltfeditor",
    {"FILE [--section=NAME] [--backend=NAME]", "/RegServer | /UnRegServer"},
    {{"section", "NAME", "starts at the first entry of that section of FILE"}, BackendCommandLineOption()},
    "Opens FILE, a translation file, in a window. The program is also the automation server\n"
    "\"LTFEditor.LtfEditorIntf\": every start registers it, /RegServer and /UnRegServer write or\n"
    "remove the registration and end. Started by the session bus for a client (/Automation), it\n"
    "opens a window for each file the client asks it to edit and ends when no window is open and\n"
    "no client holds an object."};

// A start by the user: the file named on the command line, in a window. False, said on the
// error output, when there is none or it cannot be opened.
bool OpenCommandLineFile()
{
    String FileName, Section;
    int Exit = 0;
    for (Integer I = 1; I <= ParamCount(); ++I) {
        const String Arg = ParamStr(I);
        if (OptionValue(Arg, "section", Section))
            continue;
        if (!FileName.empty())
            return RefuseCommandLine(Usage, "one file only: '" + Arg + "' is a second one", Exit);
        FileName = Arg;
    }
    if (FileName.empty())
        return RefuseCommandLine(Usage, "no file to open", Exit);
    try {
        // The main form: the window a screenshot of the program shows.
        Application->AddCreatedForm(OpenEditorWindow(FileName, Section, false, nullptr));
        return true;
    } catch (const Exception& E) {
        std::cerr << "ltfeditor: " << E.Message() << '\n';
        return false;
    }
}

} // namespace

int main(int Argc, char** Argv)
{
    int Exit = 0;
    if (!CheckCommandLine(Argc, Argv, Usage, Exit))
        return Exit;
    try {
        RegisterQtBackend();
        SetBackendFromCommandLine(Argc, Argv);
        InitApplication();
    } catch (const Exception& E) {
        std::cerr << "ltfeditor: " << E.Message() << '\n';
        return 2;
    }
    ComServer().RegisterFactory(TAutoObjectFactory::Of<TLtfEditorIntf>(LtfEditorClass()));
    // A person may still be editing when the client lets go: the program ends with the window.
    ComServer().OnLastRelease = [](bool& Shutdown) { Shutdown = OpenEditorWindows() == 0; };
    try {
        if (!ComServer().Initialize())
            return ComServer().StartMode() == smAutomation ? 1 : 0;
    } catch (const Exception& E) {
        std::cerr << "ltfeditor: " << E.Message() << '\n';
        return 2;
    }
    Application->Initialize();
    Application->SetUnattended(RunsUnattended());
    Application->SetTitle("LTF Editor");
    if (ComServer().StartMode() == smStandalone && !OpenCommandLineFile())
        return 2;
    if (ComServer().Unreachable()) {
        std::cerr << "ltfeditor: no window on a screen and no session bus to serve on: nobody can use it\n";
        return 1;
    }
    while (!Application->Terminated())
        Application->HandleMessage();
    return 0;
}
