/*
 * Reads and rewrites a project's source text on behalf of TProject, and matches file names against
 * the disk without regard to case. For Pascal, TPascalScanner tokenizes the ".dpr" and
 * ReadUsesClause records each uses item with its character range and the position of the clause's
 * ";". Units, AddUnit, RemoveUnit and RenameUnitFile work from those ranges. For C++, the regular
 * expressions below match USEFORM, USEUNIT and USERES lines of the text split by TSourceLines.
 * Each TProject method takes the source as a parameter and returns a new text. Units are
 * identified by their full path from FullName, compared ignoring case.
 */
#include "ide/Project.h"

#include "ide/UnitSource.h"

#include "vcl/SysUtils.h"

#include <filesystem>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

// --- File names ---

String FindFileIgnoringCase(const String& FileName)
{
    // An empty name has no file, so the walk below never starts from an empty path.
    if (FileName.empty())
        return String();
    // The error_code overloads keep filesystem failures from throwing; a failed check simply
    // counts as "not found".
    std::error_code Error;
    // A name that exists as given is returned unchanged, even when it is relative.
    if (fs::exists(fs::path(FileName), Error))
        return FileName;
    // The name is made absolute and its "." and ".." parts are removed, so each remaining part is
    // a real folder or file name to look up.
    const fs::path Wanted = fs::path(ExpandFileName(FileName)).lexically_normal();
    // The walk starts from the root, for example "/", and adds one part at a time with its
    // spelling on disk.
    fs::path Found = Wanted.root_path();
    // The exact spelling is tried first; only when it is missing is the folder listed.
    for (const fs::path& Part : Wanted.relative_path()) {
        const fs::path Exact = Found / Part;
        if (fs::exists(Exact, Error)) {
            Found = Exact;
            continue;
        }
        bool Matched = false;
        // A folder that cannot be listed sets Error, which ends the loop with no match. When
        // several entries differ only in case, the first one listed wins.
        for (fs::directory_iterator It(Found, Error), End; !Error && It != End; It.increment(Error))
            if (AnsiSameText(It->path().filename().string(), Part.string())) {
                Found = It->path();
                Matched = true;
                break;
            }
        if (!Matched)
            return String();
    }
    // For "/p/unit1.PAS" where the disk holds "/p/Unit1.pas", the result is "/p/Unit1.pas".
    return Found.string();
}

String DiskFileName(const String& FileName)
{
    // A file that does not exist yet, such as a unit about to be saved, keeps the name the caller
    // gave.
    const String Found = FindFileIgnoringCase(FileName);
    return Found.empty() ? FileName : Found;
}

namespace {

// Project sources may write "forms\Unit1.pas"; this yields "forms/Unit1.pas", which the platform's
// path functions understand.
String PlatformPath(String Named)
{
    for (char& C : Named)
        if (C == '\\')
            C = '/';
    return Named;
}

// "/p/Unit1.pas" gives "Unit1".
String BaseName(const String& FileName)
{
    return ChangeFileExt(ExtractFileName(FileName), "");
}

// --- The Pascal project source's uses clause ---

struct TUsesItem {
    // The unit identifier, such as "Forms" or "Unit1".
    String Name;
    // The unquoted file name after "in"; empty for a unit named without a file.
    String File;
    // The text of the comment after the file: "Form1" or "DataModule1: TDataModule".
    String FormComment;
    // Offset of the item's name in the source text.
    std::size_t Start = 0;
    // Offset just past the item's last part: the name, the file literal, or the closing "}" of its
    // comment. RemoveUnit and RenameUnitFile cut the text at these offsets.
    std::size_t End = 0;
};

struct TUsesClause {
    std::vector<TUsesItem> Items;
    // Where the ";" that ends the clause stands.
    std::size_t Semicolon = String::npos;
};

// Reads the tokens of a Pascal text: identifiers, strings, single characters, skipping blanks and
// comments.
class TPascalScanner {
public:
    // Only a reference to the text is kept, so the text must outlive the scanner.
    explicit TPascalScanner(const String& Text) : FText(Text) {}

