#include "expert/ConstScanner.h"

#include "expert/SourceLexer.h"

#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsIdentStart(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || IsDigit(C); }

std::size_t SkipBlanks(const String& S, std::size_t P)
{
    while (P < S.size() && IsBlank(S[P]))
        ++P;
    return P;
}

// The last character of S above a blank, or Default when S holds none.
char LastNonBlankOf(const String& S, char Default)
{
    for (std::size_t I = S.size(); I > 0; --I)
        if (!IsBlank(S[I - 1]))
            return S[I - 1];
    return Default;
}

// Reads the body of a literal whose opening delimiter stands before P, doubled delimiters made
// single; P ends after the closing delimiter. False when the text ends first.
bool ReadLiteralBody(const String& S, std::size_t& P, String& Value)
{
    for (;;) {
        const std::size_t Close = S.find('\'', P);
        if (Close == String::npos)
            return false;
        Value.append(S, P, Close - P);
        P = Close + 1;
        if (P < S.size() && S[P] == '\'') {
            Value += '\'';
            ++P;
            continue;
        }
        return true;
    }
}

// Reads one of the character codes that a value may hold (#13, #10, ^M); false for any other.
bool ReadCharacterCode(const String& S, std::size_t& P, String& Value)
{
    auto CodeIs = [&](const char* Code) {
        return S.compare(P, 3, Code) == 0 && (P + 3 >= S.size() || !IsDigit(S[P + 3]));
    };
    if (S[P] == '#') {
        if (CodeIs("#13"))
            Value += '\r';
        else if (CodeIs("#10"))
            Value += '\n';
        else
            return false;
        P += 3;
        return true;
    }
    if (S[P] == '^' && P + 1 < S.size() && (S[P + 1] == 'M' || S[P + 1] == 'm') &&
        (P + 2 >= S.size() || !IsIdentChar(S[P + 2]))) {
        Value += '\r';
        P += 2;
        return true;
    }
    return false;
}

// A declaration line: [const] Name [: string] = '...   Gives where the name runs and where the
// value's first literal opens.
bool ParseDeclarationHead(const String& Line, std::size_t& NameBegin, std::size_t& NameEnd, std::size_t& ValueBegin)
{
    std::size_t P = SkipBlanks(Line, 0);
    if (StartsText("const", Line.substr(P, 5)) && P + 5 < Line.size() && IsBlank(Line[P + 5]))
        P = SkipBlanks(Line, P + 5);
    if (P >= Line.size() || !IsIdentStart(Line[P]))
        return false;
    NameBegin = P;
    while (P < Line.size() && IsIdentChar(Line[P]))
        ++P;
    NameEnd = P;
    P = SkipBlanks(Line, P);
    if (P < Line.size() && Line[P] == ':') {
        P = SkipBlanks(Line, P + 1);
        const std::size_t TypeBegin = P;
        while (P < Line.size() && IsIdentChar(Line[P]))
            ++P;
        if (!SameTextAscii(Line.substr(TypeBegin, P - TypeBegin), "string"))
            return false;
        P = SkipBlanks(Line, P);
    }
    if (P >= Line.size() || Line[P] != '=')
        return false;
    P = SkipBlanks(Line, P + 1);
    if (P >= Line.size() || Line[P] != '\'')
        return false;
    ValueBegin = P;
    return true;
}

String FirstWord(const String& Line, std::size_t Begin)
{
    std::size_t End = Begin;
    while (End < Line.size() && IsIdentChar(Line[End]))
        ++End;
    return Line.substr(Begin, End - Begin);
}

// A resourcestring section's strings are localized already, and the declaration a constant
// becomes would not compile there: its declarations are left alone. The section runs until a
// word that begins another section or a routine.
void FollowSection(const String& Word, bool& InResourceStrings)
{
    static const char* const Others[] = {"const", "var", "threadvar", "type", "label", "uses", "interface",
                                         "implementation", "initialization", "finalization", "procedure",
                                         "function", "constructor", "destructor", "begin"};
    if (SameTextAscii(Word, "resourcestring"))
        InResourceStrings = true;
    else if (std::any_of(std::begin(Others), std::end(Others), [&](const char* W) { return SameTextAscii(Word, W); }))
        InResourceStrings = false;
}

