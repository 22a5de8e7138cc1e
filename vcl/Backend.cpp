/*
 * Keeps the process's one backend and a registry of named backend factories that other units fill
 * through RegisterBackend. Backend() creates the backend on first use through
 * CreateDefaultBackend, which looks for a "--backend=" switch first, then VCL_BACKEND, and
 * otherwise falls back to qt when it is registered, else headless. SetBackendFromCommandLine
 * installs that choice and then strips the switch, so the program sees only its own arguments.
 */
#include "vcl/Backend.h"

#include "vcl/Headless.h"
#include "vcl/SysUtils.h"

#include <cstdlib>
#include <map>

namespace {

using TBackendFactory = std::function<std::unique_ptr<TBackend>()>;

// Function-local statics are built on first call, so RegisterBackend and Backend work even when
// another unit's static initializers call them first.
std::unique_ptr<TBackend>& CurrentBackend()
{
    static std::unique_ptr<TBackend> Current;
    return Current;
}

std::map<String, TBackendFactory>& Factories()
{
    static std::map<String, TBackendFactory> Map;
    return Map;
}

const String BackendSwitch = "--backend=";

// The backend named by "--backend=NAME" on the command line, else by VCL_BACKEND; "" for none.
String RequestedBackendName()
{
    const String& Switch = BackendSwitch;
    // Starts at 1 to skip the program name; the first matching switch wins, lowercased to match
    // the registry's keys.
    for (Integer I = 1; I <= ParamCount(); ++I) {
        String Arg = ParamStr(I);
        if (Arg.compare(0, Switch.size(), Switch) == 0)
            return LowerCase(Arg.substr(Switch.size()));
    }
    // Read only when no switch names a backend.
    const char* Variable = std::getenv("VCL_BACKEND");
    return Variable ? LowerCase(Variable) : String();
}

std::unique_ptr<TBackend> CreateRegistered(const String& Name)
{
    auto It = Factories().find(Name);
    return It == Factories().end() ? nullptr : It->second();
}

} // namespace

TBackend& Backend()
{
    std::unique_ptr<TBackend>& Current = CurrentBackend();
    if (!Current)
        Current = CreateDefaultBackend();
    return *Current;
}

void SetBackend(std::unique_ptr<TBackend> NewBackend)
{
    CurrentBackend() = std::move(NewBackend);
}

void RegisterBackend(const String& Name, std::function<std::unique_ptr<TBackend>()> Factory)
{
    // Lowercased so that CreateRegistered finds it whatever case the switch or variable used.
    Factories()[LowerCase(Name)] = std::move(Factory);
}

// A backend asked for that the program does not link is refused: running headless instead would
// leave the user without windows and the program waiting for input nobody gives.
std::unique_ptr<TBackend> CreateDefaultBackend()
{
    String Name = RequestedBackendName();
    if (Name.empty())
        Name = Factories().count("qt") ? "qt" : "headless";
    // headless is built directly, so it works even though it is never registered.
    if (Name == "headless")
        return std::make_unique<THeadlessBackend>();
    if (std::unique_ptr<TBackend> Registered = CreateRegistered(Name))
        return Registered;
    String Available = "headless";
    // Each registered name is put in front, so with qt registered the message ends "qt or
    // headless".
    for (const auto& [Known, Factory] : Factories())
        Available = Known + " or " + Available;
    throw EInvalidOperation("the backend '" + Name + "' is not available in this program: " + Available);
}

bool RunsUnattended()
{
    const char* Screenshot = std::getenv("VCL_SCREENSHOT");
    // Calling Backend() here creates the backend if none exists yet.
    return Backend().Name() == "headless" || (Screenshot && *Screenshot);
}

void SetBackendFromCommandLine(int Argc, char** Argv)
{
    SetCommandLine(Argc, Argv);
    // Created before the switch is removed, since RequestedBackendName reads it through ParamStr.
    SetBackend(CreateDefaultBackend());
    std::vector<String> Args;
    // Argv[0] is always kept; every later argument starting with the switch is dropped, not just
    // the first.
    for (int I = 0; I < Argc; ++I)
        if (I == 0 || String(Argv[I]).rfind(BackendSwitch, 0) != 0)
            Args.push_back(Argv[I]);
    SetCommandLine(Args);
}
