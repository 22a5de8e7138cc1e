/*
 * Edits a C++ form unit line by line. FindSection locates the form class and its __published
 * section, IsFieldLine and IsMethodLine recognise declarations, and FieldLine and
 * MethodDeclarationLine write them. AddUsedUnit adds an include to the header, AddMethodBody
 * appends a handler, MethodBodyLine finds a handler's heading, and RenameFormClass renames the
 * class and its variable. Text goes through TSourceLines::Split, is edited as a line vector, and
 * is joined back. Fixed patterns are compiled once; patterns that depend on a class or method name
 * are built on each call, with the name escaped.
 */
#include "ide/CppSource.h"

#include "vcl/SysUtils.h"

#include <regex>

namespace {

const char* const Separator = "//---------------------------------------------------------------------------";
// Only pointer fields match, with the type in group 1 and the name in group 2: "TLabel *Label1;"
// gives Label1, while "int X;" does not match.
const std::regex FieldPattern(R"(^\s*([A-Za-z_][\w:]*)\s*\*\s*([A-Za-z_]\w*)\s*;)");
// Group 2 is the identifier between __fastcall and "(", so "void __fastcall FormCreate(TObject
// *Sender);" gives FormCreate.
const std::regex MethodPattern(R"(^\s*(virtual\s+)?[\w:*&<> ]*__fastcall\s+([A-Za-z_]\w*)\s*\()");
const std::regex PublishedPattern(R"(^\s*__published\s*:)");
// A section ends at the next access label or at the class's closing "};".
const std::regex SectionEndPattern(R"(^\s*((private|protected|public|__published)\s*:|\}\s*;))");
const std::regex IncludePattern(R"re(^\s*#\s*include\s*[<"]([^>"]*)[>"])re");

// Worked example: type TObject, name Sender, with pfConst and pfVar gives "const TObject &Sender".
String Parameter(const TMethodParam& Param)
{
    String Type = Param.TypeName;
    if (Param.Flags.Contains(pfConst))
        Type = "const " + Type;
    // A name that carries its pointer or reference mark is written right after the blank.
    if (Param.Flags.Contains(pfVar) || Param.Flags.Contains(pfOut))
        return Type + " &" + Param.Name;
    return Type + " " + Param.Name;
}

String ParameterList(const TMethodSignature& Signature)
{
    String List = "(";
    for (std::size_t I = 0; I < Signature.Params.size(); ++I)
        List += (I > 0 ? ", " : "") + Parameter(Signature.Params[I]);
    return List + ")";
}

String ResultType(const TMethodSignature& Signature)
{
    // Every kind other than mkFunction is written with a void result.
    return Signature.Kind == mkFunction ? Signature.ResultType : String("void");
}

} // namespace

TClassSection TCppSource::FindSection(const TSourceLines& Source, const String& ClassName) const
{
    // The escaped ClassName is matched literally, and group 2 captures the first public base as
    // the ancestor.
    const std::regex ClassPattern(R"(^\s*class\s+(PACKAGE\s+)?)" + EscapeForRegex(ClassName) +
                                  R"(\s*:\s*public\s+([A-Za-z_][\w:]*))");
    TClassSection Found;
    std::smatch Match;
    const Integer Count = static_cast<Integer>(Source.Lines.size());
    Integer ClassLine = -1;
    for (Integer I = 0; I < Count && ClassLine < 0; ++I)
        if (std::regex_search(Source.Lines[I], Match, ClassPattern)) {
            ClassLine = I;
            Found.Ancestor = Match[2];
        }
    // A missing class is not an error here: Found comes back as constructed, and callers such as
    // AddUsedUnit test ClassLine.
    if (ClassLine < 0)
        return Found;
    Integer Published = -1;
    // The search stops at the first "};" after the class line, so a __published label of a later
    // class is never taken.
    for (Integer I = ClassLine + 1; I < Count && Published < 0; ++I) {
        if (std::regex_search(Source.Lines[I], PublishedPattern))
            Published = I;
        else if (std::regex_search(Source.Lines[I], std::regex(R"(^\s*\}\s*;)")))
            break;
    }
    if (Published < 0)
        throw EDesignError("The class " + ClassName + " has no __published section");
    Found.ClassLine = ClassLine;
    Found.Begin = Published + 1;
    Found.End = Found.Begin;
    while (Found.End < Count && !std::regex_search(Source.Lines[Found.End], SectionEndPattern))
        ++Found.End;
    return Found;
}

