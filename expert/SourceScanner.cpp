#include "expert/SourceScanner.h"

#include "expert/SourceLiterals.h"

#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return ValueOfHexDigit(C) >= 0; }

// Whole-source mode begins after the first line that starts with the edition's start text; the
// result is the offset of that line's line feed, the largest integer without such a line.
Integer FindScanStart(const String& Text, const TExpertTraits& Traits)
{
    std::size_t LineStart = 0;
    while (LineStart < Text.size()) {
        const std::size_t LineFeed = Text.find('\n', LineStart);
        const String Head = Text.substr(LineStart, Traits.StartText.size());
        const bool Starts = Traits.StartIgnoresCase ? SameTextAscii(Head, Traits.StartText) : Head == Traits.StartText;
        if (Starts)
            return LineFeed == String::npos ? std::numeric_limits<Integer>::max() : static_cast<Integer>(LineFeed);
        if (LineFeed == String::npos)
            break;
        LineStart = LineFeed + 1;
    }
    return std::numeric_limits<Integer>::max();
}

// Pascal: a literal written right after a character code (#13'abc', #$0D'abc', ^M'abc') needs a
// "+" before the call that takes its place.
bool FollowsCharacterCode(const String& Text, Integer Offset)
{
    Integer P = Offset;
    while (P > 0 && IsDigit(Text[P - 1]))
        --P;
    if (P < Offset && P >= 1 && Text[P - 1] == '#')
        return true;
    P = Offset;
    while (P > 0 && IsHexDigit(Text[P - 1]))
        --P;
    if (P < Offset && P >= 2 && Text[P - 1] == '$' && Text[P - 2] == '#')
        return true;
    return Offset >= 2 && Text[Offset - 2] == '^' && static_cast<unsigned char>(Text[Offset - 1]) > ' ';
}

// Whether a literal gets a row. Left alone: what the language does not let a look-up replace
// (a prefixed C++ literal, one in a directive, a character in Pascal), what is a look-up's
// identifier already, empty texts and texts that the store would refuse.
bool IsCandidate(const TSourceLiteral& Literal, char LangDelim)
{
    if (Literal.Prefixed || Literal.InDirective || Literal.GetTextArgument)
        return false;
    if (Literal.Text.empty() || Literal.Text.find(LangDelim) != String::npos)
        return false;
    bool Cut = false;
    FirstCharacters(Literal.Text, 1, Cut);
    // A longer text where a character must stand does not compile before the scan either; the
    // place may be a width in a Write call ('Name':10), where a look-up does.
    return !Literal.CharacterPlace || Cut;
}

// The numbers n for which the store has a line keyed "IDS_n", ignoring case.
std::unordered_set<Integer> TakenStringIDs(const TmlCustomLang& Lang)
{
    std::unordered_set<Integer> Taken;
    const TStrings* Store = Lang.Strings();
    const char Delim = static_cast<char>(Lang.LangDelim());
    for (Integer I = 0; I < Store->Count(); ++I) {
        const String& Line = Store->Strings(I);
        const std::size_t KeyEnd = Line.find(Delim);
        const String Key = AnsiUpperCase(Line.substr(0, KeyEnd));
        if (Key.size() < 5 || Key.compare(0, 4, "IDS_") != 0 || Key.size() > 13)
            continue;
        const String Digits = Key.substr(4);
        if (!std::all_of(Digits.begin(), Digits.end(), IsDigit) || (Digits.size() > 1 && Digits[0] == '0'))
            continue;
        const long long Value = std::stoll(Digits);
        if (Value <= std::numeric_limits<Integer>::max())
            Taken.insert(static_cast<Integer>(Value));
    }
    return Taken;
}