// The comments of Text that begin before Limit, as offset spans.
std::vector<TLexeme> CommentsBefore(const String& Text, Integer Limit)
{
    std::vector<TLexeme> Comments;
    TSourceLexer Lexer(Text, slPascal);
    TLexeme Lexeme;
    while (Lexer.Next(Lexeme) && Lexeme.Offset < Limit)
        if (Lexeme.Kind == TLexeme::lkComment)
            Comments.push_back(Lexeme);
    return Comments;
}

bool InsideComment(const std::vector<TLexeme>& Comments, Integer Offset)
{
    auto It = std::upper_bound(Comments.begin(), Comments.end(), Offset,
                               [](Integer O, const TLexeme& C) { return O < C.Offset; });
    if (It == Comments.begin())
        return false;
    --It;
    return Offset < It->Offset + It->Length;
}

// The first line that begins with Prefix (ignoring case), -1 when none does.
Integer FindLineStarting(const TBufferLines& Lines, const String& Text, const String& Prefix, Integer From = 0)
{
    for (Integer I = From; I < Lines.Count(); ++I)
        if (StartsText(Prefix, Text.substr(Lines.Start(I), Prefix.size())))
            return I;
    return -1;
}

bool BeginsRoutine(const String& Line) { return StartsText("procedure ", Line) || StartsText("function ", Line); }

bool IsUpdateStringsCall(const String& Line)
{
    const String Call = UpperCase(Trim(Line));
    return Call == "UPDATESTRINGS" || Call == "UPDATESTRINGS;";
}

// Where "  UpdateStrings;" goes in the routine headed at Heading: the line of the first "END;"
// found upwards from the next line that begins a routine (or from the unit's last line); -1 when
// the routine has none, or the call already stands right above it.
Integer CallInsertionLine(const TBufferLines& Lines, Integer Heading)
{
    Integer Next = Lines.Count() - 1;
    for (Integer I = Heading + 1; I < Lines.Count(); ++I)
        if (BeginsRoutine(Lines.Content(I))) {
            Next = I;
            break;
        }
    for (Integer I = Next; I > Heading; --I)
        if (StartsText("END;", Lines.Content(I)))
            return IsUpdateStringsCall(Lines.Content(I - 1)) ? -1 : I;
    return -1;
}

// An insertion of whole lines before Line (or at the end of the text when Line is past the last).
TSourceEdit InsertLines(const String& Text, const TBufferLines& Lines, Integer Line, const String& NewLines)
{
    if (Line < Lines.Count())
        return {Lines.Start(Line), 0, NewLines};
    const bool Open = !Text.empty() && Text.back() != '\n';
    return {static_cast<Integer>(Text.size()), 0, (Open ? Lines.LineBreak() : String()) + NewLines};
}

bool Overlap(const TSourceEdits& Sorted)
{
    for (std::size_t I = 1; I < Sorted.size(); ++I)
        if (Sorted[I].Offset < Sorted[I - 1].Offset + Sorted[I - 1].Length)
            return true;
    return false;
}

} // namespace

bool ExtractStringConstant(String& S, String& Value)
{
    Value.clear();
    std::size_t P = 0;
    if (!ReadLiteralBody(S, P, Value))
        return false;
    // After a term, a character code or (after a character code) a literal may follow directly;
    // "+" joins the next term, ";" ends the expression.
    for (;;) {
        if (P < S.size() && (S[P] == '#' || S[P] == '^')) {
            if (!ReadCharacterCode(S, P, Value))
                return false;
            continue;
        }
        if (P < S.size() && S[P] == '\'') {
            if (!ReadLiteralBody(S, ++P, Value))
                return false;
            continue;
        }
        P = SkipBlanks(S, P);
        if (P >= S.size())
            return false;
        if (S[P] == ';') {
            S.erase(0, P + 1);
            return true;
        }
        if (S[P] != '+')
            return false;
        P = SkipBlanks(S, P + 1);
        if (P >= S.size())
            return false;
        if (S[P] == '\'') {
            if (!ReadLiteralBody(S, ++P, Value))
                return false;
        } else if (S[P] == '#' || S[P] == '^') {
            if (!ReadCharacterCode(S, P, Value))
                return false;
        } else {
            return false;
        }
    }
}

String ConstDeclaration(const String& Name) { return Name + ": string = '';"; }

