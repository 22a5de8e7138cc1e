#include "expert/ProjectCommands.h"

#include "engine/mlComp.h"

#include "vcl/SysUtils.h"

namespace {

// The span of one line of Text, without its line break.
struct TLineSpan {
    std::size_t Start;
    std::size_t Length;
};

std::vector<TLineSpan> LineSpans(const String& Text)
{
    std::vector<TLineSpan> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        const std::size_t Next = End == String::npos ? Text.size() : End + 1;
        if (End == String::npos)
            End = Text.size();
        if (End > Start && Text[End - 1] == '\r')
            --End;
        Lines.push_back({Start, End - Start});
        Start = Next;
    }
    return Lines;
}

bool EndsWith(const String& Line, const String& Tail)
{
    return Line.size() >= Tail.size() && Line.compare(Line.size() - Tail.size(), Tail.size(), Tail) == 0;
}

bool ContinuesIdentifier(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

// Where ": " + Class stands in Line as a whole word; npos for nowhere.
std::size_t FindClassAfterColon(const String& Line, const String& Class)
{
    const String Needle = ": " + Class;
    for (std::size_t At = Line.find(Needle); At != String::npos; At = Line.find(Needle, At + 1)) {
        const std::size_t After = At + Needle.size();
        if (After == Line.size() || !ContinuesIdentifier(Line[After]))
            return At;
    }
    return String::npos;
}

} // namespace

bool ChangeClassInFormText(String& Text, const String& OldClass, const String& NewClass)
{
    const String Tail = ": " + OldClass;
    for (const TLineSpan& Span : LineSpans(Text)) {
        const String Line = Text.substr(Span.Start, Span.Length);
        if (!EndsWith(Line, Tail))
            continue;
        const std::size_t Colon = Line.find(": ");
        Text.replace(Span.Start, Span.Length, Line.substr(0, Colon + 2) + NewClass);
        return true;
    }
    return false;
}

bool ChangeClassInUnitText(String& Text, const String& OldClass, const String& NewClass)
{
    for (const TLineSpan& Span : LineSpans(Text)) {
        const std::size_t At = FindClassAfterColon(Text.substr(Span.Start, Span.Length), OldClass);
        if (At == String::npos)
            continue;
        Text.replace(Span.Start + At + 2, OldClass.size(), NewClass);
        return true;
    }
    return false;
}

String IdentifierUse(const String& CallPattern, const String& Identifier)
{
    String Use = StringReplace(CallPattern, "%s", Identifier, {rfReplaceAll});
    if (!Use.empty() && Use.back() == ')')
        Use.pop_back();
    return Use;
}

std::vector<TUnusedIdentifier> FindUnusedIdentifiers(const TStrings& Store, char Delim, Integer NumOfLanguages,
                                                     const String& UnitText, const String& CallPattern)
{
    std::vector<TUnusedIdentifier> Unused;
    const TCharSet Delims{Delim};
    for (Integer I = 0; I < Store.Count(); ++I) {
        const String& Line = Store.Strings(I);
        const String Identifier = Line.substr(0, Line.find(Delim));
        // A use may stand anywhere in the unit's text; a pattern never spans a line break.
        if (UnitText.find(IdentifierUse(CallPattern, Identifier)) != String::npos)
            continue;
        TUnusedIdentifier Row{ExtractWord(1, Line, Delims), {}};
        for (Integer Language = 2; Language <= NumOfLanguages + 1; ++Language)
            Row.Texts.push_back(ExtractWord(Language, Line, Delims));
        Unused.push_back(std::move(Row));
    }
    return Unused;
}
