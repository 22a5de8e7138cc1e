#include "ide/PascalSource.h"

#include "vcl/SysUtils.h"

#include <regex>

namespace {

const std::regex FieldPattern(R"(^\s*([A-Za-z_]\w*)\s*:\s*([A-Za-z_][\w.]*)\s*;)");
const std::regex MethodPattern(R"(^\s*(procedure|function)\s+([A-Za-z_]\w*))", std::regex::icase);
const std::regex SectionEndPattern(R"(^\s*(private|protected|public|published|end)\b)", std::regex::icase);

String ParameterList(const TMethodSignature& Signature)
{
    if (Signature.Params.empty())
        return String();
    String List = "(";
    for (std::size_t I = 0; I < Signature.Params.size(); ++I) {
        const TMethodParam& Param = Signature.Params[I];
        if (I > 0)
            List += "; ";
        if (Param.Flags.Contains(pfVar))
            List += "var ";
        else if (Param.Flags.Contains(pfConst))
            List += "const ";
        else if (Param.Flags.Contains(pfOut))
            List += "out ";
        List += Param.Name + ": " + (Param.Flags.Contains(pfArray) ? "array of " : "") + Param.TypeName;
    }
    return List + ")";
}

// "procedure Name(...)" or "function Name(...): Result", with the given name (qualified or not).
String Heading(const String& QualifiedName, const TMethodSignature& Signature)
{
    if (Signature.Kind == mkFunction)
        return "function " + QualifiedName + ParameterList(Signature) + ": " + Signature.ResultType + ";";
    return "procedure " + QualifiedName + ParameterList(Signature) + ";";
}

String Lower(const String& Text)
{
    return LowerCase(Trim(Text));
}

// A word of the source outside its comments and string literals: an identifier, or one of the
// marks ";" and ",", with the place where it starts.
struct TSourceWord {
    String Text;
    std::size_t Pos;
};

bool IsWordStart(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' || static_cast<unsigned char>(C) >= 0x80;
}

bool IsWordChar(char C)
{
    return IsWordStart(C) || (C >= '0' && C <= '9') || C == '.';
}

// Where the comment or literal starting at I ends (the index after it); I when none starts there.
std::size_t SkipCommentOrLiteral(const String& Text, std::size_t I)
{
    auto After = [&](const char* Close, std::size_t From) {
        const std::size_t End = Text.find(Close, From);
        return End == String::npos ? Text.size() : End + std::char_traits<char>::length(Close);
    };
    if (Text[I] == '{')
        return After("}", I + 1);
    if (Text.compare(I, 2, "(*") == 0)
        return After("*)", I + 2);
    if (Text.compare(I, 2, "//") == 0)
        return After("\n", I + 2);
    if (Text[I] == '\'')
        return After("'", I + 1);
    return I;
}

std::vector<TSourceWord> SourceWords(const String& Text)
{
    std::vector<TSourceWord> Words;
    std::size_t I = 0;
    while (I < Text.size()) {
        if (const std::size_t Skipped = SkipCommentOrLiteral(Text, I); Skipped != I) {
            I = Skipped;
        } else if (IsWordStart(Text[I])) {
            std::size_t End = I + 1;
            while (End < Text.size() && IsWordChar(Text[End]))
                ++End;
            Words.push_back({Text.substr(I, End - I), I});
            I = End;
        } else {
            if (Text[I] == ';' || Text[I] == ',')
                Words.push_back({String(1, Text[I]), I});
            ++I;
        }
    }
    return Words;
}

// The index of the first word Wanted (ignoring case) from From on; npos when there is none.
std::size_t FindWord(const std::vector<TSourceWord>& Words, const String& Wanted, std::size_t From = 0)
{
    for (std::size_t I = From; I < Words.size(); ++I)
        if (SameText(Words[I].Text, Wanted))
            return I;
    return String::npos;
}

// Whether a uses clause of the unit, or its heading, names Unit.
bool NamesUnit(const std::vector<TSourceWord>& Words, const String& Unit)
{
    const std::size_t Heading = FindWord(Words, "unit");
    if (Heading != String::npos && Heading + 1 < Words.size() && SameText(Words[Heading + 1].Text, Unit))
        return true;
    for (std::size_t Uses = FindWord(Words, "uses"); Uses != String::npos; Uses = FindWord(Words, "uses", Uses + 1))
        for (std::size_t I = Uses + 1; I < Words.size() && Words[I].Text != ";"; ++I)
            if (SameText(Words[I].Text, Unit))
                return true;
    return false;
}

// The line of Text around Pos: where it starts and where its text ends (before its break).
std::pair<std::size_t, std::size_t> LineAround(const String& Text, std::size_t Pos)
{
    const std::size_t Start = Pos == 0 ? 0 : Text.rfind('\n', Pos - 1) + 1;
    std::size_t End = Text.find('\n', Pos);
    if (End == String::npos)
        End = Text.size();
    if (End > Start && Text[End - 1] == '\r')
        --End;
    return {Start, End};
}

} // namespace

