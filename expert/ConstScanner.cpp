#include "expert/ConstScanner.h"

#include "expert/PascalTokens.h"
#include "expert/SourceLexer.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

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
// value's first literal opens, npos when the line ends after the "=" (the value may follow on the
// next line).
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
    if (P >= Line.size()) {
        ValueBegin = String::npos;
        return true;
    }
    if (Line[P] != '\'')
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

// --- What the unit does with a name ---

bool IsAnyWord(const TPascalTokens& Tokens, Integer I, std::initializer_list<const char*> Words)
{
    return std::any_of(Words.begin(), Words.end(), [&](const char* W) { return Tokens.IsWord(I, W); });
}

// The words that open a block closed by "end" inside statements.
bool OpensStatementBlock(const TPascalTokens& Tokens, Integer I)
{
    return IsAnyWord(Tokens, I, {"begin", "case", "try", "asm"});
}

// In a declaration part, whether the name at I is being declared: followed by "=" or ":" (a
// constant, type, variable, field or parameter), or by a list of names that ends in ":".
bool IsDeclaredName(const TPascalTokens& Tokens, Integer I)
{
    Integer Next = I + 1;
    while (Tokens.IsSymbol(Next, ",") && Next + 1 < Tokens.Count() && Tokens[Next + 1].Kind == TPascalToken::ptWord &&
           !Tokens.IsReserved(Next + 1))
        Next += 2;
    return Tokens.IsSymbol(Next, ":") || (Next == I + 1 && Tokens.IsSymbol(Next, "="));
}

// Inside statements, whether the name at I stands in a case label: what follows it, up to a ":",
// is what a label list holds (names, numbers, literals, ",", "..", signs, parentheses, dots).
// A width in Write(S:10) looks the same; the constant is then left alone, which is safe.
bool IsInCaseLabel(const TPascalTokens& Tokens, Integer I)
{
    constexpr Integer Lookahead = 64;
    Integer J = I + 1;
    for (; J < Tokens.Count() && J < I + Lookahead; ++J) {
        const TPascalToken& T = Tokens[J];
        if (T.Kind == TPascalToken::ptNumber || T.Kind == TPascalToken::ptLiteral ||
            (T.Kind == TPascalToken::ptWord && !Tokens.IsReserved(J)))
            continue;
        if (T.Kind == TPascalToken::ptSymbol &&
            (Tokens.IsSymbol(J, ",") || Tokens.IsSymbol(J, "..") || Tokens.IsSymbol(J, "+") || Tokens.IsSymbol(J, "-") ||
             Tokens.IsSymbol(J, "(") || Tokens.IsSymbol(J, ")") || Tokens.IsSymbol(J, ".")))
            continue;
        break;
    }
    return Tokens.IsSymbol(J, ":");
}

// The names of a unit (upper-cased) with how often each is declared before RegionEnd, and those
// that stand in a constant expression anywhere. Outside statements every name that is not being
// declared stands in one (a value, a type, a default parameter); inside statements only a case
// label is one. A name after a dot is a member and passed over.
struct TNameUses {
    std::map<String, Integer> Declarations;
    std::set<String> InConstantExpressions;
};

TNameUses FindNameUses(const TPascalTokens& Tokens, Integer RegionEnd)
{
    TNameUses Uses;
    // 0 in a declaration part; inside statements, the number of blocks open.
    Integer Depth = 0;
    for (Integer I = 0; I < Tokens.Count(); ++I) {
        if (Tokens[I].Kind != TPascalToken::ptWord)
            continue;
        if (Tokens.IsReserved(I)) {
            if (Depth == 0) {
                if (IsAnyWord(Tokens, I, {"begin", "asm", "initialization", "finalization"}))
                    Depth = 1;
            } else if (OpensStatementBlock(Tokens, I)) {
                ++Depth;
            } else if (Tokens.IsWord(I, "end")) {
                --Depth;
            }
            continue;
        }
        if (Tokens.IsSymbol(I - 1, "."))
            continue;
        const String Name = UpperCase(Tokens.Text(I));
        if (Depth == 0 && IsDeclaredName(Tokens, I)) {
            if (Tokens[I].Offset < RegionEnd)
                ++Uses.Declarations[Name];
        } else if (Depth == 0 || IsInCaseLabel(Tokens, I)) {
            Uses.InConstantExpressions.insert(Name);
        }
    }
    return Uses;
}

// Why a constant must stay as it is; false when it may be typed.
bool MustStayUntyped(const TNameUses& Uses, const String& Name, TLeftAloneConstant::TReason& Reason)
{
    const String Key = UpperCase(Name);
    if (auto It = Uses.Declarations.find(Key); It != Uses.Declarations.end() && It->second > 1) {
        Reason = TLeftAloneConstant::lrDeclaredAgain;
        return true;
    }
    if (Uses.InConstantExpressions.count(Key)) {
        Reason = TLeftAloneConstant::lrInConstantExpression;
        return true;
    }
    return false;
}

// --- The handlers' calls ---

// The token of the "begin" that opens the body of the routine whose heading is the token at
// Heading; -1 when none comes before Limit. Nested routines stand before the body, each with a
// body of its own.
Integer BodyBegin(const TPascalTokens& Tokens, Integer Heading, Integer Limit)
{
    Integer Nested = 0;
    Integer Depth = 0;
    for (Integer I = Heading + 1; I < Tokens.Count() && Tokens[I].Offset < Limit; ++I) {
        if (Depth == 0) {
            if (IsAnyWord(Tokens, I, {"procedure", "function"}))
                ++Nested;
            else if (IsAnyWord(Tokens, I, {"forward", "external"}) && Nested > 0)
                --Nested;
            else if (IsAnyWord(Tokens, I, {"begin", "asm"})) {
                if (Nested == 0)
                    return I;
                Depth = 1;
            }
        } else if (OpensStatementBlock(Tokens, I)) {
            ++Depth;
        } else if (Tokens.IsWord(I, "end") && --Depth == 0) {
            --Nested;
        }
    }
    return -1;
}

