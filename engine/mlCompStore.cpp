// Store lines: field parsing, the shared tables, the indexed store list, and the component's
// operations on single lines (GetStringValue, ReplaceStringValue, AddString, DeleteString) and on
// the delimiter.
#include "engine/mlComp.h"

#include <algorithm>

// --- Fields ---

Integer FieldPosition(Integer N, const String& S, const TCharSet& Delims)
{
    const std::size_t Len = S.size();
    std::size_t P = 0; // 0-based here, 1-based in the result
    Integer Count = 0;
    // Counts fields left to right and returns the 1-based start of field N, or 0. A single leading
    // delimiter is skipped without making a field, and two delimiters in a row make an empty field
    // whose position is that of the second delimiter. Example with ';' and "a;b;;c": fields start
    // at 1, 3, 5 and 6, so N = 3 gives 5, the empty field.
    while (P < Len && Count != N) {
        // One delimiter ends the previous field; a second one in a row starts an empty field.
        if (Delims.Contains(S[P]))
            ++P;
        if (P < Len) {
            ++Count;
            if (Count == N)
                return static_cast<Integer>(P + 1);
            while (P < Len && !Delims.Contains(S[P]))
                ++P;
        }
    }
    // Reached when the line has fewer than N fields, when N is below 1, or when only a trailing
    // delimiter is left: "a;" has one field, so N = 2 gives 0.
    return 0;
}

// Field N runs from its start to the next delimiter or the line's end. An empty field starts on a
// delimiter, so it yields an empty string just as a missing field does: with "a;b;;c", N = 3 and N
// = 9 both give "".
String ExtractWord(Integer N, const String& S, const TCharSet& Delims)
{
    const Integer Position = FieldPosition(N, S, Delims);
    if (Position == 0)
        return String();
    const std::size_t Start = static_cast<std::size_t>(Position - 1);
    std::size_t End = Start;
    while (End < S.size() && !Delims.Contains(S[End]))
        ++End;
    return S.substr(Start, End - Start);
}

// LineKeyOrLine below differs only when the line holds no Delim: this returns an empty string
// there, and that returns the whole line.
String LineKey(const String& Line, char Delim)
{
    const std::size_t End = Line.find(Delim);
    return End == String::npos ? String() : Line.substr(0, End);
}

String LineKeyOrLine(const String& Line, char Delim)
{
    return Line.substr(0, Line.find(Delim));
}

// Any exception raised while reading line Index becomes an empty line, so the scans below go on
// past it as a line with an empty key.
String ReadStoreLine(const TStrings* Store, Integer Index)
{
    try {
        return Store->Strings(Index);
    } catch (...) {
        return String();
    }
}

// --- Tables ---

const std::array<const char*, StringsTypeCount> IniNames = {
    "Captions", "Hints", "DisplayLabels", "Fonts", "Multilines", "Dialogs",
    "Strings", "Other", "Locales", "Collections", "CharSets", "ListView_TreeView_Items",
};

// Refills List with the IniNames entries in table order, holding the update scope over the clear
// and every add.
void GetIniNames(TStrings* List)
{
    TUpdateScope Update(*List);
    List->Clear();
    for (const char* Name : IniNames)
        List->Add(Name);
}

// Each character is XORed with the key character at the same position modulo the key length, so a
// 3-character key uses its second character again on the fifth text character. Applying the same
// key twice gives the text back. An empty key or text returns Text unchanged. The result holds a
// zero byte wherever a text character equals its key character.
String XorString(const String& Key, const String& Text)
{
    if (Key.empty() || Text.empty())
        return Text;
    String Result = Text;
    for (std::size_t I = 0; I < Result.size(); ++I)
        Result[I] = static_cast<char>(Result[I] ^ Key[I % Key.size()]);
    return Result;
}

