#include "expert/SourceLexer.h"

#include <cstring>

namespace {

std::size_t FindFrom(const String& Text, char C, std::size_t From)
{
    if (From >= Text.size())
        return String::npos;
    const void* Found = std::memchr(Text.data() + From, C, Text.size() - From);
    return Found ? static_cast<std::size_t>(static_cast<const char*>(Found) - Text.data()) : String::npos;
}

// Where a literal opened at Start ends: the offset after its closing delimiter, or npos when the
// line (CR or LF) or the text ends first.
std::size_t PascalLiteralEnd(const String& Text, std::size_t Start)
{
    std::size_t P = Start + 1;
    while (P < Text.size()) {
        const char C = Text[P];
        if (C == '\'') {
            if (P + 1 < Text.size() && Text[P + 1] == '\'') {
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

std::size_t CppLiteralEnd(const String& Text, std::size_t Start, char Delimiter)
{
    std::size_t P = Start + 1;
    while (P < Text.size()) {
        const char C = Text[P];
        if (C == '\\') {
            const std::size_t Splice = SpliceAt(Text, P);
            P += Splice ? Splice : 2;
            continue;
        }
        if (C == Delimiter)
            return P + 1;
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

} // namespace

void TSourceLexer::SkipToLineFeed(std::size_t From)
{
    const std::size_t LineFeed = FindFrom(FText, '\n', From);
    FPos = LineFeed == String::npos ? FText.size() : LineFeed;
}

void TSourceLexer::Report(TLexeme& Lexeme, TLexeme::TKind Kind, std::size_t Start, std::size_t End)
{
    Lexeme.Kind = Kind;
    Lexeme.Offset = static_cast<Integer>(Start);
    Lexeme.Length = static_cast<Integer>(End - Start);
    FPos = End;
}

bool TSourceLexer::Next(TLexeme& Lexeme)
{
    return FLanguage == TSourceLanguage::Pascal ? NextPascal(Lexeme) : NextCpp(Lexeme);
}

bool TSourceLexer::NextPascal(TLexeme& Lexeme)
{
    const String& T = FText;
    const std::size_t Size = T.size();
    while (FPos < Size) {
        const std::size_t Start = FPos;
        switch (T[Start]) {
        case '\'': {
            const std::size_t End = PascalLiteralEnd(T, Start);
            if (End == String::npos) {
                SkipToLineFeed(Start);
                continue;
            }
            Report(Lexeme, TLexeme::lkString, Start, End);
            return true;
        }
        case '{':
            Report(Lexeme, TLexeme::lkComment, Start, BlockCommentEnd(T, Start + 1, "}"));
            return true;
        case '(':
            if (Start + 1 < Size && T[Start + 1] == '*') {
                Report(Lexeme, TLexeme::lkComment, Start, BlockCommentEnd(T, Start + 2, "*)"));
                return true;
            }
            break;
        case '/':
            if (Start + 1 < Size && T[Start + 1] == '/') {
                const std::size_t LineFeed = FindFrom(T, '\n', Start + 2);
                Report(Lexeme, TLexeme::lkComment, Start, LineFeed == String::npos ? Size : LineFeed);
                return true;
            }
            break;
        default:
            break;
        }
        ++FPos;
    }
    return false;
}

bool TSourceLexer::NextCpp(TLexeme& Lexeme)
{
    const String& T = FText;
    const std::size_t Size = T.size();
    while (FPos < Size) {
        const std::size_t Start = FPos;
        switch (T[Start]) {
        case '"': {
            const std::size_t End = CppLiteralEnd(T, Start, '"');
            if (End == String::npos) {
                SkipToLineFeed(Start);
                continue;
            }
            Report(Lexeme, TLexeme::lkString, Start, End);
            return true;
        }
        case '\'': {
            // A character literal may hold a double quote; an unclosed one is a lone apostrophe.
            const std::size_t End = CppLiteralEnd(T, Start, '\'');
            FPos = End == String::npos ? Start + 1 : End;
            continue;
        }
        case '/':
            if (Start + 1 < Size && T[Start + 1] == '/') {
                Report(Lexeme, TLexeme::lkComment, Start, CppLineCommentEnd(T, Start));
                return true;
            }
            if (Start + 1 < Size && T[Start + 1] == '*') {
                Report(Lexeme, TLexeme::lkComment, Start, BlockCommentEnd(T, Start + 2, "*/"));
                return true;
            }
            break;
        default:
            break;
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

int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

void AppendUtf8(String& S, std::uint32_t Code)
{
    if (Code < 0x80) {
        S += static_cast<char>(Code);
    } else if (Code < 0x800) {
        S += static_cast<char>(0xC0 | (Code >> 6));
        S += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        S += static_cast<char>(0xE0 | (Code >> 12));
        S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        S += static_cast<char>(0xF0 | (Code >> 18));
        S += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        S += static_cast<char>(0x80 | (Code & 0x3F));
    }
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
    if (C == 'x' && P + 2 < End && HexValue(Text[P + 2]) >= 0) {
        unsigned Value = 0;
        std::size_t Q = P + 2;
        for (; Q < End && HexValue(Text[Q]) >= 0; ++Q)
            Value = (Value * 16 + static_cast<unsigned>(HexValue(Text[Q]))) & 0xFF;
        Result += static_cast<char>(Value);
        return Q;
    }
    if (C == 'u' || C == 'U') {
        const std::size_t Digits = C == 'u' ? 4 : 8;
        std::uint32_t Code = 0;
        std::size_t Q = P + 2;
        for (; Q < End && Q < P + 2 + Digits && HexValue(Text[Q]) >= 0; ++Q)
            Code = Code * 16 + static_cast<std::uint32_t>(HexValue(Text[Q]));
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
    return Language == TSourceLanguage::Pascal ? PascalText(Text, Begin, End) : CppText(Text, Begin, End);
}
