// The controls example: the framework's controls in a real window. VCL_SCREENSHOT=file.png writes
// a picture of the window (see vcl/qt/README.md).
//
//   controls_example [--backend=qt] [--help]
#include "ControlsForm.h"
#include "ExampleStart.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

int main(int Argc, char** Argv)
{
    SetCommandLine(Argc, Argv);
    std::map<String, String> Options;
    int Exit = 0;
    if (!ReadExampleOptions(Argc, Argv, {"controls_example", {"[options]"}, {}, ""}, Options, Exit))
        return Exit;
    if (!StartExampleFramework("controls_example", Exit))
        return Exit;
    RegisterControlsClasses();
    RegisterDialogs();
    Application->Initialize();
    Application->SetTitle("Controls");
    Application->CreateForm<TControlsForm>();
    Application->Run();
    return 0;
}
