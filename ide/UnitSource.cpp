/*
 * Edits source text line by line for the form designer. TSourceLines splits a text into lines and
 * records its break style and final break, so that Join can put the text back together; the free
 * functions are word and pattern helpers. TDeclarationSource makes each first-section edit the
 * same way: it splits the text, lets the language's FindSection locate the section, scans the
 * section with IsFieldLine or IsMethodLine, inserts, erases or rewrites one line, then joins the
 * lines again.
 */
#include "ide/UnitSource.h"

#include "ide/CppSource.h"
#include "ide/PascalSource.h"

#include "vcl/SysUtils.h"

namespace {

// A byte at or above 0x80 also counts, so the bytes of a non-ASCII character are taken as part of
// a word.
bool IsIdentChar(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
           static_cast<unsigned char>(C) >= 0x80;
}

} // namespace

TSourceLines TSourceLines::Split(const String& Text)
{
    TSourceLines Result;
    // LF is chosen only when the text has an LF and no CR LF at all; a text without breaks, or one
    // that mixes both, keeps CR LF.
    if (Text.find('\n') != String::npos && Text.find("\r\n") == String::npos)
        Result.Break = "\n";
    std::size_t Start = 0;
    // E.g. "a\nb" gives lines a and b with FinalBreak false, "a\n" gives only a with FinalBreak
    // true, and "" gives no lines.
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == String::npos) {
            Result.Lines.push_back(Text.substr(Start));
            Result.FinalBreak = false;
            return Result;
        }
        // Drops the CR of a CR LF; End > Start keeps a break at offset 0 from indexing before the
        // text.
        std::size_t LineEnd = End > Start && Text[End - 1] == '\r' ? End - 1 : End;
        Result.Lines.push_back(Text.substr(Start, LineEnd - Start));
        Start = End + 1;
    }
    return Result;
}

String TSourceLines::Join() const
{
    String Text;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        Text += Lines[I];
        // Break follows every line but the last, and the last only when FinalBreak is set; a text
        // that mixed LF and CR LF comes back with the one Break throughout.
        if (I + 1 < Lines.size() || FinalBreak)
            Text += Break;
    }
    return Text;
}

bool IsWordAt(const String& Text, std::size_t Index, const String& Word)
{
    if (Word.empty() || Text.compare(Index, Word.size(), Word) != 0)
        return false;
    if (Index > 0 && IsIdentChar(Text[Index - 1]))
        return false;
    const std::size_t After = Index + Word.size();
    return After >= Text.size() || !IsIdentChar(Text[After]);
}

String ReplaceWord(const String& Text, const String& Word, const String& Replacement)
{
    if (Word.empty())
        return Text;
    String Result;
    std::size_t Pos = 0;
    // Occurrences inside longer identifiers are copied unchanged: Word "Form1" with Replacement
    // "X" turns "TForm1 Form1;" into "TForm1 X;", because the first hit is preceded by T.
    while (Pos < Text.size()) {
        const std::size_t Found = Text.find(Word, Pos);
        if (Found == String::npos)
            break;
        Result.append(Text, Pos, Found - Pos);
        if (IsWordAt(Text, Found, Word))
            Result += Replacement;
        else
            Result += Word;
        Pos = Found + Word.size();
    }
    Result.append(Text, Pos, String::npos);
    return Result;
}

String EscapeForRegex(const String& Text)
{
    // Compiled once; the replacement puts a backslash before the whole match, so "a.b" becomes
    // "a\.b".
    static const std::regex Special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(Text, Special, R"(\$&)");
}

bool MatchesWithName(const String& Line, const std::regex& Pattern, int Group, String& Name)
{
    std::smatch Match;
    if (!std::regex_search(Line, Match, Pattern))
        return false;
    // A group that took no part in the match gives an empty Name.
    Name = Match[Group];
    return true;
}

std::unique_ptr<TUnitSource> TUnitSource::For(TSourceLanguage Language)
{
    if (Language == slCpp)
        return std::make_unique<TCppSource>();
    return std::make_unique<TPascalSource>();
}

// --- What both languages share: the designer's section of the class ---

TClassSection TDeclarationSource::Section(const TSourceLines& Source, const String& ClassName) const
{
    TClassSection Found = FindSection(Source, ClassName);
    if (Found.ClassLine < 0)
        throw EDesignError("The declaration of class " + ClassName + " was not found in the unit");
    return Found;
}

