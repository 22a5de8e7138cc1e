/*
 * Each function works only on what it is passed, with no shared state. ChangeClassInForm searches
 * a form's object tree depth-first for the first object of a class, renames its class and drops
 * the properties that only the old class publishes. ChangeClassInUnitText splits the unit into
 * lines with LineSpans and edits the first line where FindClassAfterColon finds the class as a
 * whole word. FindUnusedIdentifiers searches the unit text for IdentifierUse of each store line's
 * identifier and collects the lines it never finds.
 */
#include "expert/ProjectCommands.h"

#include "engine/mlComp.h"

#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

namespace {

// The span of one line of Text, without its line break.
struct TLineSpan {
    std::size_t Start;
    std::size_t Length;
};

// Splits the text at each LF and leaves a CR before the LF out of the span, so "a\r\nb" gives
// {0,1} and {3,1}. An empty text gives no spans, and a final line break adds no empty line.
std::vector<TLineSpan> LineSpans(const String& Text)
{
    std::vector<TLineSpan> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        // Next is taken before End drops the CR, so reading always resumes just after the LF.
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

TFormObject* FirstObjectOfClass(TFormObject& Object, const String& Class)
{
    if (Object.ClassName == Class)
        return &Object;
    for (TFormObject& Child : Object.Children)
        if (TFormObject* Found = FirstObjectOfClass(Child, Class))
            return Found;
    return nullptr;
}

bool ContinuesIdentifier(char C)
{
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
}

// Where ": " + Class stands in Line as a whole word; npos for nowhere.
std::size_t FindClassAfterColon(const String& Line, const String& Class)
{
    const String Needle = ": " + Class;
    // The search resumes at At + 1, so a match that goes on as a longer name, such as ":
    // TmlLangDispatcher" while looking for TmlLang, does not hide a later whole-word match.
    for (std::size_t At = Line.find(Needle); At != String::npos; At = Line.find(Needle, At + 1)) {
        const std::size_t After = At + Needle.size();
        if (After == Line.size() || !ContinuesIdentifier(Line[After]))
            return At;
    }
    return String::npos;
}

} // namespace

TFormObject* ChangeClassInForm(TFormObject& Root, const String& OldClass, const String& NewClass,
                               std::vector<String>& Removed)
{
    TFormObject* Found = FirstObjectOfClass(Root, OldClass);
    if (!Found)
        return nullptr;
    Found->ClassName = NewClass;
    // When either class is unknown to GetClass, the object keeps its new class name and all its
    // properties.
    const TClass Old = GetClass(OldClass);
    const TClass New = GetClass(NewClass);
    if (!Old || !New)
        return Found;
    auto& Properties = Found->Properties;
    auto Publishes = [](TClass Class, const String& Name) { return GetPropInfo(Class, Name) != nullptr; };
    std::erase_if(Properties, [&](const TFormProperty& Property) {
        // Only the part before the first dot is looked up, so "Captions.Strings" is checked as
        // "Captions".
        const String Name = Property.Name.substr(0, Property.Name.find('.'));
        if (!Publishes(Old, Name) || Publishes(New, Name))
            return false;
        Removed.push_back(Property.Name);
        return true;
    });
    return Found;
}

bool ChangeClassInUnitText(String& Text, const String& OldClass, const String& NewClass)
{
    for (const TLineSpan& Span : LineSpans(Text)) {
        const std::size_t At = FindClassAfterColon(Text.substr(Span.Start, Span.Length), OldClass);
        if (At == String::npos)
            continue;
        // At counts from the line's start; the + 2 passes over ": " so that only the class name is
        // replaced.
        Text.replace(Span.Start + At + 2, OldClass.size(), NewClass);
        return true;
    }
    return false;
}

String IdentifierUse(const String& CallPattern, const String& Identifier)
{
    String Use = StringReplace(CallPattern, "%s", Identifier, {rfReplaceAll});
    // For example, "GetText('%s')" with Foo gives "GetText('Foo'".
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
        // The identifier is the text before the first Delim, or the whole line when there is none.
        const String Identifier = Line.substr(0, Line.find(Delim));
        // A use may stand anywhere in the unit's text; a pattern never spans a line break.
        if (UnitText.find(IdentifierUse(CallPattern, Identifier)) != String::npos)
            continue;
        TUnusedIdentifier Row{ExtractWord(1, Line, Delims), {}};
        // Words 2 through NumOfLanguages + 1 are pushed whatever the line holds, so each row has
        // exactly NumOfLanguages texts.
        for (Integer Language = 2; Language <= NumOfLanguages + 1; ++Language)
            Row.Texts.push_back(ExtractWord(Language, Line, Delims));
        Unused.push_back(std::move(Row));
    }
    return Unused;
}