    std::size_t Pos() const { return FPos; }
    // Trailing comments count as the end, so a text that holds only comments is at its end.
    bool AtEnd() { return SkipBlanksAndComments(), FPos >= FText.size(); }
    void SkipBlanks()
    {
        // Every byte up to and including the space counts as blank, so tabs, line breaks and other
        // control bytes are skipped too.
        while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ')
            ++FPos;
    }
    void SkipBlanksAndComments()
    {
        for (;;) {
            SkipBlanks();
            // Each of the three Pascal comment forms is skipped; an unterminated one runs to the
            // end of the text. The loop repeats because blanks and further comments may follow.
            if (FText.compare(FPos, 1, "{") == 0)
                SkipTo("}", 1);
            else if (FText.compare(FPos, 2, "(*") == 0)
                SkipTo("*)", 2);
            else if (FText.compare(FPos, 2, "//") == 0)
                SkipTo("\n", 2);
            else
                return;
        }
    }
    // The next token: an identifier (with dots), a string with its quotes, or one character.
    String Next()
    {
        SkipBlanksAndComments();
        if (FPos >= FText.size())
            return String();
        const std::size_t Start = FPos;
        const char C = FText[FPos];
        // Dots are part of an identifier, so a dotted name such as A.B is one token.
        if (std::isalpha(static_cast<unsigned char>(C)) || C == '_') {
            while (FPos < FText.size() &&
                   (std::isalnum(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '_' || FText[FPos] == '.'))
                ++FPos;
        } else if (C == '\'') {
            ++FPos;
            while (FPos < FText.size()) {
                if (FText[FPos] == '\'' && FText.compare(FPos, 2, "''") != 0)
                    break;
                FPos += FText[FPos] == '\'' ? 2 : 1;
            }
            // The closing quote becomes part of the token.
            ++FPos;
        } else
            ++FPos;
        return FText.substr(Start, FPos - Start);
    }
    // The text of a brace comment that follows at once (after blanks only), "" when none.
    String BraceComment(std::size_t& End)
    {
        // Only blanks may stand before the brace. When there is no comment, the position is
        // restored so that the next call to Next reads the same token.
        const std::size_t Saved = FPos;
        SkipBlanks();
        if (FText.compare(FPos, 1, "{") != 0) {
            FPos = Saved;
            return String();
        }
        const std::size_t Close = FText.find('}', FPos);
        if (Close == String::npos) {
            FPos = Saved;
            return String();
        }
        const String Comment = FText.substr(FPos + 1, Close - FPos - 1);
        // End moves past the "}" so that the comment becomes part of the item's range. This must
        // run before Next, which would otherwise skip the comment.
        FPos = End = Close + 1;
        return Comment;
    }

private:
    void SkipTo(const char* Closer, std::size_t OpenerLength)
    {
        // The search starts after the opener, so "(*)" is not closed by its own star.
        const std::size_t Found = FText.find(Closer, FPos + OpenerLength);
        FPos = Found == String::npos ? FText.size() : Found + std::char_traits<char>::length(Closer);
    }
    const String& FText;
    std::size_t FPos = 0;
};

// A token that is not a quoted literal is returned as it stands; 'it''s' becomes it's.
String Unquoted(const String& Literal)
{
    if (Literal.size() < 2 || Literal.front() != '\'')
        return Literal;
    return StringReplace(Literal.substr(1, Literal.size() - 2), "''", "'", {rfReplaceAll});
}

// Tokens are skipped until the first "uses". Meeting "begin" first means the program has no uses
// clause, and an empty clause is returned.
TUsesClause ReadUsesClause(const String& Source)
{
    TPascalScanner Scanner(Source);
    TUsesClause Clause;
    for (String Token = Scanner.Next(); !Token.empty(); Token = Scanner.Next()) {
        if (SameText(Token, "begin"))
            return Clause;
        if (!SameText(Token, "uses"))
            continue;
        for (;;) {
            // Comments are skipped first, so Start points at the name itself and not at a comment
            // before it.
            Scanner.SkipBlanksAndComments();
            TUsesItem Item;
            Item.Start = Scanner.Pos();
            Item.Name = Scanner.Next();
            Item.End = Scanner.Pos();
            // Each item ends at "," or ";", and may first have "in 'file'" and a brace comment.
            String After = Scanner.Next();
            if (SameText(After, "in")) {
                Item.File = Unquoted(Scanner.Next());
                Item.End = Scanner.Pos();
                Item.FormComment = Trim(Scanner.BraceComment(Item.End));
                After = Scanner.Next();
            }
            Clause.Items.push_back(Item);
            if (After == ";") {
                // ";" is a one-character token, so it stands just before the scanner's position.
                Clause.Semicolon = Scanner.Pos() - 1;
                return Clause;
            }
            // Any other token, including the empty token at the end of the text, makes the clause
            // unreadable.
            if (After != ",")
                throw EProjectError("The project's uses clause cannot be read after " + Item.Name);
        }
    }
    return Clause;
}

void ParseFormComment(const String& Comment, TProjectUnit& Unit)
{
    // "DataModule1: TDataModule" gives DataModule1 and true. "Form1" has no colon, so substr takes
    // the whole text and DataModule is false. An empty comment gives an empty form name.
    const std::size_t Colon = Comment.find(':');
    Unit.FormName = Trim(Comment.substr(0, Colon));
    Unit.DataModule = Colon != String::npos && SameText(Trim(Comment.substr(Colon + 1)), "TDataModule");
}

// --- The C++ project source's lines ---

const std::regex UseFormPattern(R"re(^\s*USEFORM\s*\(\s*"([^"]*)"\s*,\s*([A-Za-z_]\w*)\s*\)\s*;(.*)$)re");
// UseFormPattern captures the file, the form identifier and the rest of the line, where a
// TDataModule comment may stand. These two patterns capture only the file, and UsePattern only
// detects the start of any USE macro.
const std::regex UseUnitPattern(R"re(^\s*USEUNIT\s*\(\s*"([^"]*)"\s*\)\s*;)re");
const std::regex UseResPattern(R"re(^\s*USERES\s*\(\s*"([^"]*)"\s*\)\s*;)re");
const std::regex UsePattern(R"(^\s*USE(FORM|UNIT|RES|FILE|LIB|OBJ|PACKAGE)\s*\()");

// A C++ file name inside quotes uses doubled backslashes.
String CppUnquoted(const String& Named)
{
    // The text forms\\Unit1.cpp becomes forms\Unit1.cpp. CppQuoted below does the reverse.
    return StringReplace(Named, "\\\\", "\\", {rfReplaceAll});
}

String CppQuoted(const String& Named)
{
    return StringReplace(Named, "\\", "\\\\", {rfReplaceAll});
}

// File must be a full path like TProjectUnit::FileName, because the captured name is resolved with
// FullName before the comparison, which ignores case.
bool LineNames(const String& Line, const std::regex& Pattern, const String& File, const TProject& Project)
{
    std::smatch Match;
    return std::regex_search(Line, Match, Pattern) &&
           AnsiSameText(Project.FullName(CppUnquoted(Match[1])), File);
}

// C++ writes Application->CreateForm(__classid(TForm1), &Form1); Pascal writes
// Application.CreateForm(TForm1, Form1);.
String CreateFormLine(TSourceLanguage Language, const String& Indent, const String& FormClass, const String& Form)
{
    if (Language == slCpp)
        return Indent + "Application->CreateForm(__classid(" + FormClass + "), &" + Form + ");";
    return Indent + "Application.CreateForm(" + FormClass + ", " + Form + ");";
}

bool IsCreateFormLine(const String& Line, const String& FormClass, const String& Form)
{
    // The class only needs to appear somewhere in the line. The form counts only where ReplaceWord
    // finds it, that is, where replacing it changes the line.
    return Pos("CreateForm", Line) > 0 && Pos(FormClass, Line) > 0 && ReplaceWord(Line, Form, "") != Line;
}

// The form is created just before the application runs.
void AddCreateForm(TSourceLines& Source, TSourceLanguage Language, const String& FormClass, const String& Form)
{
    // The search ignores case, and the new line is inserted before the first line that calls Run,
    // with that line's indentation. When no such line exists, nothing is added.
    const String Run = Language == slCpp ? "Application->Run" : "Application.Run";
    for (std::size_t I = 0; I < Source.Lines.size(); ++I) {
        const String& Line = Source.Lines[I];
        if (Pos(UpperCase(Run), UpperCase(Line)) > 0) {
            const String Indent = Line.substr(0, Line.find_first_not_of(" \t"));
            Source.Lines.insert(Source.Lines.begin() + I, CreateFormLine(Language, Indent, FormClass, Form));
            return;
        }
    }
}

} // namespace

// --- TProject ---

TProject::TProject(const String& FileName, TSourceLanguage Language) : FLanguage(Language)
{
    // FFileName holds the name as it is spelled on disk; a missing file makes the name empty.
    FFileName = FindFileIgnoringCase(ExpandFileName(FileName));
    if (FFileName.empty())
        throw EProjectError("Cannot open file " + FileName);
    const String Ext = UpperCase(ExtractFileExt(FFileName));
    // A Pascal project's source is its ".dpr" itself.
    if (Language == slPascal) {
        if (Ext != ".DPR")
            throw EProjectError(FileName + " is not a Pascal project (.dpr)");
        FSourceFile = FFileName;
        return;
    }
    // The extension check ignores case. "Project1.cpp" gives FSourceFile Project1.cpp, and
    // FFileName is replaced by Project1.bpr, which must also exist.
    if (Ext != ".BPR" && Ext != ".CPP")
        throw EProjectError(FileName + " is not a C++ project (.bpr)");
    FSourceFile = FindFileIgnoringCase(ChangeFileExt(FFileName, ".cpp"));
    if (FSourceFile.empty())
        throw EProjectError("The project source " + ChangeFileExt(FFileName, ".cpp") + " is missing");
    if (Ext == ".CPP") {
        const String ProjectFile = FindFileIgnoringCase(ChangeFileExt(FFileName, ".bpr"));
        if (ProjectFile.empty())
            throw EProjectError(FileName + " is no project source: there is no " + ChangeFileExt(FFileName, ".bpr"));
        FFileName = ProjectFile;
    }
}

String TProject::Folder() const
{
    return ExtractFilePath(FFileName);
}

String TProject::Name() const
{
    return BaseName(FFileName);
}

String TProject::FullName(const String& Named) const
{
    // A name starting with "/" is kept as it is; any other is joined to the project's folder. With
    // folder "/p/", "forms\Unit1.pas" becomes "/p/forms/Unit1.pas", in its disk spelling.
    const String Path = PlatformPath(Named);
    return DiskFileName(ExpandFileName(!Path.empty() && Path[0] == '/' ? Path : Folder() + Path));
}

String TProject::RelativeName(const String& FullName) const
{
    // "/p/forms/Unit1.pas" against "/p/" gives "forms/Unit1.pas". When no relative path can be
    // formed, the result is empty, and the full name is kept instead.
    const String Relative = fs::path(FullName).lexically_relative(fs::path(Folder())).string();
    return Relative.empty() ? FullName : Relative;
}

void TProject::CheckSource(const String& Source) const
{
    bool Project = false;
    if (FLanguage == slPascal) {
        // Only the first token decides, after any leading comments are skipped; an empty source
        // yields an empty token and fails the check.
        TPascalScanner Scanner(Source);
        const String First = Scanner.Next();
        Project = SameText(First, "program") || SameText(First, "library");
    } else {
        for (const String& Line : TSourceLines::Split(Source).Lines)
            Project = Project || std::regex_search(Line, UsePattern) || Pos("WinMain", Line) > 0 ||
                      Pos("DllEntryPoint", Line) > 0;
    }
    if (!Project)
        throw EProjectError(FFileName + " is not a project: " +
                            (FLanguage == slPascal ? "its source does not begin with \"program\" or \"library\""
                                                   : "its source names no unit and has no WinMain"));
}

std::vector<TProjectUnit> TProject::Units(const String& Source) const
{
    std::vector<TProjectUnit> Units;
    if (FLanguage == slPascal) {
        // Items named without a file, such as Forms, are library units and are not listed.
        for (const TUsesItem& Item : ReadUsesClause(Source).Items) {
            if (Item.File.empty())
                continue;
            TProjectUnit Unit;
            Unit.UnitName = Item.Name;
            Unit.FileName = FullName(Item.File);
            ParseFormComment(Item.FormComment, Unit);
            Units.push_back(Unit);
        }
        return Units;
    }
    std::smatch Match;
    for (const String& Line : TSourceLines::Split(Source).Lines) {
        TProjectUnit Unit;
        if (std::regex_search(Line, Match, UseFormPattern)) {
            Unit.FileName = FullName(CppUnquoted(Match[1]));
            Unit.FormName = Match[2];
            // The unit name is taken from the file, so "Unit3.cpp" gives Unit3.
            Unit.DataModule = Pos("TDataModule", Match[3].str()) > 0;
        } else if (std::regex_search(Line, Match, UseUnitPattern))
            Unit.FileName = FullName(CppUnquoted(Match[1]));
        else
            continue;
        Unit.UnitName = BaseName(Unit.FileName);
        Units.push_back(Unit);
    }
    return Units;
}

std::vector<TProjectEntry> TProject::Entries(const String& Source) const
{
    // The project source comes first in both languages.
    std::vector<TProjectEntry> Entries{{FSourceFile, BaseName(FSourceFile), ""}};
    if (FLanguage == slPascal) {
        for (const TProjectUnit& Unit : Units(Source))
            Entries.push_back({Unit.FileName, Unit.UnitName, Unit.FormName});
        return Entries;
    }
    std::smatch Match;
    for (const String& Line : TSourceLines::Split(Source).Lines) {
        // USERES lines are listed where they occur; each unit is followed by its ".h" header.
        if (std::regex_search(Line, Match, UseResPattern)) {
            const String Resource = FullName(CppUnquoted(Match[1]));
            Entries.push_back({Resource, BaseName(Resource), ""});
            continue;
        }
        String File, Form;
        if (std::regex_search(Line, Match, UseFormPattern)) {
            File = FullName(CppUnquoted(Match[1]));
            Form = Match[2];
        } else if (std::regex_search(Line, Match, UseUnitPattern))
            File = FullName(CppUnquoted(Match[1]));
        else
            continue;
        Entries.push_back({File, BaseName(File), Form});
        Entries.push_back({DiskFileName(ChangeFileExt(File, ".h")), BaseName(File), ""});
    }
    // Pascal lists no separate project file, because its project file is the source itself.
    Entries.push_back({FFileName, BaseName(FFileName), ""});
    return Entries;
}

String TProject::AddUnit(const String& Source, const TProjectUnit& Unit, const String& FormClass) const
{
    const String Relative = RelativeName(Unit.FileName);
    TSourceLines Lines;
    if (FLanguage == slPascal) {
        const TUsesClause Clause = ReadUsesClause(Source);
        // Without a ";" there is no place to insert the new item.
        if (Clause.Semicolon == String::npos)
            throw EProjectError("The project source has no uses clause");
        // The new item is inserted before the ";" with a comma and the source's own line break.
        // "...{Form1};" becomes "...{Form1},<break>  Unit2 in 'Unit2.pas' {Form2};", and quotes in
        // the path are doubled.
        String Item = "," + TSourceLines::Split(Source).Break + "  " + Unit.UnitName + " in '" +
                      StringReplace(Relative, "'", "''", {rfReplaceAll}) + "'";
        if (!Unit.FormName.empty())
            Item += " {" + Unit.FormName + (Unit.DataModule ? ": TDataModule}" : "}");
        String Changed = Source;
        Changed.insert(Clause.Semicolon, Item);
        Lines = TSourceLines::Split(Changed);
    } else {
        Lines = TSourceLines::Split(Source);
        std::size_t After = 0;
        for (std::size_t I = 0; I < Lines.Lines.size(); ++I)
            if (std::regex_search(Lines.Lines[I], UsePattern) || Pos("#pragma hdrstop", Lines.Lines[I]) > 0)
                After = I + 1;
        const String Quoted = CppQuoted(Relative);
        const String Line = Unit.FormName.empty()
                                ? "USEUNIT(\"" + Quoted + "\");"
                                : "USEFORM(\"" + Quoted + "\", " + Unit.FormName + ");" +
                                      (Unit.DataModule ? " /* TDataModule: File Type */" : "");
        Lines.Lines.insert(Lines.Lines.begin() + After, Line);
    }
    // Only a unit with a form gets a CreateForm line.
    if (!Unit.FormName.empty())
        AddCreateForm(Lines, FLanguage, FormClass, Unit.FormName);
    return Lines.Join();
}

String TProject::RemoveUnit(const String& Source, const TProjectUnit& Unit, const String& FormClass) const
{
    String Changed = Source;
    if (FLanguage == slPascal) {
        const TUsesClause Clause = ReadUsesClause(Source);
        for (std::size_t I = 0; I < Clause.Items.size(); ++I) {
            const TUsesItem& Item = Clause.Items[I];
            // Items are matched by their full path, so a differently spelled name for the same
            // file still matches.
            if (Item.File.empty() || !AnsiSameText(FullName(Item.File), Unit.FileName))
                continue;
            // The item goes with the comma before it, or the first item with the comma after it.
            if (I > 0)
                Changed.erase(Clause.Items[I - 1].End, Item.End - Clause.Items[I - 1].End);
            else if (Clause.Items.size() > 1)
                Changed.erase(Item.Start, Clause.Items[1].Start - Item.Start);
            else
                throw EProjectError("The project's only unit cannot be removed");
            // Only the first matching item is removed, because the offsets of later items are no
            // longer valid after the erase.
            break;
        }
    }
    TSourceLines Lines = TSourceLines::Split(Changed);
    // In C++ the unit's USEFORM or USEUNIT lines are removed. In both languages, the form's
    // CreateForm lines are removed, even when no uses item matched.
    std::erase_if(Lines.Lines, [&](const String& Line) {
        if (FLanguage == slCpp &&
            (LineNames(Line, UseFormPattern, Unit.FileName, *this) || LineNames(Line, UseUnitPattern, Unit.FileName, *this)))
            return true;
        return !Unit.FormName.empty() && IsCreateFormLine(Line, FormClass, Unit.FormName);
    });
    return Lines.Join();
}

String TProject::RenameForm(const String& Source, const String& OldForm, const String& NewForm,
                            const String& OldClass, const String& NewClass) const
{
    TSourceLines Lines = TSourceLines::Split(Source);
    // The pattern finds the form name right after the "{" of a uses item's comment, so a trailing
    // ": TDataModule" is kept.
    const std::regex PascalComment("\\{\\s*" + OldForm + "\\b");
    for (String& Line : Lines.Lines) {
        // In a CreateForm line both the class and the form get their new names. In a USEFORM line
        // only the form does.
        if (IsCreateFormLine(Line, OldClass, OldForm))
            Line = ReplaceWord(ReplaceWord(Line, OldClass, NewClass), OldForm, NewForm);
        else if (FLanguage == slCpp && std::regex_search(Line, UseFormPattern))
            Line = ReplaceWord(Line, OldForm, NewForm);
        else if (FLanguage == slPascal && Pos(" in '", Line) > 0)
            Line = std::regex_replace(Line, PascalComment, "{" + NewForm);
    }
    return Lines.Join();
}

String TProject::RenameUnitFile(const String& Source, const TProjectUnit& Unit, const String& NewFileName) const
{
    const String Relative = RelativeName(NewFileName);
    if (FLanguage == slPascal) {
        const TUsesClause Clause = ReadUsesClause(Source);
        for (const TUsesItem& Item : Clause.Items) {
            if (Item.File.empty() || !AnsiSameText(FullName(Item.File), Unit.FileName))
                continue;
            String Replacement = BaseName(NewFileName) + " in '" + StringReplace(Relative, "'", "''", {rfReplaceAll}) + "'";
            if (!Item.FormComment.empty())
                Replacement += " {" + Item.FormComment + "}";
            String Changed = Source;
            // The whole item is replaced: the unit name becomes the new file's base name, the new
            // relative path is written, and the item's comment is kept. Only the first matching
            // item changes.
            Changed.replace(Item.Start, Item.End - Item.Start, Replacement);
            return Changed;
        }
        return Source;
    }
    TSourceLines Lines = TSourceLines::Split(Source);
    std::smatch Match;
    for (String& Line : Lines.Lines)
        if ((std::regex_search(Line, Match, UseFormPattern) || std::regex_search(Line, Match, UseUnitPattern)) &&
            AnsiSameText(FullName(CppUnquoted(Match[1])), Unit.FileName))
            Line.replace(Match.position(1), Match.length(1), CppQuoted(Relative));
    return Lines.Join();
}
