// The tokens of a Pascal unit outside its comments, as the const-section scanner needs them to
// tell where a name is declared, where it stands in a constant expression, and where a routine's
// body begins. Comments (compiler directives included) are passed over; a literal is one token.
#pragma once

#include "vcl/System.h"

#include <vector>

struct TPascalToken {
    enum TKind { ptWord, ptNumber, ptLiteral, ptSymbol };
    TKind Kind = ptSymbol;
    Integer Offset = 0;
    Integer Length = 0;
};

// The tokens of Text in order: words (identifiers and reserved words), numbers (decimal, "$" hex,
// "#" character codes), literals, and symbols of one character but ":=", "..", "<=", ">=" and "<>".
std::vector<TPascalToken> PascalTokens(const String& Text);

// A reader over the tokens of one text.
class TPascalTokens {
public:
    explicit TPascalTokens(const String& Text) : FText(Text), FTokens(PascalTokens(Text)) {}

    Integer Count() const { return static_cast<Integer>(FTokens.size()); }
    const TPascalToken& operator[](Integer I) const { return FTokens[static_cast<std::size_t>(I)]; }
    String Text(Integer I) const;
    // Whether token I is the word Word (ASCII letters compared without regard to case), or the
    // symbol Symbol; false for an index outside the list.
    bool IsWord(Integer I, const char* Word) const;
    bool IsSymbol(Integer I, const char* Symbol) const;
    // Whether token I is a word that the language reserves (begin, end, case, of ...).
    bool IsReserved(Integer I) const;
    // The first token at or after Offset; Count() when there is none.
    Integer FirstAt(Integer Offset) const;

private:
    const String& FText;
    std::vector<TPascalToken> FTokens;
};
