// Finds the string literals and the comments of a unit's source text, in one forward pass by the
// rules of the unit's language, so that a delimiter inside a comment never opens a literal and a
// comment opener inside a literal never opens a comment.
//
// Pascal: literals between apostrophes, two apostrophes inside one standing for one; comments in
// braces, between "(*" and "*)", and from "//" to the end of the line.
// C++: literals between double quotes, a backslash escaping the next character (a backslash at the
// end of a line continues the literal on the next); character literals between apostrophes are
// passed over; comments between "/*" and "*/" and from "//" to the end of the line (continued by a
// backslash at its end).
// A literal never runs past the end of its line: one without its closing delimiter takes the rest
// of the line with it and is not reported. An unclosed C++ character literal is a lone apostrophe.
// A comment without its end runs to the end of the text.
#pragma once

#include "expert/ExpertTraits.h"

struct TLexeme {
    enum TKind { lkString, lkComment };
    TKind Kind = lkString;
    Integer Offset = 0; // of the opening delimiter or the comment's first character
    Integer Length = 0; // through the closing delimiter, or to the comment's end (a line comment
                        // ends before the line feed)
};

class TSourceLexer {
public:
    // Text must outlive the lexer.
    TSourceLexer(const String& Text, TSourceLanguage Language) : FText(Text), FLanguage(Language) {}

    // The next literal or comment; false at the end of the text.
    bool Next(TLexeme& Lexeme);

private:
    // Ends a literal that has no closing delimiter on its line: reading goes on at the line feed.
    void SkipToLineFeed(std::size_t From);
    void Report(TLexeme& Lexeme, TLexeme::TKind Kind, std::size_t Start, std::size_t End);

    const String& FText;
    TSourceLanguage FLanguage;
    std::size_t FPos = 0;
};

// The text of a literal: the bytes between the delimiters of the span at Offset, with each doubled
// apostrophe made single (Pascal) or the escapes decoded and the line continuations removed (C++).
String LiteralText(const String& Text, Integer Offset, Integer Length, TSourceLanguage Language);
