/*
 * Implements a list of strings, each carrying an object pointer. TStrings supplies the list-level
 * behaviour on a few virtual primitives: moving, exchanging, name=value lookup, text and delimited
 * conversion, and stream and file I/O. TStringList stores the items in a vector and overrides
 * those primitives. Every change in TStringList is bracketed by Changing and Changed. Outside an
 * update these fire OnChanging and OnChange at once; within the outermost BeginUpdate/EndUpdate
 * they fire at most once each. When the list is sorted, lines stay in CompareStrings order, most
 * positional edits raise, and lookups use binary search.
 */
#include "vcl/StringList.h"

#include "vcl/Component.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <numeric>

VCL_IMPLEMENT_CLASS(TStrings);
VCL_IMPLEMENT_CLASS(TStringList);

void TStrings::DeclareProperties(TClassInfo&) {}
void TStringList::DeclareProperties(TClassInfo&) {}

namespace {

const char* const SortedListError = "Operation not allowed on sorted string list";
const char* const DuplicateStringError = "String list does not allow duplicates";

// Runs Body inside one batch update of List.
template <class F> void WithUpdate(TStrings& List, F&& Body)
{
    TUpdateScope Update(List);
    Body();
}

// Each of CR, LF and CRLF ends a line. A terminator at the very end adds no empty line, but two in
// a row do. For "a\r\nb\n\nc" the lines are a, b, an empty line and c. For "a\n" the only line is
// a, and an empty text gives none.
std::vector<String> SplitLines(const String& Text)
{
    std::vector<String> Lines;
    std::size_t Start = 0;
    const std::size_t Size = Text.size();
    while (Start < Size) {
        std::size_t End = Text.find_first_of("\r\n", Start);
        if (End == String::npos) {
            Lines.push_back(Text.substr(Start));
            break;
        }
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
        if (Text[End] == '\r' && Start < Size && Text[Start] == '\n')
            ++Start;
    }
    return Lines;
}

bool NeedsQuotes(const String& Field, char Delimiter, char QuoteChar)
{
    // SplitDelimited ends an unquoted field at a blank or the delimiter and reads a leading quote
    // as an opening quote, so such fields must be quoted to survive.
    return std::any_of(Field.begin(), Field.end(),
                       [&](char C) { return IsBlank(C) || C == Delimiter || C == QuoteChar; });
}

String Quoted(const String& Field, char QuoteChar)
{
    // Quote characters inside are doubled: with '"', the field a"b becomes "a""b".
    String Result(1, QuoteChar);
    for (char C : Field) {
        Result += C;
        if (C == QuoteChar)
            Result += C;
    }
    Result += QuoteChar;
    return Result;
}

// With ',' and '"', the text a, "b ""c""",,d gives a, b "c", an empty field and d. Blanks also
// separate unquoted fields, so "a b" gives two fields.
std::vector<String> SplitDelimited(const String& Value, char Delimiter, char QuoteChar)
{
    std::vector<String> Fields;
    const std::size_t Size = Value.size();
    std::size_t P = 0;
    auto SkipBlanks = [&] {
        while (P < Size && IsBlank(Value[P]))
            ++P;
    };
    SkipBlanks();
    while (P < Size) {
        String Field;
        // An unterminated quote takes the rest of the text as the field.
        if (Value[P] == QuoteChar) {
            ++P;
            while (P < Size) {
                if (Value[P] != QuoteChar) {
                    Field += Value[P++];
                } else if (P + 1 < Size && Value[P + 1] == QuoteChar) {
                    Field += QuoteChar;
                    P += 2;
                } else {
                    ++P;
                    break;
                }
            }
            // Whatever follows the closing quote without a delimiter is the next field.
        } else {
            const std::size_t Start = P;
            while (P < Size && !IsBlank(Value[P]) && Value[P] != Delimiter)
                ++P;
            Field = Value.substr(Start, P - Start);
        }
        Fields.push_back(std::move(Field));
        SkipBlanks();
        // Only one delimiter is consumed. A second one right after it starts an empty field, while
        // a delimiter at the very end yields no field.
        if (P < Size && Value[P] == Delimiter) {
            ++P;
            SkipBlanks();
        }
    }
    return Fields;
}

} // namespace

