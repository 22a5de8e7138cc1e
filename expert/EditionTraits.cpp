/*
 * Builds one constant record per host edition and hands it out by edition: Delphi 3 gets the
 * Pascal record, and the two C++Builder editions share a C++ record that differs only in where the
 * expert window lives. A docked window stores no placement, so DockHost and StoresPlacement are
 * always opposite in the C++ records. All three records are built together at the first call of
 * EditionTraits. AllEditions gives the fixed list of editions in the order Delphi 3, C++Builder 3,
 * C++Builder 5.
 */
#include "expert/EditionTraits.h"

namespace {

TEditionTraits PascalEdition()
{
    return {
        .Edition = TEdition::Delphi3,
        .Name = "Delphi 3",
        .Language = TSourceLanguage::Pascal,
        .Delimiter = '\'',
        .Joiner = ".",
        .CommentOpen = "(*",
        .CommentClose = "*)",
        .StartText = "BEGIN",
        .StartIgnoresCase = true,
        .DoubledDelimiterIsContent = true,
        .ConstMode = true,
        .PCharTypecast = true,
        .UnusedIDPattern = "GetText('%s')",
        .DockHost = false,
        .StoresPlacement = true,
        .EventSenderName = "Sender",
        .EventSenderType = "TObject",
    };
}

// The two C++ editions differ only in where the expert window lives.
TEditionTraits CppEdition(TEdition Edition, const char* Name, bool Docked)
{
    return {
        .Edition = Edition,
        .Name = Name,
        .Language = TSourceLanguage::Cpp,
        .Delimiter = '"',
        .Joiner = "->",
        .CommentOpen = "/*",
        .CommentClose = "*/",
        .StartText = "{",
        .StartIgnoresCase = false,
        .DoubledDelimiterIsContent = false,
        .ConstMode = false,
        .PCharTypecast = false,
        .UnusedIDPattern = "GetText(\"%s\")",
        .DockHost = Docked,
        .StoresPlacement = !Docked,
        .EventSenderName = "*Sender",
        .EventSenderType = "TObject",
    };
}

} // namespace

// Made at the first call, so that the records are ready however early they are asked for.
const TEditionTraits& EditionTraits(TEdition Edition)
{
    // Each static local is built once, on the first call; the three sit together, so any first
    // call builds all three, whichever edition it asks for.
    static const TEditionTraits Delphi3 = PascalEdition();
    static const TEditionTraits CBuilder3 = CppEdition(TEdition::CBuilder3, "C++Builder 3", false);
    static const TEditionTraits CBuilder5 = CppEdition(TEdition::CBuilder5, "C++Builder 5", true);
    switch (Edition) {
    case TEdition::CBuilder3: return CBuilder3;
    case TEdition::CBuilder5: return CBuilder5;
    case TEdition::Delphi3: break;
    }
    // Delphi3 and any value the switch does not name, such as an out-of-range cast, both get the
    // Pascal record.
    return Delphi3;
}

const std::array<TEdition, 3>& AllEditions()
{
    static const std::array<TEdition, 3> Editions = {TEdition::Delphi3, TEdition::CBuilder3, TEdition::CBuilder5};
    return Editions;
}
