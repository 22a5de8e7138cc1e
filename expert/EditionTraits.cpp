#include "expert/EditionTraits.h"

namespace {

TEditionTraits PascalEdition()
{
    TEditionTraits T;
    T.Edition = TEdition::Delphi3;
    T.Name = "Delphi 3";
    T.Language = TSourceLanguage::Pascal;
    T.Delimiter = '\'';
    T.Joiner = ".";
    T.CommentOpen = "(*";
    T.CommentClose = "*)";
    T.StartText = "BEGIN";
    T.StartIgnoresCase = true;
    T.DoubledDelimiterIsContent = true;
    T.ConstMode = true;
    T.PCharTypecast = true;
    T.UnusedIDPattern = "GetText('%s')";
    T.DockHost = false;
    T.StoresPlacement = true;
    T.EventSenderName = "Sender";
    T.EventSenderType = "TObject";
    return T;
}

TEditionTraits CppEdition(TEdition Edition, const char* Name, bool Docked)
{
    TEditionTraits T;
    T.Edition = Edition;
    T.Name = Name;
    T.Language = TSourceLanguage::Cpp;
    T.Delimiter = '"';
    T.Joiner = "->";
    T.CommentOpen = "/*";
    T.CommentClose = "*/";
    T.StartText = "{";
    T.StartIgnoresCase = false;
    T.DoubledDelimiterIsContent = false;
    T.ConstMode = false;
    T.PCharTypecast = false;
    T.UnusedIDPattern = "GetText(\"%s\")";
    T.DockHost = Docked;
    T.StoresPlacement = !Docked;
    T.EventSenderName = "*Sender";
    T.EventSenderType = "TObject";
    return T;
}

} // namespace

const TEditionTraits& EditionTraits(TEdition Edition)
{
    static const TEditionTraits Delphi3 = PascalEdition();
    static const TEditionTraits CBuilder3 = CppEdition(TEdition::CBuilder3, "C++Builder 3", false);
    static const TEditionTraits CBuilder5 = CppEdition(TEdition::CBuilder5, "C++Builder 5", true);
    switch (Edition) {
    case TEdition::Delphi3: return Delphi3;
    case TEdition::CBuilder3: return CBuilder3;
    case TEdition::CBuilder5: return CBuilder5;
    }
    return Delphi3;
}

const std::array<TEdition, 3>& AllEditions()
{
    static const std::array<TEdition, 3> Editions = {TEdition::Delphi3, TEdition::CBuilder3, TEdition::CBuilder5};
    return Editions;
}
