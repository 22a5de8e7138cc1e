// What the source scanner needs of a unit's text besides its literals: the edit list through which
// a rewrite reaches the editor buffer, the lines, and a few comparisons.
//
// Offsets count bytes of the text as read from the editor buffer, from 0; a CR LF counts as two.
#pragma once

#include "vcl/System.h"

#include <vector>

// A change of a unit's text as the environment's edit writer makes it: the Length bytes at Offset
// give way to Text. An edit list is in ascending order of offset and its spans do not overlap, so
// a writer that moves forward through the buffer as read applies it edit by edit:
// CopyTo(Offset), DeleteTo(Offset + Length), Insert(Text); the rest of the buffer stays as it is.
struct TSourceEdit {
    Integer Offset = 0;
    Integer Length = 0;
    String Text;
    bool operator==(const TSourceEdit&) const = default;
};
using TSourceEdits = std::vector<TSourceEdit>;

// The text with the edits made. Raises EInvalidOperation for an edit list out of order, with
// overlapping spans or with a span beyond the text.
String ApplyEdits(const String& Text, const TSourceEdits& Edits);

// Sorts edits by offset, keeping the order of edits at one offset (insertions there go in the
// order they were made).
void SortEdits(TSourceEdits& Edits);

// The lines of a text. A line runs up to and including its line feed; the part after the last
// line feed is the last line when it is not empty.
class TBufferLines {
public:
    explicit TBufferLines(const String& Text);

    Integer Count() const { return static_cast<Integer>(FStarts.size()); }
    Integer Start(Integer Line) const { return FStarts[Line]; }
    // Where the line's text ends: at its CR LF or LF, or at the end of the text.
    Integer ContentEnd(Integer Line) const;
    // Where the next line starts: after the line feed, or the end of the text.
    Integer End(Integer Line) const;
    bool EndsWithLineFeed(Integer Line) const;
    // The line's text without its line break.
    String Content(Integer Line) const;
    // The line break of the text: CR LF or LF as its first line ends, CR LF when it has none.
    const String& LineBreak() const { return FLineBreak; }

private:
    const String& FText;
    std::vector<Integer> FStarts;
    String FLineBreak;
};

// Whether S begins with Prefix, ASCII letters compared without regard to case.
bool StartsText(const String& Prefix, const String& S);
// Whether two texts are equal, ASCII letters compared without regard to case.
bool SameTextAscii(const String& A, const String& B);

// The first Count characters of a UTF-8 text (a byte that begins no valid sequence counts as one
// character), so that a cut never splits a character; Cut tells whether anything was left over.
String FirstCharacters(const String& S, Integer Count, bool& Cut);