String ConstLookupCall(const String& Prefix, const String& Identifier)
{
    return Prefix + ".GetText('" + Identifier + "');";
}

String ConstAssignment(const String& Prefix, const String& Name, const String& Identifier)
{
    return "  " + Name + " := " + ConstLookupCall(Prefix, Identifier);
}

String NoUpdateStringsMessage(const String& FormName)
{
    return Format("Method T%s.UpdateStrings not found in the form's unit! Source files not changed.", {FormName});
}

TConstScan ScanConstSection(const String& Text, const TExpertTraits& Traits, const String& FormName,
                            const TmlCustomLang& Lang)
{
    TConstScan Scan;
    Scan.FormName = FormName;
    Scan.ComponentName = Lang.Name();
    Scan.Prefix = FormName + "." + Lang.Name();
    if (!Traits.ConstMode || Text.empty())
        return Scan;
    const TBufferLines Lines(Text);
    Scan.ScanStart = Lines.Count();
    for (Integer I = 0; I < Lines.Count(); ++I)
        if (UpperCase(Lines.Content(I)) == "BEGIN") {
            Scan.ScanStart = I;
            break;
        }
    const Integer RegionEnd =
        Scan.ScanStart < Lines.Count() ? Lines.Start(Scan.ScanStart) : static_cast<Integer>(Text.size());
    const std::vector<TLexeme> Comments = CommentsBefore(Text, RegionEnd);
    const char LangDelim = static_cast<char>(Lang.LangDelim());

    bool InResourceStrings = false;
    for (Integer I = 0; I < Scan.ScanStart; ++I) {
        const String Line = Lines.Content(I);
        const std::size_t WordBegin = SkipBlanks(Line, 0);
        if (!InsideComment(Comments, Lines.Start(I) + static_cast<Integer>(WordBegin)))
            FollowSection(FirstWord(Line, WordBegin), InResourceStrings);
        std::size_t NameBegin = 0, NameEnd = 0, ValueBegin = 0;
        if (InResourceStrings || Line.find('=') == String::npos ||
            !ParseDeclarationHead(Line, NameBegin, NameEnd, ValueBegin))
            continue;
        if (InsideComment(Comments, Lines.Start(I) + static_cast<Integer>(NameBegin)))
            continue;
        // The value, with the lines it goes on over while it ends with "+"; Pieces maps the joined
        // text back to the unit.
        struct TPiece {
            std::size_t Joined;
            Integer Offset;
            Integer Line;
        };
        String Joined = Line.substr(ValueBegin + 1);
        std::vector<TPiece> Pieces = {{0, Lines.Start(I) + static_cast<Integer>(ValueBegin) + 1, I}};
        char LastNonBlank = LastNonBlankOf(Joined, '\0');
        Integer Last = I;
        while (LastNonBlank == '+' && Last + 1 < Scan.ScanStart) {
            ++Last;
            const String Next = Lines.Content(Last);
            const std::size_t Lead = SkipBlanks(Next, 0);
            Pieces.push_back({Joined.size(), Lines.Start(Last) + static_cast<Integer>(Lead), Last});
            Joined.append(Next, Lead, String::npos);
            LastNonBlank = LastNonBlankOf(Next, LastNonBlank);
        }
        // The lines joined belong to this declaration whatever becomes of it.
        const Integer Joins = Last;
        String Rest = Joined;
        String Value;
        if (!ExtractStringConstant(Rest, Value)) {
            I = Joins;
            continue;
        }
        const std::size_t Semicolon = Joined.size() - Rest.size() - 1;
        const TPiece& Piece = *std::prev(std::upper_bound(
            Pieces.begin(), Pieces.end(), Semicolon, [](std::size_t J, const TPiece& P) { return J < P.Joined; }));
        const Integer End = Piece.Offset + static_cast<Integer>(Semicolon - Piece.Joined) + 1;
        const Integer DeclarationEndLine = Piece.Line;
        if (!Value.empty() && Value.find(LangDelim) == String::npos) {
            TStrRec Rec;
            Rec.Name = Line.substr(NameBegin, NameEnd - NameBegin);
            Rec.ID = "str" + UpperCase(Rec.Name);
            Rec.Value = std::move(Value);
            Rec.Line = DeclarationEndLine;
            Rec.Offset = Lines.Start(I) + static_cast<Integer>(NameBegin);
            Rec.Length = End - Rec.Offset;
            TFoundString Row;
            Row.Position = Rec.Offset + 1;
            Row.Length = Rec.Length;
            Row.Identifier = Rec.ID;
            Row.Text = Rec.Name;
            Row.Replacement = ConstLookupCall(Scan.Prefix, Rec.ID);
            Row.SourceLine = Lines.Content(Rec.Line);
            Scan.Constants.push_back(std::move(Rec));
            Scan.Rows.push_back(std::move(Row));
        }
        I = Joins;
    }
    return Scan;
}

