// What the expert does differently in each host edition. The package is built for three editions
// of the environment (ide/Edition.h), and they differ only in the expert: every difference is one
// field of the record below, which the expert, its windows and the source scanner take at
// construction. The three package targets differ only in the edition whose record they pass.
#pragma once

#include "ide/Edition.h"

struct TExpertTraits {
    TIdeEdition Edition;

    // --- The source scanner ---
    TSourceLanguage Language; // the edition's, as EditionTraits(Edition) gives it
    char Delimiter;      // of string literals: the apostrophe (Pascal), the double quote (C++)
    String Joiner;       // between the form, its component and GetText: "." or "->"
    String CommentOpen;  // the comment that carries the replaced literal's first characters
    String CommentClose;
    // Whole-source mode begins after the first line that starts with StartText: "BEGIN" compared
    // without regard to case (the first routine body of a Pascal unit), or "{" exactly.
    String StartText;
    bool StartIgnoresCase;
    // Pascal: two delimiters in a row inside a literal stand for one delimiter character, and the
    // literal goes on. C++: a delimiter right after a closing one opens the next literal.
    bool DoubledDelimiterIsContent;

    // --- Commands and windows ---
    bool ConstMode;          // the "&Const section" submenu and its const-section scanner
    bool PCharTypecast;      // "&Typecast to PChar..." in the found-strings review
    String UnusedIDPattern;  // the look-up call that counts as a use of an identifier: GetTextPattern
    bool DockHost;           // the expert window lives inside the environment's dockable host
    bool StoresPlacement;    // the expert window writes its placement ("ExpertForm") when destroyed
    String EventSenderName;  // the parameter of a designer-made event handler, in the method type data
    String EventSenderType;
};

const TExpertTraits& ExpertTraits(TIdeEdition Edition);