const std::array<const char*, CharSetCount> CHARSETSTR = {
    "ANSI_CHARSET",     "DEFAULT_CHARSET",  "SYMBOL_CHARSET",  "MAC_CHARSET",        "SHIFTJIS_CHARSET",
    "HANGEUL_CHARSET",  "JOHAB_CHARSET",    "GB2312_CHARSET",  "CHINESEBIG5_CHARSET", "GREEK_CHARSET",
    "TURKISH_CHARSET",  "VIETNAMESE_CHARSET", "HEBREW_CHARSET", "ARABIC_CHARSET",     "BALTIC_CHARSET",
    "RUSSIAN_CHARSET",  "THAI_CHARSET",     "EASTEUROPE_CHARSET", "OEM_CHARSET",
};

const std::array<Integer, CharSetCount> CHARSETVALS = {
    0, 1, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255,
};

// Returns the name at the first position whose value matches, or an empty string for a value not
// in the table.
String CharSetToName(Integer Value)
{
    for (Integer I = 0; I < CharSetCount; ++I)
        if (CHARSETVALS[I] == Value)
            return CHARSETSTR[I];
    return String();
}

// Name must equal a table entry exactly, case included; when it does not, Value is left as it was.
bool NameToCharSet(const String& Name, Integer& Value)
{
    for (Integer I = 0; I < CharSetCount; ++I)
        if (Name == CHARSETSTR[I]) {
            Value = CHARSETVALS[I];
            return true;
        }
    return false;
}

const std::array<const char*, DialogCaptionCount> DefaultDialogCaptions = {
    // Message dialogs
    "Warning", "Error", "Information", "Confirm", "&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
    "&All", "N&o To All", "Y&es To All", "&Help",
    // Open and save dialogs
    "&Open", "Look &in:", "File &name:", "Files of &type:", "&Read-only", "&Save", "&Drives:", "Save &in:",
    "Save as &type:",
    // Colour dialog
    "&Basic colors:", "&Custom colors:", "&Define Custom Colors >>", "Color", "|S&olid", "Hu&e:", "&Sat:", "&Lum:",
    "&Red:", "&Green:", "Bl&ue:", "&Add to Custom Colors",
    // Font dialog
    "&Font:", "Font st&yle:", "Si&ze:", "&Color:", "&Apply", "Effects", "Stri&keout", "&Underline", "Sample",
    "Sc&ript:",
    // Printer setup and print dialogs
    "Printer", "&Name:", "&Properties", "Status:", "Type:", "Where:", "Comment:", "Paper", "&Source:",
    "Orientation", "P&ortrait", "L&andscape", "Print to f&ile", "Print", "Pa&ges", "&Selection", "&from:", "&to:",
    "Copies", "Number of &copies:", "C&ollate",
    // Find and replace dialogs
    "Fi&nd what:", "Match &whole words only", "Match &case", "Direction", "&Up", "&Down", "&Find Next", "&Replace",
    "Replace &All", "Re&place with:",
    // Picture dialogs
    "Picture:", "Preview",
};

// Only the first '&' is removed: "N&o To All" gives "No To All", "|S&olid" gives "|Solid", and
// "A&&B" gives "A&B".
String DialogCaptionKey(const String& Caption)
{
    String Key = Caption;
    const std::size_t Amp = Key.find('&');
    if (Amp != String::npos)
        Key.erase(Amp, 1);
    return Key;
}

const std::array<const char*, LocaleCount> LocaleNames = {
    "Currency String",   "Thousand Separator", "Decimal Separator", "Date Separator",
    "Short Date Format", "Long Date Format",   "Time Separator",    "Time AM String",
    "Time PM String",    "Short Time Format",  "Long Time Format",
};

// --- TmlStoreList ---

