// String lists: TStrings, the abstract list of lines with an object per line, and TStringList, the
// list that stores them (sorted or not, with change events).
//
// A TStrings descendant for a control (a memo's Lines, a list box's Items) implements the core:
// Get, GetCount, Insert, Delete and Clear, and where it has them Put, GetObject, PutObject and
// SetUpdateState. Everything else (Add, Move, Text, CommaText, Values, Assign, files ...) is built on
// that core. A descendant calls IncrementChangeStamp() whenever its lines change, from its core
// functions and from anywhere else (a user typing into the memo), so that ChangeStamp() stays true.
#pragma once

#include "vcl/Persistent.h"

#include <cstdint>
#include <functional>
#include <vector>

class TStream;

class TStrings : public TPersistent {
    VCL_CLASS(TStrings, TPersistent)
public:
    Integer Count() const { return GetCount(); }
    String Strings(Integer Index) const { return Get(Index); }
    // Replaces line Index, keeping its object.
    virtual void Put(Integer Index, const String& S);
    TObject* Objects(Integer Index) const { return GetObject(Index); }
    // Objects are not owned: the list never frees them.
    virtual void PutObject(Integer Index, TObject* Obj);

    // Appends a line and returns its index (a sorted list returns where the line went).
    virtual Integer Add(const String& S);
    virtual Integer AddObject(const String& S, TObject* Obj);
    virtual void Insert(Integer Index, const String& S) = 0;
    virtual void InsertObject(Integer Index, const String& S, TObject* Obj);
    virtual void Delete(Integer Index) = 0;
    virtual void Clear() = 0;
    virtual void Move(Integer CurIndex, Integer NewIndex);
    virtual void Exchange(Integer Index1, Integer Index2);
    virtual void AddStrings(TStrings* Source);
    void AddStrings(const std::vector<String>& Lines);
    std::vector<String> ToVector() const;

    // Copies the lines and objects of another TStrings; other sources go to TPersistent::Assign.
    void Assign(TPersistent* Source) override;
    // Same lines in the same order, compared exactly; objects are not compared.
    bool Equals(const TStrings* Other) const;

    // The first line equal to S: ignoring case (AnsiSameText) unless CaseSensitive; -1 if none.
    virtual Integer IndexOf(const String& S) const;
    // The first "name=value" line whose name is Name, compared as IndexOf compares.
    Integer IndexOfName(const String& Name) const;
    Integer IndexOfObject(TObject* Obj) const;

    // The text before the first '=' of line Index; "" when the line has none.
    String Names(Integer Index) const;
    // The text after the first '=' of the line named Name; "" when there is no such line.
    String Values(const String& Name) const;
    // Replaces the line named Name, or appends one; an empty Value deletes the line.
    void SetValue(const String& Name, const String& Value);
    // The text after the first '=' of line Index; "" when the line has none.
    String ValueFromIndex(Integer Index) const;

    // Every line followed by CR LF.
    virtual String Text() const;
    // Replaces the lines; splits at CR LF, CR or LF. A final line break adds no empty line.
    virtual void SetText(const String& Value);
    // The lines as fields separated by Delimiter; a field holding QuoteChar, Delimiter or a byte
    // up to ' ' is quoted with QuoteChar, inner quote characters doubled.
    String DelimitedText() const;
    // Replaces the lines by the fields of Value. Blanks (bytes up to ' ') before a field are
    // skipped. A quoted field ends at its closing quote, and what follows it up to the next
    // delimiter is dropped. An unquoted field ends at a delimiter or a blank, so blank-separated
    // words are fields of their own. A delimiter at the very end adds no field.
    void SetDelimitedText(const String& Value);
    // DelimitedText with ',' and '"'.
    String CommaText() const;
    void SetCommaText(const String& Value);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value) { FDelimiter = Value; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char Value) { FQuoteChar = Value; }

    bool CaseSensitive() const { return FCaseSensitive; }
    virtual void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }

    // Nested updates: a list that fires change events fires them once, at the outer EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // Reads the bytes of the stream from its position to its end as Text.
    virtual void LoadFromStream(TStream* Stream);
    virtual void SaveToStream(TStream* Stream) const;
    virtual void LoadFromFile(const String& FileName);
    // Replaces the file atomically: a failed write leaves the old file intact.
    virtual void SaveToFile(const String& FileName) const;

    // Grows with every change of the lines or objects. Holders of an index over the lines compare
    // it with the value they built the index at to know when the index went stale.
    std::uint64_t ChangeStamp() const { return FChangeStamp; }

    // Replaces all lines at once, as one change; SetText and SetDelimitedText end here. The
    // default clears and adds line by line.
    virtual void ReplaceLines(const std::vector<String>& Lines);

