// The controls example: the framework's controls in a real window. VCL_SCREENSHOT=file.png writes
// a picture of the window (see vcl/qt/README.md).
#include "ControlsForm.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

int main(int Argc, char** Argv)
{
    SetCommandLine(Argc, Argv);
    RegisterQtBackend();
    InitApplication();
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    RegisterMenus();
    RegisterGrids();
    RegisterComCtrls();
    RegisterDialogs();
    Application->Initialize();
    Application->SetTitle("Controls");
    Application->CreateForm<TControlsForm>();
    Application->Run();
    return 0;
}