// The line around Offset, without its line break. Lines are asked for in ascending order, so the
// cursor only moves forward.
class TLineCursor {
public:
    explicit TLineCursor(const String& Text) : FText(Text) { FEnd = Find(0); }
    String LineAt(std::size_t Offset)
    {
        while (Offset > FEnd) {
            FStart = FEnd + 1;
            FEnd = Find(FStart);
        }
        std::size_t End = FEnd;
        if (End > FStart && End <= FText.size() && FText[End - 1] == '\r')
            --End;
        return FText.substr(FStart, std::min(End, FText.size()) - FStart);
    }

private:
    std::size_t Find(std::size_t From) const
    {
        const std::size_t LineFeed = FText.find('\n', From);
        return LineFeed == String::npos ? FText.size() : LineFeed;
    }
    const String& FText;
    std::size_t FStart = 0;
    std::size_t FEnd = 0;
};

} // namespace

const TFoundString* TSourceScan::Find(Integer Position) const
{
    auto It = std::lower_bound(Rows.begin(), Rows.end(), Position,
                               [](const TFoundString& Row, Integer P) { return Row.Position < P; });
    return It != Rows.end() && It->Position == Position ? &*It : nullptr;
}

String CommentOfLiteral(const TExpertTraits& Traits, const String& Text)
{
    bool Cut = false;
    String Comment = FirstCharacters(Text, 15, Cut);
    if (Cut)
        Comment += "...";
    const String& Closer = Traits.CommentClose;
    const String Broken = Closer.substr(0, 1) + " " + Closer.substr(1);
    return StringReplace(Comment, Closer, Broken, {rfReplaceAll});
}

String LookupCall(const TExpertTraits& Traits, const String& Prefix, const String& Identifier,
                  const String& CommentText)
{
    const String D(1, Traits.Delimiter);
    return Prefix + Traits.Joiner + "GetText(" + D + Identifier + D + " " + Traits.CommentOpen + " " + D + CommentText +
           D + " " + Traits.CommentClose + " )";
}

TSourceScan ScanSource(const String& Text, const TExpertTraits& Traits, const String& FormName,
                       const TmlCustomLang& Lang)
{
    TSourceScan Scan;
    Scan.Prefix = FormName + Traits.Joiner + Lang.Name();
    Scan.FirstStringID = Lang.Strings()->Count();
    Scan.NextStringID = Scan.FirstStringID;
    if (Text.empty())
        return Scan;
    Scan.ScanStart = FindScanStart(Text, Traits);
    const std::size_t LastLineFeed = Text.rfind('\n');
    if (Scan.ScanStart == std::numeric_limits<Integer>::max() || LastLineFeed == String::npos)
        return Scan;

    const std::unordered_set<Integer> Taken = TakenStringIDs(Lang);
    Integer NextFree = Scan.FirstStringID;
    auto NewIdentifier = [&] {
        while (Taken.count(NextFree))
            ++NextFree;
        return "IDS_" + IntToStr(NextFree++);
    };
    // The identifier and call of the first row of each text, for the later equal ones.
    struct TFirst {
        String Identifier;
        String Call;
    };
    std::unordered_map<String, TFirst> FirstOfText;
    const char LangDelim = static_cast<char>(Lang.LangDelim());
    const bool Pascal = Traits.Language == slPascal;

    TLineCursor Lines(Text);
    for (TSourceLiteral& Literal : SourceLiterals(Text, Traits.Language)) {
        if (Literal.Offset <= Scan.ScanStart)
            continue;
        // Only complete lines are examined.
        const std::size_t End = static_cast<std::size_t>(Literal.Offset + Literal.Length);
        if (End > LastLineFeed)
            break;
        if (!IsCandidate(Literal, LangDelim))
            continue;

        TFoundString Row;
        Row.Position = Literal.Offset + 1;
        Row.Length = Literal.Length;
        Row.SourceLine = Lines.LineAt(static_cast<std::size_t>(Literal.Offset));
        String Call;
        if (auto Shared = FirstOfText.find(Literal.Text); Shared != FirstOfText.end()) {
            Row.Identifier = Shared->second.Identifier;
            Call = Shared->second.Call;
            ++NextFree; // the shared row uses up its number all the same
        } else {
            Row.Identifier = NewIdentifier();
            // Pascal's comment shows the text; C++'s the literal as written, escapes and all (only
            // its line continuations taken out), so that the comment never holds a line break.
            Call = LookupCall(Traits, Scan.Prefix, Row.Identifier,
                              CommentOfLiteral(Traits, Pascal ? Literal.Text : Literal.Written));
            FirstOfText.emplace(Literal.Text, TFirst{Row.Identifier, Call});
        }
        ++Scan.NextStringID;
        const bool PlusBefore = Pascal && FollowsCharacterCode(Text, Literal.Offset);
        const char After = End < Text.size() ? Text[End] : '\0';
        Row.Replacement = (PlusBefore ? "+ " : "") + Call + ((After == '#' || After == '^') ? " + " : "");
        Row.Text = std::move(Literal.Text);
        Scan.Rows.push_back(std::move(Row));
    }
    return Scan;
}

