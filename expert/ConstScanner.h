// The const-section scanner's text core (Delphi 3 edition), free of windows. It finds the string
// constants declared before a Pascal unit's first routine body, and, once the developer has
// reviewed them, plans the whole rewrite: each constant becomes an empty typed string constant,
// the form's method UpdateStrings assigns each its text through the form's language component,
// and the form's FormCreate and the component's OnChangeLanguage handlers call UpdateStrings.
//
// What the expert window does with it:
//   TConstScan Scan = ScanConstSection(UnitText, Traits, FormName, *Lang);
//   // review: one grid row per Scan.Rows entry, the positions list from their Position (so that a
//   // deleted row takes its constant with it); after OK the grid is read back into rows
//   TConstRewrite Plan = RewriteConstSection(Scan, Reviewed, UnitText, FormUnitText, Handlers, *Lang);
//   // Plan.Error not empty: shown, nothing is changed; otherwise UnitEdits (and FormUnitEdits for a
//   // unit without form) go through WriteSourceEdits, and AddStringPairs(*Lang, Plan.Pairs)
//
// Only declarations of the shape  [const] Name [: string] = <string expression>;  are converted,
// where the expression is made of literals, #13, #10 and ^M (a carriage return) joined directly
// or by "+", and may go on over lines that end with "+". Anything else is left alone: another
// type, another character code, a name, a value that does not end with ";", and every declaration
// of a resourcestring section. A constant that would break the unit once typed is left alone too,
// and the review says so: one whose name stands in a constant expression of the unit (another
// constant's value, a typed constant's or a variable's initial value, a type, a default
// parameter, a case label), where a typed constant is not allowed, and one whose name is declared
// more than once before the start line (as under conditional compilation), whose declarations
// would share one identifier and so one text.
#pragma once

#include "expert/SourceScanner.h"

// A found constant.
struct TStrRec {
    String Name;
    String ID;     // "str" and the name upper-cased
    String Value;
    Integer Line = 0; // the index of the declaration's last line in the unit's lines
    // The declaration from its name through its closing ";", over all its lines: the text before
    // the name and after the ";" stay as they are.
    Integer Offset = 0;
    Integer Length = 0;
};

// Reads the constant expression that S holds, S beginning right after the first literal's opening
// delimiter, and gives its value. True when the whole expression up to its ";" was understood;
// S then holds what follows the ";". False leaves S and Value undefined.
bool ExtractStringConstant(String& S, String& Value);

// A constant of the known shape that the scan leaves alone, and why.
struct TLeftAloneConstant {
    enum TReason { lrInConstantExpression, lrDeclaredAgain };
    String Name;
    TReason Reason = lrInConstantExpression;
    bool operator==(const TLeftAloneConstant&) const = default;
};

struct TConstScan {
    String FormName;
    String ComponentName;
    String Prefix;        // Form1.mlLang1
    Integer ScanStart = 0; // the index of the first line that is "BEGIN" alone, or the line count
    std::vector<TStrRec> Constants; // in source order
    std::vector<TFoundString> Rows; // one per constant: identifier, name, call, last line
    std::vector<TLeftAloneConstant> LeftAlone; // in source order, each name once
};

// What the review says of the constants left alone; empty when there are none.
String LeftAloneNote(const TConstScan& Scan);

// The constants of Text before its first line that reads "BEGIN" alone (ignoring case), outside
// comments; constants with an empty value, or one that holds Lang's LangDelim, are skipped, and
// those that must stay untyped are listed in LeftAlone. A value may begin on the line after "=".
// An edition without const mode finds nothing.
TConstScan ScanConstSection(const String& Text, const TExpertTraits& Traits, const String& FormName,
                            const TmlCustomLang& Lang);

// The declaration a constant becomes: Msg: string = '';
String ConstDeclaration(const String& Name);
// The look-up call of the review: Form1.mlLang1.GetText('strMSG');
String ConstLookupCall(const String& Prefix, const String& Identifier);
// A line of UpdateStrings:   Msg := Form1.mlLang1.GetText('strMSG');
String ConstAssignment(const String& Prefix, const String& Name, const String& Identifier);

// The names of the two handlers that call UpdateStrings: the form's OnCreate handler and the
// component's OnChangeLanguage handler, as the form designer made them or found them assigned.
struct TConstHandlers {
    String FormCreate = "FormCreate";
    String ChangeLanguage; // empty: the component's name followed by "ChangeLanguage"
};

struct TConstRewrite {
    String Error; // not empty: nothing may be changed, and the expert shows it
    TSourceEdits UnitEdits;     // the unit that declares the constants
    TSourceEdits FormUnitEdits; // the form's unit, when that is another unit
    std::vector<TStringPair> Pairs; // for AddString, in source order
};

// The message when the form's unit has no UpdateStrings to fill.
String NoUpdateStringsMessage(const String& FormName);

// Plans the rewrite of the reviewed rows (those whose position names no constant of the scan are
// passed over, so a deleted row leaves its constant alone): the declarations in UnitText, the
// assignments into UpdateStrings and the calls into the handlers in the form's unit (each call the
// first statement of its handler, so that the handler's own code reads the filled constants; a
// handler that calls UpdateStrings already gets no second call), which is
// FormUnitText or, when that is nullptr, UnitText itself. A form's unit without UpdateStrings, a
// pair the store would refuse, or changes that would overlap give an Error and no edits.
TConstRewrite RewriteConstSection(const TConstScan& Scan, const std::vector<TFoundString>& Reviewed,
                                  const String& UnitText, const String* FormUnitText,
                                  const TConstHandlers& Handlers, const TmlCustomLang& Lang);