// --- TStrings ---

void TStrings::RaiseIndexError(Integer Index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// The base class keeps no objects: GetObject yields null and PutObject drops the pointer. On a
// descendant that overrides neither, Put, Move and Exchange carry null objects.
TObject* TStrings::GetObject(Integer) const
{
    return nullptr;
}

void TStrings::PutObject(Integer, TObject*) {}

// BeginUpdate and EndUpdate call this hook when the outermost update starts or ends; here it does
// nothing.
void TStrings::SetUpdateState(bool) {}

void TStrings::Put(Integer Index, const String& S)
{
    // The object is read before the delete so it can be reinserted with the new text, and both
    // steps run inside one update.
    TObject* Obj = GetObject(Index);
    WithUpdate(*this, [&] {
        Delete(Index);
        InsertObject(Index, S, Obj);
    });
}

Integer TStrings::Add(const String& S)
{
    const Integer Index = GetCount();
    Insert(Index, S);
    return Index;
}

Integer TStrings::AddObject(const String& S, TObject* Obj)
{
    const Integer Index = Add(S);
    PutObject(Index, Obj);
    return Index;
}

void TStrings::InsertObject(Integer Index, const String& S, TObject* Obj)
{
    Insert(Index, S);
    PutObject(Index, Obj);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // Both indexes are checked first so that a bad NewIndex cannot lose the line.
    const Integer N = GetCount();
    if (CurIndex < 0 || CurIndex >= N)
        RaiseIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= N)
        RaiseIndexError(NewIndex);
    WithUpdate(*this, [&] {
        // The line and object are copied before Delete discards them. NewIndex then applies to the
        // shortened list, so moving 1 to 3 in a,b,c,d gives a,c,d,b.
        const String S = Get(CurIndex);
        TObject* Obj = GetObject(CurIndex);
        Delete(CurIndex);
        InsertObject(NewIndex, S, Obj);
    });
}

void TStrings::Exchange(Integer Index1, Integer Index2)
{
    const Integer N = GetCount();
    if (Index1 < 0 || Index1 >= N)
        RaiseIndexError(Index1);
    if (Index2 < 0 || Index2 >= N)
        RaiseIndexError(Index2);
    WithUpdate(*this, [&] {
        // Index1's line and object are saved before Index1 is overwritten. Put keeps each index's
        // old object, so the objects are then set explicitly.
        const String S1 = Get(Index1);
        TObject* Obj1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, S1);
        PutObject(Index2, Obj1);
    });
}

void TStrings::AddStrings(TStrings* Source)
{
    // The count is taken first so that a list can add itself.
    const Integer N = Source->Count();
    WithUpdate(*this, [&] {
        for (Integer I = 0; I < N; ++I)
            AddObject(Source->Get(I), Source->GetObject(I));
    });
}

void TStrings::AddStrings(const std::vector<String>& Lines)
{
    WithUpdate(*this, [&] {
        for (const String& Line : Lines)
            Add(Line);
    });
}

std::vector<String> TStrings::ToVector() const
{
    std::vector<String> Lines;
    const Integer N = GetCount();
    Lines.reserve(N);
    for (Integer I = 0; I < N; ++I)
        Lines.push_back(Get(I));
    return Lines;
}

void TStrings::Assign(TPersistent* Source)
{
    auto* Strings = dynamic_cast<TStrings*>(Source);
    if (!Strings) {
        inherited::Assign(Source);
        return;
    }
    // Without this early return, Clear would empty the source before AddStrings copied it.
    if (Strings == this)
        return;
    WithUpdate(*this, [&] {
        Clear();
        AddStrings(Strings);
    });
}

bool TStrings::Equals(const TStrings* Other) const
{
    // Lines are compared exactly and in order, regardless of CaseSensitive, and objects are
    // ignored.
    const Integer N = GetCount();
    if (Other->GetCount() != N)
        return false;
    for (Integer I = 0; I < N; ++I)
        if (Get(I) != Other->Get(I))
            return false;
    return true;
}

