/*
 * Rewrites a unit's text from an edit list, splits it into lines, and compares and cuts texts.
 * ApplyEdits walks a list in the order SortEdits leaves it, copying the untouched bytes between
 * spans. TBufferLines keeps only the line starts and reads each end and content from the text it
 * refers to, so that text must outlive it.
 */
#include "expert/SourceText.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstring>

String ApplyEdits(const String& Text, const TSourceEdits& Edits)
{
    String Result;
    Result.reserve(Text.size());
    // Copied is where the last span taken ends, and an edit starting before it is rejected. Two
    // edits at one offset pass when the first has length zero: "abcdef" with {1,0,"X"} then
    // {1,2,"Y"} gives "a", "X", nothing more copied, "Y", then "def", so "aXYdef".
    std::size_t Copied = 0;
    for (const TSourceEdit& Edit : Edits) {
        if (Edit.Offset < 0 || Edit.Length < 0 || static_cast<std::size_t>(Edit.Offset) < Copied ||
            static_cast<std::size_t>(Edit.Offset) + static_cast<std::size_t>(Edit.Length) > Text.size())
            throw EInvalidOperation("Source edit out of order or beyond the text");
        Result.append(Text, Copied, static_cast<std::size_t>(Edit.Offset) - Copied);
        Result += Edit.Text;
        Copied = static_cast<std::size_t>(Edit.Offset) + static_cast<std::size_t>(Edit.Length);
    }
    Result.append(Text, Copied, String::npos);
    return Result;
}

void SortEdits(TSourceEdits& Edits)
{
    std::stable_sort(Edits.begin(), Edits.end(),
                     [](const TSourceEdit& A, const TSourceEdit& B) { return A.Offset < B.Offset; });
}

TBufferLines::TBufferLines(const String& Text) : FText(Text)
{
    const char* Data = Text.data();
    const std::size_t Size = Text.size();
    std::size_t Pos = 0;
    // A text ending in a line feed gets no empty last line, and an empty text has no lines at all.
    while (Pos < Size) {
        FStarts.push_back(static_cast<Integer>(Pos));
        const void* LineFeed = std::memchr(Data + Pos, '\n', Size - Pos);
        if (!LineFeed)
            break;
        Pos = static_cast<std::size_t>(static_cast<const char*>(LineFeed) - Data) + 1;
    }
    const std::size_t FirstLineFeed = Text.find('\n');
    // Only the first line decides: when its line feed follows a CR the break is CR LF, even if
    // later lines end in LF alone.
    const bool CrLf = FirstLineFeed == String::npos || (FirstLineFeed > 0 && Text[FirstLineFeed - 1] == '\r');
    FLineBreak = CrLf ? "\r\n" : "\n";
}

Integer TBufferLines::End(Integer Line) const
{
    return Line + 1 < Count() ? FStarts[Line + 1] : static_cast<Integer>(FText.size());
}

bool TBufferLines::EndsWithLineFeed(Integer Line) const
{
    const Integer E = End(Line);
    return E > Start(Line) && FText[E - 1] == '\n';
}

Integer TBufferLines::ContentEnd(Integer Line) const
{
    Integer E = End(Line);
    if (EndsWithLineFeed(Line)) {
        --E;
        // A CR is taken off only together with a line feed, so a last line ending in a lone CR
        // keeps it.
        if (E > Start(Line) && FText[E - 1] == '\r')
            --E;
    }
    return E;
}

String TBufferLines::Content(Integer Line) const
{
    return FText.substr(Start(Line), ContentEnd(Line) - Start(Line));
}

namespace {
char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }
} // namespace

bool StartsText(const String& Prefix, const String& S)
{
    if (S.size() < Prefix.size())
        return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (AsciiUpper(S[I]) != AsciiUpper(Prefix[I]))
            return false;
    return true;
}

bool SameTextAscii(const String& A, const String& B) { return A.size() == B.size() && StartsText(A, B); }

String FirstCharacters(const String& S, Integer Count, bool& Cut)
{
    std::size_t Pos = 0;
    for (Integer Taken = 0; Taken < Count && Pos < S.size(); ++Taken)
        Pos += std::max<std::size_t>(1, WellFormedUtf8Length(S.data() + Pos, S.size() - Pos));
    Cut = Pos < S.size();
    return S.substr(0, Pos);
}