namespace {

// krFirstField takes field 1, which skips one leading delimiter and is the whole line when there
// is no delimiter. The other rule takes the text before the first delimiter, which is empty in
// both of those cases. With ';', ";ab;x" gives "ab" and "", and "ab" gives "ab" and "".
String KeyOf(const String& Line, char Delim, TmlStoreList::TKeyRule Rule)
{
    return Rule == TmlStoreList::krFirstField ? ExtractWord(1, Line, {Delim}) : LineKey(Line, Delim);
}

// Index of the first line starting with Prefix, compared exactly; -1 when none.
Integer IndexOfPrefix(const TStrings* Store, const String& Prefix)
{
    const Integer N = Store->Count();
    // A line shorter than Prefix compares unequal, so it never matches.
    for (Integer I = 0; I < N; ++I)
        if (ReadStoreLine(Store, I).compare(0, Prefix.size(), Prefix) == 0)
            return I;
    return -1;
}

} // namespace

// --- Keys ignoring case ---

namespace {

bool IsAscii(std::string_view S)
{
    return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

char AsciiUpper(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

std::size_t HashBytes(std::string_view S, bool FoldAscii)
{
    // FNV-1a over the bytes, with each byte upper-cased first when FoldAscii is set.
    std::size_t Hash = 1469598103934665603u;
    for (char C : S) {
        Hash ^= static_cast<unsigned char>(FoldAscii ? AsciiUpper(C) : C);
        Hash *= 1099511628211u;
    }
    return Hash;
}

} // namespace

std::size_t TCaselessText::operator()(std::string_view S) const
{
    // An ASCII text's AnsiUpperCase form is its ASCII upper-casing.
    return IsAscii(S) ? HashBytes(S, true) : HashBytes(AnsiUpperCase(String(S)), false);
}

// When both texts are ASCII they must have the same length and be equal after ASCII upper-casing,
// which is the same folding the hash applies. Any other pair is decided by AnsiSameText.
bool TCaselessText::operator()(std::string_view A, std::string_view B) const
{
    if (IsAscii(A) && IsAscii(B))
        return A.size() == B.size() &&
               std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return AsciiUpper(X) == AsciiUpper(Y); });
    return AnsiSameText(String(A), String(B));
}

std::size_t TmlStoreList::TKeyHash::operator()(std::string_view S) const
{
    // Exact selects byte hashing and comparison or the caseless ones. Each map's hash and equality
    // are built with the same Exact, which keeps the two in agreement.
    return Exact ? std::hash<std::string_view>()(S) : TCaselessText()(S);
}

bool TmlStoreList::TKeyEqual::operator()(std::string_view A, std::string_view B) const
{
    return Exact ? A == B : TCaselessText()(A, B);
}

// -1 when no line has that key.
Integer TmlStoreList::FindIn(const TKeyIndex& Index, std::string_view Key) const
{
    auto It = Index.FirstLine.find(Key);
    return It == Index.FirstLine.end() ? -1 : It->second;
}

// Always uses the caseless index, so "Name" and "NAME" find the same line.
Integer TmlStoreList::IndexOfKey(std::string_view Key, char Delim, TKeyRule Rule) const
{
    return FindIn(IndexFor(Delim, Rule, false), Key);
}

String TmlStoreList::IndexKey(const TKeyIndex& Index, const String& Line)
{
    return KeyOf(Line, Index.Delim, Index.Rule);
}

// Looks for a cached index with the same delimiter, key rule and case mode. An index is rebuilt
// before it is returned when the list's change stamp has moved since it was built. A combination
// asked for the first time gets a new index, built at once.
const TmlStoreList::TKeyIndex& TmlStoreList::IndexFor(char Delim, TKeyRule Rule, bool Exact) const
{
    for (TKeyIndex& Index : FIndexes)
        if (Index.Delim == Delim && Index.Rule == Rule && Index.Exact == Exact) {
            if (Index.Stamp != ChangeStamp())
                Rebuild(Index);
            return Index;
        }
    // The map starts with no buckets and takes the hash and equality that match Exact. Its Stamp
    // of 0 is overwritten by Rebuild.
    FIndexes.push_back(TKeyIndex{Delim, Rule, Exact, 0, decltype(TKeyIndex::FirstLine)(0, TKeyHash{Exact}, TKeyEqual{Exact})});
    Rebuild(FIndexes.back());
    return FIndexes.back();
}

