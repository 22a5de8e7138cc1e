// How the example programs start: their command line, and a backend that can show their windows.
#pragma once

#include "vcl/CommandLine.h"

#include <map>

// Reads the command line of an example, which takes options only: Usage's, and "--backend",
// which every program takes. True to go on, with the value of each option in Values; false with
// Exit set as CheckCommandLine sets it, also 2 for an argument that is no option.
bool ReadExampleOptions(int Argc, char** Argv, TProgramUsage Usage, std::map<String, String>& Values, int& Exit);

// Starts the framework with the Qt backend linked. False, with the reason on stderr and Exit
// set to 2, when the program cannot show its windows: the backend named is unknown, or it is the
// headless one, which has no screen and no user to answer the windows.
bool StartExampleFramework(const String& Program, int& Exit);
