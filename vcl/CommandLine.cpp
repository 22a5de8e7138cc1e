/*
 * Checks a program's arguments against the options it declares and prints its usage.
 * CheckCommandLine walks the arguments in order, looks up each "--" argument by the name before
 * any '=' with FindOption, and stops at the first refusal, which RefuseCommandLine reports on
 * standard error followed by PrintUsage. PrintUsage lays the options out in two columns from
 * SwitchText, with "--help" appended last. OptionValue reads an option's value afterwards, once
 * the line has been accepted.
 */
#include "vcl/CommandLine.h"

#include <algorithm>
#include <iostream>
#include <utility>

TCommandLineOption BackendCommandLineOption()
{
    return {"backend", "NAME", "qt (real windows, the default) or headless (no screen)"};
}

namespace {

String SwitchText(const TCommandLineOption& Option)
{
    // Example: {"backend", "NAME"} gives "--backend=NAME"; an option with an empty Value gives
    // just "--name".
    return "--" + Option.Name + (Option.Value.empty() ? String() : "=" + Option.Value);
}

const TCommandLineOption* FindOption(const TProgramUsage& Usage, const String& Name)
{
    auto It = std::find_if(Usage.Options.begin(), Usage.Options.end(),
                           [&](const TCommandLineOption& Option) { return Option.Name == Name; });
    // Names must match exactly; nullptr when no declared option carries that name.
    return It == Usage.Options.end() ? nullptr : &*It;
}

} // namespace

bool RefuseCommandLine(const TProgramUsage& Usage, const String& Complaint, int& Exit)
{
    std::cerr << Usage.Program << ": " << Complaint << "\n\n";
    PrintUsage(std::cerr, Usage);
    Exit = 2;
    return false;
}

void PrintUsage(std::ostream& Out, const TProgramUsage& Usage)
{
    for (std::size_t I = 0; I < Usage.Synopsis.size(); ++I)
        Out << (I == 0 ? "Usage: " : "       ") << Usage.Program << ' ' << Usage.Synopsis[I] << '\n';
    std::vector<std::pair<String, String>> Lines;
    for (const TCommandLineOption& Option : Usage.Options)
        Lines.emplace_back(SwitchText(Option), Option.Help);
    Lines.emplace_back("--help", "shows this text");
    // Width is the longest switch text, so every help text starts in the same column: with
    // "--backend=NAME" (14) and "--help" (6) the help starts 18 characters in, and "--help" gets
    // 10 spaces of padding; Width + 2 never falls below a switch's size.
    std::size_t Width = 0;
    for (const auto& [Switch, Help] : Lines)
        Width = std::max(Width, Switch.size());
    Out << "\nOptions:\n";
    for (const auto& [Switch, Help] : Lines)
        Out << "  " << Switch << String(Width + 2 - Switch.size(), ' ') << Help << '\n';
    if (!Usage.Details.empty())
        Out << '\n' << Usage.Details << '\n';
}

bool CheckCommandLine(int Argc, const char* const* Argv, const TProgramUsage& Usage, int& Exit)
{
    for (int I = 1; I < Argc; ++I) {
        const String Arg = Argv[I];
        // Arguments are checked left to right, so an unknown option before "--help" is refused
        // before the help is reached.
        if (Arg == "--help" || Arg == "-h") {
            PrintUsage(std::cout, Usage);
            Exit = 0;
            return false;
        }
        // Files, "/Switch" switches and single-dash arguments other than "-h" are passed over
        // here.
        if (Arg.rfind("--", 0) != 0)
            continue;
        const std::size_t Equals = Arg.find('=');
        // The name lies between "--" and the first '=': for "--backend=qt", Equals is 9 and
        // substr(2, 7) is "backend"; without '=', the rest of the argument is the name.
        const TCommandLineOption* Option = FindOption(Usage, Arg.substr(2, Equals == String::npos ? String::npos : Equals - 2));
        if (!Option)
            return RefuseCommandLine(Usage, "unknown option '" + Arg + "'", Exit);
        // Only the presence of '=' is checked, so "--backend=" with an empty value passes.
        if (!Option->Value.empty() && Equals == String::npos)
            return RefuseCommandLine(Usage, "the option '" + Arg + "' needs a value: " + Arg + "=" + Option->Value, Exit);
        if (Option->Value.empty() && Equals != String::npos)
            return RefuseCommandLine(Usage, "the option '--" + Option->Name + "' takes no value", Exit);
    }
    return true;
}

bool OptionValue(const String& Arg, const String& Name, String& Value)
{
    const String Prefix = "--" + Name + "=";
    // Example: "--backend=headless" with Name "backend" sets Value to "headless"; "--backend"
    // alone returns false and leaves Value untouched.
    if (Arg.rfind(Prefix, 0) != 0)
        return false;
    Value = Arg.substr(Prefix.size());
    return true;
}
