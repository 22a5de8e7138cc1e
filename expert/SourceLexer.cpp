#include "expert/SourceLexer.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

std::size_t FindFrom(const String& Text, char C, std::size_t From)
{
    if (From >= Text.size())
        return String::npos;
    const void* Found = std::memchr(Text.data() + From, C, Text.size() - From);
    return Found ? static_cast<std::size_t>(static_cast<const char*>(Found) - Text.data()) : String::npos;
}

// The length of a backslash-newline at P (backslash LF or backslash CR LF), 0 when there is none.
std::size_t SpliceAt(const String& Text, std::size_t P)
{
    if (P + 1 < Text.size() && Text[P] == '\\') {
        if (Text[P + 1] == '\n')
            return 2;
        if (Text[P + 1] == '\r' && P + 2 < Text.size() && Text[P + 2] == '\n')
            return 3;
    }
    return 0;
}

// Where a literal opened at Start ends: the offset after its closing delimiter, or npos when the
// line (CR or LF) or the text ends first. Pascal doubles a delimiter inside a literal; C++ escapes
// the next character with a backslash and continues the literal after a backslash-newline.
std::size_t LiteralEnd(const String& Text, std::size_t Start, char Delimiter, bool Escapes)
{
    std::size_t P = Start + 1;
    while (P < Text.size()) {
        const char C = Text[P];
        if (Escapes && C == '\\') {
            const std::size_t Splice = SpliceAt(Text, P);
            P += Splice ? Splice : 2;
            continue;
        }
        if (C == Delimiter) {
            if (!Escapes && P + 1 < Text.size() && Text[P + 1] == Delimiter) {
                P += 2;
                continue;
            }
            return P + 1;
        }
        if (C == '\r' || C == '\n')
            return String::npos;
        ++P;
    }
    return String::npos;
}

// The end of a C++ line comment begun at Start: the line feed that is not spliced, or the text's end.
std::size_t CppLineCommentEnd(const String& Text, std::size_t Start)
{
    std::size_t P = Start + 2;
    for (;;) {
        const std::size_t LineFeed = FindFrom(Text, '\n', P);
        if (LineFeed == String::npos)
            return Text.size();
        const bool Spliced = (LineFeed >= 1 && Text[LineFeed - 1] == '\\' && LineFeed - 1 >= Start + 2) ||
                             (LineFeed >= 2 && Text[LineFeed - 1] == '\r' && Text[LineFeed - 2] == '\\' &&
                              LineFeed - 2 >= Start + 2);
        if (!Spliced)
            return LineFeed;
        P = LineFeed + 1;
    }
}

std::size_t BlockCommentEnd(const String& Text, std::size_t From, const char* Closer)
{
    const std::size_t Found = Text.find(Closer, From);
    return Found == String::npos ? Text.size() : Found + std::strlen(Closer);
}

// Where the encoding or raw prefix of the C++ literal whose delimiter stands at Quote begins: the
// whole word before the delimiter when it is one of the prefixes, else Quote itself.
std::size_t PrefixStart(const String& Text, std::size_t Quote)
{
    static const char* const Prefixes[] = {"L", "u8", "u", "U", "R", "LR", "u8R", "uR", "UR"};
    const std::size_t Longest = 3;
    std::size_t Begin = Quote;
    while (Begin > 0 && Quote - Begin <= Longest && IsNameCharacter(Text[Begin - 1]))
        --Begin;
    if (Quote - Begin > Longest)
        return Quote;
    const String Word = Text.substr(Begin, Quote - Begin);
    const bool Known = std::any_of(std::begin(Prefixes), std::end(Prefixes), [&](const char* P) { return Word == P; });
    return Known ? Begin : Quote;
}

// The "(" that ends the delimiter sequence of the raw literal whose quote stands at Quote; npos
// when the sequence is not one (over 16 characters, or holding a blank, a backslash or a
// parenthesis), and the literal is left to the ordinary rules.
std::size_t RawOpening(const String& Text, std::size_t Quote)
{
    const std::size_t MaxDelimiter = 16;
    std::size_t P = Quote + 1;
    while (P < Text.size() && P - Quote - 1 <= MaxDelimiter && Text[P] != '(' && Text[P] != '\0' &&
           !std::strchr(" )\\\t\v\f\r\n", Text[P]))
        ++P;
    return P < Text.size() && Text[P] == '(' && P - Quote - 1 <= MaxDelimiter ? P : String::npos;
}

