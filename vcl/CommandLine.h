// A program's command line as its user meets it: the usage that --help prints, and the complaint
// about an option the program does not take.
//
//   const TProgramUsage Usage{"lexdesk", {"[FILE]", "/RegServer | /UnRegServer"},
//                             {{"backend", "NAME", "qt or headless"}}, "FILE is the dictionary to open ..."};
//   int Exit = 0;
//   if (!CheckCommandLine(Argc, Argv, Usage, Exit))
//       return Exit;
//
// Only arguments that start with "--" are options; the rest (files, "/Switch" switches) are the
// program's to read.
#pragma once

#include "vcl/System.h"

#include <iosfwd>
#include <vector>

// An option of a program: "--Name=Value" when Value names what the value is ("DIR"), a switch
// "--Name" when Value is empty; Help says what it does.
struct TCommandLineOption {
    String Name;
    String Value;
    String Help;
};

struct TProgramUsage {
    String Program;
    // The forms of the command line, one a line, without the program's name.
    std::vector<String> Synopsis;
    std::vector<TCommandLineOption> Options;
    // What follows the options: the arguments, and what the program opens without them.
    String Details;
};

// "--backend=NAME", which every program takes (Backend.h).
TCommandLineOption BackendCommandLineOption();

// Writes "Usage: ...", the options with their help in two columns ("--help" last), then the details.
void PrintUsage(std::ostream& Out, const TProgramUsage& Usage);

// True to go on. False with Exit set: 0 after "--help" or "-h", which prints the usage on standard
// output; 2 after an option that is none of Usage's, or an option without the value it takes, or
// a switch given a value, which is named on standard error, followed by the usage.
bool CheckCommandLine(int Argc, const char* const* Argv, const TProgramUsage& Usage, int& Exit);

// For an argument the program refuses itself: the complaint, then the usage, on standard error;
// Exit 2. Returns false, as CheckCommandLine does.
bool RefuseCommandLine(const TProgramUsage& Usage, const String& Complaint, int& Exit);

// The value of "--Name=value" in Arg, or false when Arg is not that option.
bool OptionValue(const String& Arg, const String& Name, String& Value);
