// How the example programs start: their command line, and a backend that can show their windows.
#pragma once

#include "vcl/System.h"

#include <map>
#include <vector>

// An option "--Name=Value" of a program's command line, with what --help shows for it: Value
// names what the value is ("DIR"), Help says what the option does.
struct TExampleOption {
    String Name;
    String Value;
    String Help;
};

// Reads the command line. True to go on, with the value of each option given in Values
// ("--backend" is every program's); false with Exit set: 0 after --help, which prints Usage and
// the options, 2 after an unknown option or argument or an option without its value, which is
// named on stderr.
bool ReadExampleOptions(int Argc, char** Argv, const String& Usage, const std::vector<TExampleOption>& Options,
                        std::map<String, String>& Values, int& Exit);

// Starts the framework with the Qt backend linked. False, with the reason on stderr and Exit
// set to 2, when the program cannot show its windows: the backend named is unknown, or it is the
// headless one, which has no screen and no user to answer the windows.
bool StartExampleFramework(const String& Program, int& Exit);