void TmlStoreList::Rebuild(TKeyIndex& Index) const
{
    // Every line is keyed again, so the cost grows with the line count.
    Index.FirstLine.clear();
    const Integer N = Count();
    Index.FirstLine.reserve(static_cast<std::size_t>(N));
    // emplace keeps the first line of a key: lookups answer with the first matching line.
    for (Integer I = 0; I < N; ++I)
        Index.FirstLine.emplace(IndexKey(Index, LineAt(I)), I);
    // Recording the stamp last marks the index current until the next change.
    Index.Stamp = ChangeStamp();
}

// The index is made after the lines are in: a handler of OnChange may change them again.
void TmlStoreList::ReplaceIndexedLines(const std::vector<String>& Lines, char Delim)
{
    ReplaceLines(Lines);
    // The returned index is not needed; the call only makes sure the caseless first-field index
    // for Delim exists now.
    IndexFor(Delim, krFirstField, false);
}

Integer TmlStoreList::AddObject(const String& S, TObject* Obj)
{
    // The caches are updated in place when that is cheap. Any cache left out keeps its old stamp
    // and is rebuilt on its next use.
    const std::uint64_t Before = ChangeStamp();
    const Integer Added = TStringList::AddObject(S, Obj);
    // Only a line appended at the end leaves the other lines' positions as indexed.
    const bool Appended = Added == Count() - 1 && ChangeStamp() != Before;
    // The stamp check rules out an add that left the list unchanged.
    for (TKeyIndex& Index : FIndexes)
        if (Appended && Index.Stamp == Before) {
            Index.FirstLine.emplace(IndexKey(Index, S), Added);
            Index.Stamp = ChangeStamp();
        }
    if (Appended && FSortedLines.Built && FSortedLines.Stamp == Before) {
        FSortedLines.Lines.insert(S);
        FSortedLines.Stamp = ChangeStamp();
    }
    return Added;
}

void TmlStoreList::Put(Integer Index, const String& S)
{
    // Old is read before the line is replaced, because the caches need its key and text. An index
    // stays current when Old and S have equal keys under that index's own equality. With '=',
    // "name=x" to "NAME=y" keeps a caseless index current; an exact index is left stale and
    // rebuilt on its next use.
    const std::uint64_t Before = ChangeStamp();
    const String Old = Strings(Index);
    TStringList::Put(Index, S);
    // An index stays right when the line keeps its key.
    for (TKeyIndex& Key : FIndexes)
        if (Key.Stamp == Before && Key.FirstLine.key_eq()(IndexKey(Key, Old), IndexKey(Key, S)))
            Key.Stamp = ChangeStamp();
    // The sorted lines swap Old for S: the one entry found for Old is removed, and S is added.
    if (FSortedLines.Built && FSortedLines.Stamp == Before) {
        auto It = FSortedLines.Lines.find(Old);
        if (It != FSortedLines.Lines.end())
            FSortedLines.Lines.erase(It);
        FSortedLines.Lines.insert(S);
        FSortedLines.Stamp = ChangeStamp();
    }
}

// The sorted copy of all lines is built on first use and again whenever the change stamp has
// moved. Each answer then takes one ordered lookup.
bool TmlStoreList::HasLineStartingWith(const String& Prefix) const
{
    if (!FSortedLines.Built || FSortedLines.Stamp != ChangeStamp()) {
        FSortedLines.Lines.clear();
        for (Integer I = 0; I < Count(); ++I)
            FSortedLines.Lines.insert(Strings(I));
        FSortedLines.Built = true;
        FSortedLines.Stamp = ChangeStamp();
    }
    // Byte order puts every line that begins with Prefix right at or after Prefix itself.
    auto It = FSortedLines.Lines.lower_bound(Prefix);
    // Example: with the lines "aa", "abc" and "b" and Prefix "ab", lower_bound lands on "abc",
    // which begins with "ab". An empty Prefix is true for any non-empty list, and an empty list
    // gives false.
    return It != FSortedLines.Lines.end() && It->compare(0, Prefix.size(), Prefix) == 0;
}