Integer TStrings::CompareStrings(const String& S1, const String& S2) const
{
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

namespace {
bool SameLine(const String& S1, const String& S2, bool CaseSensitive)
{
    // An exact match is accepted first; otherwise only a case-insensitive list asks AnsiSameText.
    if (S1 == S2)
        return true;
    return !CaseSensitive && AnsiSameText(S1, S2);
}
} // namespace

Integer TStrings::IndexOf(const String& S) const
{
    const Integer N = GetCount();
    for (Integer I = 0; I < N; ++I)
        if (SameLine(Get(I), S, FCaseSensitive))
            return I;
    return -1;
}

Integer TStrings::IndexOfName(const String& Name) const
{
    const Integer N = GetCount();
    for (Integer I = 0; I < N; ++I) {
        const String Line = Get(I);
        // The name is the text before the first '=', so "a=b=c" has name a. Lines without '='
        // never match.
        const std::size_t Eq = Line.find('=');
        if (Eq != String::npos && SameLine(Line.substr(0, Eq), Name, FCaseSensitive))
            return I;
    }
    return -1;
}

Integer TStrings::IndexOfObject(TObject* Obj) const
{
    const Integer N = GetCount();
    for (Integer I = 0; I < N; ++I)
        if (GetObject(I) == Obj)
            return I;
    return -1;
}

String TStrings::Names(Integer Index) const
{
    const String Line = Get(Index);
    const std::size_t Eq = Line.find('=');
    // A line without '=' has an empty name, not the whole line as its name.
    return Eq == String::npos ? String() : Line.substr(0, Eq);
}

String TStrings::ValueFromIndex(Integer Index) const
{
    const String Line = Get(Index);
    const std::size_t Eq = Line.find('=');
    // The value is everything after the first '=', so "a=b=c" gives "b=c".
    return Eq == String::npos ? String() : Line.substr(Eq + 1);
}

String TStrings::Values(const String& Name) const
{
    const Integer Index = IndexOfName(Name);
    // An absent name and an empty value both give an empty string.
    return Index < 0 ? String() : ValueFromIndex(Index);
}

void TStrings::SetValue(const String& Name, const String& Value)
{
    const Integer Index = IndexOfName(Name);
    // An empty value deletes the first line with that name instead of storing "Name=". Otherwise a
    // missing name is appended, and an existing line is rewritten using Name as passed.
    if (Value.empty()) {
        if (Index >= 0)
            Delete(Index);
    } else if (Index < 0) {
        Add(Name + "=" + Value);
    } else {
        Put(Index, Name + "=" + Value);
    }
}

String TStrings::Text() const
{
    // Every line, the last included, is followed by CRLF: lines a and b give "a\r\nb\r\n", and an
    // empty list gives an empty text. The lines are gathered first so the result is reserved once.
    const Integer N = GetCount();
    std::vector<String> Lines;
    Lines.reserve(N);
    std::size_t Size = 0;
    for (Integer I = 0; I < N; ++I) {
        Lines.push_back(Get(I));
        Size += Lines.back().size() + 2;
    }
    String Result;
    Result.reserve(Size);
    for (const String& Line : Lines) {
        Result += Line;
        Result += "\r\n";
    }
    return Result;
}

void TStrings::SetText(const String& Value)
{
    // SplitLines ignores one terminator at the end, so SetText(Text()) restores the same lines
    // when none contains CR or LF.
    ReplaceLines(SplitLines(Value));
}

void TStrings::ReplaceLines(const std::vector<String>& Lines)
{
    WithUpdate(*this, [&] {
        Clear();
        for (const String& Line : Lines)
            Add(Line);
    });
}

String TStrings::FormatDelimited(char Delimiter, char QuoteChar) const
{
    const Integer N = GetCount();
    String Result;
    for (Integer I = 0; I < N; ++I) {
        if (I > 0)
            Result += Delimiter;
        const String Field = Get(I);
        // An empty last line is written quoted: a delimiter at the very end (or an empty text)
        // reads back as no line at all.
        const bool Last = I == N - 1;
        // With ',' and '"', the lines a, "b c" and an empty line give a,"b c","" which
        // SplitDelimited reads back as the same three lines.
        Result += NeedsQuotes(Field, Delimiter, QuoteChar) || (Last && Field.empty()) ? Quoted(Field, QuoteChar) : Field;
    }
    return Result;
}

String TStrings::DelimitedText() const
{
    return FormatDelimited(FDelimiter, FQuoteChar);
}

void TStrings::SetDelimitedText(const String& Value)
{
    ReplaceLines(SplitDelimited(Value, FDelimiter, FQuoteChar));
}

String TStrings::CommaText() const
{
    // Always uses ',' and '"', whatever Delimiter and QuoteChar are set to.
    return FormatDelimited(',', '"');
}

void TStrings::SetCommaText(const String& Value)
{
    ReplaceLines(SplitDelimited(Value, ',', '"'));
}

void TStrings::BeginUpdate()
{
    // Only the outermost BeginUpdate calls SetUpdateState(true); nested calls just count.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An unpaired EndUpdate is ignored rather than driving the count negative.
    if (FUpdateCount <= 0)
        return;
    // Only the call that brings the count back to 0 calls SetUpdateState(false), where TStringList
    // fires its deferred OnChange.
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream* Stream)
{
    // Reading starts at the current position, not at 0: a stream of size 10 at position 4 gives 6
    // bytes. The text is cut to what Read returned, so a short read loads fewer bytes without
    // raising.
    const Int64 Remaining = std::max<Int64>(0, Stream->Size() - Stream->Position());
    String Bytes(static_cast<std::size_t>(Remaining), '\0');
    Bytes.resize(static_cast<std::size_t>(Stream->Read(Bytes.data(), Remaining)));
    SetText(Bytes);
}

void TStrings::SaveToStream(TStream* Stream) const
{
    const String Bytes = Text();
    // A short write raises through WriteBuffer.
    Stream->WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

void TStrings::LoadFromFile(const String& FileName)
{
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&Stream);
}

void TStrings::SaveToFile(const String& FileName) const
{
    WriteFileAtomically(FileName, Text());
}

// --- TStringList ---

void TStringList::CheckIndex(Integer Index) const
{
    // Valid indexes run from 0 to Count-1.
    if (Index < 0 || Index >= GetCount())
        RaiseIndexError(Index);
}

void TStringList::CheckNotSorted() const
{
    if (FSorted)
        throw EStringListError(SortedListError);
}

String TStringList::Get(Integer Index) const
{
    return LineAt(Index);
}

const String& TStringList::LineAt(Integer Index) const
{
    CheckIndex(Index);
    // The reference stays valid only until FItems is next changed.
    return FItems[Index].Str;
}

Integer TStringList::GetCount() const
{
    return static_cast<Integer>(FItems.size());
}

TObject* TStringList::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return FItems[Index].Obj;
}

