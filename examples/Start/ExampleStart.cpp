/*
 * Reads an example's options into a name-to-value map after the shared usage check. It then starts
 * the framework with the Qt backend, refusing the headless one and turning any startup exception
 * into exit code 2 with a message.
 */
#include "ExampleStart.h"

#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const TCommandLineOption BackendOption{"backend", "NAME",
                                       "qt, the default; the windows need a screen, so headless is refused"};

} // namespace

bool ReadExampleOptions(int Argc, char** Argv, TProgramUsage Usage, std::map<String, String>& Values, int& Exit)
{
    // Added to the caller's copy of Usage, so every program's help and checks include --backend.
    Usage.Options.push_back(BackendOption);
    if (!CheckCommandLine(Argc, Argv, Usage, Exit))
        return false;
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        // Only arguments beginning with "--" are accepted; anything else is refused here.
        if (Arg.rfind("--", 0) != 0)
            return RefuseCommandLine(Usage, "unknown argument '" + Arg + "'", Exit);
        // "--language=German" gives Values["language"] = "German". Without "=", Equals is npos, so
        // the key is everything after "--" and the value is the whole argument.
        const std::size_t Equals = Arg.find('=');
        Values[Arg.substr(2, Equals - 2)] = Arg.substr(Equals + 1);
    }
    return true;
}

bool StartExampleFramework(const String& Program, int& Exit)
{
    try {
        RegisterQtBackend();
        InitApplication();
        // Exceptions from registering or starting, such as an unknown backend name, are caught
        // below.
        if (Backend().Name() == "headless") {
            std::cerr << Program << ": the headless backend has no screen to show the windows on; "
                      << "start the program with --backend=qt\n";
            Exit = 2;
            return false;
        }
    } catch (const Exception& E) {
        std::cerr << Program << ": " << E.Message() << '\n';
        Exit = 2;
        return false;
    }
    return true;
}
