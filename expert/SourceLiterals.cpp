#include "expert/SourceLiterals.h"

#include "expert/SourceLexer.h"
#include "expert/SourceText.h"

#include "vcl/SysUtils.h"

namespace {

using TLexemes = std::vector<TLexeme>;

Integer EndOf(const TLexeme& Lexeme) { return Lexeme.Offset + Lexeme.Length; }

TLexemes AllLexemes(const String& Text, TSourceLanguage Language)
{
    TLexemes Lexemes;
    TSourceLexer Lexer(Text, Language);
    TLexeme Lexeme;
    while (Lexer.Next(Lexeme))
        Lexemes.push_back(Lexeme);
    return Lexemes;
}

bool IsCppWhiteSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }

// C++: whether Text[From, To) holds nothing but white space and line continuations.
bool OnlyWhiteSpace(const String& Text, Integer From, Integer To)
{
    for (Integer P = From; P < To; ++P) {
        const bool Continuation = Text[P] == '\\' && P + 1 < To && (Text[P + 1] == '\n' || Text[P + 1] == '\r');
        if (!IsCppWhiteSpace(Text[P]) && !Continuation)
            return false;
    }
    return true;
}

String WithoutLineContinuations(String S)
{
    if (S.find('\n') == String::npos)
        return S;
    return StringReplace(StringReplace(S, "\\\r\n", "", {rfReplaceAll}), "\\\n", "", {rfReplaceAll});
}

bool FollowsGetText(const String& Text, Integer Offset)
{
    Integer P = Offset;
    while (P > 0 && IsBlank(Text[P - 1]))
        --P;
    return P >= 8 && SameTextAscii(Text.substr(P - 8, 8), "GetText(");
}

// The literal of the string lexemes First to Last (comments between them passed over).
TSourceLiteral LiteralOf(const String& Text, const TLexemes& Lexemes, std::size_t First, std::size_t Last,
                         TSourceLanguage Language)
{
    TSourceLiteral Literal;
    Literal.Offset = Lexemes[First].Offset;
    Literal.Length = EndOf(Lexemes[Last]) - Literal.Offset;
    Literal.InDirective = Lexemes[First].Directive == TLexeme::dkOther;
    Literal.GetTextArgument = FollowsGetText(Text, Literal.Offset);
    for (std::size_t I = First; I <= Last; ++I)
        Literal.Prefixed = Literal.Prefixed || Lexemes[I].PrefixLength > 0;
    if (Literal.Prefixed)
        return Literal;
    for (std::size_t I = First; I <= Last; ++I) {
        const TLexeme& Piece = Lexemes[I];
        if (Piece.Kind != TLexeme::lkString)
            continue;
        String PieceText = LiteralText(Text, Piece.Offset, Piece.Length, Language);
        Literal.Text = I == First ? std::move(PieceText) : Literal.Text + PieceText;
        if (Language == slPascal)
            continue;
        String Written = WithoutLineContinuations(Text.substr(Piece.Offset + 1, Piece.Length - 2));
        Literal.Written = I == First ? std::move(Written) : Literal.Written + Written;
    }
    return Literal;
}

// C++: the last string lexeme of the run that begins with the string lexeme First: the literals
// after it with only white space and comments between, in the same directive.
std::size_t RunEnd(const String& Text, const TLexemes& Lexemes, std::size_t First)
{
    std::size_t Last = First;
    Integer Reached = EndOf(Lexemes[First]);
    for (std::size_t I = First + 1; I < Lexemes.size() && OnlyWhiteSpace(Text, Reached, Lexemes[I].Offset); ++I) {
        const TLexeme& Next = Lexemes[I];
        if (Next.Kind == TLexeme::lkString) {
            if (Next.Directive != Lexemes[First].Directive)
                break;
            Last = I;
        }
        Reached = EndOf(Next);
    }
    return Last;
}

// Pascal: which string lexemes stand directly inside square brackets, the brackets being counted
// over the code between the lexemes from the start of the text.
std::vector<bool> InSquareBrackets(const String& Text, const TLexemes& Lexemes)
{
    std::vector<bool> Inside(Lexemes.size(), false);
    String Open; // the brackets open, innermost last
    Integer Reached = 0;
    for (std::size_t I = 0; I < Lexemes.size(); ++I) {
        for (Integer P = Reached; P < Lexemes[I].Offset; ++P) {
            const char C = Text[P];
            if (C == '(' || C == '[')
                Open += C;
            else if (!Open.empty() && ((C == ')' && Open.back() == '(') || (C == ']' && Open.back() == '[')))
                Open.pop_back();
        }
        Inside[I] = !Open.empty() && Open.back() == '[';
        Reached = EndOf(Lexemes[I]);
    }
    return Inside;
}

