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

} // namespace

TClassSection TPascalSource::FindSection(const TSourceLines& Source, const String& ClassName) const
{
    const std::regex ClassPattern("^\\s*" + EscapeForRegex(ClassName) + R"(\s*=\s*class\s*\(\s*([A-Za-z_][\w.]*)\s*\))",
                                  std::regex::icase);
    TClassSection Found;
    std::smatch Match;
    for (Integer I = 0; I < static_cast<Integer>(Source.Lines.size()); ++I)
        if (std::regex_search(Source.Lines[I], Match, ClassPattern)) {
            Found.ClassLine = I;
            Found.Ancestor = Match[1];
            break;
        }
    if (Found.ClassLine < 0)
        return Found;
    Found.Begin = Found.ClassLine + 1;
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