void TStringList::Changing()
{
    // Outside an update every change fires OnChanging. Inside one only the first change does,
    // until SetUpdateState clears the flag.
    if (UpdateCount() == 0) {
        OnChanging(this);
    } else if (!FChangingFiredInUpdate) {
        FChangingFiredInUpdate = true;
        OnChanging(this);
    }
}

void TStringList::Changed()
{
    // The stamp rises on every change, even inside an update, while OnChange is deferred to the
    // update's end.
    IncrementChangeStamp();
    if (UpdateCount() == 0)
        OnChange(this);
    else
        FChangedInUpdate = true;
}

void TStringList::SetUpdateState(bool Updating)
{
    // Fire is taken before the flags are cleared, and the flags are cleared before OnChange runs.
    // So OnChange fires only when an update ends after at least one change.
    const bool Fire = !Updating && FChangedInUpdate;
    FChangingFiredInUpdate = false;
    FChangedInUpdate = false;
    if (Fire)
        OnChange(this);
}

void TStringList::SetCapacity(Integer Value)
{
    // Only enlarges the reservation; a value at or below the count is ignored.
    if (Value > static_cast<Integer>(FItems.size()))
        FItems.reserve(static_cast<std::size_t>(Value));
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* Obj)
{
    Changing();
    // Callers check Index; this only brackets the insert with the notifications.
    FItems.insert(FItems.begin() + Index, TStringItem{S, Obj});
    Changed();
}

