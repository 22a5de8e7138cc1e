// The three host editions of the environment, one code base: the Delphi 3 edition works on Pascal
// projects, the C++Builder 3 and 5 editions on C++ projects, and only the C++Builder 5 edition has
// dockable windows. The host and the packages built for an edition take its traits as one record.
#pragma once

#include "vcl/System.h"

enum class TIdeEdition { Delphi3, CBuilder3, CBuilder5 };
enum TSourceLanguage { slPascal, slCpp };

struct TEditionTraits {
    TIdeEdition Edition;
    // The edition's short name, for the command line and the names of package files: "d3", "cb3", "cb5".
    const char* Id;
    // "Delphi 3", "C++Builder 3", "C++Builder 5".
    const char* Name;
    TSourceLanguage Language;
    // The environment's own windows are dockable forms (the project manager among them).
    bool DockableWindows;
};

const TEditionTraits& EditionTraits(TIdeEdition Edition);
// The edition named by its short name or its name, ignoring case and blanks ("cb5", "C++Builder 5",
// "delphi3"); false for any other text.
bool EditionByName(const String& Name, TIdeEdition& Edition);
