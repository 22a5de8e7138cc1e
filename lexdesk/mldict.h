// TDictionary: one dictionary file (".dic") in memory, for the length of one load or one save;
// and the reading of a file straight into a grid's cells (ReadCells) and the writing of one from
// texts held elsewhere (WriteFile), so that the main window holds each text once, in its grid.
//
// The file, all integers 32-bit signed little-endian, no signature and nothing after the items:
//   the byte offset of the item count (written, skipped when read)
//   N, the language count, then the N language names in column order
//   M, the item count, then M x N texts row by row: the N texts of row 0, then of row 1, ...
// A text is its byte length L followed by L bytes of UTF-16LE (no byte-order mark, no terminator).
//
// Texts are the framework's Strings (UTF-8); only the file holds UTF-16. The conversion is the
// framework's lossless one, so every String survives a save and a load byte for byte. A lone
// surrogate of a file that no String maps back to becomes '?'.
//
// The reader trusts no count and no length: each is checked against the bytes that are left before
// anything is allocated for it, and a file that ends before its structure does fails with
// EReadError "Stream read error". A count read as 0 or negative reads nothing; a file that so
// reads as a dictionary without texts but has bytes after that fails the same way (it is a file
// of another kind). The file is read in blocks, so that a load takes the memory of the texts alone.
//
// Saving writes the whole file beside the old one and renames it over it (WriteFileAtomically),
// in pieces made as they are written: a failed save leaves the old file as it was. A dictionary
// made for a save (CreateForSave) only checks the structure of the file it will replace.
#pragma once

#include "vcl/Grids.h"
#include "vcl/Stream.h"
#include "vcl/StringList.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TDictionary : public TObject {
    VCL_CLASS(TDictionary, TObject)
public:
    // Reads the file when it exists (EFOpenError "Cannot open file %s" when it cannot be read,
    // EReadError for damaged data); a missing file gives an empty dictionary.
    explicit TDictionary(const String& DicPath);
    ~TDictionary() override;
    // An empty dictionary to be saved at DicPath, once the file there, when there is one, has
    // shown the structure of a dictionary (the errors of the constructor that reads it), so that
    // a save never replaces a file of another kind. The file's texts are not read.
    static TDictionary* CreateForSave(const String& DicPath);
    // Those errors when the file at DicPath, when there is one, lacks a dictionary's structure.
    static void CheckReplaceable(const String& DicPath);
    // Reads the file at DicPath in one pass into the cells of a grid, each text made once where
    // it stays: row 0 the language names, row R the texts of item R (the constructor's errors; a
    // missing or empty file, or one without languages, gives no rows).
    static TStringGrid::TCellRows ReadCells(const String& DicPath);

    // The text of a language (Row -1: its name) or of an item, valid until the next call.
    using TTextOf = std::function<std::string_view(Integer Lang, Integer Row)>;
    // Writes a dictionary file at DicPath of LangCount languages and ItemCount items from texts
    // held elsewhere (no copy of them is made), in the pieces SaveToFile writes.
    static void WriteFile(const String& DicPath, Integer LangCount, Integer ItemCount, const TTextOf& TextOf);

    // The language names in column order; the main window reads them when it loads.
    TStringList* Languages() const { return FLanguages.get(); }
    const String& DicPath() const { return FDicPath; }
    Integer LangCount() const { return FLanguages->Count(); }
    // The number of texts of language 0; 0 without languages.
    Integer ItemCount() const;
    // The texts of one language, row by row; the caller appends to it when it saves (and may give
    // it the capacity for the rows it adds).
    TStringList* ItemList(Integer LangIndex) const;
    // One text of one language.
    WideString GetItem(Integer LangIndex, Integer ItemIndex) const;
    // Appends a language unless one of that name (ignoring case) is there; a new language gets as
    // many empty texts as the language added before it, so that all lists keep one length.
    void AddLang(const WideString& Name);
    // Empties every item list; the languages stay.
    void ClearItems();
    // Drops every language with its item list, so that the languages added next start afresh.
    void ClearLanguages();
    // The first entry of List equal to Text ignoring case (AnsiUpperCase); -1 when none is.
    static Integer IndexOfText(const TStrings* List, const String& Text);
    // Writes the file at DicPath: every language, and as many rows as language 0 has texts (a
    // shorter list is completed with empty texts, texts beyond that length are not written).
    void SaveFile() { SaveToFile(); }
    void SaveToFile() const;

private:
    struct TForSave {};
    TDictionary(const String& DicPath, TForSave);

    std::unique_ptr<TStringList, TFreeDeleter> FLanguages;
    String FDicPath;
    std::vector<std::unique_ptr<TStringList, TFreeDeleter>> FItems;
};

// The conversions between the program's texts and the file's UTF-16LE bytes.
String DictionaryTextFromUtf16(const Byte* Bytes, std::size_t ByteCount);
void AppendDictionaryText(String& Out, std::string_view Text);
