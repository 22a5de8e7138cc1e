// The source scanner's text core for whole-source mode, free of windows: it finds the string
// literals of a unit's routine bodies, gives each an identifier and the look-up call that will
// take its place, and, once the developer has reviewed the rows, turns them into the edit list of
// the rewrite and the free strings of the form's language component.
//
// What the expert window does with it (the review window and the editor writer sit around it):
//   ReadEditorText(*Editor, Text);   // EditorText.h
//   TSourceScan Scan = ScanSource(Text, Traits, FormName, *Lang);
//   // review: one grid row per Scan.Rows entry, the positions list from their Position;
//   // after OK the grid's rows are read back (position, identifier, text, replacement)
//   TSourceRewrite Plan = RewriteSource(Scan, Reviewed, *Lang);
//   // Plan.Error not empty: shown, nothing is changed; otherwise
//   WriteSourceEdits(*Editor, Plan.Edits);
//   AddStringPairs(*Lang, Plan.Pairs);
#pragma once

#include "expert/ExpertTraits.h"
#include "expert/SourceText.h"

#include "engine/mlComp.h"

#include <limits>
#include <vector>

// One row of the found-strings review: a literal (whole-source mode) or a constant (const mode).
struct TFoundString {
    // Where the row's span begins, counted from 1 at the first byte of the unit as read: the
    // literal's opening delimiter, or the constant's name. It identifies the row in the review's
    // positions list.
    Integer Position = 0;
    // Bytes of the span: the literal from its opening through its closing delimiter (a C++ run
    // through its last piece's), or the constant's declaration from its name through its
    // closing ";".
    Integer Length = 0;
    String Identifier;  // "String ID:"
    String Text;        // "String constant:": the literal's text (a run's joined), or the constant's name
    String Replacement; // "Will be replaced by:"
    String SourceLine;  // "Source line:", without its line break
    bool operator==(const TFoundString&) const = default;
};

struct TSourceScan {
    String Prefix;              // the form, the joiner and the component: Form1.mlLang1
    Integer FirstStringID = 0;  // the line count of the component's Strings store at the scan
    Integer NextStringID = 0;   // one up for every row found, shared ones too
    // Whole-source mode: the offset of the line feed that ends the start line; the largest
    // integer when the unit has none.
    Integer ScanStart = std::numeric_limits<Integer>::max();
    std::vector<TFoundString> Rows; // in source order

    // The row found at Position; nullptr when there is none.
    const TFoundString* Find(Integer Position) const;
};

// Finds the literals after the start line of Text for the component Lang of the form FormName
// (SourceLiterals: a C++ run of adjacent literals is one row, its text theirs joined, its span
// theirs and what stands between them). Left alone (no row, no number): empty literals, the
// argument of "GetText(" (blanks and line breaks between), literals whose text holds Lang's
// LangDelim, C++ runs with an encoding or raw prefix on any piece, C++ literals in preprocessor
// directives other than "#define", Pascal one-character literals where only a character can stand
// (case labels, range bounds, inside square brackets), literals in comments, and literals whose
// span does not end before the unit's last line feed. Equal texts share the first one's
// identifier and call; each keeps its own "+ " before and " + " after the call.
TSourceScan ScanSource(const String& Text, const TExpertTraits& Traits, const String& FormName,
                       const TmlCustomLang& Lang);

// The look-up call that replaces a literal, without what joins it to a character code before or
// after: Form1->mlLang1->GetText("IDS_4" /* "Hello" */ ).
String LookupCall(const TExpertTraits& Traits, const String& Prefix, const String& Identifier,
                  const String& CommentText);

// The text carried in the call's comment: at most 15 characters and "..." when cut, a comment
// closer inside it broken up by a blank so that it cannot end the comment early.
String CommentOfLiteral(const TExpertTraits& Traits, const String& Text);

// The rewrite of the reviewed rows: each row's span gives way to its replacement text, as the
// developer left it.
TSourceEdits ReplacementEdits(const std::vector<TFoundString>& Rows);

// --- The free strings ---

struct TStringPair {
    String Identifier;
    String Text;
    bool operator==(const TStringPair&) const = default;
};

// The identifier and text of every row, ordered as the framework's sorted string list orders them
// (ignoring case: "IDS_10" before "IDS_4"), without duplicates. LangDelim separates the two in
// the list (a pair holding it is refused by the store anyway).
std::vector<TStringPair> StringPairs(const std::vector<TFoundString>& Rows, char LangDelim);

// The first pair that AddString would refuse (an empty identifier, LangDelim in the identifier or
// the text), -1 when it takes them all. The expert checks this before it rewrites the source:
// a look-up of a string that the store refused would find nothing.
Integer FirstRefusedPair(const TmlCustomLang& Lang, const std::vector<TStringPair>& Pairs);
// The message for a refused pair: the source and the store stay as they were.
String RefusedPairMessage(const TStringPair& Pair);

// Adds each pair to Lang's Strings store with AddString, in the order given; false when AddString
// refused one.
bool AddStringPairs(TmlCustomLang& Lang, const std::vector<TStringPair>& Pairs);

// The whole rewrite of a scan after the review.
struct TSourceRewrite {
    String Error; // not empty: nothing may be changed, and the expert shows it
    TSourceEdits Edits;
    std::vector<TStringPair> Pairs;
};

// Plans the rewrite of the reviewed rows: each row is taken by its position (rows whose position
// names no literal of the scan are passed over), its span from the scan and its identifier, text
// and replacement as the developer left them. A pair the store would refuse gives an Error.
TSourceRewrite RewriteSource(const TSourceScan& Scan, const std::vector<TFoundString>& Reviewed,
                             const TmlCustomLang& Lang);
