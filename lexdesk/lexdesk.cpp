// The dictionary manager: edits dictionaries of earlier translations, one column per language.
//
//   lexdesk [FILE] [--backend=qt|headless]
//
// The arguments (the backend's switch aside) joined by single blanks name the dictionary to open,
// so a path holding blanks may come unquoted; without one the default dictionary of the options
// opens when it exists.
#include "_lexdsk.h"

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
    Application->Initialize();
    Application->SetTitle("TmlLang Dictionary Manager");
    Application->SetHelpFile(HelpFile());
    Application->CreateForm<TfrmLexDesk>();
    Application->Run();
    return 0;
}