String TDeclarationSource::Ancestor(const String& Declarations, const String& ClassName) const
{
    // Unlike the edits, an undeclared class raises nothing here: FindSection's empty Ancestor
    // comes back as "".
    return FindSection(TSourceLines::Split(Declarations), ClassName).Ancestor;
}

std::vector<String> TDeclarationSource::SectionNames(const String& Declarations, const String& ClassName,
                                                     bool (TDeclarationSource::*Declares)(const String&, String&) const) const
{
    const TSourceLines Source = TSourceLines::Split(Declarations);
    const TClassSection Found = FindSection(Source, ClassName);
    std::vector<String> Names;
    String Name;
    // Testing ClassLine in the loop makes an undeclared class give an empty list; the member
    // pointer calls the language's override.
    for (Integer I = Found.Begin; Found.ClassLine >= 0 && I < Found.End; ++I)
        if ((this->*Declares)(Source.Lines[I], Name))
            Names.push_back(Name);
    return Names;
}

std::vector<String> TDeclarationSource::DeclaredMethods(const String& Declarations, const String& ClassName) const
{
    return SectionNames(Declarations, ClassName, &TDeclarationSource::IsMethodLine);
}

std::vector<String> TDeclarationSource::DeclaredFields(const String& Declarations, const String& ClassName) const
{
    return SectionNames(Declarations, ClassName, &TDeclarationSource::IsFieldLine);
}

String TDeclarationSource::AddField(const String& Declarations, const String& ClassName, const String& Name,
                                    const String& TypeName) const
{
    TSourceLines Source = TSourceLines::Split(Declarations);
    const TClassSection Found = Section(Source, ClassName);
    // Starting at Begin puts the field first in a section without fields; otherwise it goes right
    // after the last field line. With fields on 5 and 6 and a method on 7, the new line lands at 7
    // and the method moves to 8.
    Integer Insert = Found.Begin;
    String Existing;
    for (Integer I = Found.Begin; I < Found.End; ++I)
        if (IsFieldLine(Source.Lines[I], Existing))
            Insert = I + 1;
    Source.Lines.insert(Source.Lines.begin() + Insert, FieldLine(Name, TypeName));
    return Source.Join();
}

Integer TDeclarationSource::FieldIndex(const TSourceLines& Source, const TClassSection& Found, const String& Name) const
{
    String Existing;
    for (Integer I = Found.Begin; I < Found.End; ++I)
        if (IsFieldLine(Source.Lines[I], Existing) && SameText(Existing, Name))
            return I;
    return -1;
}

String TDeclarationSource::RemoveField(const String& Declarations, const String& ClassName, const String& Name) const
{
    TSourceLines Source = TSourceLines::Split(Declarations);
    const TClassSection Found = Section(Source, ClassName);
    const Integer Index = FieldIndex(Source, Found, Name);
    // A missing field returns the input untouched, breaks included.
    if (Index < 0)
        return Declarations;
    Source.Lines.erase(Source.Lines.begin() + Index);
    return Source.Join();
}

String TDeclarationSource::RenameField(const String& Declarations, const String& ClassName, const String& OldName,
                                       const String& NewName) const
{
    TSourceLines Source = TSourceLines::Split(Declarations);
    const TClassSection Found = Section(Source, ClassName);
    const Integer Index = FieldIndex(Source, Found, OldName);
    if (Index < 0)
        return Declarations;
    String Declared;
    // FieldIndex matched ignoring case, but ReplaceWord matches exact case, so the name is read
    // back in the spelling the line has.
    IsFieldLine(Source.Lines[Index], Declared);
    Source.Lines[Index] = ReplaceWord(Source.Lines[Index], Declared, NewName);
    return Source.Join();
}

String TDeclarationSource::AddMethodDeclaration(const String& Declarations, const String& ClassName,
                                                const String& Name, const TMethodSignature& Signature) const
{
    TSourceLines Source = TSourceLines::Split(Declarations);
    const TClassSection Found = Section(Source, ClassName);
    Integer Insert = Found.Begin;
    String Existing;
    for (Integer I = Found.Begin; I < Found.End; ++I)
        if (IsFieldLine(Source.Lines[I], Existing) || IsMethodLine(Source.Lines[I], Existing))
            Insert = I + 1;
    Source.Lines.insert(Source.Lines.begin() + Insert, MethodDeclarationLine(Name, Signature));
    return Source.Join();
}