// The heading names the ancestor first and then the interfaces the class implements
// ("TForm1 = class(TForm, IOrderView)"); the list may go on over the following lines, and the
// first section begins after the line that closes it.
TClassSection TPascalSource::FindSection(const TSourceLines& Source, const String& ClassName) const
{
    const std::regex ClassPattern("^\\s*" + EscapeForRegex(ClassName) + R"(\s*=\s*class\s*\(\s*([A-Za-z_][\w.]*)\s*([,)]|$))",
                                  std::regex::icase);
    const Integer Count = static_cast<Integer>(Source.Lines.size());
    TClassSection Found;
    std::smatch Match;
    for (Integer I = 0; I < Count; ++I)
        if (std::regex_search(Source.Lines[I], Match, ClassPattern)) {
            Found.ClassLine = I;
            Found.Ancestor = Match[1];
            break;
        }
    if (Found.ClassLine < 0)
        return Found;
    Integer ListEnd = Found.ClassLine;
    while (ListEnd + 1 < Count && Source.Lines[ListEnd].find(')') == String::npos)
        ++ListEnd;
    Found.Begin = ListEnd + 1;
    Found.End = Found.Begin;
    while (Found.End < static_cast<Integer>(Source.Lines.size()) &&
           !std::regex_search(Source.Lines[Found.End], SectionEndPattern))
        ++Found.End;
    return Found;
}

bool TPascalSource::IsFieldLine(const String& Line, String& Name) const
{
    return MatchesWithName(Line, FieldPattern, 1, Name);
}

bool TPascalSource::IsMethodLine(const String& Line, String& Name) const
{
    return MatchesWithName(Line, MethodPattern, 2, Name);
}

String TPascalSource::FieldLine(const String& Name, const String& TypeName) const
{
    return "    " + Name + ": " + TypeName + ";";
}

String TPascalSource::MethodDeclarationLine(const String& Name, const TMethodSignature& Signature) const
{
    return "    " + Heading(Name, Signature);
}

// The unit goes at the end of the interface's uses clause, on the clause's last line while that
// stays within RightMargin columns, else on a line of its own; a unit without the clause gets one
// after "interface". A unit named in either uses clause is not named again (twice is an error).
String TPascalSource::AddUsedUnit(const String& Declarations, const String&, const String& UnitName) const
{
    constexpr std::size_t RightMargin = 80;
    const std::vector<TSourceWord> Words = SourceWords(Declarations);
    const std::size_t Interface = FindWord(Words, "interface");
    if (Interface == String::npos || NamesUnit(Words, UnitName))
        return Declarations;
    const String Break = TSourceLines::Split(Declarations).Break;
    String Text = Declarations;
    if (Interface + 1 >= Words.size() || !SameText(Words[Interface + 1].Text, "uses")) {
        const std::size_t LineEnd = LineAround(Text, Words[Interface].Pos).second;
        return Text.insert(LineEnd, Break + Break + "uses" + Break + "  " + UnitName + ";");
    }
    const std::size_t End = FindWord(Words, ";", Interface + 2);
    if (End == String::npos)
        return Declarations;
    const std::size_t Semicolon = Words[End].Pos;
    const auto [LineStart, LineEnd] = LineAround(Text, Semicolon);
    if (LineEnd - LineStart + 2 + UnitName.size() <= RightMargin)
        return Text.insert(Semicolon, ", " + UnitName);
    // Names go on indented lines of their own; a clause all on one line ("uses Windows;") has none.
    const bool ClauseStartsHere = Words[Interface + 1].Pos >= LineStart;
    const String Indent =
        ClauseStartsHere ? String("  ") : Text.substr(LineStart, Text.find_first_not_of(" \t", LineStart) - LineStart);
    return Text.insert(Semicolon, "," + Break + Indent + UnitName);
}

// The body goes before "initialization", "finalization" or the unit's final "end.", whichever
// ends the implementation section, with an empty line before it and after it.
String TPascalSource::AddMethodBody(const String& Implementation, const String& ClassName, const String& Name,
                                    const TMethodSignature& Signature) const
{
    TSourceLines Source = TSourceLines::Split(Implementation);
    Integer Implementations = -1, SectionEnd = -1;
    for (Integer I = 0; I < static_cast<Integer>(Source.Lines.size()) && SectionEnd < 0; ++I) {
        const String Line = Lower(Source.Lines[I]);
        if (Implementations < 0) {
            if (Line == "implementation")
                Implementations = I;
        } else if (Line == "initialization" || Line == "finalization" || Line == "end.")
            SectionEnd = I;
    }
    if (SectionEnd < 0)
        throw EDesignError("The unit has no implementation section ending in \"end.\"");
    std::vector<String> Body{Heading(ClassName + "." + Name, Signature), "begin", "", "end;", ""};
    if (!Trim(Source.Lines[SectionEnd - 1]).empty())
        Body.insert(Body.begin(), "");
    Source.Lines.insert(Source.Lines.begin() + SectionEnd, Body.begin(), Body.end());
    return Source.Join();
}

Integer TPascalSource::MethodBodyLine(const String& Implementation, const String& ClassName, const String& Name) const
{
    const std::regex HeadingPattern(R"(^\s*(procedure|function)\s+)" + EscapeForRegex(ClassName) + R"(\s*\.\s*)" +
                                        EscapeForRegex(Name) + R"(\b)",
                                    std::regex::icase);
    const TSourceLines Source = TSourceLines::Split(Implementation);
    for (Integer I = 0; I < static_cast<Integer>(Source.Lines.size()); ++I)
        if (std::regex_search(Source.Lines[I], HeadingPattern))
            return I;
    return -1;
}

String TPascalSource::RenameFormClass(const String& Text, const String& OldClass, const String& NewClass,
                                      const String& OldVariable, const String& NewVariable) const
{
    TSourceLines Source = TSourceLines::Split(ReplaceWord(Text, OldClass, NewClass));
    const std::regex VariablePattern("^\\s*" + EscapeForRegex(OldVariable) + "\\s*:\\s*" + EscapeForRegex(NewClass) +
                                     "\\s*;");
    for (String& Line : Source.Lines)
        if (std::regex_search(Line, VariablePattern))
            Line = ReplaceWord(Line, OldVariable, NewVariable);
    return Source.Join();
}