TSourceEdits ReplacementEdits(const std::vector<TFoundString>& Rows)
{
    TSourceEdits Edits;
    Edits.reserve(Rows.size());
    for (const TFoundString& Row : Rows)
        Edits.push_back({Row.Position - 1, Row.Length, Row.Replacement});
    SortEdits(Edits);
    return Edits;
}

std::vector<TStringPair> StringPairs(const std::vector<TFoundString>& Rows, char LangDelim)
{
    TStringList Sorted;
    Sorted.SetSorted(true);
    Sorted.SetDuplicates(dupIgnore);
    for (const TFoundString& Row : Rows)
        Sorted.Add(Row.Identifier + LangDelim + Row.Text);
    std::vector<TStringPair> Pairs;
    Pairs.reserve(static_cast<std::size_t>(Sorted.Count()));
    for (Integer I = 0; I < Sorted.Count(); ++I) {
        const String& Line = Sorted.Strings(I);
        const std::size_t Split = Line.find(LangDelim);
        Pairs.push_back({Line.substr(0, Split), Line.substr(Split + 1)});
    }
    return Pairs;
}

bool AcceptsPair(const TmlCustomLang& Lang, const TStringPair& Pair)
{
    const char Delim = static_cast<char>(Lang.LangDelim());
    return !Pair.Identifier.empty() && Pair.Identifier.find(Delim) == String::npos &&
           Pair.Text.find(Delim) == String::npos;
}

Integer FirstRefusedPair(const TmlCustomLang& Lang, const std::vector<TStringPair>& Pairs)
{
    for (std::size_t I = 0; I < Pairs.size(); ++I)
        if (!AcceptsPair(Lang, Pairs[I]))
            return static_cast<Integer>(I);
    return -1;
}

String RefusedPairMessage(const TStringPair& Pair)
{
    return Format("String ID \"%s\" cannot be added to \"Strings\" property: it is empty, or it or its text holds "
                  "the language delimiter. Source file not changed.",
                  {Pair.Identifier});
}

bool AddStringPairs(TmlCustomLang& Lang, const std::vector<TStringPair>& Pairs)
{
    bool All = true;
    for (const TStringPair& Pair : Pairs)
        All = Lang.AddString(Pair.Identifier, {Pair.Text}) && All;
    return All;
}

TSourceRewrite RewriteSource(const TSourceScan& Scan, const std::vector<TFoundString>& Reviewed,
                             const TmlCustomLang& Lang)
{
    std::vector<TFoundString> Rows;
    Rows.reserve(Reviewed.size());
    for (const TFoundString& Row : Reviewed)
        if (const TFoundString* Found = Scan.Find(Row.Position)) {
            Rows.push_back(Row);
            Rows.back().Length = Found->Length;
        }
    TSourceRewrite Plan;
    Plan.Pairs = StringPairs(Rows, static_cast<char>(Lang.LangDelim()));
    if (const Integer Refused = FirstRefusedPair(Lang, Plan.Pairs); Refused >= 0) {
        Plan.Error = RefusedPairMessage(Plan.Pairs[static_cast<std::size_t>(Refused)]);
        Plan.Pairs.clear();
        return Plan;
    }
    Plan.Edits = ReplacementEdits(Rows);
    return Plan;
}
