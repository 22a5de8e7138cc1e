/*
 * Splits Pascal text into tokens of four kinds: words, numbers, symbols and string literals.
 * TSourceLexer finds the comments and literals; the gaps between them are scanned by hand, and a
 * comment yields no token at all. A token holds only its offset and length in the text, and the
 * tokens come out in ascending offset order. TPascalTokens relies on that order: FirstAt finds a
 * position by binary search, and the Is tests answer false for an index out of range rather than
 * failing.
 */
#include "expert/PascalTokens.h"

#include "expert/SourceLexer.h"
#include "expert/SourceText.h"

#include <algorithm>

namespace {

bool IsWordStart(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsWordChar(char C) { return IsWordStart(C) || IsDigit(C); }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// Appends the tokens of Text[From, To), which holds neither a comment nor a literal.
void TokensBetween(const String& Text, std::size_t From, std::size_t To, std::vector<TPascalToken>& Tokens)
{
    std::size_t P = From;
    while (P < To) {
        const char C = Text[P];
        // Spaces, line breaks and every other byte up to the space only end a token and add none.
        if (static_cast<unsigned char>(C) <= ' ') {
            ++P;
            continue;
        }
        const std::size_t Start = P;
        TPascalToken::TKind Kind = TPascalToken::ptSymbol;
        if (IsWordStart(C)) {
            while (P < To && IsWordChar(Text[P]))
                ++P;
            Kind = TPascalToken::ptWord;
        } else if (IsDigit(C) || ((C == '$' || C == '#') && P + 1 < To && (IsHexDigit(Text[P + 1]) || Text[P + 1] == '$'))) {
            ++P;
            // Hex digits, ".", "e" and "E" go on the number, so "1.5e3" and "$1F" are each one
            // token.
            while (P < To && (IsHexDigit(Text[P]) || Text[P] == '$' || Text[P] == '.' || Text[P] == 'e' || Text[P] == 'E')) {
                // "1..5" is a number, a range and a number.
                if (Text[P] == '.' && P + 1 < To && Text[P + 1] == '.')
                    break;
                ++P;
            }
            Kind = TPascalToken::ptNumber;
        } else {
            static const char* const Pairs[] = {":=", "..", "<=", ">=", "<>"};
            // The two-character symbols are tried first, so ":=" in "a:=b" is one token of length
            // 2; any other character, such as "(", is a symbol of length 1.
            P += std::any_of(std::begin(Pairs), std::end(Pairs),
                             [&](const char* Pair) { return P + 1 < To && Text.compare(P, 2, Pair) == 0; })
                     ? 2
                     : 1;
        }
        Tokens.push_back({Kind, static_cast<Integer>(Start), static_cast<Integer>(P - Start)});
    }
}

} // namespace

std::vector<TPascalToken> PascalTokens(const String& Text)
{
    std::vector<TPascalToken> Tokens;
    TSourceLexer Lexer(Text, slPascal);
    TLexeme Lexeme;
    std::size_t From = 0;
    while (Lexer.Next(Lexeme)) {
        // The gap before each lexeme is scanned by hand; only string lexemes add a token, so
        // comments disappear.
        TokensBetween(Text, From, static_cast<std::size_t>(Lexeme.Offset), Tokens);
        if (Lexeme.Kind == TLexeme::lkString)
            Tokens.push_back({TPascalToken::ptLiteral, Lexeme.Offset, Lexeme.Length});
        // From moves past the lexeme, so the next gap starts after it.
        From = static_cast<std::size_t>(Lexeme.Offset + Lexeme.Length);
    }
    // The text after the last lexeme, or all of it when there is none, is scanned last.
    TokensBetween(Text, From, Text.size(), Tokens);
    return Tokens;
}

String TPascalTokens::Text(Integer I) const
{
    const TPascalToken& T = (*this)[I];
    return FText.substr(static_cast<std::size_t>(T.Offset), static_cast<std::size_t>(T.Length));
}

bool TPascalTokens::IsWord(Integer I, const char* Word) const
{
    // Words compare without regard to ASCII case, so "BEGIN" matches "begin".
    return I >= 0 && I < Count() && (*this)[I].Kind == TPascalToken::ptWord && SameTextAscii(Text(I), Word);
}

bool TPascalTokens::IsSymbol(Integer I, const char* Symbol) const
{
    // Symbols compare exactly: ":=" matches, ":" alone does not.
    return I >= 0 && I < Count() && (*this)[I].Kind == TPascalToken::ptSymbol && Text(I) == Symbol;
}

bool TPascalTokens::IsReserved(Integer I) const
{
    static const char* const Reserved[] = {
        "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor",
        "dispinterface", "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization",
        "finally", "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization",
        "inline", "interface", "is", "label", "library", "mod", "nil", "not", "object", "of", "or", "out",
        "packed", "procedure", "program", "property", "raise", "record", "repeat", "resourcestring", "set",
        "shl", "shr", "string", "then", "threadvar", "to", "try", "type", "unit", "until", "uses", "var",
        "while", "with", "xor"};
    // Only word tokens are tested against the list, without regard to case, so "Begin" is
    // reserved.
    if (I < 0 || I >= Count() || (*this)[I].Kind != TPascalToken::ptWord)
        return false;
    const String Word = Text(I);
    return std::any_of(std::begin(Reserved), std::end(Reserved), [&](const char* R) { return SameTextAscii(Word, R); });
}

Integer TPascalTokens::FirstAt(Integer Offset) const
{
    // This gives the first token whose offset is at least Offset, or Count() when there is none;
    // with tokens at 0, 4 and 9, Offset 5 gives index 2.
    auto It = std::lower_bound(FTokens.begin(), FTokens.end(), Offset,
                               [](const TPascalToken& T, Integer O) { return T.Offset < O; });
    return static_cast<Integer>(It - FTokens.begin());
}
