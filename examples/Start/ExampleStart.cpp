#include "ExampleStart.h"

#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

const TExampleOption BackendOption{"backend", "NAME",
                                   "qt, the default; the windows need a screen, so headless is refused"};

void PrintUsage(const String& Usage, const std::vector<TExampleOption>& Options)
{
    std::vector<std::pair<String, String>> Lines;
    for (const TExampleOption& Option : Options)
        Lines.emplace_back("--" + Option.Name + "=" + Option.Value, Option.Help);
    Lines.emplace_back("--" + BackendOption.Name + "=" + BackendOption.Value, BackendOption.Help);
    Lines.emplace_back("--help", "shows this text");
    std::size_t Width = 0;
    for (const auto& [Switch, Help] : Lines)
        Width = std::max(Width, Switch.size());
    std::cout << Usage << "\n\nOptions:\n";
    for (const auto& [Switch, Help] : Lines)
        std::cout << "  " << Switch << String(Width + 2 - Switch.size(), ' ') << Help << '\n';
}

} // namespace

bool ReadExampleOptions(int Argc, char** Argv, const String& Usage, const std::vector<TExampleOption>& Options,
                        std::map<String, String>& Values, int& Exit)
{
    const String Program = ExtractFileName(Argv[0]);
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        if (Arg == "--help" || Arg == "-h") {
            PrintUsage(Usage, Options);
            Exit = 0;
            return false;
        }
        const std::size_t Equals = Arg.find('=');
        const String Name = Arg.rfind("--", 0) == 0 ? Arg.substr(2, Equals == String::npos ? String::npos : Equals - 2)
                                                    : String();
        bool Known = Name == BackendOption.Name;
        for (const TExampleOption& Option : Options)
            Known = Known || Name == Option.Name;
        if (!Known) {
            std::cerr << Program << ": unknown argument '" << Arg << "' (--help lists the options)\n";
            Exit = 2;
            return false;
        }
        if (Equals == String::npos) {
            std::cerr << Program << ": the option '" << Arg << "' needs a value: " << Arg << "=...\n";
            Exit = 2;
            return false;
        }
        Values[Name] = Arg.substr(Equals + 1);
    }
    return true;
}

bool StartExampleFramework(const String& Program, int& Exit)
{
    try {
        RegisterQtBackend();
        InitApplication();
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