// Whether the body opened at the token Begin calls UpdateStrings anywhere.
bool BodyCallsUpdateStrings(const TPascalTokens& Tokens, Integer Begin)
{
    Integer Depth = 1;
    for (Integer I = Begin + 1; I < Tokens.Count(); ++I) {
        if (OpensStatementBlock(Tokens, I))
            ++Depth;
        else if (Tokens.IsWord(I, "end") && --Depth == 0)
            return false;
        else if (Tokens.IsWord(I, "UpdateStrings") && !Tokens.IsSymbol(I - 1, "."))
            return true;
    }
    return false;
}

// The line that holds Offset.
Integer LineOf(const TBufferLines& Lines, Integer Offset)
{
    Integer Line = 0;
    while (Line + 1 < Lines.Count() && Lines.Start(Line + 1) <= Offset)
        ++Line;
    return Line;
}

// An insertion of whole lines before Line (or at the end of the text when Line is past the last).
TSourceEdit InsertLines(const String& Text, const TBufferLines& Lines, Integer Line, const String& NewLines)
{
    if (Line < Lines.Count())
        return {Lines.Start(Line), 0, NewLines};
    const bool Open = !Text.empty() && Text.back() != '\n';
    return {static_cast<Integer>(Text.size()), 0, (Open ? Lines.LineBreak() : String()) + NewLines};
}

// The call of UpdateStrings as the first statement of the routine headed at the line Heading,
// whose text ends at the next routine's heading; none when the routine has no body there or
// calls UpdateStrings already.
std::optional<TSourceEdit> CallInsertion(const String& Text, const TBufferLines& Lines, const TPascalTokens& Tokens,
                                         Integer Heading)
{
    Integer Limit = static_cast<Integer>(Text.size());
    for (Integer I = Heading + 1; I < Lines.Count(); ++I)
        if (BeginsRoutine(Lines.Content(I))) {
            Limit = Lines.Start(I);
            break;
        }
    const Integer Begin = BodyBegin(Tokens, Tokens.FirstAt(Lines.Start(Heading)), Limit);
    if (Begin < 0 || BodyCallsUpdateStrings(Tokens, Begin))
        return std::nullopt;
    const String Call = "  UpdateStrings;";
    const Integer Line = LineOf(Lines, Tokens[Begin].Offset);
    // Code after the begin on its line goes on after the call.
    if (Begin + 1 < Tokens.Count() && Tokens[Begin + 1].Offset < Lines.ContentEnd(Line))
        return TSourceEdit{Tokens[Begin].Offset + Tokens[Begin].Length, 0, Lines.LineBreak() + Call};
    return InsertLines(Text, Lines, Line + 1, Call + Lines.LineBreak());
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

String LeftAloneNote(const TConstScan& Scan)
{
    String Note;
    for (const TLeftAloneConstant& Left : Scan.LeftAlone)
        Note += (Note.empty() ? "Left as they are: " : ", ") + Left.Name +
                (Left.Reason == TLeftAloneConstant::lrDeclaredAgain ? " (declared more than once)"
                                                                    : " (used in a constant expression)");
    return Note;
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
    const TNameUses Uses = FindNameUses(TPascalTokens(Text), RegionEnd);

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
        Integer Last = I;
        if (ValueBegin == String::npos) {
            const String Next = I + 1 < Scan.ScanStart ? Lines.Content(I + 1) : String();
            ValueBegin = SkipBlanks(Next, 0);
            if (ValueBegin >= Next.size() || Next[ValueBegin] != '\'')
                continue;
            Last = I + 1;
        }
        String Joined = Lines.Content(Last).substr(ValueBegin + 1);
        std::vector<TPiece> Pieces = {{0, Lines.Start(Last) + static_cast<Integer>(ValueBegin) + 1, Last}};
        char LastNonBlank = LastNonBlankOf(Joined, '\0');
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
        const String Name = Line.substr(NameBegin, NameEnd - NameBegin);
        TLeftAloneConstant::TReason Reason{};
        if (!Value.empty() && MustStayUntyped(Uses, Name, Reason)) {
            const TLeftAloneConstant Left{Name, Reason};
            if (std::find(Scan.LeftAlone.begin(), Scan.LeftAlone.end(), Left) == Scan.LeftAlone.end())
                Scan.LeftAlone.push_back(Left);
        } else if (!Value.empty() && Value.find(LangDelim) == String::npos) {
            TStrRec Rec;
            Rec.Name = Name;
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
    const TPascalTokens FormTokens(FormText);
    Integer Inserted = -1;
    for (const String& Handler : {Handlers.FormCreate, ChangeLanguage}) {
        const Integer Heading = FindLineStarting(FormLines, FormText, Method + Handler + "(");
        if (Heading < 0 || Heading == UpdateStrings || Heading == Inserted)
            continue;
        if (std::optional<TSourceEdit> Call = CallInsertion(FormText, FormLines, FormTokens, Heading)) {
            FormEdits.push_back(std::move(*Call));
            Inserted = Heading;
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