bool TCppSource::IsFieldLine(const String& Line, String& Name) const
{
    return MatchesWithName(Line, FieldPattern, 2, Name);
}

bool TCppSource::IsMethodLine(const String& Line, String& Name) const
{
    return MatchesWithName(Line, MethodPattern, 2, Name);
}

String TCppSource::FieldLine(const String& Name, const String& TypeName) const
{
    return "    " + TypeName + " *" + Name + ";";
}

String TCppSource::MethodDeclarationLine(const String& Name, const TMethodSignature& Signature) const
{
    return "    " + ResultType(Signature) + " __fastcall " + Name + ParameterList(Signature) + ";";
}

String TCppSource::AddUsedUnit(const String& Declarations, const String& ClassName, const String& UnitName) const
{
    TSourceLines Source = TSourceLines::Split(Declarations);
    // FindSection throws EDesignError when the class has no __published section, and that error
    // leaves this method unhandled.
    const Integer ClassLine = FindSection(Source, ClassName).ClassLine;
    const Integer Count = static_cast<Integer>(Source.Lines.size());
    Integer Insert = ClassLine >= 0 ? ClassLine : Count;
    String Included;
    for (Integer I = 0; I < Count; ++I)
        if (MatchesWithName(Source.Lines[I], IncludePattern, 1, Included)) {
            if (SameText(ChangeFileExt(ExtractFileName(Included), ""), UnitName))
                return Declarations;
            // The insert point moves to just after the last include above the class. With
            // ClassLine at -1 this test never holds, so the include goes at the end.
            if (I < ClassLine)
                Insert = I + 1;
        }
    Source.Lines.insert(Source.Lines.begin() + Insert, "#include <" + UnitName + ".hpp>");
    return Source.Join();
}

String TCppSource::AddMethodBody(const String& Implementation, const String& ClassName, const String& Name,
                                 const TMethodSignature& Signature) const
{
    TSourceLines Source = TSourceLines::Split(Implementation);
    // Trailing blank lines are dropped so that exactly one separator stands between the earlier
    // code and the new body.
    while (!Source.Lines.empty() && Trim(Source.Lines.back()).empty())
        Source.Lines.pop_back();
    if (Source.Lines.empty() || Trim(Source.Lines.back()) != Separator)
        Source.Lines.push_back(Separator);
    for (const String& Line : {ResultType(Signature) + " __fastcall " + ClassName + "::" + Name +
                                   ParameterList(Signature),
                               String("{"), String(), String("}"), String(Separator)})
        Source.Lines.push_back(Line);
    Source.FinalBreak = true;
    return Source.Join();
}

Integer TCppSource::MethodBodyLine(const String& Implementation, const String& ClassName, const String& Name) const
{
    const std::regex HeadingPattern(R"(__fastcall\s+)" + EscapeForRegex(ClassName) + R"(\s*::\s*)" +
                                    EscapeForRegex(Name) + R"(\s*\()");
    const TSourceLines Source = TSourceLines::Split(Implementation);
    for (Integer I = 0; I < static_cast<Integer>(Source.Lines.size()); ++I)
        if (std::regex_search(Source.Lines[I], HeadingPattern) && Trim(Source.Lines[I]).back() != ';')
            return I;
    return -1;
}

String TCppSource::RenameFormClass(const String& Text, const String& OldClass, const String& NewClass,
                                   const String& OldVariable, const String& NewVariable) const
{
    // The class is renamed everywhere first. The variable is then renamed only on its declaring
    // line: "TForm1 *Form1;" becomes "TMain *Form1;" and then "TMain *Main;".
    TSourceLines Source = TSourceLines::Split(ReplaceWord(Text, OldClass, NewClass));
    const std::regex VariablePattern(EscapeForRegex(NewClass) + "\\s*\\*\\s*" + EscapeForRegex(OldVariable) + "\\s*;");
    for (String& Line : Source.Lines)
        if (std::regex_search(Line, VariablePattern))
            Line = ReplaceWord(Line, OldVariable, NewVariable);
    return Source.Join();
}