// Finds the first line whose key under Rule equals Key, ignoring case, and returns nullptr when
// none does. For a TmlStoreList the pointer is to the list's own line and is valid only until the
// list changes. For any other store the line is copied into Scratch and the pointer is to Scratch.
const String* TmlStoreList::FindKeyLine(const TStrings* Store, const String& Key, char Delim, TKeyRule Rule,
                                        String& Scratch)
{
    if (const auto* Indexed = dynamic_cast<const TmlStoreList*>(Store)) {
        const Integer Index = Indexed->IndexOfKey(Key, Delim, Rule);
        return Index < 0 ? nullptr : &Indexed->LineAt(Index);
    }
    const Integer N = Store->Count();
    for (Integer I = 0; I < N; ++I) {
        Scratch = ReadStoreLine(Store, I);
        if (TCaselessText()(KeyOf(Scratch, Delim, Rule), Key))
            return &Scratch;
    }
    return nullptr;
}

// Like FindKeyLine, but returns the line's index and copies the line into Line. Returns -1 when no
// line matches, and Line is then left as it was.
Integer TmlStoreList::FindKey(const TStrings* Store, const String& Key, char Delim, TKeyRule Rule, String& Line)
{
    if (const auto* Indexed = dynamic_cast<const TmlStoreList*>(Store)) {
        const Integer Index = Indexed->IndexOfKey(Key, Delim, Rule);
        if (Index >= 0)
            Line = Indexed->LineAt(Index);
        return Index;
    }
    const Integer N = Store->Count();
    for (Integer I = 0; I < N; ++I) {
        String Candidate = ReadStoreLine(Store, I);
        if (TCaselessText()(KeyOf(Candidate, Delim, Rule), Key)) {
            Line = std::move(Candidate);
            return I;
        }
    }
    return -1;
}

Integer TmlStoreList::FindExactKey(const TStrings* Store, const String& Key, char Delim)
{
    const auto* Indexed = dynamic_cast<const TmlStoreList*>(Store);
    // A line begins with Key and the delimiter exactly when the text before its first delimiter
    // is Key, unless Key holds the delimiter itself.
    if (Indexed && Key.find(Delim) == String::npos) {
        // Example with '=': for Key "a=b", the line "a=b=x" begins with "a=b=" but its text before
        // the first '=' is "a", so such keys take the scan below.
        return Indexed->FindIn(Indexed->IndexFor(Delim, krBeforeDelimiter, true), Key);
    }
    // A byte-exact prefix scan, case included, used for stores without an index.
    return IndexOfPrefix(Store, Key + Delim);
}

// Replaces the text after the LanguageNumber-th delimiter, counting every delimiter from the
// line's start. Example with ';': for "K;en;de;" and language 2, Start is 5 and End is 7, so "de"
// is replaced and the result is "K;en;NEW;". Returns false and leaves Line alone when the line has
// too few delimiters.
bool ReplaceLanguageText(String& Line, char Delim, Integer LanguageNumber, const String& NewText)
{
    if (LanguageNumber < 1)
        return false;
    std::size_t Start = 0;
    for (Integer K = 0; K < LanguageNumber; ++K) {
        const std::size_t Found = Line.find(Delim, Start);
        if (Found == String::npos)
            return false;
        Start = Found + 1;
    }
    std::size_t End = Line.find(Delim, Start);
    if (End == String::npos)
        End = Line.size();
    Line.replace(Start, End - Start, NewText);
    return true;
}

// --- Operations of the component on store lines ---

String TmlCustomLang::GetStringValue(pStrings Store, const String& Key, Integer LanguageNumber) const
{
    if (!Store)
        return String();
    String Scratch;
    // The key is matched ignoring case. Field 1 is the key, so language k is field k + 1, and
    // language 0 returns the key itself.
    const String* Line = TmlStoreList::FindKeyLine(Store, Key, Delim(), TmlStoreList::krBeforeDelimiter, Scratch);
    return Line ? ExtractWord(LanguageNumber + 1, *Line, {Delim()}) : String();
}

