#include "ExampleStart.h"

#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/qt/QtBackend.h"

#include <iostream>

namespace {

const TExampleOption BackendOption{"backend", "qt (the default) or headless"};

void PrintUsage(const String& Usage, const std::vector<TExampleOption>& Options)
{
    std::cout << Usage << "\n\nOptions:\n";
    auto Print = [](const TExampleOption& Option) { std::cout << "  --" << Option.Name << "=...  " << Option.Help << '\n'; };
    for (const TExampleOption& Option : Options)
        Print(Option);
    Print(BackendOption);
    std::cout << "  --help  shows this text\n";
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
        if (!Known || Equals == String::npos) {
            std::cerr << Program << ": unknown argument '" << Arg << "' (--help lists the options)\n";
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
