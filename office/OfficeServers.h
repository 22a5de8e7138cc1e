// The word-processor and spreadsheet stand-ins, all at once: a program that drives them calls
// this at its start, and "Word.Application", "Word.Basic" and "Excel.Application" are created in
// the program from then on.
#pragma once

void RegisterOfficeServers();