void TmlCustomLang::ReplaceStringValue(pStrings Store, const String& NewText, const String& Key,
                                       Integer LanguageNumber)
{
    // Language 0 would address the key itself, which is not a text.
    if (!Store || LanguageNumber < 1)
        return;
    String Line;
    const Integer Index = TmlStoreList::FindKey(Store, Key, Delim(), TmlStoreList::krBeforeDelimiter, Line);
    if (Index < 0)
        return;
    // The text of language k runs from after the k-th delimiter to the next one or the line's end.
    String Replaced = Line;
    // Nothing is written when the line lacks that language or already holds NewText, so an
    // unchanged line causes no Put.
    if (!ReplaceLanguageText(Replaced, Delim(), LanguageNumber, NewText) || Replaced == Line)
        return;
    Store->Put(Index, Replaced);
}

bool TmlCustomLang::AddString(const String& Ident, const std::vector<String>& Texts)
{
    // The line format has no escape: a delimiter inside the identifier or a text would shift
    // every later language of the line.
    const char D = Delim();
    auto HoldsDelim = [D](const String& S) { return S.find(D) != String::npos; };
    if (Ident.empty() || HoldsDelim(Ident) || std::any_of(Texts.begin(), Texts.end(), HoldsDelim))
        return false;
    try {
        // The line is Ident and the delimiter, then each text followed by the delimiter. With ';',
        // Ident "Btn" and the texts "OK" and "Ja" give "Btn;OK;Ja;", and no texts give "Btn;".
        const String Prefix = Ident + D;
        String Line = Prefix;
        for (const String& Text : Texts) {
            Line += Text;
            Line += D;
        }
        // An existing line is found by exact prefix, case included. It is replaced by deleting it
        // and adding the new line, which ends up wherever Add puts it rather than at the old
        // position.
        const Integer Old = IndexOfPrefix(FStrings.get(), Prefix);
        if (Old < 0) {
            FStrings->Add(Line);
            return true;
        }
        const String OldLine = FStrings->Strings(Old);
        FStrings->Delete(Old);
        try {
            FStrings->Add(Line);
        } catch (...) {
            // If adding fails, the old line goes back at its former position before the exception
            // is passed on, so the store keeps its content; the outer handler then returns false.
            FStrings->Insert(Old, OldLine);
            throw;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TmlCustomLang::DeleteString(const String& Ident)
{
    // The match is by exact, case-sensitive prefix, and only the first matching line is removed.
    const Integer Index = IndexOfPrefix(FStrings.get(), Ident + Delim());
    if (Index < 0)
        return false;
    FStrings->Delete(Index);
    return true;
}

void TmlCustomLang::SetLangDelim(Byte Value)
{
    ChangeLangDelim(Delim(), static_cast<char>(Value));
}

void TmlCustomLang::ChangeLangDelim(char OldDelim, char NewDelim)
{
    // Nothing happens, not even a rewrite, when the delimiter stays the same.
    if (NewDelim == Delim())
        return;
    // While loading, the stored lines already use the stored delimiter.
    if (!IsLoading()) {
        for (Integer Type = 0; Type < StringsTypeCount; ++Type) {
            TStrings* Store = GetPropListByType(static_cast<TStringsType>(Type));
            if (!Store)
                continue;
            TUpdateScope Update(*Store);
            // Every occurrence of OldDelim in a line is replaced, texts included. Lines without it
            // are skipped, so they get no Put.
            for (Integer I = 0; I < Store->Count(); ++I) {
                String Line = Store->Strings(I);
                if (Line.find(OldDelim) == String::npos)
                    continue;
                std::replace(Line.begin(), Line.end(), OldDelim, NewDelim);
                Store->Put(I, Line);
            }
        }
    }
    // The new delimiter is stored even while loading, when no line is rewritten.
    FLangDelim = static_cast<Byte>(NewDelim);
}
