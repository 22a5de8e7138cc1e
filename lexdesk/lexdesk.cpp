// The dictionary manager: edits dictionaries of earlier translations, one column per language.
//
//   lexdesk [FILE] [--backend=qt|headless]
//   lexdesk /RegServer | /UnRegServer | /Automation
//
// The usage below says what the arguments do. Under the headless backend nobody can answer a
// box: an error box goes to standard error and the program goes on.
#include "_lexdsk.h"
#include "dictintf.h"

#include "office/OfficeServers.h"

#include "vcl/Backend.h"
#include "vcl/CommandLine.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const TProgramUsage Usage{
    "lexdesk",
    {"[FILE] [--backend=NAME]", "/RegServer | /UnRegServer"},
    {BackendCommandLineOption()},
    "FILE is the dictionary to open: the arguments joined by single blanks, so a path holding\n"
    "blanks may come unquoted. Without it the default dictionary of the options opens when it\n"
    "exists, else the window shows no dictionary.\n"
    "\n"
    "The program is also the automation server \"lexdesk.TmlLangLexDesk\" on the session bus.\n"
    "Every start registers it; /RegServer and /UnRegServer write or remove the registration and\n"
    "end. The bus starts the program with /Automation for a client's first create; such a start\n"
    "ends at the last release of its objects."};

// The help file beside the program, or where an installation keeps it (share/lexdesk).
String HelpFile()
{
    const String ProgramDir = ExtractFilePath(ExpandFileName(ParamStr(0)));
    const String Installed = ProgramDir + "../share/lexdesk/";
    if (!FileExists(ProgramDir + "Lexdesk.html") && FileExists(Installed + "Lexdesk.html"))
        return ExpandFileName(Installed + "Lexdesk.hlp");
    return "Lexdesk.hlp";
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
        // A backend the program does not have: said on the console, as for a wrong option.
        std::cerr << "lexdesk: " << E.Message() << '\n';
        return 2;
    }
    RegisterOfficeServers();
    RegisterLexDeskClasses();
    RegisterLexDeskServer();
    try {
        // False after registering or unregistering, and for a start for a client when another
        // instance serves the class already.
        if (!ComServer().Initialize())
            return ComServer().StartMode() == smAutomation ? 1 : 0;
    } catch (const Exception& E) {
        std::cerr << "lexdesk: " << E.Message() << '\n';
        return 1;
    }
    Application->Initialize();
    Application->SetUnattended(RunsUnattended());
    Application->SetTitle("TmlLang Dictionary Manager");
    Application->SetHelpFile(HelpFile());
    try {
        Application->CreateForm<TfrmLexDesk>();
        if (ComServer().Unreachable()) {
            std::cerr << "lexdesk: no window on a screen and no session bus to serve on: nobody can use it\n";
            return 1;
        }
        Application->Run();
    } catch (const EUnexpectedModal& E) {
        // The headless backend's loop with nothing left to wait for: no window can ever close.
        std::cerr << "lexdesk: " << E.Message() << '\n';
        return 1;
    }
    // The window's destruction stores its fonts, column widths and placement.
    if (frmLexDesk)
        frmLexDesk->Free();
    return 0;
}