// Where the raw literal whose quote and "(" stand at Quote and Open ends: after its ")", its
// delimiter sequence and its quote; npos when that closer is nowhere.
std::size_t RawLiteralEnd(const String& Text, std::size_t Quote, std::size_t Open)
{
    const String Closer = ")" + Text.substr(Quote + 1, Open - Quote - 1) + "\"";
    const std::size_t Found = Text.find(Closer, Open + 1);
    return Found == String::npos ? String::npos : Found + Closer.size();
}

// The directive that the "#" before From opens: the word after it, blanks skipped.
TLexeme::TDirective DirectiveAt(const String& Text, std::size_t From)
{
    std::size_t P = From;
    while (P < Text.size() && (Text[P] == ' ' || Text[P] == '\t'))
        ++P;
    std::size_t End = P;
    while (End < Text.size() && IsNameCharacter(Text[End]))
        ++End;
    return Text.compare(P, End - P, "define") == 0 ? TLexeme::dkDefine : TLexeme::dkOther;
}

} // namespace

bool IsNameCharacter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_';
}

void TSourceLexer::SkipToLineFeed(std::size_t From)
{
    const std::size_t LineFeed = FindFrom(FText, '\n', From);
    FPos = LineFeed == String::npos ? FText.size() : LineFeed;
}

void TSourceLexer::Report(TLexeme& Lexeme, TLexeme::TKind Kind, std::size_t Start, std::size_t End,
                          std::size_t PrefixLength)
{
    Lexeme.Kind = Kind;
    Lexeme.Offset = static_cast<Integer>(Start);
    Lexeme.Length = static_cast<Integer>(End - Start);
    Lexeme.PrefixLength = static_cast<Integer>(PrefixLength);
    Lexeme.Directive = FDirective;
    FPos = End;
}

bool TSourceLexer::CppLiteral(TLexeme& Lexeme, std::size_t Start)
{
    FLineStart = false;
    const std::size_t Begin = PrefixStart(FText, Start);
    const bool Raw = Begin < Start && FText[Start - 1] == 'R';
    if (const std::size_t Open = Raw ? RawOpening(FText, Start) : String::npos; Open != String::npos) {
        const std::size_t End = RawLiteralEnd(FText, Start, Open);
        // Without its closer a raw literal takes the rest of the text, as an open comment does:
        // where it was meant to end could only be guessed.
        if (End == String::npos) {
            FPos = FText.size();
            return false;
        }
        Report(Lexeme, TLexeme::lkString, Begin, End, Start - Begin);
        return true;
    }
    const std::size_t End = LiteralEnd(FText, Start, '"', true);
    if (End == String::npos) {
        SkipToLineFeed(Start);
        return false;
    }
    Report(Lexeme, TLexeme::lkString, Begin, End, Start - Begin);
    return true;
}

void TSourceLexer::CppLineState(char C)
{
    if (C == '\n') {
        FLineStart = true;
        FDirective = TLexeme::dkNone;
    } else if (C == '#' && FLineStart) {
        FDirective = DirectiveAt(FText, FPos + 1);
        FLineStart = false;
    } else if (!IsBlank(C)) {
        FLineStart = false;
    }
}

bool TSourceLexer::Next(TLexeme& Lexeme)
{
    const String& T = FText;
    const std::size_t Size = T.size();
    const bool Pascal = FLanguage == slPascal;
    while (FPos < Size) {
        const std::size_t Start = FPos;
        const char C = T[Start];
        const char Next = Start + 1 < Size ? T[Start + 1] : '\0';
        if (Pascal && C == '\'') {
            const std::size_t End = LiteralEnd(T, Start, '\'', false);
            if (End == String::npos) {
                SkipToLineFeed(Start);
                continue;
            }
            Report(Lexeme, TLexeme::lkString, Start, End);
            return true;
        }
        if (!Pascal && C == '"') {
            if (CppLiteral(Lexeme, Start))
                return true;
            continue;
        }
        if (!Pascal && C == '\'') {
            // A character literal may hold a double quote; an unclosed one is a lone apostrophe.
            const std::size_t End = LiteralEnd(T, Start, '\'', true);
            FPos = End == String::npos ? Start + 1 : End;
            FLineStart = false;
            continue;
        }
        std::size_t CommentEnd = String::npos;
        if (C == '/' && Next == '/') {
            const std::size_t LineFeed = FindFrom(T, '\n', Start + 2);
            CommentEnd = !Pascal ? CppLineCommentEnd(T, Start) : LineFeed == String::npos ? Size : LineFeed;
        } else if (Pascal && C == '{') {
            CommentEnd = BlockCommentEnd(T, Start + 1, "}");
        } else if (Pascal && C == '(' && Next == '*') {
            CommentEnd = BlockCommentEnd(T, Start + 2, "*)");
        } else if (!Pascal && C == '/' && Next == '*') {
            CommentEnd = BlockCommentEnd(T, Start + 2, "*/");
        }
        if (CommentEnd != String::npos) {
            Report(Lexeme, TLexeme::lkComment, Start, CommentEnd);
            return true;
        }
        if (!Pascal) {
            // A backslash-newline joins two lines into one: a directive goes on.
            if (const std::size_t Splice = SpliceAt(T, Start)) {
                FPos += Splice;
                continue;
            }
            CppLineState(C);
        }
        ++FPos;
    }
    return false;
}

