/*
 * Builds the expert's per-edition record: Delphi 3 gets the Pascal settings, and the two
 * C++Builder editions share the C++ settings, differing only in DockHost and StoresPlacement.
 * Language is never written here but read from EditionTraits, so the two records of an edition
 * cannot disagree about it. ExpertTraits hands out one of three records that are built once, on
 * the first call.
 */
#include "expert/ExpertTraits.h"

namespace {

TExpertTraits PascalEdition()
{
    return {
        .Edition = TIdeEdition::Delphi3,
        .Language = EditionTraits(TIdeEdition::Delphi3).Language,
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
TExpertTraits CppEdition(TIdeEdition Edition, bool Docked)
{
    return {
        .Edition = Edition,
        .Language = EditionTraits(Edition).Language,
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
const TExpertTraits& ExpertTraits(TIdeEdition Edition)
{
    // All three records are built on the first call, and each calls EditionTraits, so that call
    // comes before any use of the expert's record.
    static const TExpertTraits Delphi3 = PascalEdition();
    static const TExpertTraits CBuilder3 = CppEdition(TIdeEdition::CBuilder3, false);
    static const TExpertTraits CBuilder5 = CppEdition(TIdeEdition::CBuilder5, true);
    switch (Edition) {
    case TIdeEdition::CBuilder3: return CBuilder3;
    case TIdeEdition::CBuilder5: return CBuilder5;
    case TIdeEdition::Delphi3: break;
    }
    // Delphi3 and any value the switch does not name get the Pascal record.
    return Delphi3;
}