Integer TStringList::Add(const String& S)
{
    return AddObject(S, nullptr);
}

Integer TStringList::AddObject(const String& S, TObject* Obj)
{
    Integer Index = GetCount();
    // A sorted list ignores position. If Find sees an equal line, dupIgnore returns its index
    // without adding and dupError raises. Otherwise the line goes after all equal lines, so sorted
    // a,c adding b returns 1.
    if (FSorted) {
        Integer Found;
        if (Find(S, Found)) {
            if (FDuplicates == dupIgnore)
                return Found;
            if (FDuplicates == dupError)
                throw EStringListError(DuplicateStringError);
        }
        Index = UpperBound(S);
    }
    InsertItem(Index, S, Obj);
    return Index;
}

void TStringList::Put(Integer Index, const String& S)
{
    // Replacing text could break the sorted order, so a sorted list raises; the item's object is
    // kept.
    CheckNotSorted();
    CheckIndex(Index);
    Changing();
    FItems[Index].Str = S;
    Changed();
}

void TStringList::PutObject(Integer Index, TObject* Obj)
{
    CheckIndex(Index);
    Changing();
    FItems[Index].Obj = Obj;
    Changed();
}

void TStringList::Insert(Integer Index, const String& S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(Integer Index, const String& S, TObject* Obj)
{
    CheckNotSorted();
    // Index may equal Count, which appends.
    if (Index < 0 || Index > GetCount())
        RaiseIndexError(Index);
    InsertItem(Index, S, Obj);
}

void TStringList::Delete(Integer Index)
{
    CheckIndex(Index);
    Changing();
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no notifications.
    if (FItems.empty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    CheckNotSorted();
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Changing();
    // One rotate shifts the items between the two indexes by one place. Moving 1 to 3 in a,b,c,d
    // gives a,c,d,b, and moving 3 to 1 gives a,d,b,c, both matching TStrings::Move.
    auto Cur = FItems.begin() + CurIndex;
    auto New = FItems.begin() + NewIndex;
    if (CurIndex < NewIndex)
        std::rotate(Cur, Cur + 1, New + 1);
    else
        std::rotate(New, Cur, Cur + 1);
    Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2)
{
    // Exchanging lines would break the order that Find relies on.
    CheckNotSorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    // The line and its object are swapped together.
    std::swap(FItems[Index1], FItems[Index2]);
    Changed();
}

void TStringList::ReplaceItems(std::vector<TStringItem> Items)
{
    // The whole content changes under a single Changing/Changed pair, however many lines differ.
    Changing();
    FItems = std::move(Items);
    Changed();
}

void TStringList::AddStrings(TStrings* Source)
{
    // A sorted list merges the whole batch at once instead of inserting lines one by one. If every
    // batch line is dropped as a duplicate, the size is unchanged and nothing is replaced or
    // notified.
    if (!FSorted) {
        TStrings::AddStrings(Source);
        return;
    }
    const Integer N = Source->Count();
    std::vector<TStringItem> Batch;
    Batch.reserve(N);
    for (Integer I = 0; I < N; ++I)
        Batch.push_back(TStringItem{Source->Strings(I), Source->Objects(I)});
    std::vector<TStringItem> Merged = MergeSorted(FItems, std::move(Batch));
    if (Merged.size() != FItems.size())
        ReplaceItems(std::move(Merged));
}

void TStringList::ReplaceLines(const std::vector<String>& Lines)
{
    std::vector<TStringItem> Items;
    Items.reserve(Lines.size());
    for (const String& Line : Lines)
        Items.push_back(TStringItem{Line, nullptr});
    // Objects are not kept. A sorted list sorts and deduplicates the new lines among themselves,
    // and a dupError raise happens before ReplaceItems, leaving the old lines.
    ReplaceItems(FSorted ? MergeSorted({}, std::move(Items)) : std::move(Items));
}

std::vector<TStringList::TStringItem> TStringList::MergeSorted(const std::vector<TStringItem>& Existing,
                                                                std::vector<TStringItem> Batch) const
{
    auto Less = [this](const TStringItem& A, const TStringItem& B) { return CompareStrings(A.Str, B.Str) < 0; };
    // stable_sort keeps equal batch lines in source order, so dupIgnore keeps the earliest of
    // them.
    std::stable_sort(Batch.begin(), Batch.end(), Less);

    if (FDuplicates != dupAccept) {
        // A batch line is a duplicate when an earlier batch line or a line already in the list
        // equals it; dupIgnore keeps the earliest.
        std::vector<TStringItem> Unique;
        Unique.reserve(Batch.size());
        for (TStringItem& Item : Batch) {
            const bool SameAsPrevious = !Unique.empty() && CompareStrings(Unique.back().Str, Item.Str) == 0;
            const bool InList = std::binary_search(Existing.begin(), Existing.end(), Item, Less);
            if (SameAsPrevious || InList) {
                if (FDuplicates == dupError)
                    throw EStringListError(DuplicateStringError);
                continue;
            }
            Unique.push_back(std::move(Item));
        }
        Batch = std::move(Unique);
    }

    std::vector<TStringItem> Merged;
    Merged.reserve(Existing.size() + Batch.size());
    // Lines already in the list come before equal batch lines, as when added one by one.
    std::merge(Existing.begin(), Existing.end(), std::make_move_iterator(Batch.begin()),
               std::make_move_iterator(Batch.end()), std::back_inserter(Merged), Less);
    return Merged;
}

bool TStringList::Find(const String& S, Integer& Index) const
{
    // lower_bound yields the first line not below S, which is also the insertion point when S is
    // missing: for a,c,e and d, Index is 2 and the result false. The search needs the items in
    // CompareStrings order.
    auto It = std::lower_bound(FItems.begin(), FItems.end(), S,
                               [this](const TStringItem& Item, const String& Key) {
                                   return CompareStrings(Item.Str, Key) < 0;
                               });
    Index = static_cast<Integer>(It - FItems.begin());
    return It != FItems.end() && CompareStrings(It->Str, S) == 0;
}

Integer TStringList::UpperBound(const String& S) const
{
    // Returns the index after the last line equal to S: for a,b,b,c and b it is 3.
    auto It = std::upper_bound(FItems.begin(), FItems.end(), S,
                               [this](const String& Key, const TStringItem& Item) {
                                   return CompareStrings(Key, Item.Str) < 0;
                               });
    return static_cast<Integer>(It - FItems.begin());
}

Integer TStringList::IndexOf(const String& S) const
{
    // A sorted list uses Find, which lands on the first of the equal lines.
    if (!FSorted)
        return TStrings::IndexOf(S);
    Integer Index;
    return Find(S, Index) ? Index : -1;
}

void TStringList::SortItems()
{
    Changing();
    // A stable sort keeps lines that compare equal in their current order.
    std::stable_sort(FItems.begin(), FItems.end(), [this](const TStringItem& A, const TStringItem& B) {
        return CompareStrings(A.Str, B.Str) < 0;
    });
    Changed();
}

void TStringList::Sort()
{
    // Sort does nothing on a list already marked sorted, or on one of fewer than two lines.
    if (!FSorted && FItems.size() > 1)
        SortItems();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // A sorted list's order is fixed by CompareStrings, so a custom sort is ignored there.
    if (FSorted || FItems.size() <= 1)
        return;
    // The comparer gets indexes into the list, so the list stays as it is while the order is
    // worked out on a permutation, and the lines are moved once at the end.
    std::vector<Integer> Order(FItems.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(),
                     [&](Integer A, Integer B) { return Compare(this, A, B) < 0; });
    std::vector<TStringItem> Sorted;
    Sorted.reserve(FItems.size());
    for (Integer Index : Order)
        Sorted.push_back(FItems[Index]);
    ReplaceItems(std::move(Sorted));
}

void TStringList::SetSorted(bool Value)
{
    if (Value == FSorted)
        return;
    // Sort runs before FSorted is set because Sort skips a list already marked sorted. Existing
    // duplicates are not removed, and turning sorting off keeps the current order.
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == CaseSensitive())
        return;
    TStrings::SetCaseSensitive(Value);
    // A new comparison can change the order, so a sorted list is re-sorted; lines that now compare
    // equal are all kept.
    if (FSorted && FItems.size() > 1)
        SortItems();
}