namespace {

String PascalText(const String& Text, std::size_t Begin, std::size_t End)
{
    String Result;
    Result.reserve(End - Begin);
    for (std::size_t P = Begin; P < End; ++P) {
        Result += Text[P];
        if (Text[P] == '\'')
            ++P; // the second of a doubled apostrophe
    }
    return Result;
}

// Decodes the escape whose backslash stands at P (before End); returns the offset after it.
std::size_t DecodeEscape(const String& Text, std::size_t P, std::size_t End, String& Result)
{
    if (const std::size_t Splice = SpliceAt(Text, P); Splice && P + Splice <= End)
        return P + Splice;
    if (P + 1 >= End) {
        Result += '\\';
        return End;
    }
    const char C = Text[P + 1];
    switch (C) {
    case 'n': Result += '\n'; return P + 2;
    case 't': Result += '\t'; return P + 2;
    case 'r': Result += '\r'; return P + 2;
    case 'a': Result += '\a'; return P + 2;
    case 'b': Result += '\b'; return P + 2;
    case 'f': Result += '\f'; return P + 2;
    case 'v': Result += '\v'; return P + 2;
    default: break;
    }
    if (C >= '0' && C <= '7') {
        unsigned Value = 0;
        std::size_t Q = P + 1;
        for (int Digits = 0; Digits < 3 && Q < End && Text[Q] >= '0' && Text[Q] <= '7'; ++Digits, ++Q)
            Value = Value * 8 + static_cast<unsigned>(Text[Q] - '0');
        Result += static_cast<char>(Value & 0xFF);
        return Q;
    }
    if (C == 'x' && P + 2 < End && ValueOfHexDigit(Text[P + 2]) >= 0) {
        unsigned Value = 0;
        std::size_t Q = P + 2;
        for (; Q < End && ValueOfHexDigit(Text[Q]) >= 0; ++Q)
            Value = (Value * 16 + static_cast<unsigned>(ValueOfHexDigit(Text[Q]))) & 0xFF;
        Result += static_cast<char>(Value);
        return Q;
    }
    if (C == 'u' || C == 'U') {
        const std::size_t Digits = C == 'u' ? 4 : 8;
        std::uint32_t Code = 0;
        std::size_t Q = P + 2;
        for (; Q < End && Q < P + 2 + Digits && ValueOfHexDigit(Text[Q]) >= 0; ++Q)
            Code = Code * 16 + static_cast<std::uint32_t>(ValueOfHexDigit(Text[Q]));
        if (Q == P + 2 + Digits && Code <= 0x10FFFF && (Code < 0xD800 || Code > 0xDFFF)) {
            AppendUtf8(Result, Code);
            return Q;
        }
    }
    // \\ \' \" \? and every other character stand for themselves.
    Result += C;
    return P + 2;
}

String CppText(const String& Text, std::size_t Begin, std::size_t End)
{
    String Result;
    Result.reserve(End - Begin);
    std::size_t P = Begin;
    while (P < End) {
        if (Text[P] == '\\') {
            P = DecodeEscape(Text, P, End, Result);
            continue;
        }
        Result += Text[P++];
    }
    return Result;
}

} // namespace

String LiteralText(const String& Text, Integer Offset, Integer Length, TSourceLanguage Language)
{
    const std::size_t Begin = static_cast<std::size_t>(Offset) + 1;
    const std::size_t End = static_cast<std::size_t>(Offset + Length) - 1;
    if (End <= Begin)
        return String();
    return Language == slPascal ? PascalText(Text, Begin, End) : CppText(Text, Begin, End);
}
