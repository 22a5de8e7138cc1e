// The dictionary manager: edits dictionaries of earlier translations, one column per language.
//
//   lexdesk [FILE] [--backend=qt|headless]
//   lexdesk /RegServer | /UnRegServer | /Automation
//
// The arguments (the backend's switch aside) joined by single blanks name the dictionary to open,
// so a path holding blanks may come unquoted; without one the default dictionary of the options
// opens when it exists.
//
// The program is also the automation server "lexdesk.TmlLangLexDesk" on the session bus. Every
// start registers it; /RegServer and /UnRegServer write or remove the registration and end; the
// bus starts the program with /Automation for a client's first create, and such a start ends at
// the last release of its objects.
#include "_lexdsk.h"
#include "dictintf.h"

#include "office/OfficeServers.h"

#include "vcl/Backend.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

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
    Application->SetTitle("TmlLang Dictionary Manager");
    Application->SetHelpFile(HelpFile());
    Application->CreateForm<TfrmLexDesk>();
    Application->Run();
    // The window's destruction stores its fonts, column widths and placement.
    if (frmLexDesk)
        frmLexDesk->Free();
    return 0;
}