TConstRewrite RewriteConstSection(const TConstScan& Scan, const std::vector<TFoundString>& Reviewed,
                                  const String& UnitText, const String* FormUnitText,
                                  const TConstHandlers& Handlers, const TmlCustomLang& Lang)
{
    TConstRewrite Plan;
    const String& FormText = FormUnitText ? *FormUnitText : UnitText;
    const TBufferLines FormLines(FormText);
    const String Method = "procedure T" + Scan.FormName + ".";
    const Integer UpdateStrings = FindLineStarting(FormLines, FormText, Method + "UpdateStrings");
    if (UpdateStrings < 0) {
        Plan.Error = NoUpdateStringsMessage(Scan.FormName);
        return Plan;
    }

    // The reviewed rows that still name a constant, in source order.
    std::vector<std::pair<const TFoundString*, const TStrRec*>> Kept;
    for (const TFoundString& Row : Reviewed) {
        auto It = std::lower_bound(Scan.Constants.begin(), Scan.Constants.end(), Row.Position - 1,
                                   [](const TStrRec& Rec, Integer Offset) { return Rec.Offset < Offset; });
        if (It != Scan.Constants.end() && It->Offset + 1 == Row.Position)
            Kept.emplace_back(&Row, &*It);
    }

    TSourceEdits UnitEdits, FormEdits;
    for (const auto& [Row, Rec] : Kept) {
        Plan.Pairs.push_back({Row->Identifier, Rec->Value});
        UnitEdits.push_back({Rec->Offset, Rec->Length, ConstDeclaration(Rec->Name)});
    }
    if (const Integer Refused = FirstRefusedPair(Lang, Plan.Pairs); Refused >= 0) {
        Plan.Error = RefusedPairMessage(Plan.Pairs[static_cast<std::size_t>(Refused)]);
        Plan.Pairs.clear();
        return Plan;
    }

    const String& Break = FormLines.LineBreak();
    const String ChangeLanguage =
        Handlers.ChangeLanguage.empty() ? Scan.ComponentName + "ChangeLanguage" : Handlers.ChangeLanguage;
    Integer Inserted = -1;
    for (const String& Handler : {Handlers.FormCreate, ChangeLanguage}) {
        const Integer Heading = FindLineStarting(FormLines, FormText, Method + Handler + "(");
        if (Heading < 0 || Heading == UpdateStrings)
            continue;
        const Integer Line = CallInsertionLine(FormLines, Heading);
        if (Line >= 0 && Line != Inserted) {
            FormEdits.push_back(InsertLines(FormText, FormLines, Line, "  UpdateStrings;" + Break));
            Inserted = Line;
        }
    }
    if (!Kept.empty()) {
        // Every assignment goes in at the same line, so the last row's ends up first.
        String Assignments;
        for (auto It = Kept.rbegin(); It != Kept.rend(); ++It)
            Assignments += ConstAssignment(Scan.Prefix, It->first->Text, It->first->Identifier) + Break;
        FormEdits.push_back(InsertLines(FormText, FormLines, UpdateStrings + 2, Assignments));
    }

    if (FormUnitText) {
        Plan.UnitEdits = std::move(UnitEdits);
        Plan.FormUnitEdits = std::move(FormEdits);
    } else {
        Plan.UnitEdits = std::move(UnitEdits);
        Plan.UnitEdits.insert(Plan.UnitEdits.end(), FormEdits.begin(), FormEdits.end());
    }
    SortEdits(Plan.UnitEdits);
    SortEdits(Plan.FormUnitEdits);
    if (Overlap(Plan.UnitEdits) || Overlap(Plan.FormUnitEdits)) {
        Plan = TConstRewrite();
        Plan.Error = "The changes of the source overlap! Source files not changed.";
    }
    return Plan;
}
