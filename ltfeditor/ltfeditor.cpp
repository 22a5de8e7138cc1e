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
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const String SectionSwitch = "--section=";

// A start by the user: the file named on the command line, in a window. False, said on the
// error output, when there is none or it cannot be opened.
bool OpenCommandLineFile()
{
    String FileName, Section;
    for (Integer I = 1; I <= ParamCount(); ++I) {
        const String Arg = ParamStr(I);
        if (Arg.rfind(SectionSwitch, 0) == 0)
            Section = Arg.substr(SectionSwitch.size());
        else if (FileName.empty() && Arg.rfind("--", 0) != 0)
            FileName = Arg;
        else {
            std::cerr << "ltfeditor: unknown argument \"" << Arg << "\"\n";
            return false;
        }
    }
    if (FileName.empty()) {
        std::cerr << "Usage: ltfeditor FILE [--section=NAME] [--backend=qt|headless]\n"
                     "       ltfeditor /RegServer | /UnRegServer\n";
        return false;
    }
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
    Application->SetTitle("LTF Editor");
    if (ComServer().StartMode() == smStandalone && !OpenCommandLineFile())
        return 2;
    while (!Application->Terminated())
        Application->HandleMessage();
    return 0;
}
