// The literals of a unit as the source scanner takes them, each with what the scanner must know of
// the place it stands in, all known from the tokens alone.
//
// C++ joins adjacent literals into one (with white space, line continuations and comments
// between them): such a run is one literal here, so that it is replaced whole or not at all. In
// Pascal a literal stands alone.
#pragma once

#include "expert/ExpertTraits.h"

#include <vector>

struct TSourceLiteral {
    // From the first piece's opening delimiter (its prefix, when it has one) through the last
    // piece's closing delimiter.
    Integer Offset = 0;
    Integer Length = 0;
    // The pieces' texts joined (LiteralText); empty when a piece has a prefix.
    String Text;
    // C++: the pieces' insides as written, escapes and all, joined without their line
    // continuations; empty when a piece has a prefix.
    String Written;
    // C++: a piece has an encoding or raw prefix: the run is not the 8-bit text the store holds.
    bool Prefixed = false;
    // C++: the literal stands in a preprocessor directive other than "#define" (#include, #pragma,
    // #error, #line ...), where only a literal may stand.
    bool InDirective = false;
    // The text before the opening delimiter, blanks and line breaks skipped, ends in "GetText("
    // (ignoring case): the literal is a look-up's identifier already.
    bool GetTextArgument = false;
    // Pascal: the literal stands where only a character can: a case label (its list and ranges
    // included) or an element or bound of a set ("['a'..'z', '_']").
    bool CharacterPlace = false;
};

// Every literal of Text, in source order.
std::vector<TSourceLiteral> SourceLiterals(const String& Text, TSourceLanguage Language);