// Pascal: what follows each string lexeme as the code of a case label's list (elements joined by
// "," and "..", up to a ":" that is not ":="), and which stand at a ".." as a range's bound. The
// lexemes are taken from the last: a list that goes on with a literal ends as that literal's does.
class TCharacterPlaces {
public:
    TCharacterPlaces(const String& Text, const TLexemes& Lexemes)
        : FText(Text), FLexemes(Lexemes), FLabel(Lexemes.size(), false), FRangeBound(Lexemes.size(), false)
    {
        for (std::size_t I = Lexemes.size(); I-- > 0;)
            if (Lexemes[I].Kind == TLexeme::lkString)
                FLabel[I] = ListEndsInColon(I);
    }
    bool At(std::size_t I) const { return FLabel[I] || FRangeBound[I]; }

private:
    bool ListEndsInColon(std::size_t Literal)
    {
        FPos = EndOf(FLexemes[Literal]);
        FNext = Literal + 1;
        for (bool First = true;; First = false) {
            SkipBlanksAndComments();
            if (AtEnd())
                return false;
            const bool Range = Looking("..");
            if (Looking(":"))
                return !Looking(":=");
            if (!Range && !Looking(","))
                return false;
            FPos += Range ? 2 : 1;
            FRangeBound[Literal] = FRangeBound[Literal] || (First && Range);
            SkipBlanksAndComments();
            if (FNext < FLexemes.size() && FLexemes[FNext].Offset == FPos) {
                FRangeBound[FNext] = FRangeBound[FNext] || Range;
                return FLabel[FNext];
            }
            if (!SkipElement())
                return false;
        }
    }
    bool AtEnd() const { return FPos >= static_cast<Integer>(FText.size()); }
    bool Looking(const char* S) const { return FText.compare(FPos, std::char_traits<char>::length(S), S) == 0; }
    void SkipBlanksAndComments()
    {
        for (;;) {
            while (!AtEnd() && IsBlank(FText[FPos]))
                ++FPos;
            if (FNext >= FLexemes.size() || FLexemes[FNext].Offset != FPos || FLexemes[FNext].Kind != TLexeme::lkComment)
                return;
            FPos = EndOf(FLexemes[FNext++]);
        }
    }
    // A label element other than a literal: a character code (#65, #$41, ^A), or a name or a
    // number, dotted names included. False when none stands at the cursor.
    bool SkipElement()
    {
        if (Looking("^") && FPos + 1 < static_cast<Integer>(FText.size()) && IsNameCharacter(FText[FPos + 1])) {
            FPos += 2;
            return true;
        }
        FPos += Looking("#$") ? 2 : Looking("#") ? 1 : 0;
        const Integer Word = FPos;
        for (;;) {
            while (!AtEnd() && IsNameCharacter(FText[FPos]))
                ++FPos;
            if (Word == FPos || !Looking(".") || FPos + 1 >= static_cast<Integer>(FText.size()) ||
                !IsNameCharacter(FText[FPos + 1]))
                break;
            ++FPos;
        }
        return FPos > Word;
    }

    const String& FText;
    const TLexemes& FLexemes;
    std::vector<bool> FLabel;
    std::vector<bool> FRangeBound;
    Integer FPos = 0;
    std::size_t FNext = 0; // the first lexeme at or after FPos
};

} // namespace

std::vector<TSourceLiteral> SourceLiterals(const String& Text, TSourceLanguage Language)
{
    const TLexemes Lexemes = AllLexemes(Text, Language);
    std::vector<TSourceLiteral> Literals;
    if (Language == slPascal) {
        const std::vector<bool> Bracketed = InSquareBrackets(Text, Lexemes);
        const TCharacterPlaces Places(Text, Lexemes);
        for (std::size_t I = 0; I < Lexemes.size(); ++I)
            if (Lexemes[I].Kind == TLexeme::lkString) {
                Literals.push_back(LiteralOf(Text, Lexemes, I, I, Language));
                Literals.back().CharacterPlace = Bracketed[I] || Places.At(I);
            }
        return Literals;
    }
    for (std::size_t I = 0; I < Lexemes.size(); ++I)
        if (Lexemes[I].Kind == TLexeme::lkString) {
            const std::size_t Last = RunEnd(Text, Lexemes, I);
            Literals.push_back(LiteralOf(Text, Lexemes, I, Last, Language));
            I = Last;
        }
    return Literals;
}