protected:
    virtual String Get(Integer Index) const = 0;
    virtual Integer GetCount() const = 0;
    virtual TObject* GetObject(Integer Index) const;
    // Called with true at the outer BeginUpdate and with false at the outer EndUpdate.
    virtual void SetUpdateState(bool Updating);
    // Compares two lines as IndexOf and sorting do: AnsiCompareText, or AnsiCompareStr when
    // CaseSensitive.
    virtual Integer CompareStrings(const String& S1, const String& S2) const;

    Integer UpdateCount() const { return FUpdateCount; }
    void IncrementChangeStamp() { ++FChangeStamp; }
    [[noreturn]] static void RaiseIndexError(Integer Index);

private:
    String FormatDelimited(char Delimiter, char QuoteChar) const;
    Integer FUpdateCount = 0;
    std::uint64_t FChangeStamp = 0;
    char FDelimiter = ',';
    char FQuoteChar = '"';
    bool FCaseSensitive = false;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// Compares the lines Index1 and Index2 of List for CustomSort: <0, 0 or >0.
using TStringListSortCompare = std::function<Integer(TStringList* List, Integer Index1, Integer Index2)>;

class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;

    Integer Add(const String& S) override;
    Integer AddObject(const String& S, TObject* Obj) override;
    void Put(Integer Index, const String& S) override;
    void PutObject(Integer Index, TObject* Obj) override;
    void Insert(Integer Index, const String& S) override;
    void InsertObject(Integer Index, const String& S, TObject* Obj) override;
    void Delete(Integer Index) override;
    void Clear() override;
    void Move(Integer CurIndex, Integer NewIndex) override;
    void Exchange(Integer Index1, Integer Index2) override;
    void AddStrings(TStrings* Source) override;
    using TStrings::AddStrings;
    Integer IndexOf(const String& S) const override;
    // Line Index itself, without a copy; valid until the list next changes.
    const String& LineAt(Integer Index) const;

    // Binary search for S in a sorted list: true when found, Index the first matching line or
    // where S would be inserted.
    bool Find(const String& S, Integer& Index) const;
    // Sorts an unsorted list (stable); a sorted list is sorted already.
    virtual void Sort();
    void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // Room for that many lines before the list grows again (never fewer than it holds), for a
    // caller that knows how many lines it will add.
    Integer Capacity() const { return static_cast<Integer>(FItems.capacity()); }
    void SetCapacity(Integer Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    // Applies to lines added from now on; lines already in the list stay.
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    void SetCaseSensitive(bool Value) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    String Get(Integer Index) const override;
    Integer GetCount() const override;
    TObject* GetObject(Integer Index) const override;
    void SetUpdateState(bool Updating) override;
    void ReplaceLines(const std::vector<String>& Lines) override;
    // Fire OnChanging before and OnChange after a modification; inside BeginUpdate/EndUpdate
    // OnChanging fires before the first modification and OnChange at the outer EndUpdate.
    virtual void Changing();
    virtual void Changed();

private:
    struct TStringItem {
        String Str;
        TObject* Obj = nullptr;
    };
    void CheckIndex(Integer Index) const;
    void CheckNotSorted() const;
    void InsertItem(Integer Index, const String& S, TObject* Obj);
    // Where a new line S goes in the sorted list: after the lines equal to it, so that equal
    // lines keep the order they were added in.
    Integer UpperBound(const String& S) const;
    // Existing merged with Batch in sorted order, in one pass, with the result of adding the batch
    // line by line, except that dupError raises before anything is added.
    std::vector<TStringItem> MergeSorted(const std::vector<TStringItem>& Existing,
                                         std::vector<TStringItem> Batch) const;
    void SortItems();
    void ReplaceItems(std::vector<TStringItem> Items);

    std::vector<TStringItem> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FChangingFiredInUpdate = false;
    bool FChangedInUpdate = false;
};
