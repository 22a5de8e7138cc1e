// Finds the string literals and the comments of a unit's source text, in one forward pass by the
// rules of the unit's language, so that a delimiter inside a comment never opens a literal and a
// comment opener inside a literal never opens a comment.
//
// Pascal: literals between apostrophes, two apostrophes inside one standing for one; comments in
// braces, between "(*" and "*)", and from "//" to the end of the line.
// C++: literals between double quotes, a backslash escaping the next character (a backslash at the
// end of a line continues the literal on the next); raw literals (R"delimiter(...)delimiter", after
// any encoding prefix) whole, over as many lines as they take, with no escapes; character literals
// between apostrophes are passed over; comments between "/*" and "*/" and from "//" to the end of
// the line (continued by a backslash at its end). Each lexeme knows the preprocessor directive whose
// line holds it, the line's continuations included.
// A literal never runs past the end of its line: one without its closing delimiter takes the rest
// of the line with it and is not reported. An unclosed C++ character literal is a lone apostrophe.
// A comment or a raw literal without its end runs to the end of the text.
#pragma once

#include "expert/ExpertTraits.h"

struct TLexeme {
    enum TKind { lkString, lkComment };
    TKind Kind = lkString;
    Integer Offset = 0; // of the opening delimiter or the comment's first character
    Integer Length = 0; // through the closing delimiter, or to the comment's end (a line comment
                        // ends before the line feed)
    // C++: the length of the literal's encoding or raw prefix (L, u8, u, U, R, LR, u8R, uR, UR); a
    // literal with one begins at the prefix's first character, its delimiter PrefixLength later.
    Integer PrefixLength = 0;
    // C++: the preprocessor directive whose line holds the lexeme.
    enum TDirective { dkNone, dkDefine, dkOther };
    TDirective Directive = dkNone;
};

class TSourceLexer {
public:
    // Text must outlive the lexer.
    TSourceLexer(const String& Text, TSourceLanguage Language) : FText(Text), FLanguage(Language) {}

    // The next literal or comment; false at the end of the text.
    bool Next(TLexeme& Lexeme);

private:
    // A C++ double quote at Start: reports its literal, or passes over an unclosed one.
    bool CppLiteral(TLexeme& Lexeme, std::size_t Start);
    // Keeps track of the C++ line: whether only blanks stand before FPos on it, and the directive
    // that a "#" there opens.
    void CppLineState(char C);
    // Ends a literal that has no closing delimiter on its line: reading goes on at the line feed.
    void SkipToLineFeed(std::size_t From);
    void Report(TLexeme& Lexeme, TLexeme::TKind Kind, std::size_t Start, std::size_t End,
                std::size_t PrefixLength = 0);

    const String& FText;
    TSourceLanguage FLanguage;
    std::size_t FPos = 0;
    bool FLineStart = true;
    TLexeme::TDirective FDirective = TLexeme::dkNone;
};

// Whether C may stand in a name of either language: an ASCII letter, a digit or "_".
bool IsNameCharacter(char C);

// The text of a literal: the bytes between the delimiters of the span at Offset, with each doubled
// apostrophe made single (Pascal) or the escapes decoded and the line continuations removed (C++).
String LiteralText(const String& Text, Integer Offset, Integer Length, TSourceLanguage Language);
