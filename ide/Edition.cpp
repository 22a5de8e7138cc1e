/*
 * Maps each host edition to its traits through a fixed table of three rows, and finds an edition
 * from text by comparing it, with blanks removed and case ignored, to each row's short name and
 * blank-free name.
 */
#include "ide/Edition.h"

#include "vcl/SysUtils.h"

namespace {

const TEditionTraits Editions[] = {
    {TIdeEdition::Delphi3, "d3", "Delphi 3", slPascal, false},
    {TIdeEdition::CBuilder3, "cb3", "C++Builder 3", slCpp, false},
    {TIdeEdition::CBuilder5, "cb5", "C++Builder 5", slCpp, true},
};

String WithoutBlanks(const String& Text)
{
    String Result;
    for (char C : Text)
        if (C != ' ')
            Result += C;
    return Result;
}

} // namespace

const TEditionTraits& EditionTraits(TIdeEdition Edition)
{
    for (const TEditionTraits& Traits : Editions)
        if (Traits.Edition == Edition)
            return Traits;
    // An edition with no row in the table falls back to the first row, the Delphi 3 traits.
    return Editions[0];
}

bool EditionByName(const String& Name, TIdeEdition& Edition)
{
    // Blanks are removed on both sides, so "C++ Builder 5" and "C++Builder5" both match the row
    // named "C++Builder 5".
    const String Wanted = WithoutBlanks(Name);
    for (const TEditionTraits& Traits : Editions)
        if (SameText(Wanted, Traits.Id) || SameText(Wanted, WithoutBlanks(Traits.Name))) {
            Edition = Traits.Edition;
            return true;
        }
    return false;
}
